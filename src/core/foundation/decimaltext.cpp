#include "decimaltext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

DecimalFigure shortestDecimal(double v)
{
    // The scientific form: the plain one writes a whole double of 2^53 or more as its binary value,
    // up to 309 digits (2^64 as 18446744073709551616), which is no shortest text.
    std::array<char, 32> text {};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::scientific);
    DecimalFigure figure;
    const char* p = text.data();
    figure.negative = *p == '-';
    if (figure.negative)
        ++p;
    int decimals = 0;
    bool afterPoint = false;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        figure.digits = figure.digits * 10 + static_cast<unsigned>(*p - '0');
        decimals += afterPoint ? 1 : 0;
    }
    int exponent = 0;
    if (p < written.ptr)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, exponent);
    figure.exponent = exponent - decimals;
    for (; figure.digits != 0 && figure.digits % 10 == 0; figure.digits /= 10)
        ++figure.exponent;
    return figure;
}

namespace {

// Below these, a double's neighbours are nearer than a unit of the last of that many decimals.
constexpr std::array<double, 23> kFineBelow = [] {
    std::array<double, 23> below {};
    double power = 1;
    for (double& b : below) {
        b = 0x1p52 / power;
        power *= 10;
    }
    return below;
}();

// The double's own digits, as printf writes them.
std::size_t binaryFixedText(double v, int decimals, char* out, std::size_t room)
{
    const auto written = std::to_chars(out, out + room, v, std::chars_format::fixed, decimals);
    return written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - out) : 0;
}

} // namespace

std::size_t decimalFixedText(double v, int decimals, char* out, std::size_t room)
{
    if (!std::isfinite(v) || decimals < 0)
        return 0;
    // Where the doubles are finer than the last decimal, the double's digits rounded are its
    // decimal's: the shortest decimal lies within half of one of them, and a half between the two
    // would be a shorter or nearer decimal itself. Every amount is written so.
    if (decimals < static_cast<int>(kFineBelow.size()) && std::fabs(v) < kFineBelow[static_cast<std::size_t>(decimals)])
        return binaryFixedText(v, decimals, out, room);
    const DecimalFigure figure = shortestDecimal(v);
    // The figure's digits, most significant first, with one place before them for a carry.
    std::array<char, 24> digits {};
    int count = 0;
    if (figure.digits != 0) {
        const auto end = std::to_chars(digits.data() + 1, digits.data() + digits.size(), figure.digits).ptr;
        count = static_cast<int>(end - digits.data()) - 1;
    }
    char* first = digits.data() + 1;
    // How many of them stand before the point (none or fewer than none for a figure below 1).
    int whole = count + figure.exponent;
    const int kept = whole + decimals;
    if (kept < count) {
        // A decimal on a half is written as printf writes it, from the double: 2,5 to no decimals
        // is 2, as ever.
        if (kept >= 0 && kept + 1 == count && first[kept] == '5')
            return binaryFixedText(v, decimals, out, room);
        const bool up = kept >= 0 && first[kept] >= '5';
        count = kept > 0 ? kept : 0;
        if (up) {
            int i = count - 1;
            for (; i >= 0 && first[i] == '9'; --i)
                first[i] = '0';
            if (i >= 0) {
                ++first[i];
            } else {
                // 9,995 to two decimals is 10,00: one digit more before the rest.
                --first;
                *first = '1';
                ++count;
                ++whole;
            }
        }
    }
    const auto digitAt = [&](int place) { return place >= 0 && place < count ? first[place] : '0'; };
    const std::size_t length = (figure.negative ? 1 : 0) + static_cast<std::size_t>(whole > 0 ? whole : 1)
        + (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
    if (length > room)
        return 0;
    char* p = out;
    if (figure.negative)
        *p++ = '-';
    if (whole <= 0)
        *p++ = '0';
    for (int place = 0; place < whole; ++place)
        *p++ = digitAt(place);
    if (decimals > 0) {
        *p++ = '.';
        for (int place = whole; place < whole + decimals; ++place)
            *p++ = digitAt(place);
    }
    return length;
}
