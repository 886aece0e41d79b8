#include "numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

bool sameDoubleMontant(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    return std::fabs(a - b) < 0.00499999;
}

bool isValidDouble(const double* v)
{
    return v && std::isfinite(*v);
}

QString doubleToStringWithDecimales(long n, double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("0");
    std::array<char, 400> buf {};
    if (n < 1) {
        const double r = std::nearbyint(v);
        const long clamped = r >= static_cast<double>(LONG_MAX) ? LONG_MAX
            : r <= static_cast<double>(LONG_MIN)                ? LONG_MIN
                                                                : static_cast<long>(r);
        const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), clamped);
        return QString::fromLatin1(buf.data(), res.ptr - buf.data());
    }
    const int precision = static_cast<int>(std::min<long>(n, 30));
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, precision);
    if (res.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buf.data(), res.ptr - buf.data());
}

QString doubleToDisplayString(long n, double v)
{
    return doubleToStringWithDecimales(n, v).replace(u'.', u',');
}

QString doubleToStringTrimmed(long n, QChar sep, double v)
{
    QString s = doubleToStringWithDecimales(n, v);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    s.replace(u'.', sep);
    return s;
}

namespace {

// A value so large that its faithful digits end before the cut: its bits are all there is to
// round from.
double roundedBinaryValue(double v, long decimals)
{
    std::array<char, 400> text {};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed,
                                       int(std::clamp(decimals, 0L, 30L)));
    double read = v;
    if (written.ec == std::errc())
        std::from_chars(text.data(), written.ptr, read, std::chars_format::fixed);
    return read;
}

} // namespace

double roundedDecimalValue(double v, long decimals)
{
    if (v == 0.0 || !std::isfinite(v))
        return 0.0;
    decimals = std::clamp(decimals, 0L, 400L);
    constexpr int kFaithfulDigits = 14;
    std::array<char, 40> text {};
    const auto written
        = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::scientific, kFaithfulDigits - 1);
    if (written.ec != std::errc())
        return v;
    // "-d.ddddddddddddde+XX": the sign, the digits without their point, the exponent.
    const char* p = text.data();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::array<char, kFaithfulDigits + 1> digits {};
    int count = 0;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            digits[size_t(count++)] = *p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, exponent);
    // The digits before the cut: those of the units and above, and the decimals kept.
    const long kept = 1 + long(exponent) + decimals;
    if (kept >= count)
        return roundedBinaryValue(v, decimals);
    if (kept < 0)
        return 0.0;
    long long figure = 0;
    for (long i = 0; i < kept; ++i)
        figure = figure * 10 + (digits[size_t(i)] - '0');
    if (digits[size_t(kept)] >= '5')
        ++figure;
    if (figure == 0)
        return 0.0;
    // figure / 10^decimals: both exact as doubles up to 10^22, so the quotient is the double nearest
    // the decimal figure, as its text would read, at a small part of the text's cost.
    static constexpr std::array<double, 23> kPowers {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (decimals < long(kPowers.size()))
        return (negative ? -double(figure) : double(figure)) / kPowers[size_t(decimals)];
    // Beyond, figure × 10^-decimals read from its text.
    std::array<char, 48> rounded {};
    const int length
        = std::snprintf(rounded.data(), rounded.size(), "%s%llde-%ld", negative ? "-" : "", figure, decimals);
    const char* end = rounded.data() + std::clamp(length, 0, int(rounded.size()) - 1);
    double result = v;
    std::from_chars(rounded.data(), end, result);
    return result;
}

QString fileSizeToString(uint64_t bytes)
{
    if (bytes < 2)
        return bytes == 0 ? QStringLiteral("0 octet") : QStringLiteral("1 octet");
    if (bytes <= 999)
        return QStringLiteral("%1 octets").arg(bytes);
    struct Unit {
        uint64_t upTo;
        long double divisor;
        const char* name;
    };
    static constexpr Unit units[] = {
        {999999ULL, 1e3L, "Ko"}, {999999999ULL, 1e6L, "Mo"}, {999999999999ULL, 1e9L, "Go"}, {UINT64_MAX, 1e12L, "To"}};
    for (const Unit& u : units) {
        if (bytes <= u.upTo) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.1Lf %s", static_cast<long double>(bytes) / u.divisor, u.name);
            // snprintf follows the process locale: settle on the comma whichever separator it chose.
            return QString::fromLatin1(buf).replace(u'.', u',');
        }
    }
    return QString();
}

long integerQuotient(long a, long b)
{
    if (b == 0)
        return 0;
    if (a == LONG_MIN && b == -1)
        return LONG_MAX;
    return a / b;
}

long integerRemainder(long a, long b)
{
    if (b == 0 || b == -1)
        return 0;
    return a % b;
}

void divWithRemainder(int32_t a, int32_t b, int32_t* quotient, int32_t* remainder)
{
    int32_t q = 0;
    int32_t r = 0;
    if (b == -1) {
        q = a == INT32_MIN ? INT32_MAX : -a;
    } else if (b != 0) {
        q = a / b;
        r = a % b;
    }
    if (quotient)
        *quotient = q;
    if (remainder)
        *remainder = r;
}

void expByPointer(const double* in, double* out)
{
    *out = std::exp(*in);
}
void logByPointer(const double* in, double* out)
{
    *out = std::log(*in);
}

bool isDigitChar(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

char16_t safeCharacterAtIndex(const QString& s, qsizetype index)
{
    if (index < 0 || index >= s.size())
        return 0;
    return s.at(index).unicode();
}

long countCarriageReturns(const QString& s)
{
    return static_cast<long>(s.count(QChar(13)));
}

bool isSpecialEditingChar(char16_t c)
{
    return c == 9 || c == 13 || c == 25 || c == 27 || c == 127;
}

void replaceControlCharsBySpace(QString& s)
{
    for (QChar& c : s) {
        if (c == QChar(9) || c == QChar(10) || c == QChar(13))
            c = u' ';
    }
}

void appendAmountIfNotZero(QString& s, long decimals, double v)
{
    if (!sameDoubleMontant(v, 0.0))
        s += doubleToStringTrimmed(decimals, u',', v);
}
