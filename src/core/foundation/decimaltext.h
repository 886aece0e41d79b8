#pragma once
// The decimal a double stands for, and that decimal written with a fixed number of decimals. A
// figure read from a file or typed is held as the double nearest it, and its shortest text gives it
// back; the double's own binary value, which printf's "%.6f" writes out, is another figure once
// its error reaches the last decimal written (999 999 999 999,99 is 999999999999.989990 to six
// decimals).
#include <cstddef>
#include <cstdint>

// ±digits × 10^exponent, digits without trailing zeros (0 for zero).
struct DecimalFigure {
    std::uint64_t digits = 0;
    int exponent = 0;
    bool negative = false;
};

// The shortest decimal that reads back as v, which is finite: at most seventeen digits, whatever
// its size.
DecimalFigure shortestDecimal(double v);

// v, finite, written as printf's "%.nf" writes it ("-" before a negative figure, "0" before the
// point of one below 1), from the decimal v stands for rather than from its binary value: that
// decimal, rounded to that many decimals when it has more. One that lies on a half is rounded as
// printf rounds the double (2,5 to no decimals is 2): the figures a program stores are held to
// their decimals before, and the files written before keep their text. Answers the length
// written, or 0 when the room is too small for it.
std::size_t decimalFixedText(double v, int decimals, char* out, std::size_t room);
