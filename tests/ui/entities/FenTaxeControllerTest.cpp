// The taxes window and its dialogs on a household of five taxes: rows, creating and modifying in
// name order, refused rates, deleting with a replacement everywhere the tax is named, and the
// declaration request.
#include "entities/FenTaxeController.h"
#include "entities/FenAskDeclarationController.h"
#include "entities/FenAskSubstTaxeController.h"
#include "entities/FenEditTaxeController.h"

#include "uisupport/UiTestFixture.h"
#include "uisupport/WindowDriver.h"

#include "support/OpenDocument.h"
#include "support/TestFiles.h"

#include "toolkit/popups/PopTaxe.h"
#include "toolkit/tables/StdTableView.h"

#include "model/DOCUMENT.h"
#include "model/TRANSACT.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Each test starts from five taxes with idents 2 to 6, loaded in the order listed. The window and
// taxeHdl then hold them sorted by name: Ancienne TVA (6), TVA 10 % (3), TVA 2,1 % (5), TVA 20 %
// (2), TVA 5,5 % (4). Row numbers and doc.taxeHdl indexes in the tests follow that sorted order.
class FenTaxeControllerTest : public UiTestFixture {
protected:
    FenTaxeControllerTest()
    {
        doc.deviseHdl = Devise::defaultDevises();
        testenv::addDefaultDocParam(doc);
        const std::pair<const char*, double> taxes[]
            = {{"TVA 20 %", 20}, {"TVA 10 %", 10}, {"TVA 5,5 %", 5.5}, {"TVA 2,1 %", 2.1}, {"Ancienne TVA", 19.6}};
        // The idents start at 2, so the five taxes take 2 to 6 and the next tax created gets 7.
        long ident = 2;
        for (const auto& [nom, rate] : taxes)
            TAXE::loadTaxeAux(QString::fromUtf8(nom), ident++, rate, doc.taxeHdl);
        // The two transactions name ident 3 (TVA 10 %) and ident 2 (TVA 20 %). The deletion tests
        // check that a replacement reaches the first transaction and leaves the second alone, or
        // the other way round.
        TRANSACT t;
        t.taxeID = 3;
        doc.transact_array = {t, t};
        doc.transact_array[1].taxeID = 2;
        // The session is built on the filled document before the window opens, so the window lists
        // the five taxes.
        session.emplace(doc);
        window = FenTaxeController::openTaxes(0);
    }
    ~FenTaxeControllerTest() override
    {
        // The QPointer is null if the window has already been destroyed, so only a live window is
        // closed.
        if (window)
            window->close();
    }
    // Each row's cell texts are joined with '|', for example "TVA 10 %|10,00 %".
    QStringList rows() const
    {
        QStringList out;
        for (int row = 0; row < window->table1()->numberOfRows(); ++row)
            out << window->viewForTableColumn1(window->table1(), row)->rowTexts().join(u'|');
        return out;
    }
    // Returns the first selected row, or -1 when nothing is selected.
    long selected() const
    {
        const IndexSet s = window->table1()->selectedRowIndexes();
        return s.empty() ? -1 : long(*s.begin());
    }
    // Only queues the editor's answer. The caller must then perform NOUVEAU: or MODIFIER:, which
    // opens the modal editor that consumes it.
    void editWith(const QString& nom, const QString& taux)
    {
        ui().onModal<FenEditTaxeController>([nom, taux](FenEditTaxeController& editor) {
            editor.outlet<QLineEdit>("field_nom")->setText(nom);
            editor.outlet<QLineEdit>("field_taux")->setText(taux);
            editor.perform("OUI:");
        });
    }
    // Answering the confirmation with 1001 accepts it and 1000 cancels it. A substitution dialog
    // is queued only on accept, since a cancelled confirmation opens none. For replacement, -1
    // picks no tax and -2 cancels the substitution dialog.
    void deleteRow(int row, long replacement, bool confirm = true)
    {
        window->table1()->GO(row);
        ui().answerAlert("kConfirm_SuppTaxe", confirm ? 1001 : 1000);
        if (confirm)
            ui().onModal<FenAskSubstTaxeController>([replacement](FenAskSubstTaxeController& dialog) {
                if (replacement == -2) {
                    dialog.perform("NON:");
                    return;
                }
                dialog.pickers().taxeID = replacement;
                dialog.perform("OUI:");
            });
        window->perform("SUPPRIMER:");
    }

    DOCUMENT doc {QString(), kFileSystemLocal};
    std::optional<testenv::OpenDocument> session;
    QPointer<FenTaxeController> window;
};

// The rates show two decimals with a decimal comma and a percent sign, so 2.1 reads "2,10 %".
TEST_F(FenTaxeControllerTest, RowsShowNameAndRateInNameOrder)
{
    EXPECT_EQ(rows(),
              (QStringList {"Ancienne TVA|19,60 %", "TVA 10 %|10,00 %", "TVA 2,1 %|2,10 %", "TVA 20 %|20,00 %",
                            "TVA 5,5 %|5,50 %"}));
}

