/*
 * Validates a transaction being entered before it is stored, through refusals the user cannot
 * override and questions the user may confirm. CHECK_GLOBAL first runs four checks that hold for
 * every entry: computed figures within the bound, tax and investment breakdowns that add up to the
 * amount, split lines, and ticked dates. When forReal is not set, only an entry stored in the
 * document is further checked, on amount and account validity. A real entry goes through
 * goodTransact with the cheque or card warnings, then the questions on a zero or changed amount
 * and on a far date, and finally the carry-over of statement ticks. The first check that fails
 * stops the rest.
 */
#include "engines/SaisieChecks.h"

#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "model/DOCUMENT.h"
#include "model/FinanceCompute.h"
#include "model/MOYEN.h"
#include "model/TransactOps.h"
#include "model/VARIANTE.h"
#include "model/montantbound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const QString kOK = QStringLiteral("LIB_BUTTON_OK");
const QString kAnnuler = QStringLiteral("LIB_BUTTON_ANNULER");
const QString kOui = QStringLiteral("LIB_BUTTON_OUI");
const QString kNon = QStringLiteral("LIB_BUTTON_NON");

bool sameInSlot(const MONTANT& a, const MONTANT& b, long slot)
{
    return sameDoubleMontant(a.getValueForDevise(slot), b.getValueForDevise(slot));
}

bool zeroInEverySlot(const MONTANT& m)
{
    return std::all_of(m.values.begin(), m.values.end(), [](double v) { return sameDoubleMontant(v, 0.0); });
}

bool isCarteOuCheque(int family)
{
    return family == kFamilyChequeDebit || family == kFamilyCarteDebit;
}

} // namespace

SaisieChecks::SaisieChecks(SaisieData& data, const SaisieWindowState& state, DOCUMENT* doc, SaisieDialogs& dialogs)
    : m_data(data)
    , m_state(state)
    , m_doc(doc)
    , m_dialogs(dialogs)
{
}

bool SaisieChecks::CHECK_GLOBAL()
{
    if (!CHECK_BOUND() || !CHECK_BALANCE() || !CHECK_GROUPEE() || !CHECK_DATE_RELEVE())
        return false;
    if (!m_data.forReal)
        return !m_data.storesInDocument() || checkStoredValidity();
    // checkReleves both asks a question and rewrites the ticks, so it runs last, once every
    // earlier question has been accepted.
    return CHECK_TRANS() && checkMontantQuestions() && checkFarDate() && checkReleves();
}

// Typed figures are held to the bound as they are typed; these are figures computed from them. A
// figure that is no number is goodTransact's to refuse.
bool SaisieChecks::CHECK_BOUND()
{
    const TRANSACT& rec = m_data.rec;
    const TRANSACT& old = m_data.oldTransHdl;
    // Without a document, the bound is checked against an empty currency list.
    static const DeviseList none;
    const DeviseList& devises = m_doc ? m_doc->deviseHdl : none;
    // A figure passes in three cases. It may be unchanged from the stored transaction. Some slot
    // may not be finite, which is left to goodTransact. Or it may be within the bound for the
    // document's currencies.
    const auto held = [&devises](const MONTANT& now, const MONTANT& stored) {
        const bool finite
            = std::all_of(now.values.begin(), now.values.end(), [](double v) { return std::isfinite(v); });
        return now == stored || !finite || montantWithinBound(now, devises);
    };
    bool within = held(rec.solde, old.solde) && held(rec.quote1, old.quote1) && held(rec.quote2, old.quote2)
        && held(rec.quote3, old.quote3);
    for (long i = 0; within && i < rec.nbMultis(); ++i) {
        const MULTI* stored = old.multiAtIndex(i);
        // A split line with no stored counterpart is compared with a default MONTANT, so a new
        // line is held to the bound unless it equals that.
        within = held(rec.multiAtIndex(i)->montant, stored ? stored->montant : MONTANT());
    }
    if (!within) {
        m_dialogs.refuse(QStringLiteral("kAlerte_MontantTropGrand"), QString(), false);
        return false;
    }
    // The number of securities was held to its security's quote as it was typed; another security
    // chosen since may be quoted higher.
    if ((rec.nTitre == old.nTitre && rec.titreID == old.titreID) || rec.titreID < 0
        || quantiteWithinBound(rec.nTitre, titreCourWithIdent(rec.titreID, m_doc), devises, kNTitreDecimales))
        return true;
    m_dialogs.refuse(QStringLiteral("kAlerte_ValeurTitresTropGrandeChoix"), QString(), false);
    return false;
}

