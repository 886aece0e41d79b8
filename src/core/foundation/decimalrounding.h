#pragma once
// Figures rounded to a number of decimals as their decimal value rounds, halves away from zero.
// A double cannot tell a true ...4999999 from a half once the figure is large (its last bit is worth
// 10^-7 at 10^9), so a conversion or a share of an amount is rounded from its operands' decimal
// values with integer arithmetic, and only a figure whose history is unknown (a sum) from its bits.

// One figure multiplied by a ratio known exactly: a rate over another, a tax's share of an amount
// including it. Built once for many figures. It says how to compute the figure with doubles only
// where its integers would overflow, which no figure or rate a field takes comes near.
struct ExactRatio {
    unsigned __int128 numerator = 0;
    unsigned __int128 denominator = 1;
    int exponent = 0; // the ratio is numerator ÷ denominator × 10^exponent
    bool negative = false;
    bool exact = true;
    double times = 0.0; // with exact false: the ratio is times ÷ by
    double by = 1.0;
};

// times ÷ by, both currency rates. A rate stands for the decimal its shortest text gives (a rate
// read from a file or typed is that decimal), or for the reciprocal of a shorter decimal when it is
// one: 6,55957 francs to the euro is held as 0,1524490172374104, and 500 € is 3 279,785 F, a half.
// A zero or infinite rate gives a ratio that makes every figure 0, as a conversion into a slot of no
// rate does.
ExactRatio exactRateRatio(double times, double by);
// share ÷ (whole + share): the part of an amount including tax that a rate in percent takes
// (20 % of 67,89 € including it is 67,89 × 20 ÷ 120 = 11,315 €).
ExactRatio exactShareRatio(double share, double whole);

// v × ratio rounded to that many decimals, halves away from zero, from the exact decimal values of
// v and the ratio: a figure a hair below a half stays down at every size. v is taken as the decimal
// its shortest text gives; figureDecimals, the decimals v is stored with, finds it faster. The
// result is the double nearest the rounded figure; 0 for zero or a value that is not finite, and
// an infinity for a product larger than any double, which no bound takes.
double roundedExactProduct(double v, const ExactRatio& ratio, long decimals, long figureDecimals);

// A figure whose history is unknown (a sum, a product of figures), rounded to that many decimals:
// a value within a few units of its last bit below a half is taken as the half it stands for (the
// error a few operations or a short sum of stored figures make: 0,1 + 0,2, or 2,675 read as
// 2,67499999999999982), and any other value rounds as its binary value stands, so a figure a hair
// below a half but farther than that stays down. The double nearest the rounded figure is
// returned, so rounding it again changes nothing; 0 for zero or a value that is not finite.
double roundedDecimalValue(double v, long decimals);
