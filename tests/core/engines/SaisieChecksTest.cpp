// The checks of the entry window's OK, in their order, with the questions they ask and what each
// answer does; run on the working transaction and the window's values, without a window.
#include "SaisieFixture.h"

#include "engines/SaisieInput.h"
#include "model/MOYEN.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace saisietest;

namespace {

using D = SaisieData;
using S = SaisieWindowState;

// What a check must do: the answers given to its questions, whether OK goes through, and the
// messages shown.
struct Outcome {
    const char* name;
    // Answers queued for the questions in the order they are asked; every one must be used.
    std::deque<bool> answers;
    bool accepted;
    // What QueuedDialogs records: "refuse" with an alert that stops OK, "ask" with a question.
    QStringList shown;
};
struct CheckCase {
    Outcome expect;
    // Applied after base(), so a case states only what differs from the plain expense.
    std::function<void(D&, S&)> setUp;
};

class SaisieChecksTest : public SaisieDocument {
protected:
    SaisieChecksTest()
    {
        // Account 7's cheque book 2 (cheques 1 to 50, alert at 10 left, 38 used) and card 3
        // (expiring in 20 days, alert 30 days before).
        MOYEN cheques = MOYEN::allocNewMoyen(kFamilyChequeDebit, 7);
        VARIANTE book;
        book.ident = 2;
        book.numero = QStringLiteral("0000001");
        book.nombre = 50;
        book.lastNumero = 38;
        book.alerte = 10;
        cheques.variantes = {book};
        MOYEN cartes = MOYEN::allocNewMoyen(kFamilyCarteDebit, 7);
        VARIANTE card;
        card.ident = 3;
        // Twenty days of 86400 seconds ahead, inside the card's 30-day alert.
        card.limite = today() + 20 * 86400.0;
        card.alerte = 30;
        cartes.variantes = {card};
        doc.moyenHdl = {cheques, cartes};
        FINANCE titre; // security 4, quoted 1 000 €
        titre.ident = 4;
        // Slot 0 quote of 1000, so 10^9 securities are worth 10^12, a cent beyond the bound of
        // 999999999999.99.
        titre.cour.values[0] = 1000;
        doc.titreHdl = {titre};
    }

    // A real new expense of 100 whose window shows exactly what it holds.
    void base(SaisieData& data, SaisieWindowState& state) const
    {
        data.forReal = true;
        data.rec = expense(100);
        // With oldTransHdl equal to rec, nothing counts as changed from what was stored.
        data.oldTransHdl = data.rec;
        state.devise = 0;
        // The window's amount matches rec's 100, so no check sees a difference between them.
        state.montant = euros(100);
        state.moyen = data.rec.moyen;
        state.now = today();
    }

