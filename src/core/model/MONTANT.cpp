/*
 * Implements the multi-slot amount. An amount is built from one figure converted into every
 * currency slot through the document's rates, optionally rounded as the files store it. The file
 * also provides slot-wise arithmetic, slot-0 comparisons, grouped-digit text, and XML writing and
 * reading of one child per slot. The process-wide current slot is a file-local int: startMontant
 * resets it to 0 and loadMontant sets it from DOCPARAM. It narrows sameMontant to that one slot
 * when allDevise is false.
 */
#include "MONTANT.h"

#include "foundation/decimalrounding.h"
#include "foundation/localized.h"
#include "foundation/numbers.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"

#include <algorithm>
#include <cmath>

bool MONTANT::nullMontant() const
{
    // Only slot 0 is tested, with the tolerance of sameDoubleMontant, so other slots may hold
    // values.
    return sameDoubleMontant(values[0], 0.0);
}

bool MONTANT::negativeMontant() const
{
    return values[0] < 0.0;
}

void MONTANT::makeMontant(long slot, double v, const DeviseList& devises)
{
    // Each other slot is converted directly from the source slot. For example, v = 10 in slot 1
    // with rate(1) = 2 and rate(0) = 4 gives 10 × 2 ÷ 4 = 5 in slot 0.
    for (long i = 0; i < kDeviseSlotCount; ++i)
        values[static_cast<size_t>(i)] = i == slot ? v : convertMontant(v, slot, i, devises);
}

void MONTANT::makeMontantAsStored(long slot, double v, const DeviseList& devises)
{
    makeMontant(slot, v, devises);
    // With a currency list of any other size, the plain converted values from makeMontant stand.
    if (devises.size() != kDeviseSlotCount)
        return;
    // Every other slot is converted from this rounded figure rather than from v, so all slots
    // derive from what the file would hold for the source.
    const double figure = Devise::deviseUsedAtIndex(devises, slot)
        ? storedMontantValue(v, Devise::deviseDecimalesAtIndex(devises, slot))
        : v;
    // A slot whose currency is not in use keeps makeMontant's value.
    for (long i = 0; i < kDeviseSlotCount; ++i) {
        if (Devise::deviseUsedAtIndex(devises, i))
            values[static_cast<size_t>(i)] = i == slot
                ? figure
                : convertMontantAsStored(figure, slot, i, devises, Devise::deviseDecimalesAtIndex(devises, i));
    }
}

double MONTANT::getValueForDevise(long slot) const
{
    // An out-of-range slot reads 0, and setValueForDevise ignores it.
    return slot >= 0 && slot < kDeviseSlotCount ? values[static_cast<size_t>(slot)] : 0.0;
}

void MONTANT::setValueForDevise(long slot, double v)
{
    if (slot >= 0 && slot < kDeviseSlotCount)
        values[static_cast<size_t>(slot)] = v;
}

QString MONTANT::montantToStringWithDecimales(long slot, const DeviseList* devises, bool showUnit, long d,
                                              QChar virgule) const
{
    // The null test looks at slot 0 even when another slot is shown, so such an amount shows "-"
    // in every slot.
    if (nullMontant())
        return QStringLiteral("-");
    QString s = montantToStringFromDouble(getValueForDevise(slot), d, virgule);
    if (devises && showUnit)
        s += QLatin1Char(' ') + Devise::deviseUnitAtIndex(*devises, slot);
    return s;
}

const MONTANT& MONTANT::zero()
{
    static const MONTANT z;
    return z;
}

namespace {

// This one plain int is shared by every window for the whole run.
int g_currentDeviseSlot = 0;

} // namespace

int MONTANT::currentDeviseSlot()
{
    return g_currentDeviseSlot;
}

void MONTANT::setCurrentDeviseSlot(int slot)
{
    // An out-of-range slot falls back to 0 rather than being clamped; for example, 7 becomes 0.
    g_currentDeviseSlot = slot >= 0 && slot < kDeviseSlotCount ? slot : 0;
}