TEST_F(FenTaxeControllerTest, TheEditorRefusesRatesATaxCannotHave)
{
    // Each case gives the text typed, whether rateOfText accepts it, and the rate it must then
    // write.
    struct Case {
        const char* text;
        bool accepted;
        double rate;
    };
    // "-99,9999999" is -100 once held at the decimals the tax file keeps; a half there is rounded
    // from its digits.
    const Case cases[]
        = {{"19.6", true, 19.6}, {"7,5 %", true, 7.5}, {"-99.5", true, -99.5},    {"0", true, 0},
           {"-100", false, 0},   {"-250", false, 0},   {"abc", false, 0},         {"inf", false, 0},
           {"nan", false, 0},    {"", false, 0},       {"-99,9999999", false, 0}, {"8,1234565", true, 8.123457}};
    for (const Case& c : cases) {
        double rate = 0;
        // The stream suffix names the failing text in the message, because every case runs in the
        // same test.
        EXPECT_EQ(FenEditTaxeController::rateOfText(QString::fromLatin1(c.text), &rate), c.accepted) << c.text;
        if (c.accepted) {
            // A refused text leaves the rate unchecked, since only acceptance matters for it.
            EXPECT_DOUBLE_EQ(rate, c.rate) << c.text;
        }
    }
    // Typed in the editor: the alert, and the tax as it was.
    for (const char* refused : {"-100", "-99,9999999"}) {
        SCOPED_TRACE(refused);
        const auto alerts = ui().alertsShown().size();
        // OK with a refused rate raises the alert, answered 1000, and keeps the editor open. NON:
        // then closes it without saving.
        ui().onModal<FenEditTaxeController>([this, refused](FenEditTaxeController& editor) {
            WindowDriver(editor).type("field_taux", QString::fromLatin1(refused));
            ui().answerAlert("kAlerte_TaxeTauxInvalide", 1000);
            editor.perform("OUI:");
            editor.perform("NON:");
        });
        // Row 0 is Ancienne TVA, rate 19.6, which is also doc.taxeHdl[0].
        window->table1()->GO(0);
        window->perform("MODIFIER:");
        // Exactly one alert is expected per refused text, so OK does not raise it twice.
        EXPECT_EQ(ui().alertsShown().size(), alerts + 1);
        EXPECT_DOUBLE_EQ(doc.taxeHdl[0].rate, 19.6) << "a refused rate changes nothing";
    }
}

// Once left by Tab, the rate field reads the rate OK saves.
TEST_F(FenTaxeControllerTest, TheRateFieldOnceLeftReadsWhatIsSaved)
{
    struct Row {
        const char* typed;
        const char* shown;
        double saved;
    };
    // Each typed rate, once the field is left, reads at six decimals ("5,5000005" becomes
    // "5,500001"). The exception is "7,5 %", which stays as typed; the saved value matches what
    // the field shows.
    const Row rows[] = {{"5,5000005", "5,500001", 5.500001},
                        {"-3,1234565", "-3,123457", -3.123457},
                        {"7,5 %", "7,5 %", 7.5},
                        {"8,1254567", "8,125457", 8.125457}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        ui().onModal<FenEditTaxeController>([&row](FenEditTaxeController& editor) {
            WindowDriver driver(editor);
            // Without the keyboard, the Tab clicks below would reach no widget, so the row stops
            // here.
            ASSERT_TRUE(driver.takeKeyboard());
            // The first Tab must land on field_taux, which the assert checks before typing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), driver.widget("field_taux"));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(row.typed));
            // Leaving the field by Tab is what rewrites its text. OK alone is not used to reach
            // the shown value.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(driver.text("field_taux"), QString::fromUtf8(row.shown));
            editor.perform("OUI:");
        });
        // Every row modifies row 0 again, so each check reads the rate that row just saved.
        window->table1()->GO(0);
        window->perform("MODIFIER:");
        EXPECT_DOUBLE_EQ(doc.taxeHdl[0].rate, row.saved);
    }
}

TEST_F(FenTaxeControllerTest, NewAndModifiedTaxesTakeTheirPlaceByName)
{
    // "Taxe de séjour" sorts between "Ancienne TVA" and "TVA 10 %", hence index 1 and selection 1.
    // Its ident is 7, the next after 2 to 6.
    editWith("Taxe de séjour", "1.5");
    window->perform("NOUVEAU:");
    ASSERT_EQ(doc.taxeHdl.size(), 6);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(doc.taxeHdl[1].nom, "Taxe de séjour");
    EXPECT_EQ(doc.taxeHdl[1].ident, 7);
    // MODIFIER: acts on the selected row 1. Renamed "Zone franche", it sorts last (index 5) and
    // keeps ident 7, and the selection follows it.
    editWith("Zone franche", "0");
    window->perform("MODIFIER:");
    EXPECT_EQ(doc.taxeHdl.last().nom, "Zone franche");
    EXPECT_EQ(doc.taxeHdl.last().ident, 7);
    EXPECT_EQ(selected(), 5);
}

