#include "decimalrounding.h"

#include "decimaltext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using Wide = unsigned __int128;
using SignedWide = __int128;

constexpr Wide kWideMax = ~Wide(0);

// 10^0 .. 10^38, every power below 2^128.
constexpr std::array<Wide, 39> kWidePowers = [] {
    std::array<Wide, 39> powers {};
    Wide power = 1;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        powers[i] = power;
        if (i + 1 < powers.size())
            power *= 10;
    }
    return powers;
}();

// Exact as doubles; a whole number below 2^53 divided by one of them gives the double nearest the
// decimal figure.
constexpr std::array<double, 23> kPowers {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr long kMostExactDecimals = 22;

// How far below a half, in units of its last bit, a figure of unknown history is still the half.
constexpr unsigned kHalfWindowBits = 4;

int digitCount(std::uint64_t digits)
{
    int count = 1;
    for (; digits >= 10; digits /= 10)
        ++count;
    return count;
}

// v's decimal, tried first as a figure of that many decimals: below 2^52 units two such figures are
// two doubles, so the one that reads back as v is the shortest decimal that does, found without its
// text.
DecimalFigure figureOf(double v, long likelyDecimals)
{
    if (likelyDecimals >= 0 && likelyDecimals <= 15) {
        const double power = kPowers[static_cast<std::size_t>(likelyDecimals)];
        const double magnitude = std::fabs(v);
        const double units = std::nearbyint(magnitude * power);
        if (units < 0x1p52 && units / power == magnitude)
            return {static_cast<std::uint64_t>(units), -static_cast<int>(likelyDecimals), v < 0};
    }
    return shortestDecimal(v);
}

// numerator ÷ denominator × 10^exponent.
struct RateFigure {
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
    int exponent = 0;
    bool negative = false;
};

// The double of the decimal of that many significant digits nearest v, which is finite.
double significantValue(double v, int digits)
{
    std::array<char, 48> text {};
    const auto written
        = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::scientific, digits - 1);
    double read = 0.0;
    std::from_chars(text.data(), written.ptr, read);
    return read;
}

// The decimal with fewer digits than `shorterThan` whose reciprocal, divided as a double, gives
// the rate; none when no shorter decimal does. 1 ÷ 118,61 is held as a double whose
// own reciprocal is not always the double of 118,61 (for about one short decimal in eight), so the
// decimal is looked for among those nearest that reciprocal, one length after another, and the
// first that divides back into the rate is the one it stands for.
std::optional<DecimalFigure> reciprocalFigure(double rate, int shorterThan)
{
    const double magnitude = std::fabs(rate);
    const double inverse = 1.0 / magnitude;
    if (!std::isfinite(inverse) || inverse == 0.0)
        return std::nullopt;
    const int longest = std::min(shorterThan - 1, 16);
    for (int digits = 1; digits <= longest; ++digits) {
        const double decimal = significantValue(inverse, digits);
        if (decimal != 0.0 && 1.0 / decimal == magnitude)
            return shortestDecimal(decimal);
    }
    return std::nullopt;
}

// A rate, finite and not zero: its decimal, or the reciprocal of a decimal with fewer digits that
// gives it back.
RateFigure rateFigure(double rate)
{
    const DecimalFigure plain = shortestDecimal(rate);
    if (const auto reciprocal = reciprocalFigure(rate, digitCount(plain.digits)))
        return {1, reciprocal->digits, -reciprocal->exponent, plain.negative};
    return {plain.digits, 1, plain.exponent, plain.negative};
}