bool SaisieChecks::CHECK_BALANCE()
{
    // Both sums are compared only in the slot being entered; the other slots are not compared.
    const long slot = m_state.devise;
    if (m_state.hasTaxe()) {
        MONTANT sum;
        MONTANT::addMontant(m_state.montantHT, m_state.montantTaxe, sum);
        if (!sameInSlot(sum, m_state.montant, slot)) {
            m_dialogs.refuse(QStringLiteral("kAlerte_WrongFiscal"), QStringLiteral("taxe"), false);
            return false;
        }
    }
    if (m_state.hasPlacement()) {
        MONTANT sum;
        MONTANT::addMontant(m_state.capital, m_state.interets, sum);
        MONTANT::addMontant(sum, m_state.frais, sum);
        if (!sameInSlot(sum, m_state.montant, slot)) {
            m_dialogs.refuse(QStringLiteral("kAlerte_WrongFinance"), QStringLiteral("placement"), false);
            return false;
        }
    }
    return true;
}

bool SaisieChecks::CHECK_GROUPEE()
{
    // Exactly one split line is refused; zero lines, or two or more, pass.
    if (m_data.rec.nbMultis() != 1)
        return true;
    m_dialogs.refuse(QStringLiteral("kAlerte_SingleMulti"), QStringLiteral("releve"), false);
    return false;
}

bool SaisieChecks::CHECK_DATE_RELEVE()
{
    const TRANSACT& rec = m_data.rec;
    // Only a transaction ticked on a statement for either account is held to today. For example,
    // one dated after now with only releveID2 set is refused.
    if ((rec.releveID1 < 0 && rec.releveID2 < 0) || rec.when <= m_state.now)
        return true;
    m_dialogs.refuse(QStringLiteral("kAlerte_PointeeCannotFutur"), QStringLiteral("releve"), false);
    return false;
}

void SaisieChecks::refuseTrans(int code)
{
    m_dialogs.refuse(transErrToKey(code), QString(), true);
}

bool SaisieChecks::CHECK_TRANS()
{
    long moyenIndex = -1;
    // The payment-method index is looked up only for cheques and cards; when the lookup fails, -1
    // goes to goodTransact.
    const bool carteOuCheque = isCarteOuCheque(m_state.moyen);
    if (carteOuCheque && m_doc
        && !MOYEN::getMoyenIndex(m_doc->moyenHdl, m_state.moyen, m_data.rec.transToMoyenCompte(), &moyenIndex, m_doc))
        moyenIndex = -1;
    if (const int code = goodTransact(m_data.rec, moyenIndex, m_doc); code != 0) {
        refuseTrans(code);
        return false;
    }
    // The end-of-book warnings come only after goodTransact has accepted the entry, and only when
    // the method was found.
    if (carteOuCheque && moyenIndex >= 0)
        endAlerts(moyenIndex);
    return true;
}

// Either answer lets the transaction through: the questions only warn. "Non" switches the warning
// off for good, so "Oui" is the answer that changes nothing.
void SaisieChecks::endAlerts(long moyenIndex)
{
    MOYEN* moyen = MOYEN::moyenAtIndex(m_doc->moyenHdl, moyenIndex);
    long index = -1;
    // No warning when the transaction's variant is not among the method's.
    if (!moyen || !VARIANTE::findVariante(m_data.rec.variante, moyen->variantes, &index))
        return;
    VARIANTE& variante = moyen->variantes[index];
    // A variant whose warning was switched off by an earlier "Non" never asks again.
    if (variante.alerteDone)
        return;
    if (m_state.moyen == kFamilyCarteDebit && VARIANTE::transactAlerteCarte(m_data.rec.when, variante))
        doAlerteCarte(variante);
    else if (m_state.moyen == kFamilyChequeDebit && VARIANTE::transactAlerteCheque(m_data.rec.ref, variante))
        doAlerteCheque(variante);
}