    // Order matters: base, then the case's changes, then the queued answers, then CHECK_GLOBAL on
    // a SaisieChecks built over the fixture's doc.
    bool run(const std::function<void(D&, S&)>& setUp, const std::deque<bool>& answers, SaisieData& data,
             QueuedDialogs& dialogs)
    {
        SaisieWindowState state;
        base(data, state);
        setUp(data, state);
        dialogs.answers = answers;
        SaisieChecks checks(data, state, &doc, dialogs);
        return checks.CHECK_GLOBAL();
    }
};

const std::vector<CheckCase>& checkCases()
{
    // Each case trips at most one check, so the single message shown names the check that decided.
    static const std::vector<CheckCase> cases = {
        {{"plain expense passes silently", {}, true, {}}, [](D&, S&) {}},
        {{"tax split must add up", {}, false, {"refuse kAlerte_WrongFiscal"}},
         [](D&, S& s) {
             // 80 + 19 = 99 against an amount of 100, a cent short, is refused.
             s.taxeID = 1;
             s.montantHT.values[0] = 80;
             s.montantTaxe.values[0] = 19;
         }},
        {{"tax split within a cent passes", {}, true, {}},
         [](D&, S& s) {
             s.taxeID = 1;
             // 83.612 + 16.388 = 100 passes.
             s.montantHT.values[0] = 83.612;
             s.montantTaxe.values[0] = 16.388;
         }},
        // The labels count a tax from ident 1; the balance check from 0.
        {{"tax ident 0 is checked too", {}, false, {"refuse kAlerte_WrongFiscal"}}, [](D&, S& s) { s.taxeID = 0; }},
        {{"investment split must add up", {}, false, {"refuse kAlerte_WrongFinance"}},
         [](D&, S& s) {
             // Security 4: capital 90 + fees 5 = 95, short of 100.
             s.titreID = 4;
             s.capital.values[0] = 90;
             s.frais.values[0] = 5;
         }},
        {{"investment split adding up passes", {}, true, {}},
         [](D&, S& s) {
             // Loan 1: capital 90 + interest 6 + fees 4 = 100.
             s.empruntID = 1;
             s.capital.values[0] = 90;
             s.interets.values[0] = 6;
             s.frais.values[0] = 4;
         }},
        // Figures computed past the bound from typed ones; one stored so and left as it was stays.
        {{"a split total beyond the bound", {}, false, {"refuse kAlerte_MontantTropGrand"}},
         [](D& d, S& s) {
             MONTANT line;
             // Two lines of 6e11 sum to 1.2e12, and the window's amount follows that sum past the
             // bound.
             line.values[0] = 600000000000.0;
             d.rec.addMultiWithPosteID(1, line, QString());
             d.rec.addMultiWithPosteID(2, line, QString());
             MONTANT::addMontant(line, line, d.rec.solde);
             s.montant = d.rec.solde;
         }},
        {{"an investment part a cent beyond the bound", {}, false, {"refuse kAlerte_MontantTropGrand"}},
         [](D& d, S& s) {
             s.titreID = 4;
             // Capital 1e12 is a cent past the bound while the parts still sum to 100, so the
             // part's own bound refuses it.
             d.rec.quote1.values[0] = s.capital.values[0] = 1000000000000.0;
             d.rec.quote2.values[0] = s.interets.values[0] = 100 - 1000000000000.0;
         }},
        {{"securities worth more than the bound at their quote",
          {},
          false,
          {"refuse kAlerte_ValeurTitresTropGrandeChoix"}},
         [](D& d, S& s) {
             s.titreID = d.rec.titreID = 4;
             s.capital = s.montant;
             // 10^9 securities at the quote of 1000 are worth 10^12.
             d.rec.nTitre = 1000000000;
         }},
        {{"as many stored so and left as they were", {}, true, {}},
         [](D& d, S& s) {
             s.titreID = d.rec.titreID = 4;
             s.capital = s.montant;
             d.rec.nTitre = 1000000000;
             // Copying rec into oldTransHdl makes the same holding count as stored and unchanged,
             // so it passes.
             d.oldTransHdl = d.rec;
         }},
        {{"an amount stored beyond the bound passes as it was", {}, true, {}},
         [](D& d, S& s) {
             // 1e20 stored and left unchanged passes.
             d.rec.solde.values[0] = 1e20;
             d.oldTransHdl = d.rec;
             s.montant = d.rec.solde;
         }},
        {{"a single split line is refused", {}, false, {"refuse kAlerte_SingleMulti"}},
         [](D& d, S&) { d.rec.addMultiWithPosteID(1, d.rec.solde, QString()); }},
        {{"two split lines pass", {}, true, {}},
         [](D& d, S&) {
             // The second line is zero, yet two lines are enough.
             d.rec.addMultiWithPosteID(1, d.rec.solde, QString());
             d.rec.addMultiWithPosteID(2, MONTANT(), QString());
         }},
        {{"a ticked transaction can't be dated tomorrow", {}, false, {"refuse kAlerte_PointeeCannotFutur"}},
         [](D& d, S&) {
             // A statement ident on side 2 marks the transaction ticked.
             d.rec.releveID2 = 4;
             d.rec.when = today() + 86400.0;
         }},
        {{"an unticked one may", {}, true, {}}, [](D& d, S&) { d.rec.when = today() + 86400.0; }},
        {{"no category", {}, false, {"refuse kAlerte_BadTransPoste"}}, [](D& d, S&) { d.rec.posteID = -1; }},
        {{"the same account on both sides", {}, false, {"refuse kAlerte_BadTransSameCompte"}},
         [](D& d, S&) { d.rec.who2 = 7; }},
        {{"an account that is gone", {}, false, {"refuse kAlerte_BadTransNoCompte"}},
         [](D& d, S&) { d.rec.who2 = 99; }},
        {{"a cheque without a known book", {}, false, {"refuse kAlerte_BadTransMoyen"}},
         [](D& d, S& s) {
             d.rec.moyen = s.moyen = kFamilyChequeDebit;
             // Variant 8 matches no book; the fixture's only book is 2.
             d.rec.variante = 8;
         }},
        {{"a cheque near the book's end warns", {false}, true, {"ask kConfirm_EndOfChequier"}},
         [](D& d, S& s) {
             d.rec.moyen = s.moyen = kFamilyChequeDebit;
             d.rec.variante = 2;
             // Cheque 40 leaves 41 to 50, the 10 the alert allows, so OK asks; declining the
             // warning still lets OK through.
             d.rec.ref = QStringLiteral("0000040");
         }},
        {{"a card near its expiry warns", {true}, true, {"ask kConfirm_EndOfCarte"}},
         [](D& d, S& s) {
             d.rec.moyen = s.moyen = kFamilyCarteDebit;
             // Card 3 expires in 20 days, inside its 30-day alert.
             d.rec.variante = 3;
         }},
        {{"zero amount asks and Cancel stays", {false}, false, {"ask kConfirm_ZeroTrans"}},
         [](D& d, S& s) { d.rec.solde = s.montant = MONTANT(); }},
        {{"a cancelled zero amount asks nothing", {}, true, {}},
         [](D& d, S& s) {
             d.rec.solde = s.montant = MONTANT();
             // A cancelled transaction may hold zero without a question.
             s.annulee = true;
         }},
        {{"a changed stored amount asks", {true}, true, {"ask kConfirm_ChangeTrans"}},
         [](D& d, S&) {
             // pos 0 marks a stored transaction; its old amount of 90 against the new 100 asks
             // before the change.
             d.pos = 0;
             d.oldSolde = d.rec.solde;
             d.oldSolde.values[0] = 90;
         }},
        {{"five years ahead asks", {false}, false, {"ask kConfirm_FarDate"}},
         [](D& d, S&) { d.rec.when = at(1, 1, 2029); }},
        {{"four years back asks nothing", {}, true, {}}, [](D& d, S&) { d.rec.when = at(31, 12, 2020); }},
        {{"a ticked account replaced asks", {false}, false, {"ask kConfirm_ChangeReleve"}},
         [](D& d, S&) {
             // The old record is ticked on side 1 and side 1's account becomes 9, so the tick
             // would be lost.
             d.oldTransHdl.releveID1 = 6;
             d.rec.who1 = 9;
         }},
        {{"templates are not checked", {}, true, {}},
         [](D& d, S& s) {
             // A template skips every check, even the same account twice and a zero amount.
             d.forReal = false;
             d.editsCallerObject = true;
             d.rec.who2 = d.rec.who1;
             s.montant = d.rec.solde = MONTANT();
         }},
        {{"simulation rows are not checked", {}, true, {}},
         [](D& d, S&) {
             d.forReal = false;
             d.forSimul = true;
             d.editsCallerObject = true;
             // An unknown account passes in a simulation row.
             d.rec.who2 = 99;
         }},
        // Stored without a real entry's checks: the details palette's edits and the imports.
        {{"a stored edit naming the same account twice", {}, false, {"refuse kAlerte_BadTransSameCompte"}},
         [](D& d, S&) {
             // Not a real entry but stored (pos 0): the account checks still run.
             d.forReal = false;
             d.pos = 0;
             d.rec.who2 = 7;
         }},
        {{"an import record naming an unknown account", {}, false, {"refuse kAlerte_BadTransNoCompte"}},
         [](D& d, S&) {
             d.forReal = false;
             d.forImport = true;
             d.editsCallerObject = true;
             // An import still has its accounts checked.
             d.rec.who1 = 99;
         }},
        {{"an import record without a category passes", {}, true, {}},
         [](D& d, S&) {
             d.forReal = false;
             d.forImport = true;
             d.editsCallerObject = true;
             // The category is not checked for an import.
             d.rec.posteID = -1;
         }},
        {{"a stored edit is never asked the real entry's questions", {}, true, {}},
         [](D& d, S& s) {
             d.forReal = false;
             d.pos = 0;
             // A changed amount, a far date and a zero amount, which would each ask in a real
             // entry, pass silently.
             d.oldSolde.values[0] = 50;
             d.rec.when = at(1, 1, 2040);
             s.montant = d.rec.solde = MONTANT();
         }},
    };
    return cases;
}

} // namespace

