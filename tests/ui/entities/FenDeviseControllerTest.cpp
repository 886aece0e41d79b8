// The currencies window and the currency editor on a household of three currencies: what each row
// shows, bringing a slot into use, the editor's refusals, the ticker, and making a slot the main
// currency checked against the conversion engine.
#include "entities/FenDeviseController.h"
#include "entities/FenEditDeviseController.h"
#include "entities/PopDeviseTicker.h"

#include "uisupport/UiTestFixture.h"
#include "uisupport/WindowDriver.h"

#include "support/FakeQuoteService.h"
#include "support/OpenDocument.h"
#include "support/TestFiles.h"

#include "toolkit/dialogs/FenAskPoursuivreController.h"
#include "toolkit/fields/StdTextView.h"
#include "toolkit/tables/StdTableView.h"

#include "foundation/broadcast.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"
#include "model/MONTANT.h"
#include "model/TRANSACT.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// Recorder registers itself as a window controller for as long as it lives, and each invokable
// method appends one entry to calls, so a test can compare both which notifications arrived and
// their order.
class Recorder : public QObject {
    Q_OBJECT
public:
    Recorder() { registerWindowController(this); }
    ~Recorder() override { unregisterWindowController(this); }
    // Keeps only the first argument, so making slot 2 the main currency records "main 2".
    Q_INVOKABLE void newDevisePrincipale(const QVariant& a, const QVariant&) { calls << "main " + a.toString(); }
    Q_INVOKABLE void didChangeDeviseConfiguration(const QVariant&, const QVariant&) { calls << "config"; }
    QStringList calls;
};

// The household has slots 0 to 2 in use at rates 1, 0.92 and 1.05, and three transactions whose
// balances of 100, 52.5 and 1800 are entered in slot 0.
class FenDeviseControllerTest : public UiTestFixture {
protected:
    FenDeviseControllerTest()
    {
        doc.deviseHdl = Devise::defaultDevises();
        testenv::addDefaultDocParam(doc);
        setSlot(0, "Euro", "€", 1.0);
        setSlot(1, "Dollar US", "$", 0.92);
        setSlot(2, "Franc suisse", "CHF", 1.05);
        // A slot's amount is the slot-0 amount divided by its rate: at 0 decimals, 100 / 0.92 =
        // 108.70 becomes 109, 52.5 / 0.92 becomes 57 and 1800 / 0.92 = 1956.5 becomes 1957, while
        // slot 2 holds 100 / 1.05 = 95.24.
        for (double value : {100.0, 52.5, 1800.0}) {
            TRANSACT t;
            t.solde.makeMontant(0, value, doc.deviseHdl);
            doc.transact_array.push_back(t);
        }
        // Emplaced only after the slots and transactions are set, so the open document starts from
        // the finished household.
        session.emplace(doc);
    }
    // Closes a currencies window the test left open, so it does not outlive the fixture's
    // document.
    ~FenDeviseControllerTest() override
    {
        if (FenDeviseController* window = FenDeviseController::current())
            window->close();
    }

    // Marks the slot used; a slot not set here keeps what Devise::defaultDevises gave it.
    void setSlot(int n, const char* name, const char* unit, double rate)
    {
        Devise& d = doc.deviseHdl[n];
        d.fullName = QString::fromUtf8(name);
        d.unit = QString::fromUtf8(unit);
        d.convert = rate;
        d.used = true;
    }
    // Opens the currencies window and selects a row, so its commands (canNew, canEdit, NOUVEAU:,
    // MODIFIER:) act on that slot.
    FenDeviseController* open(int row)
    {
        FenDeviseController* window = FenDeviseController::openDevises(0);
        window->table1()->GO(row);
        return window;
    }
    // Only queues the answer "OUI:" for the next assistant page, so it must be called before the
    // command that shows the page.
    void continueAssistant()
    {
        ui().onModal<FenAskPoursuivreController>([](FenAskPoursuivreController& w) { w.perform("OUI:"); });
    }
    // Tries a line edit first, then a text view; a field that is neither is left alone without
    // failing.
    static void type(FenEditDeviseController& editor, const char* field, const QString& text)
    {
        if (auto* line = editor.outlet<QLineEdit>(QString::fromLatin1(field)))
            line->setText(text);
        else if (auto* view = editor.outlet<StdTextView>(QString::fromLatin1(field)))
            view->setPlainText(text);
    }