bool SaisieChecks::doAlerteCheque(VARIANTE& variante)
{
    const bool first = m_dialogs.ask(QStringLiteral("kConfirm_EndOfChequier"), kOui, kNon, QStringLiteral("chequier"),
                                     SaisieDialogs::Safe::First);
    // The answer is returned, but endAlerts does not use it.
    if (!first)
        variante.alerteDone = true;
    return first;
}

bool SaisieChecks::doAlerteCarte(VARIANTE& variante)
{
    const bool first = m_dialogs.ask(QStringLiteral("kConfirm_EndOfCarte"), kOui, kNon, QStringLiteral("carte"),
                                     SaisieDialogs::Safe::First);
    if (!first)
        variante.alerteDone = true;
    return first;
}

bool SaisieChecks::checkStoredValidity()
{
    int code = 0;
    // The account is checked only once the amount is valid, so a single code is reported.
    if (!goodTransactMontant(m_data.rec))
        code = kBadTransMontant;
    else
        goodTransactCompte(m_data.rec, m_doc, &code);
    if (code == 0)
        return true;
    refuseTrans(code);
    return false;
}

bool SaisieChecks::checkMontantQuestions()
{
    const MONTANT& montant = m_state.montant;
    QString question;
    // A cancelled transaction may be zero in every slot without a question. The change question
    // compares the old balance with the new amount only in the entry's slot, and is skipped when
    // the old balance is null.
    if (!m_state.annulee && zeroInEverySlot(montant))
        question = QStringLiteral("kConfirm_ZeroTrans");
    else if (!m_data.oldSolde.nullMontant() && !sameInSlot(m_data.oldSolde, montant, m_state.devise))
        question = QStringLiteral("kConfirm_ChangeTrans");
    return question.isEmpty() || m_dialogs.ask(question, kOK, kAnnuler, QString(), SaisieDialogs::Safe::Second);
}

bool SaisieChecks::isFarDate(double date, double today)
{
    // Only the years are compared: with today in year Y, a date in year Y-5 asks even when it is
    // only a few months earlier, while any date in year Y-4 does not.
    return std::labs(dateYear(date) - dateYear(today)) >= 5;
}

bool SaisieChecks::checkFarDate()
{
    if (!isFarDate(m_data.rec.when, m_state.now))
        return true;
    return m_dialogs.ask(QStringLiteral("kConfirm_FarDate"), kOK, kAnnuler, QStringLiteral("calendrier"),
                         SaisieDialogs::Safe::Second);
}

void SaisieChecks::carryReleves(const TRANSACT& old, TRANSACT& rec)
{
    // A tick follows its account, not its position. If who1 and who2 were exchanged, each account
    // keeps its own statement, and an account new to the transaction gets -1.
    auto tickOf = [&old](long compte) {
        if (compte == old.who1)
            return old.releveID1;
        if (compte == old.who2)
            return old.releveID2;
        return -1L;
    };
    rec.releveID1 = tickOf(rec.who1);
    rec.releveID2 = tickOf(rec.who2);
}

bool SaisieChecks::losesReleve(const TRANSACT& old, const TRANSACT& rec)
{
    auto gone = [&rec](long compte) { return compte != rec.who1 && compte != rec.who2; };
    // True when an account that had a tick is no longer either account of the transaction;
    // carryReleves would drop that tick.
    return (gone(old.who1) && old.releveID1 >= 0) || (gone(old.who2) && old.releveID2 >= 0);
}

bool SaisieChecks::checkReleves()
{
    if (losesReleve(m_data.oldTransHdl, m_data.rec)
        && !m_dialogs.ask(QStringLiteral("kConfirm_ChangeReleve"), kOK, kAnnuler, QStringLiteral("releve"),
                          SaisieDialogs::Safe::Second))
        return false;
    // The ticks are carried even when none was lost, which also makes them follow an exchange of
    // who1 and who2.
    carryReleves(m_data.oldTransHdl, m_data.rec);
    return true;
}
