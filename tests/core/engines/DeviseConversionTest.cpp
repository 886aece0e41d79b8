/*
 * Checks two document-wide currency operations. convertDocumentDevise fills a newly used slot in
 * every amount from slot 0 at that slot's rate. makeDeviseSlotMain exchanges a slot with slot 0 in
 * every amount, rate, unit, currency index and default setting. The fixture builds one record of
 * each kind that holds amounts, gives them distinct figures, and adopts the document into
 * DocumentSession until TearDown closes it. everyAmount and everyDevise list pointers in a fixed
 * order, and amounts and devises copy them, so each test compares snapshots element by element
 * around the call; a refused call must leave them equal.
 */
#include "engines/DeviseConversion.h"

#include "document/DocumentSession.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Equals the default rate of slot 1, which RefusedSlotsChangeNothing expects of a document the
// refused calls left alone.
constexpr double kFranc = 0.1524490172374104;

// Listed here independently of the code under test, so a record kind the passes forget shows up.
QList<MONTANT*> everyAmount(DOCUMENT& doc)
{
    // Each transaction gives seven amounts (five fields and its two split lines in the fixture),
    // the account with two statements seven and the bank three; over the fixture's records that
    // makes 59, so the 91 asserted below leaves 32 for the four finance records.
    QList<MONTANT*> out;
    auto transact = [&out](TRANSACT& t) {
        out << &t.solde << &t.taxe << &t.quote1 << &t.quote2 << &t.quote3;
        for (MULTI& multi : t.multis)
            out << &multi.montant;
    };
    for (TRANSACT& t : doc.transact_array)
        transact(t);
    for (ToolList* tools : {&doc.compteHdl, &doc.banqueHdl}) {
        for (TOOL& tool : *tools) {
            out << &tool.solde << &tool.soldeSR << &tool.RsoldeSR;
            for (RELEVE& releve : tool.releves)
                out << &releve.solde << &releve.Rsolde;
        }
    }
    for (FinanceList* list : {&doc.titreHdl, &doc.remunereHdl, &doc.empruntHdl, &doc.portfolioArray}) {
        for (FINANCE& finance : *list) {
            out << &finance.cour;
            for (MONTANT TOTAUX::*total : TOTAUX::kTotals)
                out << &(finance.totaux.*total);
        }
    }
    for (MACRO& macro : doc.macroHdl) {
        // The fixture's second macro holds no transaction and adds nothing here.
        if (macro.transact)
            transact(*macro.transact);
    }
    for (ECHEANCIER& echeancier : doc.echeancierHdl) {
        transact(echeancier.transact);
        for (PECHEANCIER& perso : echeancier.perso)
            transact(perso.transact);
    }
    for (Prevision& prevision : doc.previsionsArray)
        transact(prevision.transact);
    return out;
}

// Lists currency indexes in the same fixed order, nine in the fixture: two transactions, the
// account, the bank, the first macro, the first schedule and its two custom occurrences, and the
// forecast.
QList<long*> everyDevise(DOCUMENT& doc)
{
    QList<long*> out;
    for (TRANSACT& t : doc.transact_array)
        out << &t.devise;
    for (ToolList* tools : {&doc.compteHdl, &doc.banqueHdl}) {
        for (TOOL& tool : *tools)
            out << &tool.devise;
    }
    // Only the first macro and the first schedule are read; SetUp gives that macro a transaction
    // while the second macro has none.
    out << &doc.macroHdl[0].transact->devise << &doc.echeancierHdl[0].transact.devise;
    for (PECHEANCIER& perso : doc.echeancierHdl[0].perso)
        out << &perso.transact.devise;
    out << &doc.previsionsArray[0].transact.devise;
    return out;
}

QList<MONTANT> amounts(DOCUMENT& doc)
{
    QList<MONTANT> out;
    // Values are copied, so later changes through the pointers can't alter a snapshot taken before
    // a call.
    for (MONTANT* m : everyAmount(doc))
        out << *m;
    return out;
}

QList<long> devises(DOCUMENT& doc)
{
    QList<long> out;
    for (long* d : everyDevise(doc))
        out << *d;
    return out;
}

