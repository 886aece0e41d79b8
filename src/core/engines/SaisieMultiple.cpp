/*
 * Edits several stored transactions as one. checkMultipleTransact turns the selected listing rows
 * into distinct stored positions, refuses rows that can't be edited together and locks fields that
 * differ; commonMultipleValues fills the fields all of them share. multipleTransactWithEntries
 * builds each changed copy, an entry left unset keeping each transaction's own value.
 * refuseMultipleEntries, multipleRefusedMoyens and multipleLosesReleve check those same copies
 * before applyMultipleTransact writes them back in one batch, marking each replaced transaction.
 * multipleRowsToSelect then finds the marked rows in the listing again.
 */
#include "engines/SaisieMultiple.h"

#include "engines/SaisieChecks.h"

#include "foundation/dates.h"
#include "foundation/diagnostics.h"
#include "foundation/numbers.h"
#include "model/DOCUMENT.h"
#include "model/MOYEN.h"
#include "model/ReleveCompute.h"
#include "model/TAXE.h"
#include "model/TOOL.h"
#include "model/TransactBatch.h"
#include "model/TransactOps.h"

#include <algorithm>
#include <functional>
#include <type_traits>

namespace {

using TransactRefs = std::vector<const TRANSACT*>;

// Why one row can't be edited with the others; empty when it can.
QString rowRefusal(const POS& line, const TRANSACT& trans)
{
    // The first matching case names the refusal: a row not stored as a transaction, then a split,
    // then an investment.
    if (line.storageType != StorageKind::Transact)
        return QStringLiteral("kAlerte_multipleHasEcheancier");
    if (trans.nbMultis() > 0)
        return QStringLiteral("kAlerte_multipleHasGroupee");
    if (trans.titreID >= 0 || trans.remunereID >= 0 || trans.empruntID >= 0)
        return QStringLiteral("kAlerte_multipleHasPlacement");
    return {};
}

// What the first transaction is compared with.
struct Reference {
    bool set = false;
    bool deb = false;
    bool cre = false;
};

// Compares one transaction that may still change with the first; false when one of its accounts
// is missing.
bool compareWithFirst(const TRANSACT& trans, long referenceID, const DOCUMENT& doc, Reference& first,
                      SaisieMultipleSelection& selection)
{
    // The first transaction to get here sets the reference sides and account types. Later ones
    // lock the accounts when a type differs, and lock the amount when their debit or credit side
    // on referenceID differs: a first one debiting the reference account and a second one
    // crediting it lock the amount.
    int debit = -1;
    int credit = -1;
    if (!TOOL::compteIDToBType(trans.who1, &debit, &doc) || !TOOL::compteIDToBType(trans.who2, &credit, &doc))
        return false;
    bool deb = false;
    bool cre = false;
    trans.checkDebitCredit(referenceID, &deb, &cre, &doc);
    if (!first.set) {
        first = {true, deb, cre};
        selection.debitBType = debit;
        selection.creditBType = credit;
        return true;
    }
    if (debit != selection.debitBType || credit != selection.creditBType)
        selection.comptesLocked = true;
    if (deb != first.deb || cre != first.cre)
        selection.montantLocked = true;
    return true;
}

// Positions with no transaction are skipped, so the list can be shorter than the positions given.
TransactRefs transactsAt(const std::vector<long>& positions, const DOCUMENT& doc)
{
    TransactRefs list;
    for (const long position : positions) {
        if (const TRANSACT* trans = transactAtIndex(position, &doc))
            list.push_back(trans);
    }
    return list;
}

// The value every transaction shares by the comparison given; none when two differ.
template <class Get, class Same = std::equal_to<>>
auto sharedValue(const TransactRefs& list, Get get, Same same = {})
    -> std::optional<std::decay_t<decltype(get(std::declval<const TRANSACT&>()))>>
{
    // An empty list leaves every entry unset.
    if (list.empty())
        return std::nullopt;
    auto first = get(*list.front());
    for (const TRANSACT* trans : list) {
        if (!same(get(*trans), first))
            return std::nullopt;
    }
    return first;
}

void applyTaxe(TRANSACT& trans, const DOCUMENT& doc)
{
    // Without a tax the tax figure is cleared; with one the amount is split again and only the tax
    // part is kept, the part before tax being discarded.
    if (trans.taxeID < 0) {
        trans.taxe = MONTANT();
        return;
    }
    MONTANT ht;
    TAXE::applyTaxeToMontant(trans.taxeID, trans.solde, ht, trans.taxe, doc.taxeHdl, doc.deviseHdl);
}

} // namespace