Wide greatestCommonDivisor(Wide a, Wide b)
{
    while (b != 0) {
        const Wide rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

void reduce(ExactRatio& ratio)
{
    const Wide common = greatestCommonDivisor(ratio.numerator, ratio.denominator);
    if (common > 1) {
        ratio.numerator /= common;
        ratio.denominator /= common;
    }
}

// numerator ÷ denominator × 10^scale to the nearest whole number, halves up (both positive); false
// when it would not fit.
bool roundedScaledQuotient(Wide numerator, Wide denominator, int scale, Wide* rounded)
{
    if (scale < 0) {
        const Wide whole = numerator / denominator;
        if (scale < -38) {
            *rounded = 0;
            return true;
        }
        // The cut falls on a whole number of tens, so what lies below the units cannot reach a half.
        const Wide unit = kWidePowers[static_cast<std::size_t>(-scale)];
        *rounded = whole / unit + (whole % unit >= unit / 2 ? 1 : 0);
        return true;
    }
    if (scale > 38 || numerator > kWideMax / kWidePowers[static_cast<std::size_t>(scale)])
        return false;
    const Wide scaled = numerator * kWidePowers[static_cast<std::size_t>(scale)];
    const Wide whole = scaled / denominator;
    const Wide rest = scaled - whole * denominator;
    *rounded = whole + (rest >= denominator - rest ? 1 : 0);
    return true;
}

// ±figure × 10^-decimals, the double nearest it.
double figureValue(Wide figure, long decimals, bool negative)
{
    if (figure == 0)
        return 0.0;
    double value = 0.0;
    if (figure <= (Wide(1) << 53) && decimals <= kMostExactDecimals) {
        value = static_cast<double>(static_cast<std::uint64_t>(figure)) / kPowers[static_cast<std::size_t>(decimals)];
    } else {
        // The figure is no double itself: its text is read, which rounds once.
        std::array<char, 64> text {};
        std::size_t length = 0;
        for (Wide rest = figure; rest != 0; rest /= 10)
            text[length++] = static_cast<char>('0' + static_cast<int>(rest % 10));
        std::reverse(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
        text[length++] = 'e';
        text[length++] = '-';
        const auto written = std::to_chars(text.data() + length, text.data() + text.size(), decimals);
        std::from_chars(text.data(), written.ptr, value);
    }
    return negative ? -value : value;
}

// A figure beyond the exact decimals: the decimals of its binary value, as to_chars rounds them.
double roundedBinaryValue(double v, long decimals)
{
    std::array<char, 400> text {};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed,
                                       static_cast<int>(std::clamp(decimals, 0L, 30L)));
    double read = v;
    if (written.ec == std::errc())
        std::from_chars(text.data(), written.ptr, read, std::chars_format::fixed);
    return read;
}

// A product no double holds stays infinite: as 0 it would pass for a figure within any bound.
double computedProduct(double v, const ExactRatio& ratio, long decimals)
{
    const double product = v * ratio.times / ratio.by;
    return std::isfinite(product) ? roundedDecimalValue(product, decimals) : product;
}

ExactRatio rateRatio(double times, double by)
{
    ExactRatio ratio;
    ratio.times = times;
    ratio.by = by;
    if (times == 0.0 || by == 0.0 || !std::isfinite(times) || !std::isfinite(by))
        return ratio;
    const RateFigure a = rateFigure(times);
    const RateFigure b = rateFigure(by);
    ratio.numerator = Wide(a.numerator) * b.denominator;
    ratio.denominator = Wide(a.denominator) * b.numerator;
    ratio.exponent = a.exponent - b.exponent;
    ratio.negative = a.negative != b.negative;
    reduce(ratio);
    return ratio;
}

} // namespace

ExactRatio exactRateRatio(double times, double by)
{
    // A document has five rates and converts between the same few pairs again and again: the last
    // pairs are kept, so an amount converted into every slot costs about what rounding it does.
    struct Kept {
        double times = 0.0;
        double by = 0.0;
        ExactRatio ratio;
    };
    thread_local std::array<Kept, 8> kept {};
    thread_local std::size_t next = 0;
    for (const Kept& k : kept) {
        if (k.times == times && k.by == by)
            return k.ratio;
    }
    Kept& made = kept[next++ % kept.size()];
    made = {times, by, rateRatio(times, by)};
    return made.ratio;
}

ExactRatio exactShareRatio(double share, double whole)
{
    ExactRatio ratio;
    ratio.times = share;
    ratio.by = whole + share;
    if (share == 0.0 || !std::isfinite(share) || !std::isfinite(whole))
        return ratio;
    const DecimalFigure s = shortestDecimal(share);
    const DecimalFigure w = shortestDecimal(whole);
    // Both counted in units of the finer one's last decimal.
    const int exponent = std::min(s.exponent, w.exponent);
    const int shareShift = s.exponent - exponent;
    const int wholeShift = w.exponent - exponent;
    SignedWide shareUnits = 0;
    SignedWide wholeUnits = 0;
    SignedWide sum = 0;
    const bool fits = shareShift <= 38 && wholeShift <= 38
        && !__builtin_mul_overflow(SignedWide(s.digits), SignedWide(kWidePowers[std::size_t(shareShift)]), &shareUnits)
        && !__builtin_mul_overflow(SignedWide(w.digits), SignedWide(kWidePowers[std::size_t(wholeShift)]), &wholeUnits)
        && !__builtin_add_overflow(s.negative ? -shareUnits : shareUnits, w.negative ? -wholeUnits : wholeUnits, &sum);
    if (!fits) {
        ratio.exact = false;
        return ratio;
    }
    if (sum == 0)
        return ratio;
    ratio.numerator = Wide(shareUnits);
    ratio.denominator = Wide(sum < 0 ? -sum : sum);
    ratio.negative = s.negative != (sum < 0);
    reduce(ratio);
    return ratio;
}

double roundedExactProduct(double v, const ExactRatio& ratio, long decimals, long figureDecimals)
{
    if (v == 0.0 || !std::isfinite(v))
        return 0.0;
    decimals = std::clamp(decimals, 0L, 30L);
    if (!ratio.exact)
        return computedProduct(v, ratio, decimals);
    if (ratio.numerator == 0)
        return 0.0;
    const DecimalFigure figure = figureOf(v, figureDecimals);
    Wide product = 0;
    Wide rounded = 0;
    if (__builtin_mul_overflow(Wide(figure.digits), ratio.numerator, &product)
        || !roundedScaledQuotient(product, ratio.denominator,
                                  figure.exponent + ratio.exponent + static_cast<int>(decimals), &rounded))
        return computedProduct(v, ratio, decimals);
    return figureValue(rounded, decimals, figure.negative != ratio.negative);
}

double roundedDecimalValue(double v, long decimals)
{
    if (v == 0.0 || !std::isfinite(v))
        return 0.0;
    decimals = std::clamp(decimals, 0L, 400L);
    if (decimals > kMostExactDecimals)
        return roundedBinaryValue(v, decimals);
    int binaryExponent = 0;
    const double fraction = std::frexp(std::fabs(v), &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // |v| = mantissa ÷ 2^shift, and |v| × 10^decimals = scaled ÷ 2^shift, all exact.
    const int shift = 53 - binaryExponent;
    if (shift <= 0)
        return v;
    if (shift >= 128)
        return 0.0;
    const Wide lastBit = kWidePowers[static_cast<std::size_t>(decimals)];
    const Wide scaled = Wide(mantissa) * lastBit;
    const Wide unit = Wide(1) << shift;
    const Wide rest = scaled & (unit - 1);
    Wide rounded = scaled >> shift;
    // The window stays well inside the unit, so a figure held as the double nearest it is never
    // taken for a half: rounding it again keeps it.
    const Wide window = lastBit <= unit / 4 ? std::min(Wide(kHalfWindowBits) * lastBit, unit / 8) : 0;
    if (rest >= unit / 2 - window)
        ++rounded;
    return figureValue(rounded, decimals, v < 0);
}