TEST_F(SaisieChecksTest, EachCheckInItsOrder)
{
    // Data and dialogs are fresh per case, but the fixture's doc is shared by all cases in the
    // loop, so a change a case makes to it, such as a declined book warning, stays for those after
    // it.
    for (const auto& [expect, setUp] : checkCases()) {
        SCOPED_TRACE(expect.name);
        SaisieData data;
        QueuedDialogs dialogs;
        EXPECT_EQ(run(setUp, expect.answers, data, dialogs), expect.accepted);
        EXPECT_EQ(dialogs.shown, expect.shown);
        // An answer left over means a question expected was never asked.
        EXPECT_TRUE(dialogs.answers.empty()) << "every answer used";
    }
}

TEST_F(SaisieChecksTest, ValidityFailuresBeepAndAnAmountThatIsNotANumberIsZeroed)
{
    SaisieData data;
    QueuedDialogs dialogs;
    // A category of -1 fails a validity check, which beeps once.
    EXPECT_FALSE(run([](D& d, S&) { d.rec.posteID = -1; }, {}, data, dialogs));
    EXPECT_EQ(dialogs.beeps, 1);

    SaisieData infinite;
    QueuedDialogs refused;
    const auto setUp = [](D& d, S&) {
        d.forReal = false;
        d.pos = 0;
        // An infinite amount in a stored edit is refused, and rec's figure is set to zero.
        d.rec.solde.values[0] = std::numeric_limits<double>::infinity();
    };
    EXPECT_FALSE(run(setUp, {}, infinite, refused));
    EXPECT_EQ(refused.shown, QStringList {"refuse kAlerte_BadTransMontant"});
    EXPECT_EQ(infinite.rec.solde.values[0], 0.0);
}

