#include "model/montantbound.h"

#include "foundation/decimalrounding.h"
#include "foundation/localized.h"
#include "foundation/numbers.h"

#include <cmath>

namespace {

// A search starts from a quotient of doubles, a few units of the last decimal from the figure
// sought at most: far fewer steps than this.
constexpr int kSearchSteps = 64;

double unitOf(long decimales)
{
    return std::pow(10.0, -double(decimales));
}

// The figure next to x held with that many decimals, up (direction 1) or down: a unit of the last
// decimal away, or the next double where the doubles are farther apart than the units.
double nextFigure(double x, long decimales, int direction)
{
    const double next = storedMontantValue(x + direction * unitOf(decimales), decimales);
    if (direction > 0 ? next > x : next < x)
        return next;
    return std::nextafter(x, direction > 0 ? HUGE_VAL : 0.0);
}

// The largest figure held with that many decimals that `within` takes, searched from the estimate;
// `within` takes every figure below one it takes.
template <class Within> double largestFigure(Within within, double estimate, long decimales)
{
    double x = storedMontantValue(std::min(std::fabs(estimate), kLargestMontant), decimales);
    for (int i = 0; i < kSearchSteps && x > 0 && !within(x); ++i)
        x = nextFigure(x, decimales, -1);
    for (int i = 0; i < kSearchSteps; ++i) {
        const double next = nextFigure(x, decimales, 1);
        if (!within(next))
            break;
        x = next;
    }
    return x;
}

bool fiveDevises(const DeviseList& devises)
{
    return devises.size() == kDeviseSlotCount;
}

bool slotCounts(const DeviseList& devises, long slot)
{
    return !fiveDevises(devises) || Devise::deviseUsedAtIndex(devises, slot);
}

long decimalesOf(const DeviseList& devises, long slot)
{
    return fiveDevises(devises) ? Devise::deviseDecimalesAtIndex(devises, slot) : 2;
}

// The largest figure a slot holds by itself: the bound, cut to its currency's decimals.
double largestInOwnSlot(long decimales)
{
    return largestFigure([](double x) { return montantWithinBound(x); }, kLargestMontant, decimales);
}

// The value of a number of units at a price, held with the price's slot's decimals.
double valueAtPrice(double quantite, double prix, long decimales, long quantiteDecimales)
{
    return roundedExactProduct(quantite, exactRateRatio(std::fabs(prix), 1.0), decimales, quantiteDecimales);
}

QString amountText(double v, long slot, const DeviseList& devises)
{
    return MONTANT::montantToStringFromDoubleWithUnit(v, decimalesOf(devises, slot), u',', slot,
                                                      fiveDevises(devises) ? &devises : nullptr);
}

// A number of units as amounts are written, grouped by three, without the zeros after its last
// decimal.
QString quantiteText(double quantite, long decimales)
{
    QString text = MONTANT::formatMontant(doubleToStringWithDecimales(decimales, quantite), decimales, u',');
    if (text.contains(u',')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
    }
    return text;
}

} // namespace

bool quantiteWithinBound(double quantite, const MONTANT& prix, const DeviseList& devises, long decimales)
{
    if (!std::isfinite(quantite) || std::fabs(quantite) > kLargestMontant)
        return false;
    for (long slot = 0; slot < kDeviseSlotCount; ++slot) {
        if (slotCounts(devises, slot)
            && !montantWithinBound(
                valueAtPrice(quantite, prix.getValueForDevise(slot), decimalesOf(devises, slot), decimales)))
            return false;
    }
    return true;
}

MontantLimit largestMontantInSlot(long slot, const DeviseList& devises)
{
    const long decimales = decimalesOf(devises, slot);
    MontantLimit limit {largestInOwnSlot(decimales), slot};
    if (!fiveDevises(devises))
        return limit;
    for (long other = 0; other < kDeviseSlotCount; ++other) {
        const double rate = Devise::deviseConvertAtIndex(devises, slot) / Devise::deviseConvertAtIndex(devises, other);
        if (other == slot || !Devise::deviseUsedAtIndex(devises, other) || !std::isfinite(rate) || rate <= 0)
            continue;
        const long otherDecimales = decimalesOf(devises, other);
        const ExactRatio ratio = MONTANT::conversionRatio(slot, other, devises);
        const double largest = largestFigure(
            [&](double x) { return montantWithinBound(roundedExactProduct(x, ratio, otherDecimales, decimales)); },
            (kLargestMontant + unitOf(otherDecimales) / 2) / rate, decimales);
        if (largest < limit.largest)
            limit = {largest, other};
    }
    return limit;
}

MontantLimit largestQuantite(const MONTANT& prix, const DeviseList& devises, long decimales)
{
    MontantLimit limit {largestFigure([](double x) { return x <= kLargestMontant; }, kLargestMontant, decimales), -1};
    for (long slot = 0; slot < kDeviseSlotCount; ++slot) {
        const double price = std::fabs(prix.getValueForDevise(slot));
        if (!slotCounts(devises, slot) || price == 0 || !std::isfinite(price))
            continue;
        const long slotDecimales = decimalesOf(devises, slot);
        const double largest = largestFigure(
            [&](double x) { return montantWithinBound(valueAtPrice(x, price, slotDecimales, decimales)); },
            (kLargestMontant + unitOf(slotDecimales) / 2) / price, decimales);
        if (largest < limit.largest)
            limit = {largest, slot};
    }
    return limit;
}

QString montantTooLargeMessage(long slot, const DeviseList& devises)
{
    if (!fiveDevises(devises))
        return montantTooLargeMessage();
    const MontantLimit limit = largestMontantInSlot(slot, devises);
    const QString largest = amountText(limit.largest, slot, devises);
    if (limit.slot == slot)
        return localizedDialogue(QStringLiteral("kAlerte_MontantTropGrandDevise"))
            .arg(Devise::deviseToString(devises, slot), largest);
    return localizedDialogue(QStringLiteral("kAlerte_MontantTropGrandConverti"))
        .arg(Devise::deviseToString(devises, limit.slot),
             amountText(largestInOwnSlot(decimalesOf(devises, limit.slot)), limit.slot, devises),
             Devise::deviseToString(devises, slot), largest);
}

QString quantiteTooLargeMessage(const MONTANT& prix, const DeviseList& devises, long decimales)
{
    const MontantLimit limit = largestQuantite(prix, devises, decimales);
    const QString largest = quantiteText(limit.largest, decimales);
    // Without the document's currencies, no currency can be named.
    if (limit.slot < 0 || !fiveDevises(devises))
        return localizedDialogue(QStringLiteral("kAlerte_NombreTitresTropGrand")).arg(largest);
    return localizedDialogue(QStringLiteral("kAlerte_ValeurTitresTropGrande"))
        .arg(Devise::deviseToString(devises, limit.slot),
             amountText(largestInOwnSlot(decimalesOf(devises, limit.slot)), limit.slot, devises), largest);
}

QString quantiteTooLargeMessage()
{
    return localizedDialogue(QStringLiteral("kAlerte_ValeurTitresTropGrandeChoix")).arg(largestMontantText());
}
