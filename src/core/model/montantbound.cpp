#include "model/montantbound.h"

#include "foundation/decimalrounding.h"
#include "foundation/localized.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Figures are searched by their whole units of the last decimal: the bound in millionths still
// counts in 64 bits.
constexpr long kMostSearchedDecimales = 6;

// The largest figure held with that many decimals that `within` takes, where `within` takes 0 and
// every figure below one it takes, and nothing beyond the bound: the range of whole units up to the
// bound halved until one unit is left.
template <class Within> double largestFigure(Within within, long decimales)
{
    decimales = std::clamp(decimales, 0L, kMostSearchedDecimales);
    const double scale = std::pow(10.0, double(decimales));
    const auto figure = [&](std::int64_t units) { return storedMontantValue(double(units) / scale, decimales); };
    std::int64_t taken = 0;
    // A whole unit past the bound, whatever the product's rounding.
    auto refused = static_cast<std::int64_t>(std::ceil(kLargestMontant * scale) + scale);
    while (refused - taken > 1) {
        const std::int64_t middle = taken + (refused - taken) / 2;
        (within(figure(middle)) ? taken : refused) = middle;
    }
    return figure(taken);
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
    return largestFigure([](double x) { return montantWithinBound(x); }, decimales);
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
        if (other == slot || !Devise::deviseUsedAtIndex(devises, other))
            continue;
        const long otherDecimales = decimalesOf(devises, other);
        const ExactRatio ratio = MONTANT::conversionRatio(slot, other, devises);
        const double largest = largestFigure(
            [&](double x) { return montantWithinBound(roundedExactProduct(x, ratio, otherDecimales, decimales)); },
            decimales);
        if (largest < limit.largest)
            limit = {largest, other};
    }
    return limit;
}

MontantLimit largestQuantite(const MONTANT& prix, const DeviseList& devises, long decimales)
{
    MontantLimit limit {largestFigure([](double x) { return x <= kLargestMontant; }, decimales), -1};
    for (long slot = 0; slot < kDeviseSlotCount; ++slot) {
        const double price = std::fabs(prix.getValueForDevise(slot));
        if (!slotCounts(devises, slot) || price == 0 || !std::isfinite(price))
            continue;
        const long slotDecimales = decimalesOf(devises, slot);
        const double largest = largestFigure(
            [&](double x) { return montantWithinBound(valueAtPrice(x, price, slotDecimales, decimales)); }, decimales);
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