    DOCUMENT doc {QString(), kFileSystemLocal};
    // Optional, so the open document can be made in the constructor body once doc is filled.
    std::optional<testenv::OpenDocument> session;
};

TEST_F(FenDeviseControllerTest, EachSlotShowsItsRowAndItsCommands)
{
    // Preferring slot 2 puts the heart on its row only; the long rate checks that a rate is shown
    // with six decimals and a decimal comma.
    doc.docParam->defaultDevise = 2;
    doc.deviseHdl[1].convert = 0.1524490172374104;
    struct Case {
        long slot;
        QString nom, taux, image;
        bool coeur;
        DeviseRowLook::Font font;
        bool canNew, canEdit;
    };
    // Slot 3 allows New but slot 5 does not, although both are unused; only used slots allow Edit,
    // and only slot 0 is bold.
    const Case cases[] = {
        {0, "Euro", "", "devise_principale", false, DeviseRowLook::Font::Gras, false, true},
        {1, "Dollar US", "= 0,152449 €", "devise", false, DeviseRowLook::Font::Normal, false, true},
        {2, "Franc suisse", "= 1,050000 €", "devise", true, DeviseRowLook::Font::Normal, false, true},
        {3, "Devise inutilisée", "", "", false, DeviseRowLook::Font::Italique, true, false},
        {5, "Devise inutilisée", "", "", false, DeviseRowLook::Font::Italique, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const DeviseRowLook look = deviseRowLook(doc, c.slot);
        EXPECT_EQ(look.nom, c.nom);
        EXPECT_EQ(look.taux, c.taux);
        EXPECT_EQ(look.image, c.image);
        EXPECT_EQ(look.coeur, c.coeur);
        EXPECT_EQ(look.font, c.font);
        const DeviseCommands commands = deviseCommandsForRow(doc, c.slot);
        EXPECT_EQ(commands.canNew, c.canNew);
        EXPECT_EQ(commands.canEdit, c.canEdit);
    }
}

TEST_F(FenDeviseControllerTest, ANewCurrencyIsComputedInEveryAmountFromItsRate)
{
    // A third balance of 500 000 000 000 makes a rate of 0.25 overflow, while 1.25 still fits.
    doc.transact_array[2].solde.makeMontant(0, 500000000000, doc.deviseHdl);
    FenDeviseController* window = open(3);
    EXPECT_TRUE(window->canNew());
    // The answers are queued in the order the windows appear: first the assistant page, then the
    // editor, both taken when NOUVEAU: runs.
    continueAssistant();
    ui().onModal<FenEditDeviseController>([this](FenEditDeviseController& editor) {
        type(editor, "field_nom", "Livre sterling");
        type(editor, "field_abreviation", "£");
        // A rate of zero is refused by its own alert, answered here with button 1000, and the
        // editor stays open for another try.
        type(editor, "field_taux", "0");
        ui().answerAlert("kAlerte_DeviseTauxInvalide", 1000);
        editor.perform("OUI:");
        EXPECT_FALSE(doc.deviseHdl[3].used) << "a refused rate leaves the slot alone";
        // 500 000 000 000 € would be 2 000 000 000 000 £.
        type(editor, "field_taux", "0.25");
        ui().answerAlert(montantTooLargeMessage(), 1000);
        editor.perform("OUI:");
        EXPECT_FALSE(doc.deviseHdl[3].used);
        // The refused rate wrote nothing into slot 3 of any amount.
        EXPECT_EQ(doc.transact_array[2].solde.getValueForDevise(3), 0.0);
        type(editor, "field_taux", "1.25");
        editor.perform("OUI:");
    });
    window->perform("NOUVEAU:");
    ASSERT_TRUE(doc.deviseHdl[3].used);
    EXPECT_EQ(doc.deviseHdl[3].fullName, "Livre sterling");
    // 100 in slot 0 at a rate of 1.25 gives 100 / 1.25 = 80.
    EXPECT_NEAR(doc.transact_array[0].solde.getValueForDevise(3), 80.0, 1e-9);
    EXPECT_TRUE(window->canEdit());
    // Bringing a slot into use fails while its rate is zero and leaves it unused.
    EXPECT_FALSE(bringDeviseIntoUse(doc, 4)) << "slot 4 still has its rate of zero";
    EXPECT_FALSE(doc.deviseHdl[4].used);
}

TEST_F(FenDeviseControllerTest, SavingARateRecomputesNoStoredAmount)
{
    Recorder recorder;
    FenDeviseController* window = open(1);
    // 100 / 0.92, about 108.6957, as stored before the edit.
    const double before = doc.transact_array[0].solde.getValueForDevise(1);
    continueAssistant();
    ui().onModal<FenEditDeviseController>([](FenEditDeviseController& editor) {
        // The rate shows and is typed with the decimal comma, as amounts are.
        const auto* rate = editor.outlet<StdTextView>("field_taux");
        EXPECT_TRUE(rate->toPlainText().contains(u',')) << rate->toPlainText().toStdString();
        // The driver types a decimal point, and the field turns it into a comma.
        WindowDriver(editor).type("field_taux", "0.95");
        EXPECT_EQ(rate->toPlainText(), "0,95");
        // Nine decimals are asked for; the slot ends up with kMaxDecimales instead.
        type(editor, "field_decimale", "9");
        editor.perform("OUI:");
    });
    window->perform("MODIFIER:");
    EXPECT_DOUBLE_EQ(doc.deviseHdl[1].convert, 0.95);
    EXPECT_EQ(doc.deviseHdl[1].decimale, FenEditDeviseController::kMaxDecimales);
    // A new rate leaves every stored amount for that slot as it was.
    EXPECT_DOUBLE_EQ(doc.transact_array[0].solde.getValueForDevise(1), before);
    // Only the configuration notice is sent, since no slot became main.
    EXPECT_EQ(recorder.calls, QStringList {"config"});
}

// A save writes each amount with its currency's decimals: with fewer of them, every amount and
// balance is at once what the reopened document will show.
TEST_F(FenDeviseControllerTest, FewerDecimalsRoundEveryAmountAsASaveKeepsIt)
{
    FenDeviseController* window = open(1);
    continueAssistant();
    ui().onModal<FenEditDeviseController>([](FenEditDeviseController& editor) {
        type(editor, "field_decimale", "0");
        editor.perform("OUI:");
    });
    window->perform("MODIFIER:");
    ASSERT_EQ(doc.deviseHdl[1].decimale, 0);
    const double expected[] = {109, 57, 1957};
    for (qsizetype i = 0; i < doc.transact_array.size(); ++i)
        EXPECT_EQ(doc.transact_array[i].solde.getValueForDevise(1), expected[i]) << i;
    // Other slots are rounded too: 100 / 1.05 = 95.238 is kept as 95.24.
    EXPECT_EQ(doc.transact_array[0].solde.getValueForDevise(2), 95.24) << "every slot as the file holds it";
}

TEST_F(FenDeviseControllerTest, MakingSlotTwoMainConvertsEveryAmountAndSwapsThePreferredSlot)
{
    Recorder recorder;
    FenDeviseController* window = open(2);
    continueAssistant();
    ui().onModal<FenEditDeviseController>([this](FenEditDeviseController& editor) {
        // The confirmation to change the main currency is answered with button 1001 so the change
        // goes ahead.
        ui().answerAlert("kConfirm_DevisePrincipale", 1001);
        editor.perform("definirPrincipale:");
    });
    window->perform("MODIFIER:");
    // The two slots swap: Swiss franc moves to slot 0 and euro to slot 2.
    EXPECT_EQ(doc.deviseHdl[0].fullName, "Franc suisse");
    EXPECT_EQ(doc.deviseHdl[2].fullName, "Euro");
    // Rates are rebased on the franc: the dollar becomes 0.92 / 1.05, about 0.876, and the euro 1
    // / 1.05, about 0.952.
    EXPECT_DOUBLE_EQ(doc.deviseHdl[0].convert, 1.0);
    EXPECT_NEAR(doc.deviseHdl[1].convert, 0.92 / 1.05, 1e-12);
    EXPECT_NEAR(doc.deviseHdl[2].convert, 1.0 / 1.05, 1e-12);
    for (const TRANSACT& t : doc.transact_array) {
        const double euros = t.solde.getValueForDevise(2);
        // Every amount in the new main slot equals the euro amount divided by the franc's old rate
        // of 1.05.
        EXPECT_NEAR(t.solde.getValueForDevise(0), euros / 1.05, 1e-9);
    }
    // The euro slot keeps the original 1800, which now lives in slot 2.
    EXPECT_NEAR(doc.transact_array[2].solde.getValueForDevise(2), 1800.0, 1e-9);
    EXPECT_EQ(doc.docParam->defaultDevise, 2) << "the preferred euro follows its slot";
    EXPECT_EQ(deviseRowLook(doc, 0).nom, "Franc suisse") << "the table shows the slots as they are now";
    // The main-currency notice comes before the configuration notice.
    EXPECT_EQ(recorder.calls, (QStringList {"main 2", "config"}));
}

TEST_F(FenDeviseControllerTest, TheEditorFollowsTheSlotAndItsTicker)
{
    // The fake quote service answers 1.07 for the franc's quote; the cleared ticker makes the
    // editor open in manual mode.
    FakeQuoteService quotes;
    quotes.answerPrice(QStringLiteral("CHFEUR=X"), 1.07);
    doc.deviseHdl[2].ticker.clear();
    QString before;
    ui().onModal<FenEditDeviseController>([&](FenEditDeviseController& editor) {
        WindowDriver driver(editor);
        EXPECT_TRUE(editor.outlet<StdTextView>("field_taux")->isEnabled());
        EXPECT_EQ(driver.text("field_maj"), "Mise à jour manuelle");
        EXPECT_FALSE(editor.outlet<QWidget>("button_supprimer_ticker")->isEnabled());
        auto* pop = editor.outlet<PopDeviseTicker>("pop_ticker");
        pop->rebuild();
        const DeviseTickerList& tickers = Devise::getDeviseTickers();
        const auto chf
            = std::find_if(tickers.begin(), tickers.end(), [](const DeviseTicker& t) { return t.code == "CHF"; });
        ASSERT_NE(chf, tickers.end());
        ASSERT_TRUE(pop->activateTag(chf - tickers.begin()));
        // Events are processed twice after the ticker is chosen, before checking that the rate
        // field turned read-only and the remove button turned on.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(editor.outlet<StdTextView>("field_taux")->isEnabled());
        EXPECT_TRUE(editor.outlet<QWidget>("button_supprimer_ticker")->isEnabled());
        before = driver.text("field_maj");
        // The ticker is removed and the editor is then cancelled; the checks after the dialog show
        // that the removal is kept.
        editor.perform("supprimerTicker:");
        editor.perform("NON:");
    });
    editDeviseDialog(nullptr, 2);
    // Choosing the ticker sent exactly one quote request.
    EXPECT_EQ(quotes.requested.size(), 1);
    EXPECT_TRUE(before.startsWith("Mise à jour le"));
    EXPECT_TRUE(doc.deviseHdl[2].ticker.isEmpty()) << "removing the ticker stays after cancel";
    EXPECT_EQ(doc.deviseHdl[2].updateTime, 0);
    // Slot 5 is unused, so the dialog returns 0 without any editor answer queued.
    EXPECT_EQ(editDeviseDialog(nullptr, 5), 0);
}

TEST_F(FenDeviseControllerTest, ACancelledEditorIgnoresALateRateButTheSlotKeepsIt)
{
    FakeQuoteService quotes;
    // hold keeps the quote reply back until release, so it arrives only after the editor has been
    // cancelled.
    quotes.hold = true;
    quotes.answerPrice(QStringLiteral("USDEUR=X"), 0.9);
    doc.deviseHdl[1].ticker.clear();
    ui().onModal<FenEditDeviseController>([](FenEditDeviseController& editor) {
        auto* pop = editor.outlet<PopDeviseTicker>("pop_ticker");
        pop->rebuild();
        const DeviseTickerList& tickers = Devise::getDeviseTickers();
        const auto usd
            = std::find_if(tickers.begin(), tickers.end(), [](const DeviseTicker& t) { return t.code == "USD"; });
        ASSERT_NE(usd, tickers.end());
        pop->activateTag(usd - tickers.begin());
        editor.perform("NON:");
    });
    editDeviseDialog(nullptr, 1);
    quotes.release();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The late reply still sets the slot's ticker and rate, even though the editor ignored it.
    EXPECT_EQ(doc.deviseHdl[1].ticker, "USD");
    EXPECT_DOUBLE_EQ(doc.deviseHdl[1].convert, 0.9);
}

TEST_F(FenDeviseControllerTest, SlotZeroIsFixedAndAZeroRateCannotBecomeMain)
{
    // A rate of zero on slot 2 must stop it from becoming main.
    doc.deviseHdl[2].convert = 0.0;
    ui().onModal<FenEditDeviseController>([](FenEditDeviseController& editor) {
        // Slot 0's rate is fixed at 1 and it is already main, so both controls are disabled.
        EXPECT_FALSE(editor.outlet<StdTextView>("field_taux")->isEnabled());
        EXPECT_FALSE(editor.outlet<QWidget>("button_definir_principal")->isEnabled());
        EXPECT_EQ(WindowDriver(editor).text("field_maj"), "Taux fixe non modifiable");
        editor.perform("NON:");
    });
    EXPECT_EQ(editDeviseDialog(nullptr, 0), 0);
    ui().onModal<FenEditDeviseController>([this](FenEditDeviseController& editor) {
        // Button 1000 answers the alert shown when a slot with a zero rate is made main; the
        // editor stays open, and a valid rate is then saved.
        ui().answerAlert(1000);
        editor.perform("definirPrincipale:");
        editor.outlet<QCheckBox>("cb_preferer")->setChecked(true);
        type(editor, "field_taux", "1.1");
        editor.perform("OUI:");
    });
    // A return value of 1 means the edit was accepted: slot 2 becomes both the document's
    // preferred slot and MONTANT's current slot.
    EXPECT_EQ(editDeviseDialog(nullptr, 2), 1);
    EXPECT_EQ(doc.docParam->defaultDevise, 2);
    EXPECT_EQ(MONTANT::currentDeviseSlot(), 2);
    // The current slot belongs to MONTANT rather than to this document, so it is reset to 0 for
    // the tests that follow.
    MONTANT::setCurrentDeviseSlot(0);
}

// A rate typed is read with the decimals the currencies file keeps, and judged so; one left as shown
// keeps all of its own.
TEST_F(FenDeviseControllerTest, ARateIsJudgedAndKeptAsTheFileHoldsIt)
{
    struct Row {
        const char* typed; // null: left as shown
        double rate;
        bool refused;
    };
    const Row rows[] = {
        {"0,0000004", 0.92, true},
        {"1,23456789", 1.234568, false},
        {nullptr, 0.123456789, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed ? row.typed : "untouched");
        // Each row starts from its own rate: 0.92 for the rows that type a rate, and nine decimals
        // for the untouched row, which must be kept as they are.
        doc.deviseHdl[1].convert = row.typed ? 0.92 : 0.123456789;
        if (row.refused)
            ui().answerAlert(QStringLiteral("kAlerte_DeviseTauxInvalide"), kAlertFirstButton);
        ui().onModal<FenEditDeviseController>([&](FenEditDeviseController& editor) {
            if (row.typed)
                WindowDriver(editor).type("field_taux", QString::fromLatin1(row.typed));
            editor.perform("OUI:");
            // After a refusal the editor stays open, so cancelling it is what makes the dialog
            // return 0.
            if (row.refused)
                editor.perform("NON:");
        });
        EXPECT_EQ(editDeviseDialog(nullptr, 1), row.refused ? 0 : 1);
        EXPECT_DOUBLE_EQ(doc.deviseHdl[1].convert, row.rate);
    }
}

} // namespace

#include "FenDeviseControllerTest.moc"
