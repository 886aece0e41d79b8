/*
 * Keeps a document's list of taxes: it makes taxes with fresh idents, finds them by ident or by
 * name with case ignored, inserts them in name order and gives names to unnamed ones. It also
 * splits an amount including tax into its tax part and its amount before tax, slot by slot, and
 * adds those figures to totals. It can also move every reference from one tax ident to another
 * across the document's transactions, accounts, macros, schedules and forecasts. Inserting keeps
 * the list sorted only if the list was already sorted by that same comparison.
 */
#include "TAXE.h"

#include "foundation/HelperSVUtil.h"
#include "foundation/decimalrounding.h"
#include "foundation/diagnostics.h"
#include "foundation/localized.h"
#include "model/DOCUMENT.h"
#include "model/ECHEANCIER.h"
#include "model/MACRO.h"
#include "model/MONTANT.h"
#include "model/Prevision.h"
#include "model/TOOL.h"
#include "model/TOTAUX.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this rate (percent) a tax is taken as no tax at all.
constexpr double kMinimumRate = 0.001;

// One comparison serves both the sorted insertion and the lookup by name, so the list's order and
// name equality always agree.
int compareNames(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace

void TAXE::initTaxe() { }

void TAXE::defaultTaxe(const TaxeList& list)
{
    nom.clear();
    ident = newTaxeID(list);
    rate = 0.0;
}

TAXE TAXE::allocNewTaxe(const TaxeList& list)
{
    TAXE t;
    t.defaultTaxe(list);
    return t;
}

long TAXE::newTaxeID(const TaxeList& list)
{
    // Starting from 1 makes an empty list answer 2, and a list holding idents 3 and 7 answer 8.
    long largest = 1;
    for (const TAXE& t : list)
        largest = std::max(largest, t.ident);
    return largest + 1;
}

long TAXE::nbTaxe(const TaxeList* list)
{
    return list ? static_cast<long>(list->size()) : 0;
}

const TAXE* TAXE::taxeAtIndex(const TaxeList& list, long index)
{
    return index >= 0 && index < list.size() ? &list[index] : nullptr;
}

TAXE* TAXE::taxeAtIndex(TaxeList& list, long index)
{
    return index >= 0 && index < list.size() ? &list[index] : nullptr;
}

bool TAXE::findTaxe(long ident, long* index, const TaxeList& list)
{
    if (ident >= 0) {
        for (long i = 0; i < list.size(); ++i) {
            if (list[i].ident == ident) {
                if (index)
                    *index = i;
                return true;
            }
        }
    }
    return false;
}

bool TAXE::findTaxeWithName(const QString& name, long* ident, const DOCUMENT& doc)
{
    for (const TAXE& t : doc.taxeHdl) {
        if (compareNames(t.nom, name) == 0) {
            if (ident)
                *ident = t.ident;
            return true;
        }
    }
    if (ident)
        *ident = -1;
    return false;
}

QString TAXE::getTaxeName(long ident, const DOCUMENT& doc)
{
    // findTaxe writes the index only on success, so reading doc.taxeHdl below is reached only with
    // a found index.
    long index = 0;
    if (!findTaxe(ident, &index, doc.taxeHdl))
        return localizedMisc(QStringLiteral("kMisc_PasDeTaxe"));
    return doc.taxeHdl[index].nom;
}

long TAXE::insertTaxe(const TAXE& taxe, TaxeList& list)
{
    // An empty list passes the range 0 to -1.
    const long index = findInsertIndex(0, static_cast<long>(list.size()) - 1,
                                       [&](long i) { return compareNames(list[i].nom, taxe.nom); });
    list.insert(index, taxe.copyOfTaxe());
    return index;
}

void TAXE::unInsertTaxe(long index, TaxeList& list)
{
    // The element is removed only when SV_ASSERT's check of the range passes; an index outside the
    // list leaves it untouched.
    if (SV_ASSERT(index >= 0 && index < list.size()))
        list.removeAt(index);
}

void TAXE::loadTaxeAux(const QString& name, long ident, double rate, TaxeList& list)
{
    TAXE t;
    t.nom = name;
    t.ident = ident;
    t.rate = rate;
    insertTaxe(t, list);
}

void TAXE::applyTaxeToMontant(long ident, const MONTANT& TTC, MONTANT& HT, MONTANT& TX, const TaxeList& list,
                              const DeviseList& devises)
{
    // Work from a copy: the caller may pass one amount for several of the three.
    const MONTANT ttc = TTC;
    HT = ttc;
    TX = MONTANT::zero();
    long index = 0;
    // A NaN rate fails the greater-than test too, so it leaves HT equal to TTC and TX zero.
    if (!findTaxe(ident, &index, list) || !(list[index].rate > kMinimumRate))
        return;
    // For example, at 20 % a TTC of 120.00 gives TX 20.00 in each slot whose currency has two
    // decimals.
    const ExactRatio share = exactShareRatio(list[index].rate, 100.0);
    for (long i = 0; i < kDeviseSlotCount; ++i) {
        const long decimales = Devise::deviseDecimalesAtIndex(devises, i);
        TX.values[static_cast<size_t>(i)]
            = roundedExactProduct(ttc.values[static_cast<size_t>(i)], share, decimales, decimales);
    }
    // HT is found by subtraction rather than by a second rounding, so HT + TX equals TTC exactly
    // in every slot; with 120.00 at 20 %, HT is 100.00.
    MONTANT::subMontant(ttc, TX, HT);
}

void TAXE::computeTotauxLTaxe(bool debit, bool credit, const MONTANT& taxe, const MONTANT& solde, TOTAUX& totaux)
{
    // net is the amount before tax. When both debit and credit are set, the figures are added to
    // all four totals.
    MONTANT net;
    MONTANT::subMontant(solde, taxe, net);
    if (debit) {
        MONTANT::addMontant(totaux.total1, taxe, totaux.total1);
        MONTANT::addMontant(totaux.total2, net, totaux.total2);
    }
    if (credit) {
        MONTANT::addMontant(totaux.total4, taxe, totaux.total4);
        MONTANT::addMontant(totaux.total3, net, totaux.total3);
    }
}

void TAXE::repairTaxeIfNeeded(TaxeList& list)
{
    // Names that are already set are kept; only empty ones are filled in, so running this again
    // changes nothing.
    for (TAXE& t : list) {
        if (!t.nom.isEmpty())
            continue;
        switch (t.ident) {
        case 1:
            t.nom = localizedAppl(QStringLiteral("pTVA_1960"));
            break;
        case 2:
            t.nom = localizedAppl(QStringLiteral("TVA_0700"));
            break;
        case 3:
            t.nom = localizedAppl(QStringLiteral("TVA_0550"));
            break;
        case 4:
            t.nom = localizedAppl(QStringLiteral("TVA_revenu"));
            break;
        default:
            t.nom = QStringLiteral("?");
            break;
        }
    }
}

void TAXE::disposeTaxe(TaxeList& list)
{
    list.clear();
}

void TAXE::changeTaxeInDocument(long oldID, long newID, DOCUMENT& doc)
{
    // This check stops the work before any list is walked, including the macros and schedules that
    // changeTaxe does not cover.
    if (oldID < 0)
        return;
    changeTaxe(oldID, newID, doc.transact_array);
    changeTaxe(oldID, newID, doc.compteHdl);
    for (MACRO& macro : doc.macroHdl) {
        // Macros without a transaction template are skipped.
        if (macro.transact && macro.transact->taxeID == oldID)
            macro.transact->taxeID = newID;
    }
    for (ECHEANCIER& echeancier : doc.echeancierHdl) {
        if (echeancier.transact.taxeID == oldID)
            echeancier.transact.taxeID = newID;
        for (PECHEANCIER& perso : echeancier.perso) {
            if (perso.transact.taxeID == oldID)
                perso.transact.taxeID = newID;
        }
    }
    for (Prevision& prevision : doc.previsionsArray) {
        if (prevision.transact.taxeID == oldID)
            prevision.transact.taxeID = newID;
    }
}

bool TAXE::isValidRate(double rate)
{
    // Infinities and NaN are refused, and so is exactly -100.
    return std::isfinite(rate) && rate > -100.0;
}
