// The import manager's building of one transaction from one record.
#include "import/ImportManager.h"

#include "engines/RegleManager.h"
#include "engines/SearchEngine.h"
#include "foundation/diagnostics.h"
#include "foundation/localized.h"
#include "foundation/textfold.h"
#include "import/ImportParser.h"
#include "model/DOCUMENT.h"
#include "model/TransactOps.h"

#include <cmath>

namespace {

// Both importTransactError and importReasonText use this key. importReasonText recognizes it by
// comparing the text and answers montantTooLargeMessage() instead of a localized lookup, so any
// refusal for a too-large figure must carry this same text.
const QString kTooLargeKey = QStringLiteral("kAlerte_MontantTropGrand");

// A space goes only between two values, so the first value gets none. An empty value after a
// filled one still adds a trailing space, which cleanMemo later trims or merges.
void appendMemo(QString* memo, const QString& value)
{
    if (!memo->isEmpty())
        memo->append(u' ');
    memo->append(value);
}

bool hasVariantes(int family)
{
    return family == kFamilyChequeDebit || family == kFamilyCarteDebit;
}

// The record of the cheque books or cards the transaction's family draws on; -1 when there is none.
long moyenIndexOf(const TRANSACT& trans, const DOCUMENT* doc)
{
    // This is the first entry of doc->moyenHdl whose kind is the transaction's family and whose
    // account is the one transToMoyenCompte gives; goodTransact receives this index.
    if (!doc || !hasVariantes(trans.moyen))
        return -1;
    const long compteID = trans.transToMoyenCompte();
    for (long i = 0; i < doc->moyenHdl.size(); ++i) {
        if (doc->moyenHdl[i].kind == trans.moyen && doc->moyenHdl[i].compte == compteID)
            return i;
    }
    return -1;
}

// A cheque or a card is drawn on a cheque book or card of the account, as the entry window
// requires: the account's default one. The bank's cheque number stays the reference.
void assumeMoyenVariante(TRANSACT& trans, DOCUMENT* doc)
{
    long index = -1;
    // Nothing changes when the family has no variantes, when a variante is already chosen, or when
    // the account has no entry for that family.
    if (!hasVariantes(trans.moyen) || trans.variante >= 0
        || !MOYEN::getMoyenIndex(doc->moyenHdl, trans.moyen, trans.transToMoyenCompte(), &index, doc))
        return;
    // The imported reference is put back after the default variante is applied; an empty one
    // leaves whatever setTransactDefaultVariante wrote.
    const QString importedRef = trans.ref;
    trans.setTransactDefaultVariante(doc->moyenHdl, index);
    if (!importedRef.isEmpty())
        trans.ref = importedRef;
}

} // namespace

// The steps run in a fixed order: the record's devise slot, then every field in record order, then
// the tax, then the import mark, the rules and the variante. The duplicate test comes last, so it
// judges the finished transaction. Without a document the fresh transaction comes back as
// allocated and dateRead is set false.
TRANSACT ImportManager::extractTransactFromArrayOfRubriques(const ImportRecord& record, int format, long compteID,
                                                            int devise, const RegleList* regles, bool reglesManuel,
                                                            DOCUMENT* doc, ImportDuplicateIndex* duplicates,
                                                            bool* dateRead)
{
    bool read = false;
    TRANSACT trans = TRANSACT::allocNewTransact(doc);
    if (doc) {
        QString memo;
        // One slot serves the whole record and is the default for every amount field that names no
        // unit of its own.
        const long slot = extractDeviseFromArrayOfRubriques(record, compteID, devise, *doc);
        for (const ImportField& field : record.fields)
            fillTransactWithRubrique(trans, compteID, field.value, field.kind, slot, &memo, record, *doc, &read);
        // The tax is a part of the amount: taken once every amount field has been read.
        for (const ImportField& field : record.fields) {
            if (field.kind == ImportRubrique::Fiscal)
                fillTransactWithTaxe(trans, field.value, *doc);
        }
        trans.markTransactImport(cleanMemo(memo), compteID, format == kImportFormatQIF || format == kImportFormatOFX);
        if (regles)
            RegleManager::sharedRegleManager().applyReglesToTransact(*regles, reglesManuel, trans, doc, nullptr);
        assumeMoyenVariante(trans, doc);
        // The run's index is preferred; without one, the document-wide test is used.
        trans.importDoublon = duplicates ? duplicates->importTransactExists(trans) : ::importTransactExists(trans, doc);
    }
    if (dateRead)
        *dateRead = read;
    return trans;
}

// The first Devise field whose value is a known unit wins, then the account's devise, then the
// devise the caller gave.
long ImportManager::extractDeviseFromArrayOfRubriques(const ImportRecord& record, long compteID, int devise,
                                                      const DOCUMENT& doc)
{
    for (const ImportField& field : record.fields) {
        long slot = 0;
        if (field.kind == ImportRubrique::Devise && Devise::findDeviseWithUnit(doc.deviseHdl, field.value, &slot))
            return slot;
    }
    if (const TOOL* compte = TOOL::getTool(kToolCompte, compteID, &doc))
        return compte->devise;
    return devise;
}

