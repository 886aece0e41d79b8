// The conversion editor on an amount field, reached from the entry window's currency pop-up, and
// the transactions copied to and pasted from the program's clipboard.
#include "SaisieUiFixture.h"

#include "transactions/FenEditConversionController.h"
#include "transactions/TextFieldMontantSaisie.h"
#include "transactions/TransactPasteboard.h"

#include "engines/TransactClipboard.h"
#include "toolkit/fields/TextFieldReal.h"
#include "toolkit/popups/PopDevise.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace saisieui;

namespace {

// The application's side of the currency pop-up's conversion item.
class ConversionApp : public IWindowAppDelegate {
public:
    // Becoming or leaving main does nothing here, and no palette tool is offered, so the
    // conversion item is the only entry point that does work.
    void windowDidBecomeMain(StdWindow*) override { }
    void windowDidResignMain(StdWindow*) override { }
    StdWindowController* getPaletteTool() override { return nullptr; }
    // A null window reaches the dialog as a null controller, and qobject_cast also gives null when
    // the window's controller is not a StdWindowController; the dialog then works from the item
    // alone.
    void EDIT_CONVERSION(StdWindow* window, QObject* item) override
    {
        editConversionDialog(window ? qobject_cast<StdWindowController*>(window->controller()) : nullptr, item);
    }
};

// Adds two currencies to the document, installs the conversion delegate and sets up the program's
// transaction clipboard for each test.
class ConversionPasteboardTest : public SaisieUiTest {
protected:
    ConversionPasteboardTest()
    {
        doc.deviseHdl[1].used = true;
        doc.deviseHdl[1].unit = QStringLiteral("F");
        doc.deviseHdl[2].used = true;
        doc.deviseHdl[2].unit = QStringLiteral("KWD");
        doc.deviseHdl[2].decimale = 3;
        // At 3.25, the amount 100 gives 100 / 3.25 = 30.769..., which the tests expect stored as
        // 30.769 (this currency's three decimals) and shown as 30,77 in the editor.
        doc.deviseHdl[2].convert = 3.25;
        // The delegate is held by pointer to the member app, so the destructor clears it before
        // the member is destroyed.
        setWindowAppDelegate(&app);
        initTransactClipboard();
    }
    // The desktop's clipboard is cleared too, so text one test puts there does not reach the next.
    ~ConversionPasteboardTest() override
    {
        setWindowAppDelegate(nullptr);
        disposeTransactClipboard();
        QGuiApplication::clipboard()->clear();
    }
    // Slots run from 0 to 4, each with its own field named with the slot's number.
    static TextFieldReal* slotField(FenEditConversionController& editor, int slot)
    {
        return editor.outlet<TextFieldReal>(QStringLiteral("field_devise%1").arg(slot));
    }
    // Account 7 pays account who2; the 404 passed in one test is a payee that pasting refuses.
    TRANSACT expense(double amount, long who2 = 22) const
    {
        TRANSACT t;
        t.defaultTransact(&doc);
        t.who1 = 7;
        t.who2 = who2;
        t.moyen = 7;
        t.solde = euros(amount);
        return t;
    }

    ConversionApp app;
};

} // namespace