class DeviseConversion : public ::testing::Test {
protected:
    DOCUMENT doc {QString(), kFileSystemLocal};

    // One record of every kind holding amounts; slots 0 to 2 (in use) agree with the rates, slots 3
    // and 4 (not in use) hold stale values; currency indexes run 0, 1, 2, 3 over the records.
    void SetUp() override
    {
        // The tests read and set docParam->defaultDevise, so the parameters must exist before any
        // of them runs.
        doc.docParam = std::make_unique<DOCPARAM>();
        doc.deviseHdl = Devise::defaultDevises();
        doc.deviseHdl[2].used = true;
        // Slot 2 goes into use at 0.8; slot 4 gets a rate of 0.3 but stays unused, so the exchange
        // test can see an unused slot's rate left as it was.
        doc.deviseHdl[2].convert = 0.8;
        doc.deviseHdl[4].convert = 0.3;
        TRANSACT t;
        t.multis = {MULTI(2, MONTANT(), QString()), MULTI(3, MONTANT(), QString())};
        doc.transact_array = {t, t};
        TOOL compte;
        compte.releves = {RELEVE(), RELEVE()};
        doc.compteHdl = {compte};
        doc.banqueHdl = {TOOL()};
        doc.titreHdl = doc.remunereHdl = doc.empruntHdl = doc.portfolioArray = {FINANCE()};
        doc.macroHdl = {MACRO {u'a', QStringLiteral("Loyer"), t}, MACRO {u'b', QStringLiteral("Vide"), std::nullopt}};
        ECHEANCIER echeancier;
        echeancier.transact = t;
        echeancier.perso = {PECHEANCIER(t, false), PECHEANCIER(t, true)};
        doc.echeancierHdl = {echeancier};
        Prevision prevision;
        prevision.transact = t;
        doc.previsionsArray = {prevision};
        // The first amount is made from -37.5 to cover a negative figure, the others from 100 +
        // 7k; the third (k = 2) gets 114 in slot 0, then stale 902 in slot 3 and 952 in slot 4, k
        // growing only after slot 4 uses it.
        double k = 0;
        for (MONTANT* m : everyAmount(doc)) {
            m->makeMontant(0, k == 0 ? -37.5 : 100 + 7 * k, doc.deviseHdl);
            m->values[3] = 900 + k;
            m->values[4] = 950 + k++;
        }
        long i = 0;
        // i % 4 gives 0, 1, 2, 3, 0, 1, 2, 3, 0 over the nine indexes, so each index the tests map
        // appears.
        for (long* d : everyDevise(doc))
            *d = i++ % 4;
        DocumentSession::adopt(doc);
    }
    void TearDown() override { DocumentSession::close(); }
};

} // namespace

TEST_F(DeviseConversion, PuttingASlotIntoUseFillsItEverywhereFromSlotZero)
{
    const QList<MONTANT> before = amounts(doc);
    const QList<long> devisesBefore = devises(doc);
    ASSERT_EQ(before.size(), 91);
    // With slot 3 in use at 1.25, each slot 3 must become slot 0 divided by it, e.g. 114 / 1.25 =
    // 91.2 replacing the stale 902, while slots 0 to 2 and the stale, unused slot 4 stay as they
    // were.
    doc.deviseHdl[3].used = true;
    doc.deviseHdl[3].convert = 1.25;
    ASSERT_TRUE(convertDocumentDevise(3, &doc));
    const QList<MONTANT> after = amounts(doc);
    for (qsizetype k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(after[k].values[3], before[k].values[0] / 1.25, 1e-9);
        for (size_t i : {0, 1, 2, 4})
            EXPECT_EQ(after[k].values[i], before[k].values[i]);
    }
    const QList<long> devisesAfter = devises(doc);
    for (qsizetype k = 0; k < devisesAfter.size(); ++k)
        EXPECT_EQ(devisesAfter[k], devisesBefore[k] == 3 ? 0 : devisesBefore[k]) << k;
}