void MONTANT::startMontant()
{
    setCurrentDeviseSlot(0);
}

void MONTANT::loadMontant(const DOCUMENT* doc)
{
    // No document or no DOCPARAM gives slot 0, and an out-of-range stored default also ends as 0.
    setCurrentDeviseSlot(doc && doc->docParam ? static_cast<int>(doc->docParam->defaultDevise) : 0);
}

double MONTANT::convertMontant(double v, long a, long b, const DeviseList& devises)
{
    const double rb = Devise::deviseConvertAtIndex(devises, b);
    // The target rate is checked before dividing. An infinite product, such as one from an
    // infinite source rate, also becomes 0. For example, v = 10, rate(a) = 2, rate(b) = 4 gives 5.
    if (rb == 0.0 || !std::isfinite(rb))
        return 0.0;
    const double r = v * Devise::deviseConvertAtIndex(devises, a) / rb;
    return std::isfinite(r) ? r : 0.0;
}

ExactRatio MONTANT::conversionRatio(long a, long b, const DeviseList& devises)
{
    return exactRateRatio(Devise::deviseConvertAtIndex(devises, a), Devise::deviseConvertAtIndex(devises, b));
}

double MONTANT::convertMontantAsStored(double v, long a, long b, const DeviseList& devises, long decimales)
{
    return roundedExactProduct(v, conversionRatio(a, b, devises), decimales,
                               Devise::deviseDecimalesAtIndex(devises, a));
}

void MONTANT::addMontant(const MONTANT& a, const MONTANT& b, MONTANT& r)
{
    // r may be a or b: each slot is read before it is written.
    for (size_t i = 0; i < kDeviseSlotCount; ++i)
        r.values[i] = a.values[i] + b.values[i];
}

void MONTANT::subMontant(const MONTANT& a, const MONTANT& b, MONTANT& r)
{
    for (size_t i = 0; i < kDeviseSlotCount; ++i)
        r.values[i] = a.values[i] - b.values[i];
}

void MONTANT::multMontant(const MONTANT& a, double x, MONTANT& r)
{
    for (size_t i = 0; i < kDeviseSlotCount; ++i)
        r.values[i] = a.values[i] * x;
}

void MONTANT::divMontant(const MONTANT& a, double x, MONTANT& r)
{
    // A zero divisor zeroes every slot.
    for (size_t i = 0; i < kDeviseSlotCount; ++i)
        r.values[i] = x == 0.0 ? 0.0 : a.values[i] / x;
}

void MONTANT::invertMontant(MONTANT& a)
{
    for (double& v : a.values)
        v = -v;
}

bool MONTANT::supMontant(const MONTANT& a, const MONTANT& b)
{
    // Only slot 0 is compared, and exactly, with none of the tolerance nullMontant and sameMontant
    // use.
    return a.values[0] > b.values[0];
}
bool MONTANT::infMontant(const MONTANT& a, const MONTANT& b)
{
    return a.values[0] < b.values[0];
}

bool MONTANT::sameMontant(const MONTANT& a, const MONTANT& b, bool allDevise, const DeviseList& devises)
{
    // With allDevise false only the current slot is checked. Slots whose currency is not in use
    // are skipped, so an amount differing only there is the same; if the current slot is unused,
    // any two amounts match.
    const long first = allDevise ? 0 : currentDeviseSlot();
    const long last = allDevise ? kDeviseSlotCount - 1 : currentDeviseSlot();
    for (long i = first; i <= last; ++i) {
        if (Devise::deviseUsedAtIndex(devises, i)
            && !sameDoubleMontant(a.values[static_cast<size_t>(i)], b.values[static_cast<size_t>(i)]))
            return false;
    }
    return true;
}

QString MONTANT::montantToStringFromDouble(double v, long dec, QChar virgule)
{
    return formatMontant(doubleToStringWithDecimales(dec, v), dec, virgule);
}