SaisieMultipleSelection checkMultipleTransact(const LISTING& listing, const std::set<int>& rows, long referenceID,
                                              const DOCUMENT& doc)
{
    SaisieMultipleSelection selection;
    Reference first;
    for (const int row : rows) {
        const POS* line = listingPosAtIndex(&listing, row);
        const TRANSACT* trans = line ? listingTransactAtIndex(&listing, row, &doc) : nullptr;
        // Rows that show no transaction are skipped, not refused.
        if (!trans)
            continue;
        // Overwritten on each row, so a refusal ends the loop holding the key of the first refused
        // row.
        selection.refusal = rowRefusal(*line, *trans);
        if (!selection.refusal.isEmpty())
            break;
        // Two rows showing the same stored position count once.
        if (std::find(selection.positions.begin(), selection.positions.end(), line->storageIndex)
            != selection.positions.end())
            continue;
        selection.positions.push_back(line->storageIndex);
        // Every row is still checked for the refusals: a split or investment transaction after
        // a locked one must not be changed as a plain one.
        if (!transactCanPointer(*trans, nullptr, nullptr, &doc)) {
            // A transaction that transactCanPointer rejects locks all three groups but is still
            // edited for the other fields.
            selection.releveLocked = selection.comptesLocked = selection.montantLocked = true;
            continue;
        }
        if (!compareWithFirst(*trans, referenceID, doc, first, selection)) {
            selection.refusal = QStringLiteral("kAlerte_multipleHasToolError");
            break;
        }
    }
    // Any refusal empties the positions, so nothing is edited.
    if (!selection.refusal.isEmpty())
        selection.positions.clear();
    return selection;
}

SaisieMultipleCommon commonMultipleValues(const std::vector<long>& positions, long slot, const DOCUMENT& doc)
{
    const TransactRefs list = transactsAt(positions, doc);
    SaisieMultipleCommon common;
    SaisieMultipleEntries& e = common.entries;
    e.when = sharedValue(
        list, [](const TRANSACT& t) { return t.when; }, sameDay);
    e.montant = sharedValue(
        list, [](const TRANSACT& t) { return t.solde; },
        [slot](const MONTANT& a, const MONTANT& b) {
            // Amounts are compared only in the slot shown: two amounts equal there are shared even
            // when their other slots differ.
            return sameDoubleMontant(a.getValueForDevise(slot), b.getValueForDevise(slot));
        });
    e.montantDevise = slot;
    e.who1 = sharedValue(list, [](const TRANSACT& t) { return t.who1; });
    e.who2 = sharedValue(list, [](const TRANSACT& t) { return t.who2; });
    e.posteID = sharedValue(list, [](const TRANSACT& t) { return t.posteID; });
    e.ref = sharedValue(list, [](const TRANSACT& t) { return t.ref; });
    e.why = sharedValue(list, [](const TRANSACT& t) { return t.why; });
    e.annulation = sharedValue(list, [](const TRANSACT& t) { return t.annulation; });
    e.taxeID = sharedValue(list, [](const TRANSACT& t) { return t.taxeID; });
    common.doublonMark = sharedValue(list, [](const TRANSACT& t) { return t.importDoublon; });
    return common;
}

TRANSACT multipleTransactWithEntries(const TRANSACT& stored, const SaisieMultipleEntries& entries, const DOCUMENT& doc)
{
    TRANSACT trans = stored.copyOfTransact();
    // The date is only replaced by a different day, so a transaction keeps its own time within the
    // day it already has.
    if (entries.when && !sameDay(*entries.when, trans.when))
        trans.when = *entries.when;
    bool taxeChanged = false;
    const long slot = entries.montantDevise;
    // A new amount is taken only when it differs in the shown slot; it then sets the currency to
    // that slot and recomputes the tax of a taxed transaction.
    if (entries.montant
        && !sameDoubleMontant(entries.montant->getValueForDevise(slot), trans.solde.getValueForDevise(slot))) {
        trans.solde = *entries.montant;
        trans.devise = slot;
        taxeChanged = trans.taxeID >= 0;
    }
    trans.who1 = entries.who1.value_or(trans.who1);
    trans.who2 = entries.who2.value_or(trans.who2);
    // Runs after both accounts are set, so each side keeps the statement tick only where its
    // account stayed.
    SaisieChecks::carryReleves(stored, trans);
    trans.posteID = entries.posteID.value_or(trans.posteID);
    trans.ref = entries.ref.value_or(trans.ref);
    trans.why = entries.why.value_or(trans.why);
    // A true entry clears the import duplicate flag; false or unset leaves it as stored.
    if (entries.doublon.value_or(false))
        trans.importDoublon = false;
    if (entries.taxeID && *entries.taxeID != trans.taxeID) {
        trans.taxeID = *entries.taxeID;
        taxeChanged = true;
    }
    // Recomputed once, after both the amount and the tax choice are settled.
    if (taxeChanged)
        applyTaxe(trans, doc);
    // True cancels through annulerTransact, false clears the flag, unset leaves it.
    if (entries.annulation.value_or(false))
        trans.annulerTransact();
    else if (entries.annulation)
        trans.annulation = false;
    if (trans.importID >= 0)
        trans.importTouched = trans.isTransactImportTouched(&doc);
    return trans;
}