TEST_F(DeviseConversion, MakingASlotMainExchangesItWithSlotZeroEverywhere)
{
    const QList<MONTANT> before = amounts(doc);
    const QList<long> devisesBefore = devises(doc);
    // Giving slot 2 a unit of its own lets the exchange of units with slot 0 be seen.
    doc.deviseHdl[2].unit = QStringLiteral("$");
    ASSERT_TRUE(makeDeviseSlotMain(2, &doc, true));

    EXPECT_EQ(doc.deviseHdl[0].unit, QStringLiteral("$"));
    EXPECT_EQ(doc.deviseHdl[2].ticker, QStringLiteral("EUR"));
    // Rates are rescaled so the new main slot has rate 1: used rates are divided by slot 2's old
    // 0.8, slot 1 becoming kFranc / 0.8 and the old main slot 1 / 0.8.
    EXPECT_DOUBLE_EQ(doc.deviseHdl[0].convert, 1.0);
    EXPECT_DOUBLE_EQ(doc.deviseHdl[1].convert, kFranc / 0.8);
    EXPECT_DOUBLE_EQ(doc.deviseHdl[2].convert, 1 / 0.8);
    EXPECT_EQ(doc.deviseHdl[3].convert, 0.0);
    EXPECT_EQ(doc.deviseHdl[4].convert, 0.3); // not in use: left as it was
    // The default currency was slot 0, which now sits in slot 2, so the default follows it; with
    // the last argument true the current slot follows as well.
    EXPECT_EQ(doc.docParam->defaultDevise, 2);
    EXPECT_EQ(MONTANT::currentDeviseSlot(), 2);

    const QList<MONTANT> after = amounts(doc);
    for (qsizetype k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        const auto& was = before[k].values;
        // Slots 0 and 2 are exchanged as stored rather than reconverted, and the loop below checks
        // they still match the rescaled rates within 1e-9.
        EXPECT_EQ(after[k].values, (std::array<double, 5> {was[2], was[1], was[0], was[3], was[4]}));
        // The amounts still agree with the rescaled rates.
        for (long i : {1, 2})
            EXPECT_NEAR(after[k].values[i], MONTANT::convertMontant(after[k].values[0], 0, i, doc.deviseHdl), 1e-9);
    }
    // Old currency index i maps to kExchanged[i]: 0 and 2 trade places, 1 and 3 stay.
    constexpr long kExchanged[] = {2, 1, 0, 3};
    const QList<long> devisesAfter = devises(doc);
    for (qsizetype k = 0; k < devisesAfter.size(); ++k)
        EXPECT_EQ(devisesAfter[k], kExchanged[devisesBefore[k]]) << k;
}

TEST_F(DeviseConversion, TheFrancMadeMainAndBackRestoresTheDocument)
{
    const QList<MONTANT> before = amounts(doc);
    // With the default on slot 1, making slot 1 main moves the default to slot 0.
    doc.docParam->defaultDevise = 1;
    MONTANT::setCurrentDeviseSlot(1);
    ASSERT_TRUE(makeDeviseSlotMain(1, &doc, true));
    EXPECT_EQ(doc.deviseHdl[0].convert, 1.0);
    // The old main rate of 1 divided by kFranc becomes 1 / kFranc in slot 1.
    EXPECT_DOUBLE_EQ(doc.deviseHdl[1].convert, 1 / kFranc);
    EXPECT_EQ(doc.docParam->defaultDevise, 0);
    EXPECT_EQ(MONTANT::currentDeviseSlot(), 0);

    // A document the windows don't show leaves their current slot alone.
    ASSERT_TRUE(makeDeviseSlotMain(1, &doc, false));
    EXPECT_EQ(MONTANT::currentDeviseSlot(), 0);
    // The second exchange puts the default back on 1 and the rates back, and the amounts compare
    // equal to the first snapshot exactly, as plain exchanges of stored values allow.
    EXPECT_EQ(doc.docParam->defaultDevise, 1);
    EXPECT_DOUBLE_EQ(doc.deviseHdl[1].convert, kFranc);
    EXPECT_DOUBLE_EQ(doc.deviseHdl[2].convert, 0.8);
    EXPECT_EQ(amounts(doc), before);
}