// The values edited are the amount's, split or not: a line added takes its slots out of the
// reference line and leaves the amount as edited. A slot set by hand is held to the bound.
TEST_F(ConversionPasteboardTest, TheEditorWritesBackOnlyTheValuesChanged)
{
    // The document's transactions are cleared on each pass, so the single stored transaction
    // checked at the end is this pass's.
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split ? "split, a line added" : "plain");
        doc.transact_array.clear();
        // The script is registered ahead and runs when the currency pop-up's conversion item opens
        // the editor inside enter below.
        ui().onModal<FenEditConversionController>([](FenEditConversionController& editor) {
            EXPECT_EQ(slotField(editor, 0)->toPlainText(), QStringLiteral("100,00"));
            EXPECT_EQ(slotField(editor, 2)->toPlainText(), QStringLiteral("30,77"))
                << "two decimals, whatever the currency";
            EXPECT_EQ(slotField(editor, 3)->toPlainText(), QStringLiteral("-"));
            EXPECT_FALSE(slotField(editor, 3)->isEnabled());
            WindowDriver(editor).grab(QStringLiteral("conversion.png"));
            // Thirteen digits are cut to the twelve the bound allows; the alert this raises is the
            // one answered below, queued before enter because the editor runs inside it.
            WindowDriver(editor).type(QStringLiteral("field_devise2"), QStringLiteral("1000000000000"));
            EXPECT_EQ(slotField(editor, 2)->toPlainText(), QStringLiteral("100000000000")) << "held to the bound";
            // Typing back the shown 30,77 does not change the stored 30.769, since the text equals
            // what the field showed.
            WindowDriver(editor).type(QStringLiteral("field_devise2"), QStringLiteral("30,77"));
            WindowDriver(editor).type(QStringLiteral("field_devise1"), QStringLiteral("650"));
            editor.perform(QStringLiteral("OUI:"));
        });
        // The first button dismisses the too-large alert and lets the editing go on.
        ui().answerAlert(montantTooLargeMessage(), kAlertFirstButton);
        enter(newOf(7), [split](FenEditSaisieController& w) {
            choose(w, "pop_compteC", 22);
            type(w, "field_montant", QStringLiteral("100"));
            auto* unit = w.outlet<PopDevise>(QStringLiteral("pop_devise"));
            unit->rebuild();
            ASSERT_TRUE(unit->activateTag(-1)) << "the conversions item";
            const MONTANT edited = FenEditSaisieController::montantOf(w.controls().field_montant);
            EXPECT_DOUBLE_EQ(edited.values[0], 100);
            EXPECT_DOUBLE_EQ(edited.values[1], 650);
            EXPECT_DOUBLE_EQ(edited.values[2], 30.769) << "untouched: as the typed amount holds it, stored";
            EXPECT_EQ(text(w, "field_montantTaxe"), QStringLiteral("16,67")) << "the tax split follows";
            if (split) {
                w.controls().checkbox_groupee->click();
                choose(w, "pop_poste_detail", 4);
                type(w, "field_montant_detail", QStringLiteral("30"));
                WindowDriver(w).click(QStringLiteral("ADD_DETAIL:"));
                ASSERT_EQ(w.rec().nbMultis(), 2);
                // Adding a line of 30 takes its share of slot 1 out of the reference line, so the
                // two lines' slot-1 values still add up to the 650 typed in the editor.
                EXPECT_DOUBLE_EQ(w.rec().multis[0].montant.values[1] + w.rec().multis[1].montant.values[1], 650);
            }
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1);
        EXPECT_DOUBLE_EQ(doc.transact_array[0].solde.values[0], 100);
        EXPECT_DOUBLE_EQ(doc.transact_array[0].solde.values[1], 650);
        EXPECT_DOUBLE_EQ(doc.transact_array[0].solde.values[2], 30.769) << "stored as the file holds it";
    }
}

TEST_F(ConversionPasteboardTest, ADisabledAmountOpensEveryFieldDisabledAndBadTextIsTold)
{
    // The field belongs to no window; the dialog reaches it through the action's sv_represented
    // property set below.
    TextFieldMontantSaisie field;
    field.fillMontant(euros(20), 0);
    static_cast<StdTextView&>(field).setEnabled(false);
    QAction item;
    item.setProperty("sv_represented", QVariant::fromValue<QObject*>(&field));
    ui().onModal<FenEditConversionController>([](FenEditConversionController& editor) {
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_FALSE(slotField(editor, slot)->isEnabled()) << slot;
        editor.perform(QStringLiteral("OUI:"));
    });
    // With every slot disabled, OK changes nothing: the amount stays at 20.
    EXPECT_TRUE(editConversionDialog(nullptr, &item));
    EXPECT_DOUBLE_EQ(field.montant().values[0], 20);

    static_cast<StdTextView&>(field).setEnabled(true);
    // The "-" left in slot 0 is refused when OK is pressed; the alert is answered, then NON closes
    // the editor with the amount unchanged.
    ui().answerAlert(QStringLiteral("kAlerte_BadMontantSaisie"), kAlertFirstButton);
    ui().onModal<FenEditConversionController>([](FenEditConversionController& editor) {
        slotField(editor, 0)->setPlainText(QStringLiteral("-"));
        editor.perform(QStringLiteral("OUI:"));
        editor.perform(QStringLiteral("NON:"));
    });
    editConversionDialog(nullptr, &item);
    EXPECT_DOUBLE_EQ(field.montant().values[0], 20);
    // A null item finds no field and opens no editor, yet the call still returns true.
    EXPECT_TRUE(editConversionDialog(nullptr, nullptr)) << "no field, nothing opens";
}

