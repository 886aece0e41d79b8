// The split tab's line editor and drawn buttons, the note panel and the attached files of the
// entry window; removed stored files reach the document only when the entry is accepted.
#include "SaisieUiFixture.h"

#include "transactions/CellDetail.h"
#include "transactions/DrawerDetail.h"
#include "transactions/FenEditConversionController.h"
#include "transactions/SaisieNotePanel.h"
#include "transactions/TextFieldNote.h"
#include "transactions/ViewSaisieNote.h"

#include "toolkit/dialogs/FenAskStringController.h"
#include "toolkit/fields/TextFieldJour.h"
#include "toolkit/popups/PopMacro.h"
#include "toolkit/tables/StdTableView.h"

#include "model/MACRO.h"
#include "model/TransactOps.h"
#include "uisupport/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

using namespace saisieui;

namespace {

// Adds to the entry-window fixture a stored expense with an attached file, a way to send an action
// tagged with a row, the document's queue of stored files to delete, and a click on a row's drawn
// button; every test works on the fixture's doc and its ui() answers.
class SaisieSplitNoteTest : public SaisieUiTest {
protected:
    // A stored expense of 90 with a note and the stored file "facture.pdf" (stored as "12.pdf").
    void storeWithFile()
    {
        TRANSACT stored;
        // defaultTransact fills every field from the document first, so only the two accounts, the
        // payment, the amount, the note and the file need setting here.
        stored.defaultTransact(&doc);
        stored.who1 = 7;
        stored.who2 = 22;
        stored.moyen = 7;
        stored.solde = euros(90);
        stored.note = QStringLiteral("Garantie deux ans");
        stored.attachedDocuments
            = {AttachedDocument {QStringLiteral("facture.pdf"), QStringLiteral("12.pdf"), QString()}};
        // In a void helper a failed ASSERT returns from the helper alone; the calling test carries
        // on.
        ASSERT_TRUE(makeTransact(stored, nullptr, &doc, false, false));
    }
    // Sends an action as a control tagged with a row would send it: the row travels in the
    // sender's data, so tagged(w, "MULTI_NOTE:", 0) acts on the first line.
    static void tagged(FenEditSaisieController& w, const char* action, long row)
    {
        QAction sender;
        sender.setData(qlonglong(row));
        w.perform(QString::fromLatin1(action), &sender);
    }
    // The document's list of stored file names waiting for deletion; tests read it after the
    // window closes to see whether a removal reached the document.
    QStringList& queued() { return doc.storedDocToDeleteArray; }
    // A click where the row's drawn button is.
    static void clickRowButton(StdTableView* table, int row, const QRect& inRow)
    {
        const QRect rowRect = table->visualRect(table->model()->index(row, 0));
        // inRow is in the row's own coordinates; moving it by the row's top-left gives viewport
        // coordinates, so a button at x 10, y 2 in a row that starts at y 40 is clicked near its
        // centre from y 42 down.
        const QPoint point = inRow.translated(rowRect.topLeft()).center();
        // The click goes to the viewport, where a scroll area's contents receive the mouse, not to
        // the table widget.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }
};

} // namespace

TEST_F(SaisieSplitNoteTest, LinesGiveTheirAmountBackToTheReferenceLine)
{
    enter(newOf(7), [this](FenEditSaisieController& w) {
        choose(w, "pop_compteC", 22);
        type(w, "field_montant", QStringLiteral("100"));
        w.controls().checkbox_groupee->click();
        choose(w, "pop_poste_detail", 4);
        type(w, "field_montant_detail", QStringLiteral("30"));
        w.perform(QStringLiteral("ADD_DETAIL:"));
        // The first line added makes two: the reference line keeps what is left of the amount, 100
        // − 30 = 70.
        ASSERT_EQ(w.rec().nbMultis(), 2);
        EXPECT_DOUBLE_EQ(w.rec().multis[0].montant.values[0], 70);

        // A line changed beyond what is left asks; Cancel leaves it.
        ui().answerAlert(QStringLiteral("kConfirm_SuppMontantReference"), kAlertSecondButton);
        w.controls().table1->GO(1);
        type(w, "field_montant_detail", QStringLiteral("120"));
        w.perform(QStringLiteral("MODIFIER_DETAIL:"));
        EXPECT_DOUBLE_EQ(w.rec().multis[1].montant.values[0], 30);

        // A null amount beeps and changes nothing.
        const int beeps = ui().desktopRequests().beeps;
        type(w, "field_montant_detail", QStringLiteral("0"));
        w.perform(QStringLiteral("ADD_DETAIL:"));
        EXPECT_EQ(ui().desktopRequests().beeps, beeps + 1);
        EXPECT_EQ(w.rec().nbMultis(), 2);

        // The selected row's drawn delete button.
        w.windowIfLoaded()->show();
        StdTableView* table = w.controls().table1;
        table->GO(1);
        // A bare CellDetail only gives where the delete button sits in a row of this size; the
        // click itself lands in the real table.
        CellDetail cell;
        const QSize rowSize = table->visualRect(table->model()->index(1, 0)).size();
        clickRowButton(table, 1, cell.supprimerRectInRow(rowSize));
        // The deleted line's 30 goes back to the reference line: 70 + 30 = 100.
        ASSERT_EQ(w.rec().nbMultis(), 1);
        EXPECT_DOUBLE_EQ(w.rec().multis[0].montant.values[0], 100);
        EXPECT_EQ(text(w, "total_groupee_montant"), QStringLiteral("100,00"));

        // The split box off asks; Cancel keeps the lines.
        ui().answerAlert(QStringLiteral("kConfirm_DeleteDetail"), kAlertSecondButton);
        // Unchecking asks first; with the second button the box turns itself back on and the line
        // stays.
        w.controls().checkbox_groupee->click();
        EXPECT_TRUE(w.controls().checkbox_groupee->isChecked());
        EXPECT_EQ(w.rec().nbMultis(), 1);
        ui().answerAlert(QStringLiteral("kConfirm_DeleteDetail"), kAlertFirstButton);
        w.controls().checkbox_groupee->click();
        EXPECT_EQ(w.rec().nbMultis(), 0);
        // With no lines left, the main amount can be typed again, and it still reads the 100 the
        // lines held.
        EXPECT_TRUE(static_cast<StdTextView*>(w.controls().field_montant)->isEnabled());
        EXPECT_EQ(text(w, "field_montant"), QStringLiteral("100,00"));
        // Cancel stores nothing, so no other test sees this entry.
        cancel(w);
    });
}

namespace {

// A line added or changed from the drawer (its action's button), or deleted with its row's button.
struct DrawerStep {
    const char* action; // "ADD_DETAIL:", "MODIFIER_DETAIL:" or "SUPPRIMER_DETAIL:"
    int row; // selected first; -1 none
    // The category chosen in the drawer before the amount is typed; deletions skip it and carry
    // -1.
    long poste;
    // Typed as a user would, with a decimal comma; empty for deletions, which only click.
    const char* amount;
};

struct SplitAmounts {
    const char* name;
    long devise; // chosen beside the amount before it is typed
    const char* amount;
    // Run in order, so a row index names the row as the steps before it left the table.
    std::vector<DrawerStep> steps;
    // Compared as displayed strings, so grouping and decimals count as well as the value.
    QStringList shown; // each line's amount in the table
    QString total; // the footer
    double dollars = 0; // set by hand in the conversions editor before the split
    // Left at 0 when the reference line keeps the rest; a case with a greater value also needs the
    // removal of the reference confirmed.
    int rest = 0; // the line holding what the others left: the reference, or the line that took it
};

} // namespace

TEST_F(SaisieSplitNoteTest, TheLinesAddUpToTheAmountInEverySlotAsSaved)
{
    // Four more currencies fill slots 1 to 4, so each saved amount has a value in each of them for
    // the slot checks below.
    doc.deviseHdl[1] = Devise {QStringLiteral("Franc"), QStringLiteral("F"), true, 0.152449, 0, 2, QString(), 0};
    doc.deviseHdl[2] = Devise {QStringLiteral("Dollar"), QStringLiteral("$"), true, 0.912345, 0, 2, QString(), 0};
    doc.deviseHdl[3] = Devise {QStringLiteral("Yen"), QStringLiteral("¥"), true, 0.006123, 0, 0, QString(), 0};
    doc.deviseHdl[4] = Devise {QStringLiteral("Dinar"), QStringLiteral("DT"), true, 0.304617, 0, 3, QString(), 0};
    const char* add = "ADD_DETAIL:";
    const std::vector<SplitAmounts> cases = {
        {"thousandths typed, halves rounded from their digits",
         0,
         "10",
         {{add, -1, 4, "3,335"}, {add, -1, 8, "2,675"}},
         {"3,98", "3,34", "2,68"},
         "10,00"},
        {"yen", 3, "1000", {{add, -1, 4, "333"}, {add, -1, 8, "334"}}, {"333", "333", "334"}, "1 000"},
        {"a deleted line given back",
         0,
         "10",
         {{add, -1, 4, "3,335"}, {add, -1, 8, "2,675"}, {"SUPPRIMER_DETAIL:", 2, -1, ""}},
         {"6,66", "3,34"},
         "10,00"},
        {"a line changed",
         3,
         "1000",
         {{add, -1, 4, "333"}, {add, -1, 8, "334"}, {"MODIFIER_DETAIL:", 2, 8, "333"}},
         {"334", "333", "333"},
         "1 000"},
        {"the rest taken beside dollars set by hand",
         0,
         "100",
         {{add, -1, 4, "30"}, {add, -1, 8, "70"}},
         {"30,00", "70,00"},
         "100,00",
         120,
         1},
    };
    for (const SplitAmounts& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that each case's transaction is saved at index 0.
        doc.transact_array.clear();
        // Only a case where a line takes the reference's whole rest meets that alert; its first
        // button lets the reference go.
        if (c.rest > 0)
            ui().answerAlert(QStringLiteral("kConfirm_SuppMontantReference"), kAlertFirstButton);
        TRANSACT held;
        enter(newOf(7), [&](FenEditSaisieController& w) {
            choose(w, "pop_compteC", 22);
            choose(w, "pop_devise", c.devise);
            type(w, "field_montant", QString::fromUtf8(c.amount));
            if (c.dollars > 0) {
                // Registered before the editor opens, since the editor runs modally inside
                // editConversionDialog; it types the dollars and confirms.
                ui().onModal<FenEditConversionController>([&c](FenEditConversionController& editor) {
                    WindowDriver(editor).type(QStringLiteral("field_devise2"), QString::number(c.dollars));
                    editor.perform(QStringLiteral("OUI:"));
                });
                QAction item; // the currency pop-up's item opening the editor on the amount
                // The field the conversions editor works on is handed over through the item's
                // sv_represented property.
                item.setProperty("sv_represented", QVariant::fromValue<QObject*>(w.controls().field_montant));
                editConversionDialog(&w, &item);
            }
            // The split goes on only once the amount is typed, so the reference line starts with
            // the whole of it.
            w.controls().checkbox_groupee->click();
            // Shown so the rows have real rectangles for the button clicks below.
            w.windowIfLoaded()->show();
            StdTableView* table = w.controls().table1;
            for (const DrawerStep& step : c.steps) {
                if (step.row >= 0)
                    table->GO(step.row);
                // A deletion is a click on the row's own drawn button, so nothing is chosen or
                // typed for it.
                if (QLatin1String(step.action) == QLatin1String("SUPPRIMER_DETAIL:")) {
                    CellDetail cell;
                    const QSize rowSize = table->visualRect(table->model()->index(step.row, 0)).size();
                    clickRowButton(table, step.row, cell.supprimerRectInRow(rowSize));
                    continue;
                }
                choose(w, "pop_poste_detail", step.poste);
                type(w, "field_montant_detail", QString::fromUtf8(step.amount));
                // Other actions are clicked by name, as the drawer's button would send them.
                WindowDriver(w).click(QString::fromLatin1(step.action));
            }
            QStringList shown;
            for (int row = 0; row < w.rec().nbMultis(); ++row)
                shown << static_cast<CellDetail*>(w.viewForTableColumn1(table, row))->getMontant()->text();
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(text(w, "total_groupee_montant"), c.total);
            // The main amount field still reads what the record holds after every change to the
            // lines.
            EXPECT_EQ(FenEditSaisieController::montantOf(w.controls().field_montant), w.rec().solde);
            // A copy taken before OK, to compare with what the document stores once the window has
            // closed.
            held = w.rec();
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1);
        const TRANSACT& saved = doc.transact_array[0];
        EXPECT_EQ(saved.solde, held.solde) << "what the window held is what is stored";
        EXPECT_EQ(saved.multis, held.multis);
        // Each slot is checked on its own, with that slot's currency decimals.
        for (long slot = 0; slot < kDeviseSlotCount; ++slot) {
            SCOPED_TRACE(slot);
            const long decimales = doc.deviseHdl[slot].decimale;
            // Converts a figure from the typed currency into this slot and brings it to the slot's
            // decimals with storedMontantValue, the same path the lines are expected to have
            // taken.
            const auto converted = [&](double typed) {
                return storedMontantValue(MONTANT::convertMontant(typed, c.devise, slot, doc.deviseHdl), decimales);
            };
            double sum = 0;
            for (int row = 0; row < saved.nbMultis(); ++row) {
                // Every slot of a line typed follows its figure, so equal lines are equal; the
                // reference line, or the line that took it, holds what the others left.
                const MONTANT& line = saved.multis[row].montant;
                // The line holding the rest is a remainder, not a conversion of its own figure, so
                // only its part in the sum is checked.
                if (row != c.rest) {
                    EXPECT_EQ(line.values[size_t(slot)], converted(line.values[size_t(c.devise)])) << row;
                }
                sum += line.values[size_t(slot)];
            }
            // The transaction's slot equals the sum of its lines in that slot, brought to the same
            // decimals.
            EXPECT_EQ(saved.solde.values[size_t(slot)], storedMontantValue(sum, decimales));
            // In the last case the dollar slot must read the 120 set by hand, not 100 converted at
            // the dollar's rate.
            EXPECT_EQ(saved.solde.values[size_t(slot)],
                      slot == 2 && c.dollars > 0 ? c.dollars : converted(saved.solde.values[size_t(c.devise)]))
                << "the amount typed keeps every slot";
        }
    }
}

// The dollar's rate changed since a dollar transaction was split: "Modifier" on a line whose figure
// is left as it was, typed back or given another category, keeps every slot of its lines and of
// the transaction as stored.
TEST_F(SaisieSplitNoteTest, ALineWhoseFigureIsLeftAsItWasKeepsEverySlotAfterARateChange)
{
    doc.deviseHdl[1] = Devise {QStringLiteral("Franc"), QStringLiteral("F"), true, 0.152449, 0, 2, QString(), 0};
    doc.deviseHdl[2] = Devise {QStringLiteral("Dollar"), QStringLiteral("$"), true, 0.92, 0, 2, QString(), 0};
    const struct {
        const char* name;
        int row;
        const char* typed; // null: the field left as it shows
        long poste;
    } rows[] = {
        {"untouched", 0, nullptr, 4},
        {"typed back", 1, "19,99", 8},
        {"another category", 0, nullptr, 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc.transact_array.clear();
        // Put back for each case, since the step below moves the rate to 0.95.
        doc.deviseHdl[2].convert = 0.92;
        enter(newOf(7), [](FenEditSaisieController& w) {
            choose(w, "pop_compteC", 22);
            choose(w, "pop_devise", 2);
            type(w, "field_montant", QStringLiteral("30"));
            w.controls().checkbox_groupee->click();
            choose(w, "pop_poste_detail", 4);
            type(w, "field_montant_detail", QStringLiteral("19,99"));
            WindowDriver(w).click(QStringLiteral("ADD_DETAIL:"));
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1);
        // Copied, because saving the edit replaces the stored entry.
        const TRANSACT before = doc.transact_array[0];
        // Two lines: the typed 19,99 and the reference's 30 − 19,99 = 10,01.
        ASSERT_EQ(before.nbMultis(), 2);
        // At 0.95 a fresh conversion would give slots other than those stored at 0.92, so equal
        // slots below show that nothing was converted again.
        doc.deviseHdl[2].convert = 0.95;

        enter(editOf(0), [&row](FenEditSaisieController& w) {
            w.windowIfLoaded()->show();
            w.controls().table1->GO(row.row);
            choose(w, "pop_poste_detail", row.poste);
            if (row.typed)
                type(w, "field_montant_detail", QString::fromLatin1(row.typed));
            WindowDriver(w).click(QStringLiteral("MODIFIER_DETAIL:"));
            ok(w);
        });
        const TRANSACT& saved = doc.transact_array[0];
        ASSERT_EQ(saved.nbMultis(), 2);
        // The category change itself is applied to the chosen line.
        EXPECT_EQ(saved.multis[row.row].posteID, row.poste);
        for (int line : {0, 1})
            EXPECT_EQ(saved.multis[line].montant, before.multis[line].montant) << line;
        EXPECT_EQ(saved.solde, before.solde);
    }
}

// A line typed is read in the transaction's currency from the moment the split shows: after the
// currency changed, and in a stored dollar split reopened, a line picked first or none.
TEST_F(SaisieSplitNoteTest, ALineIsReadInTheCurrencyShown)
{
    doc.deviseHdl[1] = Devise {QStringLiteral("Franc"), QStringLiteral("F"), true, 0.152449, 0, 2, QString(), 0};
    doc.deviseHdl[2] = Devise {QStringLiteral("Dollar"), QStringLiteral("$"), true, 0.95, 0, 2, QString(), 0};
    const struct {
        const char* name;
        bool reopened;
        int picked; // the row clicked before the line is typed; -1 none
    } rows[] = {
        {"the currency changed once split", false, -1},
        {"a stored split reopened, no line picked", true, -1},
        {"a stored split reopened, a line picked", true, 1},
    };
    const auto addOne = [](FenEditSaisieController& w) {
        choose(w, "pop_poste_detail", 8);
        type(w, "field_montant_detail", QStringLiteral("1"));
        WindowDriver(w).click(QStringLiteral("ADD_DETAIL:"));
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared so the one saved transaction sits at index 0.
        doc.transact_array.clear();
        enter(newOf(7), [&](FenEditSaisieController& w) {
            choose(w, "pop_compteC", 22);
            if (row.reopened)
                choose(w, "pop_devise", 2);
            type(w, "field_montant", QStringLiteral("11,74"));
            w.controls().checkbox_groupee->click();
            if (!row.reopened)
                choose(w, "pop_devise", 2);
            choose(w, "pop_poste_detail", 4);
            type(w, "field_montant_detail", QStringLiteral("4,74"));
            WindowDriver(w).click(QStringLiteral("ADD_DETAIL:"));
            if (!row.reopened)
                addOne(w);
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1);
        const TRANSACT before = doc.transact_array[0];
        if (row.reopened) {
            // Reopening edits a stored transaction, and the alert that editing raises is answered
            // with its first button.
            ui().answerAlert(QStringLiteral("kConfirm_ChangeTrans"), kAlertFirstButton);
            enter(editOf(0), [&](FenEditSaisieController& w) {
                w.windowIfLoaded()->show();
                if (row.picked >= 0)
                    w.controls().table1->GO(row.picked);
                addOne(w);
                ok(w);
            });
        }
        const TRANSACT& saved = doc.transact_array[0];
        EXPECT_EQ(saved.devise, 2);
        // The last line holds exactly one in the dollar slot: the typed 1 was read in dollars, not
        // converted from euros.
        EXPECT_DOUBLE_EQ(saved.multis.constLast().montant.values[2], 1.0);
        // Split, the euros typed keep their dollars; reopened, the line adds its dollar.
        const double total = row.reopened ? before.solde.values[2] + 1
                                          : storedMontantValue(MONTANT::convertMontant(11.74, 0, 2, doc.deviseHdl), 2);
        EXPECT_DOUBLE_EQ(saved.solde.values[2], total);
    }
}

TEST_F(SaisieSplitNoteTest, ALinesNoteIsAskedAndShownAsItsToolTip)
{
    enter(newOf(7), [this](FenEditSaisieController& w) {
        type(w, "field_montant", QStringLiteral("10"));
        w.controls().checkbox_groupee->click();
        // Registered before the ask dialog opens, since MULTI_NOTE: shows it modally on the line
        // sent as row 0.
        ui().onModal<FenAskStringController>([](FenAskStringController& ask) {
            auto* field = ask.outlet<QLineEdit>(QStringLiteral("field_texte"));
            ASSERT_NE(field, nullptr);
            field->setText(QStringLiteral("pour Léa"));
            ask.perform(QStringLiteral("OUI:"));
        });
        tagged(w, "MULTI_NOTE:", 0);
        EXPECT_EQ(w.rec().multis[0].multiNote, QStringLiteral("pour Léa"));
        CellDetail* cell = static_cast<CellDetail*>(w.viewForTableColumn1(w.controls().table1, 0));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getButtonMultiNote()->toolTip(), QStringLiteral("pour Léa"));
        // Lines a file brought are kept from the first key typed.
        w.rec().multis[0].multiNote = QStringLiteral("pour Léa\nà rendre");
        ui().onModal<FenAskStringController>([](FenAskStringController& ask) {
            QTest::keyClicks(ask.outlet<QLineEdit>(QStringLiteral("field_texte")), QStringLiteral("!"));
            ask.perform(QStringLiteral("OUI:"));
        });
        tagged(w, "MULTI_NOTE:", 0);
        EXPECT_EQ(w.rec().multis[0].multiNote, QStringLiteral("pour Léa\nà rendre!"));
        cancel(w);
    });
}

TEST_F(SaisieSplitNoteTest, ALockedSplitTransactionOffersNoChange)
{
    RELEVE releve;
    releve.ident = 1;
    // Dates count in seconds here, so the statement falls 20 days back and the transaction 25 days
    // back, both within the lock that runs to today.
    releve.date = today() - 20 * 86400.0;
    getTool(kToolCompte, 7, &doc)->releves = {releve};
    getTool(kToolCompte, 7, &doc)->locked_releve_to_date = today();
    TRANSACT stored;
    stored.defaultTransact(&doc);
    stored.who1 = 7;
    stored.who2 = 22;
    // Ties the transaction to the locked statement just made.
    stored.releveID1 = 1;
    stored.when = today() - 25 * 86400.0;
    stored.addMultiWithPosteID(1, euros(5), QString());
    stored.addMultiWithPosteID(4, euros(6), QString());
    stored.solde = euros(11);
    ASSERT_TRUE(makeTransact(stored, nullptr, &doc, false, false));
    enter(editOf(0), [](FenEditSaisieController& w) {
        // A transaction with lines opens on the split tab.
        EXPECT_EQ(w.controls().tabView->currentIndex(), kTabGroupage);
        EXPECT_FALSE(w.split().drawer().getPopPoste()->isEnabled());
        w.controls().table1->GO(0);
        auto* cell = static_cast<CellDetail*>(w.viewForTableColumn1(w.controls().table1, 0));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->getButtonSupprimer()->isHidden());
        // The action is sent anyway, as a stray tagged control would send it, and removes nothing.
        tagged(w, "SUPPRIMER_DETAIL:", 0);
        EXPECT_EQ(w.rec().nbMultis(), 2);
        cancel(w);
    });
}

TEST_F(SaisieSplitNoteTest, TheNotePanelOpensWithANoteAndItsKeys)
{
    storeWithFile();
    enter(editOf(0), [](FenEditSaisieController& w) {
        ASSERT_TRUE(w.note().isShown()) << "the transaction has a note";
        ViewSaisieNote* panel = w.note().controller()->view();
        // The panel's height as it opened, before the note grows.
        const int made = panel->height();
        TextFieldNote* field = panel->field_texte();
        EXPECT_EQ(field->toPlainText(), QStringLiteral("Garantie deux ans"));
        field->moveCursor(QTextCursor::End);
        // Alt+Return adds a line to the note; Return alone, below, closes the panel.
        QTest::keyClick(field, Qt::Key_Return, Qt::AltModifier);
        QTest::keyClicks(field, QStringLiteral("puis extension"));
        for (int line = 0; line < 6; ++line) {
            QTest::keyClick(field, Qt::Key_Return, Qt::AltModifier);
            QTest::keyClicks(field, QStringLiteral("ligne"));
        }
        EXPECT_GT(panel->height(), made) << "a long note makes the panel taller";
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(w.note().isShown()) << "Return alone closes it";
        EXPECT_TRUE(w.rec().note.startsWith(QStringLiteral("Garantie deux ans\npuis extension\nligne")));
        w.perform(QStringLiteral("NOTE:"));
        ASSERT_TRUE(w.note().isShown());
        // Reopened, the panel is at least its made height.
        EXPECT_GE(w.note().controller()->view()->height(), ViewSaisieNoteController::kHeight);
        w.clearNote();
        EXPECT_FALSE(w.note().isShown());
        EXPECT_TRUE(w.rec().note.isEmpty());
        ok(w);
    });
    // The cleared note reaches the document on OK.
    EXPECT_TRUE(doc.transact_array[0].note.isEmpty());
    enter(newOf(7), [](FenEditSaisieController& w) {
        EXPECT_FALSE(w.note().isShown()) << "no note, no panel";
        cancel(w);
    });
}

// However the panel opens (with the window, or with the note button once it shows) it stops 50 in
// and 5 above the tab's bottom, whole, and keeps that place as the window grows. Only a note the
// user opens takes the keyboard, with the caret at its end: a key typed never replaces it.
TEST_F(SaisieSplitNoteTest, AStoredNoteOpensInPlaceAndNoKeyReplacesIt)
{
    // A one-line note and a three-line note, whose panels differ in height yet must sit at the
    // same place.
    const QString notes[]
        = {QStringLiteral("Diner avec Paul"), QStringLiteral("Diner avec Paul\npourboire inclus\nà rembourser")};
    for (const QString& note : notes) {
        SCOPED_TRACE(note.toStdString());
        doc.transact_array.clear();
        ASSERT_TRUE(makeTransact(withNote(note), nullptr, &doc, false, false));
        enter(editOf(0), [&note](FenEditSaisieController& w) {
            StdWindow* window = w.window();
            showActive(w);
            const QWidget* box = w.controls().boxGeneral;
            const auto expectInPlace = [&w, box](const char* when) {
                ASSERT_TRUE(w.note().isShown()) << when;
                const QRect panel = w.note().controller()->view()->geometry();
                // The panel's top-left is 50 in and 5 above the tab's bottom: in a tab 300 high,
                // an 86-high panel starts at y 209.
                EXPECT_EQ(panel.topLeft(), QPoint(50, box->height() - 5 - panel.height()))
                    << when << ", the panel " << panel.width() << "x" << panel.height() << " in a tab of "
                    << box->height();
                EXPECT_TRUE(box->rect().contains(panel)) << when;
            };
            expectInPlace("opened with the window");
            // Opened with the window, the note does not take the keyboard; the window's first
            // field keeps it.
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.controls().field_jour1))
                << "the window's first field";
            // This 9 goes to the first field and not to the note, which gains only the Z typed
            // below.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
            window->resize(window->width(), window->height() + 60);
            QCoreApplication::processEvents();
            expectInPlace("in a taller window");

            // NOTE: toggles: the first call hides the shown panel, the second opens it as the
            // user's own.
            w.perform(QStringLiteral("NOTE:"));
            EXPECT_FALSE(w.note().isShown());
            w.perform(QStringLiteral("NOTE:"));
            expectInPlace("opened with the note button");
            TextFieldNote* field = w.note().controller()->view()->field_texte();
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(field)) << "the note opened by the user";
            // No selection, so the Z typed next is appended and replaces nothing.
            EXPECT_FALSE(field->textCursor().hasSelection());
            QTest::keyClicks(field, QStringLiteral("Z"));
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1U);
        EXPECT_EQ(doc.transact_array[0].note, note + u'Z');
    }
}

// The fields the panel covers, whatever the window's first field: Tab and Backtab pass them by,
// and they are back in the keyboard's path once the panel hides.
TEST_F(SaisieSplitNoteTest, NoKeyReachesAFieldUnderTheNote)
{
    ASSERT_TRUE(makeTransact(withNote(QStringLiteral("Diner avec Paul")), nullptr, &doc, false, false));
    const long posteID = doc.transact_array[0].posteID;
    for (const int firstField : {0, 2}) { // the day, the category
        SCOPED_TRACE(firstField);
        // Set before the window opens, which reads it to choose its first field.
        APPLIPARAM::loadAppliParam().optionSaisieRubrique = firstField;
        enter(editOf(0), [firstField](FenEditSaisieController& w) {
            StdWindow* window = w.window();
            showActive(w);
            ASSERT_TRUE(w.note().isShown());
            const QWidget* box = w.controls().boxGeneral;
            const QRect panel = w.note().controller()->view()->geometry();
            // True for the note view or any widget inside it, found by walking up the parents.
            const auto inNote = [](const QWidget* field) {
                for (; field; field = field->parentWidget()) {
                    if (qobject_cast<const ViewSaisieNote*>(field))
                        return true;
                }
                return false;
            };
            // A field counts as covered when it lies in the tab, is not part of the note and meets
            // the panel's rectangle in the tab's coordinates.
            const auto underPanel = [box, panel, inNote](const QWidget* field) {
                return field && box->isAncestorOf(field) && !inNote(field)
                    && QRect(field->mapTo(box, QPoint(0, 0)), field->size()).intersects(panel);
            };
            ASSERT_TRUE(underPanel(w.controls().view_poste)) << "the category's row is under the panel";
            WindowDriver(window).grab(QStringLiteral("saisie-note-covers-%1.png").arg(firstField));
            if (firstField == 2) {
                // Given by the program, the keyboard stays where it is given; Tab, which types
                // nothing, passes on and leaves the note in place.
                w.controls().view_poste->setFocus(Qt::OtherFocusReason); // as a refill gives it
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.controls().view_poste));
                QTest::keyClick(w.controls().view_poste, Qt::Key_Tab);
                EXPECT_TRUE(w.note().isShown());
                w.controls().field_jour1->setFocus(Qt::OtherFocusReason);
            }
            EXPECT_FALSE(underPanel(QApplication::focusWidget()));
            const QString category = w.controls().view_poste->toPlainText();
            // Typed into whatever has the keyboard; the checks on the category text and on the
            // stored category show it reached no covered field.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lo"));
            // Both ways round, up to the note itself (where Tab closes the note).
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                // Leaving the note closes it: shown again as the window opens with it.
                w.controls().field_jour1->setFocus(Qt::OtherFocusReason);
                if (!w.note().isShown())
                    w.note().showNote({});
                // At most 30 presses, ending once the keyboard reaches the note; no stop on the
                // way may be a covered field.
                for (int i = 0; i < 30 && !inNote(QApplication::focusWidget()); ++i) {
                    QTest::keyClick(QApplication::focusWidget(), key);
                    ASSERT_FALSE(underPanel(QApplication::focusWidget())) << key << " " << i;
                }
            }
            // Hides the panel, so the covered category joins the Tab order again.
            w.perform(QStringLiteral("NOTE:"));
            // The category still reads as before: no key typed above reached it.
            EXPECT_EQ(w.controls().view_poste->toPlainText(), category);
            bool reached = false;
            for (int i = 0; i < 30 && !reached; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached = QApplication::focusWidget() == w.controls().view_poste;
            }
            EXPECT_TRUE(reached) << "the category is back in the keyboard's path";
            ok(w);
        });
        // The stored category is the one made, whichever first field was set.
        EXPECT_EQ(doc.transact_array[0].posteID, posteID);
    }
}