TEST_F(SaisieChecksTest, DecliningTheEndOfBookQuestionStopsItForThatBook)
{
    const auto setUp = [](D& d, S& s) {
        d.rec.moyen = s.moyen = kFamilyChequeDebit;
        d.rec.variante = 2;
        // Cheque 45 leaves five numbers, within the alert of 10.
        d.rec.ref = QStringLiteral("0000045");
    };
    SaisieData data;
    QueuedDialogs dialogs;
    EXPECT_TRUE(run(setUp, {false}, data, dialogs));
    // Declining marks the book's variant in the document, so the second run over the same doc asks
    // nothing.
    EXPECT_TRUE(doc.moyenHdl[0].variantes[0].alerteDone);
    SaisieData again;
    QueuedDialogs silent;
    EXPECT_TRUE(run(setUp, {false}, again, silent));
    EXPECT_TRUE(silent.shown.isEmpty());
}

TEST_F(SaisieChecksTest, TicksFollowTheirAccounts)
{
    // As the swapped move shows, expense(10) puts account 7 on side 1 and 22 on side 2, carrying
    // ticks 6 and 8.
    TRANSACT old = expense(10);
    old.releveID1 = 6;
    old.releveID2 = 8;
    struct Move {
        long who1, who2;
        long releveID1, releveID2;
        bool loses;
    };
    const Move moves[] = {
        {22, 7, 8, 6, false}, // swapped: each tick moves with its account
        {7, 22, 6, 8, false}, {9, 22, -1, 8, true}, // the ticked debit account replaced
        {7, 23, 6, -1, true}, {22, 9, 8, -1, true},
    };
    // Each tick follows its account to whichever side it ends on, a side with a new account gets
    // -1, and losesReleve is true when a ticked account leaves the transaction.
    for (const Move& m : moves) {
        TRANSACT rec = old;
        rec.who1 = m.who1;
        rec.who2 = m.who2;
        EXPECT_EQ(SaisieChecks::losesReleve(old, rec), m.loses) << m.who1 << " " << m.who2;
        SaisieChecks::carryReleves(old, rec);
        EXPECT_EQ(rec.releveID1, m.releveID1);
        EXPECT_EQ(rec.releveID2, m.releveID2);
    }
}

