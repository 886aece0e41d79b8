#include "engines/SaisieInput.h"

#include "foundation/dates.h"
#include "model/MONTANT.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

long fieldValue(const QString& text, bool* ok)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *ok = true;
        return 0;
    }
    return trimmed.toLong(ok);
}

// The text as a plain number with a point: the field shows a decimal comma, a point typed or pasted
// is a separator too, and the cleaned forms without a digit on one side of it ("1.", ".5", "-.5")
// are numbers too.
QString plainNumber(const QString& text)
{
    QString number = text.trimmed().replace(u',', u'.');
    if (number.endsWith(u'.'))
        number.append(u'0');
    const qsizetype point = number.indexOf(u'.');
    if (point == 0 || (point == 1 && number.startsWith(u'-')))
        number.insert(point, u'0');
    return number;
}

// The plain number (an optional minus, digits, a point and digits) cut to that many decimals, its
// last kept digit raised when the first one cut is 5 or more; empty for any other form.
QString roundedDecimalText(const QString& number, long decimales)
{
    static const QRegularExpression plain(QStringLiteral("^(-?)([0-9]+)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = plain.match(number);
    if (!match.hasMatch())
        return {};
    const QString fraction = match.captured(3);
    if (fraction.size() <= decimales)
        return number;
    QString digits = match.captured(2) + fraction.left(decimales);
    if (fraction[decimales] >= u'5') {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits[i] == u'9'; --i)
            digits[i] = u'0';
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else
            digits.prepend(u'1');
    }
    if (decimales > 0)
        digits.insert(digits.size() - decimales, u'.');
    return match.captured(1) + digits;
}

} // namespace

bool saisieDateFromFields(const QString& day, const QString& month, const QString& year, double* out)
{
    *out = 0;
    bool okDay = false;
    bool okMonth = false;
    bool okYear = false;
    const long d = fieldValue(day, &okDay);
    const long m = fieldValue(month, &okMonth);
    const long y = fieldValue(year, &okYear);
    if (!okDay || !okMonth || !okYear || (d == 0 && m == 0 && y == 0))
        return false;
    const long expanded = expandTwoDigitYear(y);
    if (expanded < 1 || expanded > 9999)
        return false;
    // A day the month doesn't have is refused, not moved into the next month.
    if (!impossibleDateOfDayMonthYearViews(&day, &month, &year).isEmpty())
        return false;
    return dateFromDayMonthYearViews(&day, &month, &year, out);
}

bool saisieMontantTextValue(const QString& text, double* value)
{
    bool ok = false;
    const double parsed = QLocale::c().toDouble(plainNumber(text), &ok);
    // A value beyond a double would make every total it enters infinite.
    ok = ok && std::isfinite(parsed);
    *value = ok ? parsed : 0.0;
    return ok;
}

bool saisieStoredValue(const QString& text, long decimales, double* value)
{
    if (!saisieMontantTextValue(text, value))
        return false;
    const long kept = std::clamp(decimales, 0L, 30L);
    const QString rounded = roundedDecimalText(plainNumber(text), kept);
    // A form the digits cannot be rounded from (an exponent) is rounded from its value.
    const double figure = rounded.isEmpty() ? *value : QLocale::c().toDouble(rounded);
    *value = storedMontantValue(figure, kept);
    return true;
}

bool saisieMontantTextIsNumber(const QString& text)
{
    double value = 0;
    return text.trimmed().isEmpty() || saisieMontantTextValue(text, &value);
}