// The program's own clipboard: a copy leaves the desktop's clipboard as another program left it,
// and a paste takes what this run copied whatever the desktop's clipboard holds.
TEST_F(ConversionPasteboardTest, CopiedTransactionsStayInTheProgramsOwnClipboard)
{
    // Set first so that the checks after the copy can show it was left as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("copié ailleurs"));
    TRANSACT ticked = expense(12.5);
    ticked.releveID1 = 3;
    ticked.why = QStringLiteral("Pain");
    copyTransactsToPasteboard({ticked, expense(4)});
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->formats(), QStringList {QStringLiteral("text/plain")});
    EXPECT_EQ(mime->text(), QStringLiteral("copié ailleurs"));
    ASSERT_TRUE(canPasteTransactFromPasteboard());
    // Both copies are pasted at indices 0 and 1, in the order they were copied.
    EXPECT_EQ(pasteTransactsFromPasteboard(nullptr, &doc), QList<long>({0, 1}));
    ASSERT_EQ(doc.transact_array.size(), 2);
    EXPECT_EQ(doc.transact_array[0].why, QStringLiteral("Pain"));
    // The statement tick of 3 is not carried over: the pasted transaction is unticked.
    EXPECT_EQ(doc.transact_array[0].releveID1, -1);
    // Two expenses from account 7: -(12.5 + 4) = -16.5.
    EXPECT_DOUBLE_EQ(balance(7), -16.5);

    // Emptied (as a document's opening or closing does): nothing to paste, whatever the desktop holds.
    transactClipboard()->clearTransactClipboard();
    // After the clearing, the desktop's text is not offered as something to paste.
    EXPECT_FALSE(canPasteTransactFromPasteboard());
    ui().answerAlert(QStringLiteral("kAlerte_PasteNotTransact"), kAlertFirstButton);
    EXPECT_TRUE(pasteTransactsFromPasteboard(nullptr, &doc).isEmpty());
    EXPECT_EQ(doc.transact_array.size(), 2);
}

TEST_F(ConversionPasteboardTest, PastingSomethingElseIsToldAndChangesNothing)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Pain\t12,50"));
    // Tab-separated text that looks like a row is still not a transaction.
    EXPECT_FALSE(canPasteTransactFromPasteboard());
    ui().answerAlert(QStringLiteral("kAlerte_PasteNotTransact"), kAlertFirstButton);
    EXPECT_TRUE(pasteTransactsFromPasteboard(nullptr, &doc).isEmpty());

    // Created with new because QClipboard takes ownership of the data it is given.
    auto* forged = new QMimeData;
    forged->setData(QStringLiteral("application/x-sorvanta-transactions+xml"),
                    "<list><transact><why>x</why></transact></list>");
    QGuiApplication::clipboard()->setMimeData(forged);
    ui().answerAlert(QStringLiteral("kAlerte_PasteNotTransact"), kAlertFirstButton);
    // Even data in the transactions' format on the desktop's clipboard is refused, since pasting
    // reads only the program's own clipboard.
    EXPECT_TRUE(pasteTransactsFromPasteboard(nullptr, &doc).isEmpty());

    copyTransactsToPasteboard({expense(9, 404)});
    ui().answerAlert(QStringLiteral("kAlerte_BadTransNoCompte"), kAlertFirstButton);
    // A real copy is refused too when its payee account 404 is unknown, and nothing is stored.
    EXPECT_TRUE(pasteTransactsFromPasteboard(nullptr, &doc).isEmpty());
    EXPECT_TRUE(doc.transact_array.isEmpty());
}