TEST_F(SaisieChecksTest, ConfirmingTheStatementQuestionClearsTheLostTick)
{
    const auto setUp = [](D& d, S&) {
        d.oldTransHdl.releveID1 = 6;
        // rec carries the tick too, so clearing it is visible.
        d.rec.releveID1 = 6;
        d.rec.who1 = 9;
    };
    SaisieData data;
    QueuedDialogs dialogs;
    EXPECT_TRUE(run(setUp, {true}, data, dialogs));
    // Confirming drops the tick of the replaced account to -1.
    EXPECT_EQ(data.rec.releveID1, -1);
    // Cancelled, the ticks stay as read.
    SaisieData kept;
    QueuedDialogs cancel;
    EXPECT_FALSE(run(setUp, {false}, kept, cancel));
    EXPECT_EQ(kept.rec.releveID1, 6);
}

TEST(SaisieInput, DatesAndAmountsTyped)
{
    struct DateCase {
        const char *day, *month, *year;
        bool ok;
    };
    // Years 0 and past 9999 are refused, "71" reads as 1971, and 29 February passes in 2024 but
    // not in 2100, which is not a leap year.
    const DateCase dates[] = {
        {"14", "7", "2024", true},
        {"1", "1", "71", true},
        {"", "", "", false},
        {"0", "0", "0", false},
        {"1", "1", "10000", false},
        {"1", "1", "123456", false},
        {"31", "12", "9999", true},
        {"x", "1", "2024", false},
        // Days the month lacks are refused rather than moved into the next month.
        {"31", "2", "2026", false},
        {"29", "2", "24", true},
        {"29", "2", "2100", false},
        {"31", "4", "2024", false},
    };
    for (const DateCase& d : dates) {
        double when = 0;
        EXPECT_EQ(saisieDateFromFields(d.day, d.month, d.year, &when), d.ok)
            << d.day << "/" << d.month << "/" << d.year;
    }
    double when = 0;
    ASSERT_TRUE(saisieDateFromFields("1", "1", "71", &when));
    EXPECT_EQ(dateYear(when), 1971);

    // An empty text counts as a number while a bare minus doesn't, nor 400 nines, too large for a
    // double.
    for (const char* number : {"", "12.5", "-.5", "3."})
        EXPECT_TRUE(saisieMontantTextIsNumber(number)) << number;
    EXPECT_FALSE(saisieMontantTextIsNumber("-"));
    EXPECT_FALSE(saisieMontantTextIsNumber(QString(400, u'9')));

    // A figure held at the decimals it is stored with is rounded from the digits typed, halves
    // away from zero, whichever way the binary double of the text falls.
    const struct {
        const char* typed;
        long decimales;
        double stored;
    } figures[] = {
        {"2,675", 2, 2.68},
        {"1,005", 2, 1.01},
        {"12,345", 2, 12.35},
        {"-0,125", 2, -0.13},
        {"2,674999", 2, 2.67},
        {"9,995", 2, 10.0},
        {"-99.9999999", 6, -100.0},
        {"1,0000005", 6, 1.000001},
        {"0,5", 0, 1.0},
        {"-0,004", 2, 0.0},
        {"3.", 2, 3.0},
        {"1e2", 2, 100.0},
    };
    for (const auto& f : figures) {
        // Starting at 1 shows whether the call wrote a result.
        double stored = 1;
        EXPECT_TRUE(saisieStoredValue(f.typed, f.decimales, &stored)) << f.typed;
        EXPECT_EQ(stored, f.stored) << f.typed;
        // "-0,004" rounds to zero and must be held as +0, not -0.
        EXPECT_FALSE(std::signbit(stored) && stored == 0.0) << f.typed << " is held as -0";
    }
    double none = 1;
    EXPECT_FALSE(saisieStoredValue("-", 2, &none));
    // A failed read writes 0.
    EXPECT_EQ(none, 0.0);
}
