/*
 * Turns doubles into text that ignores the locale, compares amounts within a cent, formats byte
 * counts, divides integers without trapping and tests single characters.
 * doubleToStringWithDecimales is the one writer of amounts: the display, trimmed and append forms
 * take its point-separated text and only swap or strip characters, so a change to its rounding
 * reaches all of them.
 */
#include "numbers.h"

#include "decimaltext.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

bool sameDoubleMontant(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    // The bound sits just under half a cent: 1.00 and 1.004 are the same amount, 1.00 and 1.01 are
    // not.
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
    // Any figure a double holds, 2^64 and beyond too, written whole from the decimal it stands
    // for; a whole figure is the nearest integer, a half going to the even one.
    std::array<char, 400> buf {};
    // A negative n counts as 0 and anything past 30 as 30, so n = -3 writes a whole figure.
    const int precision = static_cast<int>(std::clamp<long>(n, 0, 30));
    // nearbyint follows the current rounding mode, ties to even by default: 2.5 gives 2 and 3.5
    // gives 4.
    const double figure = precision == 0 ? std::nearbyint(v) : v;
    if (precision == 0 && figure == 0)
        return QStringLiteral("0");
    // 400 bytes hold the largest double whole (309 digits) with a sign, a point and 30 decimals; a
    // length of 0 still answers "0".
    const std::size_t length = decimalFixedText(figure, precision, buf.data(), buf.size());
    return length == 0 ? QStringLiteral("0") : QString::fromLatin1(buf.data(), qsizetype(length));
}

QString doubleToDisplayString(long n, double v)
{
    return doubleToStringWithDecimales(n, v).replace(u'.', u',');
}

QString doubleToStringTrimmed(long n, QChar sep, double v)
{
    QString s = doubleToStringWithDecimales(n, v);
    // Only decimals are trimmed, so "100" keeps its zeros while "1.50" becomes "1.5" and "2.00"
    // becomes "2".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    s.replace(u'.', sep);
    return s;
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
    // 1500 bytes fall in the first unit and print "1,5 Ko"; 2500000 print "2,5 Mo".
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
    // Any remainder by -1 is 0, and answering it here avoids LONG_MIN % -1, which is undefined.
    if (b == 0 || b == -1)
        return 0;
    return a % b;
}

void divWithRemainder(int32_t a, int32_t b, int32_t* quotient, int32_t* remainder)
{
    int32_t q = 0;
    int32_t r = 0;
    // Dividing by -1 is a negation, with INT32_MIN saturating to INT32_MAX and the remainder left
    // 0; a zero divisor leaves both results 0.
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
    // Any amount within a cent of zero, such as 0.004, appends nothing.
    if (!sameDoubleMontant(v, 0.0))
        s += doubleToStringTrimmed(decimals, u',', v);
}