QString refuseMultipleEntries(const std::vector<long>& positions, const SaisieMultipleEntries& entries, double now,
                              const DOCUMENT& doc)
{
    for (const TRANSACT* stored : transactsAt(positions, doc)) {
        const TRANSACT trans = multipleTransactWithEntries(*stored, entries, doc);
        // Only checked when an account was entered, so a stored transaction is never refused for
        // what it already held.
        if ((entries.who1 || entries.who2) && trans.who1 == trans.who2)
            return QStringLiteral("kAlerte_BadTransSameCompte");
        const bool ticked = trans.releveID1 >= 0 || trans.releveID2 >= 0;
        // A ticked transaction may keep a future date it already had, but may not be moved to a
        // new future date.
        if (ticked && trans.when != stored->when && trans.when > now)
            return QStringLiteral("kAlerte_PointeeCannotFutur");
    }
    return {};
}

namespace {

// A cheque or card names a book or card of the account it is drawn on: on another account it
// must find it there too, as the single entry requires. The records are only looked up here.
bool keepsItsMoyen(const TRANSACT& trans, const DOCUMENT& doc)
{
    // Other means of payment don't depend on a book or card record.
    if (trans.moyen != kFamilyChequeDebit && trans.moyen != kFamilyCarteDebit)
        return true;
    const long compte = trans.transToMoyenCompte();
    // The first record of the same family on the new account decides; with none, the transaction
    // is refused.
    for (long i = 0; i < long(doc.moyenHdl.size()); ++i) {
        const MOYEN& moyen = doc.moyenHdl[i];
        if (moyen.kind == trans.moyen && moyen.compte == compte)
            return goodTransactMoyen(trans, i, &doc);
    }
    return false;
}

} // namespace

std::vector<long> multipleRefusedMoyens(const std::vector<long>& positions, const SaisieMultipleEntries& entries,
                                        const DOCUMENT& doc)
{
    std::vector<long> refused;
    // Without an account entry no transaction changes account, so none is refused.
    if (!entries.who1 && !entries.who2)
        return refused;
    for (const long position : positions) {
        const TRANSACT* stored = transactAtIndex(position, &doc);
        if (!stored)
            continue;
        const TRANSACT trans = multipleTransactWithEntries(*stored, entries, doc);
        // Only a transaction whose means account moves is looked at.
        if (trans.transToMoyenCompte() != stored->transToMoyenCompte() && !keepsItsMoyen(trans, doc))
            refused.push_back(position);
    }
    return refused;
}

bool multipleLosesReleve(const std::vector<long>& positions, const SaisieMultipleEntries& entries, const DOCUMENT& doc)
{
    const TransactRefs list = transactsAt(positions, doc);
    return std::any_of(list.begin(), list.end(), [&](const TRANSACT* stored) {
        return SaisieChecks::losesReleve(*stored, multipleTransactWithEntries(*stored, entries, doc));
    });
}

int applyMultipleTransact(const std::vector<long>& positions, const SaisieMultipleEntries& entries, DOCUMENT& doc)
{
    // One batch for the whole loop, so the replacements are grouped together.
    const TransactBatch batch(&doc);
    // All marks are cleared first, so afterwards only the positions edited here are marked.
    TRANSACT::markAllTransact(false, &doc);
    int failures = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const long position = positions[i];
        const TRANSACT* stored = transactAtIndex(position, &doc);
        if (!stored)
            continue;
        const TRANSACT changed = multipleTransactWithEntries(*stored, entries, doc);
        // The fifth argument is true only for the last position. A failure is logged and counted,
        // and the loop goes on.
        if (!replaceTransact(changed, position, &doc, true, i + 1 == positions.size(), false)) {
            svLog(QStringLiteral("Pb replaceTransact"));
            ++failures;
        }
        // Marked by position even when the replacement failed, as long as a transaction is still
        // there.
        if (TRANSACT* replaced = transactAtIndex(position, &doc))
            replaced->mark = true;
    }
    return failures;
}

std::set<int> multipleRowsToSelect(const LISTING* listing, long referenceID, const DOCUMENT& doc)
{
    // On an account view only rows that touch that account are selected; on any other view every
    // marked transaction row is.
    const bool onAccount = getTool(kToolCompte, referenceID, &doc) != nullptr;
    std::set<int> rows;
    const long count = listingCount(listing);
    for (long row = 0; row < count; ++row) {
        StorageKind type = StorageKind::Transact;
        const TRANSACT* shown = listingTransactAtIndex(listing, row, &doc, &type);
        // Rows of other storage kinds and unmarked transactions are left out.
        if (!shown || type != StorageKind::Transact || !shown->mark)
            continue;
        bool deb = false;
        bool cre = false;
        shown->checkDebitCreditCpt(referenceID, &deb, &cre);
        if (!onAccount || deb || cre)
            rows.insert(int(row));
    }
    return rows;
}
