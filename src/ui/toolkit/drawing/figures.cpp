#include "toolkit/drawing/figures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Rounding of a measure taken at another moment, or on another device of the same resolution.
constexpr double kTolerance = 0.5;
// A little air on either side of a figure's ink, so that antialiasing never touches the edge.
constexpr int kAir = 2;
// The digits of a figure beyond the bound in its short form: with a sign and a three-digit power
// it is narrower than the largest amount of a slot of two decimals.
constexpr int kShortDigits = 6;
// Amounts as the program writes them, grouped by three, with at least that many groups after the
// first: larger than the largest amount rooms are made for (999 999 999,99), or than the bound.
constexpr int kBeyondLargestGroups = 3;
constexpr int kBeyondBoundGroups = 4;

QRegularExpression amountWithGroups(int groups)
{
    return QRegularExpression(
        QStringLiteral("(?<![\\d,])-?\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3}){%1,}(?:,\\d+)?(?!\\d)").arg(groups));
}

// Whether the text holds an amount larger than the largest amount rooms are made for, written whole
// or short.
bool beyondLargestAmount(const QString& text)
{
    static const QRegularExpression larger = amountWithGroups(kBeyondLargestGroups);
    static const QRegularExpression shortForm(QStringLiteral("\\dE[+-]\\d"));
    return larger.match(text).hasMatch() || shortForm.match(text).hasMatch();
}

QFont italicTwin(QFont font)
{
    font.setItalic(!font.italic());
    return font;
}

// The same font a step smaller; false when it can't be smaller.
bool shrink(QFont& font)
{
    if (font.pixelSize() > 1) {
        font.setPixelSize(font.pixelSize() - 1);
        return true;
    }
    if (font.pointSizeF() > 1) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        return true;
    }
    return false;
}

} // namespace

QString largestAmountText(long slot, const DeviseList* devises, bool showUnit)
{
    const long decimals = devises ? Devise::deviseDecimalesAtIndex(*devises, slot) : 2;
    const double largest = 1e9 - std::pow(10.0, -double(decimals));
    MONTANT amount;
    for (long i = 0; i < kDeviseSlotCount; ++i)
        amount.setValueForDevise(i, -largest);
    return amount.montantToStringWithDecimales(slot, devises, showUnit, decimals, u',');
}

QString boundedFigureText(const QString& text)
{
    static const QRegularExpression beyond = amountWithGroups(kBeyondBoundGroups);
    // Thirteen digits and their four spaces at the least.
    if (text.size() < 17 || !beyond.match(text).hasMatch())
        return text;
    QString shown;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = beyond.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString digits = match.captured();
        digits.remove(QRegularExpression(QStringLiteral("[ \\x{00A0}\\x{202F}]")));
        digits.replace(u',', u'.');
        QString shortForm = QString::number(digits.toDouble(), 'e', kShortDigits - 1);
        // 1.50000e+15 is 1,5E+15: the zeros after the last digit say nothing.
        const qsizetype exponent = shortForm.indexOf(u'e');
        if (exponent < 1) // more digits than any double: no text of a stored figure
            continue;
        qsizetype end = exponent;
        while (shortForm[end - 1] == u'0')
            --end;
        if (shortForm[end - 1] == u'.')
            --end;
        shortForm = shortForm.left(end) + u'E' + shortForm.mid(exponent + 1);
        shortForm.replace(u'.', u',');
        shown += text.mid(from, match.capturedStart() - from);
        shown += shortForm;
        from = match.capturedEnd();
    }
    return shown + text.mid(from);
}

double figureAdvance(const QString& text, const QFont& font, const QPaintDevice* device)
{
    // QFontMetricsF takes a non-const device but only reads its resolution.
    const QFontMetricsF metrics = device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)) : QFontMetricsF(font);
    return metrics.horizontalAdvance(text);
}

int figureRoom(const QString& text, const QFont& font)
{
    const double widest = std::max(figureAdvance(text, font), figureAdvance(text, italicTwin(font)));
    return int(std::ceil(widest)) + kAir;
}

bool drawFigure(QPainter& painter, const QRectF& room, Qt::Alignment alignment, const QString& whole)
{
    if (whole.isEmpty())
        return true;
    const auto fits = [&painter, &room](const QString& figure) {
        return figureAdvance(figure, painter.font(), painter.device()) <= room.width() + kTolerance;
    };
    const QString text = fits(whole) ? whole : boundedFigureText(whole);
    const double needed = figureAdvance(text, painter.font(), painter.device());
    // A room too narrow for the figures it is made for is a fault; a larger figure is not.
    const bool held = needed <= room.width() + kTolerance || beyondLargestAmount(text);
    painter.save();
    if (needed > room.width() + kTolerance) {
        if (!held)
            qWarning("Chiffre plus large que sa place : \"%s\" demande %.1f pixels, il en a %.1f", qPrintable(text),
                     needed, room.width());
        QFont smaller = painter.font();
        while (figureAdvance(text, smaller, painter.device()) > room.width() + kTolerance && shrink(smaller))
            ;
        painter.setFont(smaller);
    }
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    painter.drawText(room, int(alignment | Qt::TextSingleLine | Qt::TextDontClip), text);
    painter.restore();
    return held;
}