// All three start at -1. A field counts only when its name matches an account, so of two fields of
// one kind the later one wins only when it is found.
void ImportManager::extractComptesFromArrayOfRubriques(const ImportRecord& record, long* compteContre,
                                                       long* compteDebit, long* compteCredit, const DOCUMENT& doc)
{
    *compteContre = *compteDebit = *compteCredit = -1;
    for (const ImportField& field : record.fields) {
        long* target = field.kind == ImportRubrique::Contre ? compteContre
            : field.kind == ImportRubrique::Debit           ? compteDebit
            : field.kind == ImportRubrique::Credit          ? compteCredit
                                                            : nullptr;
        long ident = -1;
        if (target && TOOL::findCompteWithName(field.value, &ident, &doc))
            *target = ident;
    }
}

void ImportManager::fillTransactWithRubrique(TRANSACT& trans, long compteID, const QString& svalue, ImportRubrique kind,
                                             long devise, QString* memo, const ImportRecord& record,
                                             const DOCUMENT& doc, bool* dateRead)
{
    switch (kind) {
    case ImportRubrique::MontantSeul:
    case ImportRubrique::MontantDevise:
    case ImportRubrique::MontantDebitSeul:
    case ImportRubrique::MontantDebitDevise:
    case ImportRubrique::MontantCreditSeul:
    case ImportRubrique::MontantCreditDevise:
        fillTransactWithRubriqueMontant(trans, compteID, svalue, kind, devise, record, doc);
        break;
    case ImportRubrique::DateJMA:
    case ImportRubrique::DateAMJ:
    case ImportRubrique::DateMJA: {
        // Whatever the column's order, the editor and the parsers hand over day-month-year.
        double date = 0;
        // Every date kind is parsed as DateJMA. On a failed parse trans.when keeps its value and
        // dateRead is left as it was.
        if (ImportParser::parseDateFromString(svalue, ImportRubrique::DateJMA, &date)) {
            trans.when = date;
            if (dateRead)
                *dateRead = true;
        }
        break;
    }
    // Only the memo takes it here; its account is read by extractComptesFromArrayOfRubriques when
    // an amount field is filled.
    case ImportRubrique::Contre:
        appendMemo(memo, svalue);
        break;
    case ImportRubrique::Poste: {
        long ident = -1;
        // An unknown name leaves posteID unchanged, yet the text still reaches the memo.
        if (POSTE::findPosteWithName(svalue, &ident, doc))
            trans.posteID = ident;
        appendMemo(memo, svalue);
        break;
    }
    case ImportRubrique::Reference:
        trans.ref = svalue;
        appendMemo(memo, svalue);
        break;
    case ImportRubrique::Info:
        trans.why = svalue;
        appendMemo(memo, svalue);
        break;
    case ImportRubrique::Moyen: {
        int family = 0;
        if (MOYEN::findMoyenWithName(svalue, &family))
            trans.moyen = family;
        appendMemo(memo, svalue);
        break;
    }
    case ImportRubrique::Debit:
    case ImportRubrique::Credit:
    case ImportRubrique::Devise:
    case ImportRubrique::Fiscal: // taken after the amounts, by extractTransactFromArrayOfRubriques
    case ImportRubrique::Filler:
    case ImportRubrique::NotAffected:
    case ImportRubrique::Invalide:
        break;
    }
}

// Example: a MontantSeul field parsed as -12.5, in a record with no Contre, Debit or Credit field,
// takes the anonymous account as counterpart; setTransactMontantFromValue then stores 12.5 with
// compteID as who1 and kCompteAnonymeID as who2.
void ImportManager::fillTransactWithRubriqueMontant(TRANSACT& trans, long compteID, const QString& svalue,
                                                    ImportRubrique kind, long devise, const ImportRecord& record,
                                                    const DOCUMENT& doc)
{
    double value = 0;
    QString unit;
    if (!ImportParser::parseMontantFromString(svalue, kind, &value, &unit, true)) {
        svLog(QStringLiteral("Parsing Montant error !"));
        return;
    }
    long slot = devise;
    long named = 0;
    // A unit read from the amount text replaces the record's slot only for the kinds with devise,
    // and only when that unit is known.
    if (isRubriqueMontantWithDevise(kind) && Devise::findDeviseWithUnit(doc.deviseHdl, unit, &named))
        slot = named;
    long contre = -1, debit = -1, credit = -1;
    extractComptesFromArrayOfRubriques(record, &contre, &debit, &credit, doc);
    const bool alone = kind == ImportRubrique::MontantSeul || kind == ImportRubrique::MontantDevise;
    // A lone amount with only Debit or Credit named, and no Contre, goes on to the pair case
    // below. A debit or credit amount of zero is dropped, while a lone zero is still stored.
    if (alone) {
        if (contre < 0 && debit < 0 && credit < 0)
            contre = kCompteAnonymeID;
        if (contre >= 0) {
            setTransactMontantFromValue(trans, value, slot, compteID, contre, doc.deviseHdl);
            return;
        }
    } else if (value == 0) {
        return;
    }
    // Both accounts are needed. The value is stored as parsed, sign kept, with who1 the debit
    // account and who2 the credit one.
    if (debit < 0 || credit < 0) {
        svLog(QStringLiteral("Missing comptes informations !"));
        return;
    }
    trans.solde.makeMontantAsStored(slot, value, doc.deviseHdl);
    trans.who1 = debit;
    trans.who2 = credit;
    trans.devise = slot;
}