TEST_F(FenTaxeControllerTest, DeletingReplacesTheTaxEverywhereAndSelectsTheRowBefore)
{
    // The payee, the macro, the schedule with its personal copy and the forecast all name ident 3.
    // This is every place the test expects a replacement to reach.
    TOOL payee;
    payee.taxeID = 3;
    doc.compteHdl = {payee};
    MACRO macro;
    macro.transact = TRANSACT();
    macro.transact->taxeID = 3;
    doc.macroHdl = {macro};
    ECHEANCIER echeancier;
    echeancier.transact.taxeID = 3;
    echeancier.perso = {PECHEANCIER(echeancier.transact, false)};
    doc.echeancierHdl = {echeancier};
    Prevision prevision;
    prevision.transact.taxeID = 3;
    doc.previsionsArray = {prevision};

    // After row 1 of five is deleted, the selection is row 1, which is now "TVA 2,1 %".
    deleteRow(1, -1); // "TVA 10 %", ident 3, replaced by none
    ASSERT_EQ(doc.taxeHdl.size(), 4);
    EXPECT_EQ(selected(), 1);
    // Only the transaction naming ident 3 changes; the one naming ident 2 keeps it.
    EXPECT_EQ(doc.transact_array[0].taxeID, -1);
    EXPECT_EQ(doc.transact_array[1].taxeID, 2);
    EXPECT_EQ(doc.compteHdl[0].taxeID, -1);
    EXPECT_EQ(doc.macroHdl[0].transact->taxeID, -1);
    EXPECT_EQ(doc.echeancierHdl[0].transact.taxeID, -1);
    EXPECT_EQ(doc.echeancierHdl[0].perso[0].transact.taxeID, -1);
    EXPECT_EQ(doc.previsionsArray[0].transact.taxeID, -1);

    // After the deletion above the rows are Ancienne TVA, TVA 2,1 %, TVA 20 % and TVA 5,5 %. Row 3
    // is the last, and the selection then moves to row 2.
    deleteRow(3, 5); // the last, "TVA 5,5 %", replaced by "TVA 2,1 %"
    EXPECT_EQ(selected(), 2);
    // Neither a cancelled substitution nor a refused confirmation deletes anything, so three taxes
    // remain.
    deleteRow(0, -2); // the replacement cancelled
    deleteRow(0, 0, false); // the confirmation cancelled
    EXPECT_EQ(doc.taxeHdl.size(), 3);
}

TEST_F(FenTaxeControllerTest, ATaxCannotReplaceItself)
{
    // Row 3 of the sorted list is "TVA 20 %", ident 2, which the second transaction names.
    window->table1()->GO(3); // "TVA 20 %", ident 2
    ui().answerAlert("kConfirm_SuppTaxe", 1001);
    // The first OK, before another tax is picked, raises kAlerte_CannotSubstTaxe and keeps the
    // dialog open. The second OK, with ident 5 picked, proceeds.
    ui().onModal<FenAskSubstTaxeController>([this](FenAskSubstTaxeController& dialog) {
        EXPECT_EQ(WindowDriver(dialog).text("field_old"), "TVA 20 %");
        ui().answerAlert("kAlerte_CannotSubstTaxe", 1000);
        dialog.perform("OUI:");
        dialog.pickers().taxeID = 5;
        dialog.perform("OUI:");
    });
    window->perform("SUPPRIMER:");
    // The transaction that named ident 2 now names 5, and one tax is gone.
    EXPECT_EQ(doc.transact_array[1].taxeID, 5);
    EXPECT_EQ(doc.taxeHdl.size(), 4);
}

TEST_F(FenTaxeControllerTest, TheDeclarationRequestNeverOffersNoTax)
{
    // The first field is the tax ident: 3 is why the dialog opens on "TVA 10 %".
    DECLARATION declaration {3, 100.0, 200.0};
    ui().onModal<FenAskDeclarationController>([](FenAskDeclarationController& dialog) {
        auto* pop = dialog.outlet<PopTaxe>("pop_taxe");
        pop->rebuild();
        // The popup has no entry for -1, so it cannot be set to no tax.
        EXPECT_FALSE(pop->activateTag(-1));
        EXPECT_EQ(WindowDriver(dialog).text("field_taxe"), "TVA 10 %");
        // Tag 6 is "Ancienne TVA", which askDeclaration then writes back into declaration.taxeID.
        EXPECT_TRUE(pop->activateTag(6));
        dialog.perform("OUI:");
    });
    ASSERT_TRUE(askDeclaration(nullptr, declaration));
    EXPECT_EQ(declaration.taxeID, 6);
    // DECLARATION: from the window opens the same dialog, here closed at once with NON:.
    ui().onModal<FenAskDeclarationController>([](FenAskDeclarationController& dialog) { dialog.perform("NON:"); });
    window->table1()->GO(0);
    window->perform("DECLARATION:");
}

} // namespace