// What is typed goes where the user put the caret, and the date takes nothing meant elsewhere. A
// click on a field the note only touches, or on the part of a covered one that shows, gives it
// the keyboard and sends the note away; a click on the note button gives the note the keyboard at
// once, while it slides in.
TEST_F(SaisieSplitNoteTest, KeysGoWhereTheUserPutTheCaret)
{
    const double may31 = at(31, 5, 2024);
    struct Click {
        const char* note;
        int firstField; // 4 the reference, 0 the day
        const char* field;
        const char* typed;
        const char* ref;
        const char* why;
    };
    const Click clicks[] = {
        {"Un\nDeux\nTrois\nQuatre", 4, "field_reference", "12", "12", "Diner"}, // the note touches it
        {"Diner avec Paul", 0, "field_information", "Q2", "", "Q2"}, // the note covers its start
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.field);
        doc.transact_array.clear();
        TRANSACT stored = withNote(QString::fromUtf8(c.note));
        stored.when = may31;
        stored.why = QStringLiteral("Diner");
        ASSERT_TRUE(makeTransact(stored, nullptr, &doc, false, false));
        APPLIPARAM::loadAppliParam().optionSaisieRubrique = c.firstField;
        enter(editOf(0), [&](FenEditSaisieController& w) {
            showActive(w);
            ASSERT_TRUE(w.note().isShown());
            auto* field = w.outlet<QWidget>(QString::fromLatin1(c.field));
            const QWidget* box = w.controls().boxGeneral;
            const QRect panel = w.note().controller()->view()->geometry();
            ASSERT_TRUE(QRect(field->mapTo(box, QPoint(0, 0)), field->size()).intersects(panel));
            if (c.firstField == 4) {
                EXPECT_EQ(QApplication::focusWidget(), field) << "a field whose text reads is the first one";
            }
            // A point 6 in from the field's right edge at mid-height, checked next to lie outside
            // the panel.
            const QPoint showing(field->width() - 6, field->height() / 2);
            ASSERT_FALSE(panel.contains(field->mapTo(box, showing)));
            clickOn(field, showing);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_FALSE(w.note().isShown()) << "the note makes way for what is typed";
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1U);
        const TRANSACT& saved = doc.transact_array[0];
        // The date still reads May 31: nothing typed reached the day.
        EXPECT_TRUE(sameDay(saved.when, may31)) << dateDay(saved.when);
        EXPECT_EQ(saved.ref, QString::fromLatin1(c.ref));
        EXPECT_EQ(saved.why, QString::fromLatin1(c.why));
        // The note is stored as made: the keys went to the clicked field.
        EXPECT_EQ(saved.note, QString::fromUtf8(c.note));
    }

    // The note opened from the first field (the category), or right after a click on the label.
    APPLIPARAM::loadAppliParam().optionSaisieRubrique = 2;
    for (const char* from : {"view_poste", "field_information"}) {
        SCOPED_TRACE(from);
        doc.transact_array.clear();
        // At speed 1.0 the slide runs until finishAll, so the keys below arrive while the note is
        // still sliding in.
        ui().animations().setSpeed(1.0); // the slide lasts until finishAll
        enter(newOf(11), [&](FenEditSaisieController& w) {
            showActive(w);
            choose(w, "pop_compteC", 22);
            type(w, "field_montant", QStringLiteral("25"));
            auto* start = w.outlet<QWidget>(QString::fromLatin1(from));
            start->setFocus(Qt::OtherFocusReason);
            // The click after setFocus shows that the field keeps the keyboard after a click of
            // its own.
            clickOn(start, QPoint(start->width() / 2, start->height() / 2));
            ASSERT_EQ(QApplication::focusWidget(), start);
            QWidget* button = w.controls().button_note;
            clickOn(button, button->rect().center());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12ab 25 euros"));
            ui().animations().finishAll();
            // Back to 0, so later windows open their panels at once.
            ui().animations().setSpeed(0);
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1U);
        // The date is still today: none of 12ab 25 went to the day field.
        EXPECT_TRUE(sameDay(doc.transact_array[0].when, today())) << dateDay(doc.transact_array[0].when);
        EXPECT_EQ(doc.transact_array[0].note, QStringLiteral("12ab 25 euros"));
    }
}

TEST_F(SaisieSplitNoteTest, TheNotesHeightNeverGoesBelowItsMadeHeight)
{
    // Asked heights of 10 and 37 both stay at the made height 86; 77 gives 126, above it.
    EXPECT_DOUBLE_EQ(ViewSaisieNoteController::noteHeight(86, 40, 10), 86);
    EXPECT_DOUBLE_EQ(ViewSaisieNoteController::noteHeight(86, 40, 37), 86);
    EXPECT_DOUBLE_EQ(ViewSaisieNoteController::noteHeight(86, 40, 77), 126);
}

TEST_F(SaisieSplitNoteTest, ARemovedStoredFileIsQueuedOnlyWhenTheEntryIsAccepted)
{
    storeWithFile();
    // The second button is the answer under which the file leaves the record, as the count below
    // shows.
    ui().answerAlert(QStringLiteral("kConfirm_SuppAttachedDocument"), kAlertSecondButton);
    enter(editOf(0), [](FenEditSaisieController& w) {
        tagged(w, "SUPPRIMER_DOCUMENT:", 0);
        EXPECT_EQ(w.rec().nbAttachedDocuments(), 0);
        cancel(w);
    });
    // Cancelled, the removal never reaches the document's queue.
    EXPECT_TRUE(queued().isEmpty()) << "Cancel loses nothing";
    EXPECT_EQ(doc.transact_array[0].nbAttachedDocuments(), 1);

    // A file removed before a macro refills the window is not forgotten.
    ui().answerAlert(QStringLiteral("kConfirm_SuppAttachedDocument"), kAlertSecondButton);
    // The macro refilling the window raises this alert; its first button lets the macro go on.
    ui().answerAlert(QStringLiteral("kConfirm_ChangeTrans"), kAlertFirstButton);
    enter(editOf(0), [](FenEditSaisieController& w) {
        tagged(w, "SUPPRIMER_DOCUMENT:", 0);
        // The key p runs the macro bound to it, which sets the description to Baguette.
        EXPECT_TRUE(w.MACRO_FROM_KEY_NUM(QVariant(int(u'p'))));
        EXPECT_EQ(w.rec().why, QStringLiteral("Baguette"));
        ok(w);
    });
    // The queue holds the stored name 12.pdf, not the visible facture.pdf.
    EXPECT_EQ(queued(), QStringList({"12.pdf"}));
}

TEST_F(SaisieSplitNoteTest, AMacroDroppingAStoredFileQueuesIt)
{
    storeWithFile();
    ui().answerAlert(QStringLiteral("kConfirm_ChangeTrans"), kAlertFirstButton);
    enter(editOf(0), [](FenEditSaisieController& w) {
        // Rebuilt first so that tag 0 names the document's macro.
        w.controls().pop_macro->rebuild();
        ASSERT_TRUE(w.controls().pop_macro->activateTag(0));
        EXPECT_EQ(w.rec().nbAttachedDocuments(), 0);
        // The macro's account shows in the pickers, so the macro really filled the window.
        EXPECT_EQ(w.pickers().compteDID, 30);
        ok(w);
    });
    EXPECT_EQ(queued(), QStringList({"12.pdf"}));
}

TEST_F(SaisieSplitNoteTest, AFileChosenIsAttachedAndOpensWithItsApplication)
{
    // The spaces are collapsed in the shown name but kept in the path the file opens from.
    ui().answerOpenPanel(QStringLiteral("/tmp/Ticket  de   caisse.pdf"));
    ui().answerAlert(QStringLiteral("kConfirm_SuppAttachedDocument"), kAlertSecondButton);
    enter(newOf(7), [this](FenEditSaisieController& w) {
        choose(w, "pop_compteC", 22);
        type(w, "field_montant", QStringLiteral("8"));
        EXPECT_FALSE(w.controls().fieldNoDocument->isHidden());
        w.perform(QStringLiteral("ADD_DOCUMENT:"));
        ASSERT_EQ(w.rec().nbAttachedDocuments(), 1);
        EXPECT_EQ(w.rec().attachedDocuments[0].docVisibleName, QStringLiteral("Ticket de caisse.pdf"));
        // The tab's title marks that files are attached.
        EXPECT_EQ(w.controls().tabView->tabText(kTabDocuments), QStringLiteral("Documents (*)"));
        EXPECT_TRUE(w.controls().fieldNoDocument->isHidden());
        w.openDocumentAtRow(0);
        EXPECT_EQ(ui().desktopRequests().openedFiles, QStringList({"/tmp/Ticket  de   caisse.pdf"}));
        // Row 3 has no file, so the list of opened files keeps its single entry.
        w.openDocumentAtRow(3); // nothing
        // Removing a file never stored leaves the document's queue alone.
        tagged(w, "SUPPRIMER_DOCUMENT:", 0);
        ok(w);
    });
    EXPECT_TRUE(queued().isEmpty()) << "a file never stored queues nothing";
    // One open panel: the one ADD_DOCUMENT: showed.
    EXPECT_EQ(ui().panelsShown().opens.size(), 1);
}