// k counts integer digits: the size minus the decimals and the point. "-1234567.89" with dec 2
// gives k = 8 − 1 = 7, so r = 1 and q = 2. The result is "-1", then " 234", " 567", then ",89".
QString MONTANT::formatMontant(const QString& plain, long dec, QChar virgule)
{
    QString out;
    qsizetype pos = 0;
    qsizetype k = plain.size() - (dec >= 1 ? dec + 1 : 0);
    if (plain.startsWith(u'-')) {
        out += u'-';
        ++pos;
        --k;
    }
    // Text too short for dec, such as "5" with dec 2 (k = −2), is returned unchanged.
    if (k < 0 || pos + k > plain.size())
        return plain;
    const qsizetype r = k % 3;
    const qsizetype q = k / 3;
    out += plain.mid(pos, r);
    pos += r;
    for (qsizetype g = 0; g < q; ++g) {
        // No space precedes the first group when there is no partial group, so "123456" becomes
        // "123 456".
        if (g > 0 || r > 0)
            out += u' ';
        out += plain.mid(pos, 3);
        pos += 3;
    }
    if (dec >= 1) {
        QString tail = plain.mid(pos);
        // The tail's first character is the point, which becomes virgule.
        if (!tail.isEmpty())
            tail[0] = virgule;
        out += tail;
    }
    return out;
}

QString MONTANT::montantToStringFromDoubleWithUnit(double v, long dec, QChar virgule, long slot,
                                                   const DeviseList* devises)
{
    QString s = montantToStringFromDouble(v, dec, virgule);
    // The unit is added whenever a list is given; this function has no showUnit switch.
    if (devises)
        s += QLatin1Char(' ') + Devise::deviseUnitAtIndex(*devises, slot);
    return s;
}

void MONTANT::roundAsStored(const DeviseList& devises)
{
    if (devises.size() != kDeviseSlotCount)
        return;
    for (long i = 0; i < kDeviseSlotCount; ++i) {
        if (Devise::deviseUsedAtIndex(devises, i))
            values[static_cast<size_t>(i)]
                = storedMontantValue(values[static_cast<size_t>(i)], Devise::deviseDecimalesAtIndex(devises, i));
    }
}

bool MONTANT::XML_append_montant(pugi::xml_node parent, const XmlName& key, const DeviseList& devises,
                                 long decimales) const
{
    pugi::xml_node element = xmlAppendElement(parent, key);
    if (!element)
        return false;
    // Always five children; a slot not in use is stored as zero whatever it holds.
    for (long i = 0; i < kDeviseSlotCount; ++i) {
        const double v = Devise::deviseUsedAtIndex(devises, i) ? values[static_cast<size_t>(i)] : 0.0;
        // Every slot is written with the one decimales count, 2 by default, whatever its currency.
        xmlAppendDouble(element, "v", static_cast<int>(decimales), v);
    }
    return true;
}

namespace {

// One element holding a value per currency slot, written with its currency's decimals; a slot of
// no currency in use is written as zero.
template <typename Node>
bool appendMontantWithDeviseDecimales(const MONTANT& m, Node parent, const XmlName& key, const DeviseList& devises)
{
    Node element = xmlAppendElement(parent, key);
    if (!element)
        return false;
    for (long i = 0; i < kDeviseSlotCount; ++i) {
        const double v = Devise::deviseUsedAtIndex(devises, i) ? m.values[static_cast<size_t>(i)] : 0.0;
        xmlAppendDouble(element, "v", static_cast<int>(Devise::deviseDecimalesAtIndex(devises, i)), v);
    }
    return true;
}

} // namespace

bool MONTANT::XML_append_montantWithDeviseDecimales(pugi::xml_node parent, const XmlName& key,
                                                    const DeviseList& devises) const
{
    return appendMontantWithDeviseDecimales(*this, parent, key, devises);
}