// The sign chooses the side: below zero the reference account becomes who1, otherwise who2. The
// amount kept is the magnitude.
void ImportManager::setTransactMontantFromValue(TRANSACT& trans, double value, long devise, long compteReferenceID,
                                                long contrepartieID, const DeviseList& devises)
{
    trans.solde.makeMontantAsStored(devise, std::fabs(value), devises);
    if (value < 0)
        setTransactDebiteur(trans, compteReferenceID, contrepartieID);
    else
        setTransactCrediteur(trans, compteReferenceID, contrepartieID);
    trans.devise = devise;
}

void ImportManager::setTransactDebiteur(TRANSACT& trans, long ident, long contrepartieID)
{
    if (trans.who1 != ident)
        trans.who1 = ident;
    if (contrepartieID >= 0)
        trans.who2 = contrepartieID;
}

void ImportManager::setTransactCrediteur(TRANSACT& trans, long ident, long contrepartieID)
{
    if (trans.who2 != ident)
        trans.who2 = ident;
    if (contrepartieID >= 0)
        trans.who1 = contrepartieID;
}

// The rate is a percent and the amount already holds the tax, so taxe = solde / (100 / rate + 1);
// with rate 20 and solde 120 the divisor is 6 and taxe is 20. A name not found changes nothing,
// and with several Fiscal fields the last one found wins.
void ImportManager::fillTransactWithTaxe(TRANSACT& trans, const QString& svalue, const DOCUMENT& doc)
{
    long ident = -1;
    long index = -1;
    if (!TAXE::findTaxeWithName(svalue, &ident, doc) || !TAXE::findTaxe(ident, &index, doc.taxeHdl))
        return;
    trans.taxeID = ident;
    const double rate = doc.taxeHdl.at(index).rate;
    // Rates at or below 0.001 clear the tax instead of dividing by a huge number.
    if (rate > 0.001)
        MONTANT::divMontant(trans.solde, 100.0 / rate + 1.0, trans.taxe);
    else
        trans.taxe = MONTANT();
}

// Separators at both ends are dropped, each one inside becomes a space, and runs of spaces shrink
// to one: A, two separators, then B gives A and B joined by a single space.
QString ImportManager::cleanMemo(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSeparatorChar(text[start]))
        ++start;
    while (end > start && isSeparatorChar(text[end - 1]))
        --end;
    QString clean;
    clean.reserve(end - start);
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = isSeparatorChar(text[i]) ? QChar(u' ') : text[i];
        if (c != u' ' || !clean.endsWith(u' '))
            clean.append(c);
    }
    return clean;
}

// Checks run in order and the first failing one names the reason: date, then finite amount, then
// non-nil amount, then bound, then goodTransact, whose 0 means the transaction is good. An empty
// string means the transaction can be stored.
QString ImportManager::importTransactError(TRANSACT& trans, bool dateRead, DOCUMENT* doc)
{
    if (!dateRead)
        return QStringLiteral("kAlerte_ImportSansDate");
    const double value = trans.solde.getValueForDevise(trans.devise);
    if (!std::isfinite(value))
        return transErrToKey(kBadTransMontant);
    // Below 0.005 in magnitude the amount counts as nil, so 0.004 is refused and 0.005 passes.
    if (std::fabs(value) < 0.005)
        return QStringLiteral("kAlerte_ImportMontantNul");
    if (doc && !importTransactWithinBound(trans, *doc))
        return kTooLargeKey;
    const int code = goodTransact(trans, moyenIndexOf(trans, doc), doc);
    return code == 0 ? QString() : transErrToKey(code);
}

bool ImportManager::importTransactWithinBound(const TRANSACT& trans, const DOCUMENT& doc)
{
    return montantWithinBound(trans.solde, doc.deviseHdl) && montantWithinBound(trans.taxe, doc.deviseHdl);
}

// Both the raw value and the montant stored in the slot's devise must be within bound.
bool ImportManager::importMontantWithinBound(double value, long slot, const DeviseList& devises)
{
    MONTANT montant;
    montant.makeMontantAsStored(slot, value, devises);
    return montantWithinBound(value) && montantWithinBound(montant, devises);
}

QString ImportManager::importReasonText(const QString& reasonKey)
{
    return reasonKey == kTooLargeKey ? montantTooLargeMessage() : localizedDialogue(reasonKey);
}