TEST_F(DeviseConversion, RefusedSlotsChangeNothing)
{
    const QList<MONTANT> before = amounts(doc);
    // Slot 4 is used but has no rate, so it can't become main.
    doc.deviseHdl[4].used = true;
    doc.deviseHdl[4].convert = 0; // a rate never entered
    // Refused in turn: 0 is already main, 3 is unused, 4 has a rate of 0, and 5 and -1 lie outside
    // the five slots.
    for (long slot : {0L, 3L, 4L, 5L, -1L})
        EXPECT_FALSE(makeDeviseSlotMain(slot, &doc, true)) << slot;
    EXPECT_FALSE(makeDeviseSlotMain(1, nullptr, true));
    // Slot 0 and the nonexistent slot 5 can't be put into use either.
    EXPECT_FALSE(convertDocumentDevise(0, &doc));
    EXPECT_FALSE(convertDocumentDevise(5, &doc));
    EXPECT_EQ(amounts(doc), before);
    EXPECT_EQ(doc.deviseHdl[0].unit, Devise::defaultDevises()[0].unit);
    EXPECT_EQ(doc.deviseHdl[1].convert, kFranc);
    EXPECT_EQ(doc.docParam->defaultDevise, 0);

    // Putting a slot whose rate is still 0 into use fills zeros, never infinities.
    ASSERT_TRUE(convertDocumentDevise(4, &doc));
    for (const MONTANT& m : amounts(doc))
        EXPECT_EQ(m.values[4], 0.0);
}

// A slot put into use at a rate that would carry a figure beyond the bound is refused and changes
// nothing, whatever record holds the figure; balances are sums, which may pass it.
TEST_F(DeviseConversion, ASlotWhoseFiguresWouldPassTheBoundIsNotPutIntoUse)
{
    using Figure = std::function<MONTANT&(DOCUMENT&)>;
    // Each case sets one figure's slot 0 and slot 3's rate; slot 3 would receive value / rate, so
    // 8e11 / 0.5 = 1.6e12 passes the bound of 999999999999.99 and 1e300 / 1e-10 = 1e310 overflows
    // a double.
    const Figure transaction = [](DOCUMENT& d) -> MONTANT& { return d.transact_array[1].solde; };
    const std::tuple<const char*, Figure, double, double, bool> cases[] = {
        {"the bound itself", transaction, 999999999999.99, 1, true},
        {"a cent beyond, stored before the bound", transaction, 1000000000000.00, 1, false},
        {"2^64, written elsewhere", transaction, 18446744073709551616.0, 1, false},
        {"10^20 and 20 digits", transaction, 34351234567890124800.0, 1, false},
        {"a split line of a custom occurrence",
         [](DOCUMENT& d) -> MONTANT& { return d.echeancierHdl[0].perso[1].transact.multis[1].montant; }, 8e11, 0.5,
         false},
        {"a security's quote", [](DOCUMENT& d) -> MONTANT& { return d.titreHdl[0].cour; }, 8e11, 0.5, false},
        {"a conversion no double holds", [](DOCUMENT& d) -> MONTANT& { return d.macroHdl[0].transact->quote2; }, 1e300,
         1e-10, false},
        {"an account's balance", [](DOCUMENT& d) -> MONTANT& { return d.compteHdl[0].solde; }, 5e12, 1, true},
    };
    for (const auto& [name, figure, value, rate, converted] : cases) {
        SCOPED_TRACE(name);
        const double was = figure(doc).values[0];
        // The figure and rate are set before the snapshot, so a refusal must leave exactly that
        // state, figure included.
        figure(doc).values[0] = value;
        doc.deviseHdl[3].convert = rate;
        const QList<MONTANT> before = amounts(doc);
        // The account balance of 5e12 still converts although beyond the bound.
        EXPECT_EQ(convertDocumentDevise(3, &doc), converted);
        if (!converted) {
            EXPECT_EQ(amounts(doc), before);
        }
        // Restores the figure so the next case starts from the fixture's value; slot 3 of a case
        // that converted stays filled.
        figure(doc).values[0] = was;
    }
}