bool MONTANT::XML_append_montantWithDeviseDecimales(XmlStreamNode parent, const XmlName& key,
                                                    const DeviseList& devises) const
{
    return appendMontantWithDeviseDecimales(*this, parent, key, devises);
}

bool loadMontantFromXML(pugi::xml_node parent, const XmlName& key, MONTANT& m)
{
    const pugi::xml_node element = xmlFirstElementNamed(parent, key);
    // A missing or childless element gives zero and false, so a caller can tell an absent amount
    // from a stored zero.
    if (!element || !element.first_child()) {
        m = MONTANT::zero();
        return false;
    }
    // Children count by position; their names are not looked at.
    size_t i = 0;
    // Children past the fifth are ignored, and a child unreadable as a number gives 0.
    for (pugi::xml_node child = element.first_child(); child && i < kDeviseSlotCount; child = child.next_sibling())
        m.values[i++] = xmlNodeDoubleValue(child, 0.0);
    // Fewer children leave the rest at zero; three children, for example, fill slots 0 to 2 and
    // zero slots 3 and 4.
    for (; i < kDeviseSlotCount; ++i)
        m.values[i] = 0.0;
    return true;
}

// A NaN or infinity fails before the size test.
bool montantWithinBound(double v)
{
    // Half a cent of slack: a figure rounded to the bound's cents passes, the next cent does not.
    return std::isfinite(v) && std::fabs(v) < kLargestMontant + 0.005;
}

bool montantWithinBound(const MONTANT& m, const DeviseList& devises)
{
    // With a currency list of any other size, every slot is checked rather than only those in use.
    const bool everySlot = devises.size() != kDeviseSlotCount;
    for (long i = 0; i < kDeviseSlotCount; ++i) {
        if ((everySlot || Devise::deviseUsedAtIndex(devises, i))
            && !montantWithinBound(m.values[static_cast<size_t>(i)]))
            return false;
    }
    return true;
}

QString largestMontantText()
{
    return MONTANT::montantToStringFromDouble(kLargestMontant, 2, u',');
}

QString montantTooLargeMessage()
{
    // The bound's text fills the message's lowest-numbered placeholder through QString::arg.
    return localizedDialogue(QStringLiteral("kAlerte_MontantTropGrand")).arg(largestMontantText());
}

double storedMontantValue(double v, long decimales)
{
    // The decimals are clamped first, so a negative count rounds to whole units and 40 acts as 30.
    return roundedDecimalValue(v, std::clamp(decimales, 0L, 30L));
}

QString montantToStringForDevise(const MONTANT& m, long slot, const DeviseList* devises, bool showUnit)
{
    // Without a currency list the figure is shown with 2 decimals and no unit; the separator is
    // always a comma here.
    const long d = devises ? Devise::deviseDecimalesAtIndex(*devises, slot) : 2;
    return m.montantToStringWithDecimales(slot, devises, showUnit, d, u',');
}

void convertMontantSlot(MONTANT& m, long slot, const DeviseList& devises)
{
    // The slot is recomputed from slot 0 by plain conversion, whatever it held before.
    m.setValueForDevise(slot, MONTANT::convertMontant(m.values[0], 0, slot, devises));
}

// Trailing zeros after the first point or comma are dropped, but never below the currency's
// decimals. With 2 decimals, "12.3400" becomes "12.34" and "12.3450" becomes "12.345". Text
// without a separator is returned as it is.
QString trimMontantZeros(const QString& text, long slot, const DeviseList& devises)
{
    qsizetype sep = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'.' || text[i] == u',') {
            sep = i;
            break;
        }
    }
    if (sep < 0)
        return text;
    const qsizetype keep = sep + 1 + Devise::deviseDecimalesAtIndex(devises, slot);
    if (text.size() <= keep)
        return text;
    QString out = text;
    while (out.size() > keep && out.endsWith(u'0'))
        out.chop(1);
    return out;
}
