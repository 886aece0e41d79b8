#pragma once
// The money of the system: one value per currency slot, so that every transaction, balance and
// total can be shown in any of the document's currencies. Slot 0 is the reference: sign and
// order look at it alone; equality allows a tolerance below the cent.
#include "model/Devise.h"

#include <QString>
#include <array>

#include "foundation/XmlRecordStream.h"
#include "foundation/decimalrounding.h"
#include "foundation/xmlmember.h"

class DOCUMENT;

class MONTANT {
public:
    std::array<double, kDeviseSlotCount> values {};

    MONTANT() = default;
    bool operator==(const MONTANT&) const = default;

    bool nullMontant() const;
    bool negativeMontant() const;
    // Sets slot s to v and every other slot to v converted from s.
    void makeMontant(long slot, double v, const DeviseList& devises);
    // The same, each slot of a currency in use held as stored: slot s holds v rounded to its
    // currency's decimals, every other one that figure converted by convertMontantAsStored. Slots
    // not in use are set as makeMontant sets them; so is every slot of a document whose five
    // currencies are not there.
    void makeMontantAsStored(long slot, double v, const DeviseList& devises);
    void setFromMontant(const MONTANT& other) { values = other.values; }
    double getValueForDevise(long slot) const;
    void setValueForDevise(long slot, double v);

    // "-" for a null amount; else the slot's value grouped by three, with the unit when asked.
    QString montantToStringWithDecimales(long slot, const DeviseList* devises, bool showUnit, long d,
                                         QChar virgule) const;

    // The values as the transaction file holds them, so a figure summed from stored amounts reads
    // the same before a save and after the reopening: each slot in use rounded to its currency's
    // decimals as storedMontantValue holds it, which the written text reads back as. Slots not in
    // use are never shown and are kept; so is an amount of a document whose five currencies are not
    // there.
    void roundAsStored(const DeviseList& devises);

    bool XML_append_montant(pugi::xml_node parent, const XmlName& key, const DeviseList& devises,
                            long decimales = 2) const;
    // The same with each slot written to its own currency's decimals, so a 3-decimal currency keeps
    // its third decimal across saves and a 0-decimal one is written without ".00".
    bool XML_append_montantWithDeviseDecimales(pugi::xml_node parent, const XmlName& key,
                                               const DeviseList& devises) const;
    bool XML_append_montantWithDeviseDecimales(XmlStreamNode parent, const XmlName& key,
                                               const DeviseList& devises) const;

    static const MONTANT& zero();

    // The currency slot windows open in and new records start in, for the whole run: 0 at start
    // and when the document context resets, the document's default when it loads.
    static int currentDeviseSlot();
    static void setCurrentDeviseSlot(int slot);
    static void startMontant();
    static void loadMontant(const DOCUMENT* doc);

    // v × rate(a) ÷ rate(b). Converting into a slot whose rate is 0 (an unused slot) gives 0:
    // an infinite value would poison every sum it enters.
    static double convertMontant(double v, long a, long b, const DeviseList& devises);
    // The same as a figure stored with that many decimals, rounded from the exact decimal values of
    // v and of the two rates (roundedExactProduct): one a hair below a half stays down at any size,
    // one on a half goes up. 0 where convertMontant gives 0.
    static double convertMontantAsStored(double v, long a, long b, const DeviseList& devises, long decimales);
    // rate(a) ÷ rate(b), exactly, for converting many figures with roundedExactProduct.
    static ExactRatio conversionRatio(long a, long b, const DeviseList& devises);

    static void addMontant(const MONTANT& a, const MONTANT& b, MONTANT& r);
    static void subMontant(const MONTANT& a, const MONTANT& b, MONTANT& r);
    static void multMontant(const MONTANT& a, double x, MONTANT& r);
    // A zero divisor gives zeros rather than infinities.
    static void divMontant(const MONTANT& a, double x, MONTANT& r);
    static void invertMontant(MONTANT& a);
    static bool supMontant(const MONTANT& a, const MONTANT& b);
    static bool infMontant(const MONTANT& a, const MONTANT& b);
    static bool sameMontant(const MONTANT& a, const MONTANT& b, bool allDevise, const DeviseList& devises);

    static QString montantToStringFromDouble(double v, long dec, QChar virgule);
    // Groups the digits of a plain number text by three with spaces; the point becomes virgule.
    static QString formatMontant(const QString& plain, long dec, QChar virgule);
    static QString montantToStringFromDoubleWithUnit(double v, long dec, QChar virgule, long slot,
                                                     const DeviseList* devises);
};

QString montantToStringForDevise(const MONTANT& m, long slot, const DeviseList* devises, bool showUnit);
// v as a figure stored with that many decimals: its decimal value rounded, halves away from zero
// (roundedDecimalValue), so a figure computed on a half cent goes up as a typed figure does. The
// files' text of that figure reads back as it, to the last bit, and rounding it again keeps it; 0
// for zero or a value that is not finite.
double storedMontantValue(double v, long decimales);
bool loadMontantFromXML(pugi::xml_node parent, const XmlName& key, MONTANT& m);

// The largest figure the program takes in, the same in every currency: up to it a figure is held
// exactly at three decimals, and a sum of many stays exact to the cent. What enters (typed, pasted,
// imported, received from the phone, converted into another slot) is held to it; figures already
// stored beyond it are kept as they are.
inline constexpr double kLargestMontant = 999999999999.99;
// Whether v is a finite figure no larger than the bound either way, once held as stored.
bool montantWithinBound(double v);
// Whether every slot of the amount in use is; every slot without five currencies.
bool montantWithinBound(const MONTANT& m, const DeviseList& devises);
// The bound as the user reads it: "999 999 999 999,99".
QString largestMontantText();
// The message that refuses a figure beyond the bound, which it names.
QString montantTooLargeMessage();
void convertMontantSlot(MONTANT& m, long slot, const DeviseList& devises);
QString trimMontantZeros(const QString& text, long slot, const DeviseList& devises);
