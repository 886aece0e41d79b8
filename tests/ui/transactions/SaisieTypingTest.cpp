// The entry window typed into as a user types: every key goes to the field that has the focus at
// that moment, so the day and month fields' advances decide where the next digits land. Whole
// dates in one go, a day the calendar doesn't have, minus signs in the amount fields, and the
// payment means pop-up's items.
#include "SaisieUiFixture.h"

#include "foundation/localized.h"
#include "model/SynonymeFile.h"
#include "model/montantbound.h"
#include "toolkit/fields/ButtonCalculette.h"
#include "toolkit/fields/TextFieldAnnee.h"
#include "toolkit/fields/TextFieldJour.h"
#include "toolkit/fields/TextFieldMois.h"
#include "toolkit/fields/TextFieldQuantite.h"
#include "toolkit/popups/PopMoyen.h"
#include "transactions/TextFieldMontantSaisie.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

using namespace saisieui;

namespace {

// Shows the window active, focuses the field and types the keys, each into the focused field.
void typeFrom(FenEditSaisieController& w, QWidget* field, const QString& keys)
{
    StdWindow* window = w.window();
    window->show();
    window->activateWindow();
    // ASSERT_TRUE in a void helper only returns from typeFrom, so the caller goes on to its own
    // checks, which then fail on what was not typed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    field->setFocus(Qt::TabFocusReason);
    // Each key goes to whichever widget has the focus at that moment rather than to field, so when
    // the day or month field hands the focus on after its digits or a separator, the following
    // keys land in the next field. toLatin1 is enough because every key string in these tests is
    // plain ASCII.
    for (const QChar key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

QString dateText(FenEditSaisieController& w)
{
    const SaisieControls& c = w.controls();
    // The three texts are joined with '|' so that one comparison checks both the split across the
    // fields and each field's own text, for example "31|12|2026".
    return c.field_jour1->toPlainText() + u'|' + c.field_mois1->toPlainText() + u'|' + c.field_annee1->toPlainText();
}

} // namespace

TEST_F(SaisieUiTest, AWholeDateTypedInOneGoFillsTheThreeFields)
{
    // keys are typed from the day field onward; shown is the day, month and year texts joined as
    // dateText joins them; stored is the date value the saved transaction must carry.
    const struct {
        const char* keys;
        const char* shown;
        double stored;
    } cases[] = {
        {"31122026", "31|12|2026", at(31, 12, 2026)},
        {"31/12/2026", "31|12|2026", at(31, 12, 2026)},
        {"1/1/26", "1|1|26", at(1, 1, 2026)},
        {"05.3.2025", "05|3|2025", at(5, 3, 2025)},
    };
    // The cases cover eight digits with no separator, so each field fills by count; slashes;
    // single digits with a two-digit year, stored as 2026 though shown as 26; and a dot with a
    // leading zero, which the day field keeps as typed.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.keys);
        // Emptying the array before each case makes the size check after it count only the
        // transaction that case saved.
        doc.transact_array.clear();
        enter(newOf(7), [&](FenEditSaisieController& w) {
            choose(w, "pop_compteC", 22);
            type(w, "field_montant", QStringLiteral("12"));
            typeFrom(w, w.controls().field_jour1, QString::fromLatin1(each.keys));
            EXPECT_EQ(dateText(w), QString::fromLatin1(each.shown));
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1);
        EXPECT_EQ(doc.transact_array[0].when, each.stored);
    }
}

TEST_F(SaisieUiTest, ADayTheMonthLacksIsRefusedNamedAndLeftToCorrect)
{
    const QString message
        = localizedDialogue(QStringLiteral("kAlerte_DateInexistante")).arg(QStringLiteral("31/02/2026"));
    // The answer is queued before the window opens, so the modal alert that OK raises can be
    // answered while the callback runs. Its text must match the localized message naming the
    // impossible date exactly as typed.
    ui().answerAlert(message, kAlertFirstButton);
    enter(newOf(7), [&](FenEditSaisieController& w) {
        choose(w, "pop_compteC", 22);
        type(w, "field_montant", QStringLiteral("12"));
        typeFrom(w, w.controls().field_jour1, QStringLiteral("31022026"));
        ok(w);
        // The refused date is not rewritten: the day stays 31 and the month keeps its leading
        // zero.
        EXPECT_EQ(dateText(w), QStringLiteral("31|02|2026")) << "the user's text stays";
        EXPECT_EQ(QApplication::focusWidget(), w.controls().field_jour1);
        grab(w, "saisie-date-inexistante.png");
        // After the refusal the focus is back on the day field. Typing 28 there turns the date
        // into 28/02/2026, which the second OK accepts.
        QTest::keyClicks(w.controls().field_jour1, QStringLiteral("28"));
        ok(w);
    });
    ASSERT_EQ(doc.transact_array.size(), 1);
    EXPECT_EQ(doc.transact_array[0].when, at(28, 2, 2026));
    // Only one alert in all shows that the second OK raised none.
    EXPECT_EQ(ui().alertsShown().size(), 1);
}

TEST_F(SaisieUiTest, AMinusSignTypedFirstKeepsTheAmountNegative)
{
    enter(newOf(7), [&](FenEditSaisieController& w) {
        choose(w, "pop_compteC", 22);
        // The amount field takes a comma as its decimal separator, so -3,5 reads back as -3.5 in
        // slot 0.
        TextFieldMontant* field = w.controls().field_montant;
        typeFrom(w, field, QStringLiteral("-3,5"));
        EXPECT_EQ(field->toPlainText(), QStringLiteral("-3,5"));
        MONTANT read;
        field->readMontant(read);
        EXPECT_DOUBLE_EQ(read.values[0], -3.5);
        // Coming back to the field selects it all: the sign typed first replaces it.
        w.controls().field_reference->setFocus(Qt::TabFocusReason);
        // If the earlier text were not replaced, the second "-3" would be added to "-3,5", and the
        // stored solde would not be -3.
        typeFrom(w, field, QStringLiteral("-3"));
        ok(w);
    });
    ASSERT_EQ(doc.transact_array.size(), 1);
    EXPECT_DOUBLE_EQ(doc.transact_array[0].solde.values[0], -3);
}

// What OK checks and stores is the amount the field shows, at the precision it is stored with,
// whatever changed the text: the context menu's cut, undo and redo, digits typed after the zeros
// of "0,00", or after the caret put at an end of the figure, the calculator. The tax split follows
// the amount shown. An edit that would carry a figure past the bound, in its slot or converted, is
// not taken.
TEST_F(SaisieUiTest, TheStoredAmountIsTheOneShownWhateverChangedIt)
{
    using Edit = std::function<void(FenEditSaisieController&, TextFieldMontant*)>;
    // createStandardContextMenu hands over a new menu, which the unique_ptr deletes when the
    // lambda returns. The action is looked up by its object name and triggered, just as a click on
    // that menu item would do.
    const auto fromMenu = [](QPlainTextEdit* field, const char* action) {
        const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        menu->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    };
    struct Row {
        const char* name;
        Edit edit;
        double solde; // in the slot below; zero: the zero question is asked, and answered OK
        double taxe;
        long devise; // the slot typed in, the others holding its conversions
        const char* split = nullptr; // the tax tab while typing: before tax, tax
        // This many too-large alerts are queued, one for each refused edit.
        int refusals = 0; // edits refused for a figure beyond the bound, the field left as it was
    };
    const QString bound = QStringLiteral("999999999999,99");
    const Row rows[] = {
        {"cut",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             type(w, "field_montant", QStringLiteral("55"));
             f->selectAll();
             fromMenu(f, "edit-cut");
         },
         0, 0, 0},
        {"undo",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             type(w, "field_montant", QStringLiteral("123,45"));
             // Undoing until nothing is left returns the field to the "0,00" it opened with, so
             // the row stores zero.
             while (f->document()->isUndoAvailable())
                 fromMenu(f, "edit-undo");
         },
         0, 0, 0},
        {"redo",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             type(w, "field_montant", QStringLiteral("67,89"));
             QTest::keySequence(f, QKeySequence::Undo);
             fromMenu(f, "edit-redo");
         },
         67.89, 11.32, 0, "56,57 11,32"}, // 67,89 × 20 / 120 = 11,315: the half cent goes up
        {"tax on the amount undone",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             // With tax item 2 chosen, 120 is typed and then replaced by 250. One undo brings back
             // 120, and the tax of 20 must follow the amount restored, not 250.
             choose(w, "pop_taxe", 2);
             type(w, "field_montant", QStringLiteral("120"));
             type(w, "field_montant", QStringLiteral("250"));
             fromMenu(f, "edit-undo");
         },
         120, 20, 0},
        {"digits after the zeros",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             Q_UNUSED(w);
             // With the caret after "0,00", the digits give "0,0012". Held at two decimals this is
             // zero, so the zero question is asked.
             f->moveCursor(QTextCursor::End);
             QTest::keyClicks(f, QStringLiteral("12"));
             EXPECT_EQ(f->toPlainText(), QStringLiteral("0,0012"));
         },
         0, 0, 0},
        {"End with the figure selected",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             type(w, "field_montant", QStringLiteral("12"));
             QTest::keySequence(f, QKeySequence::SelectAll);
             // End drops the select-all and puts the caret after the 12, so the 5 is added to the
             // figure rather than replacing it. The result is 125, with a tax of 125 × 20 / 120 =
             // 20.83.
             QTest::keyClick(f, Qt::Key_End);
             QTest::keyClicks(f, QStringLiteral("5"));
         },
         125, 20.83, 0},
        {"Home, then a digit",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             type(w, "field_montant", QStringLiteral("25"));
             QTest::keyClick(f, Qt::Key_Home);
             QTest::keyClicks(f, QStringLiteral("1"));
         },
         125, 20.83, 0},
        {"emptied, then another currency",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             type(w, "field_montant", QStringLiteral("12"));
             QTest::keySequence(f, QKeySequence::SelectAll);
             QTest::keyClick(f, Qt::Key_Backspace);
             // Once the field is emptied and slot 1 chosen, the 5 counts as 5 in that slot. Its
             // tax is 5 × 20 / 120 = 0.833, kept as 0.83.
             choose(w, "pop_devise", 1);
             QTest::keyClicks(f, QStringLiteral("5"));
         },
         5, 0.83, 1},
        {"the bound typed in francs",
         [&](FenEditSaisieController& w, TextFieldMontant*) {
             choose(w, "pop_devise", 1);
             // The bound itself, typed in slot 1, is accepted. Its tax is 999999999999.99 / 6,
             // which comes to 166666666666.67 once rounded.
             type(w, "field_montant", bound);
         },
         999999999999.99, 166666666666.67, 1},
        {"a cent beyond, typed or pasted",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             choose(w, "pop_devise", 1);
             type(w, "field_montant", bound);
             QTest::keyClicks(f, QStringLiteral("5")); // 999 999 999 999,995 is held as a cent more
             // Pasting text that is not a figure, after select-all, is the second refusal. The
             // field must keep the bound and keep it selected.
             QGuiApplication::clipboard()->setText(QStringLiteral("FR76 3000 6000 0112 3456 7890 189"));
             QTest::keySequence(f, QKeySequence::SelectAll);
             QTest::keySequence(f, QKeySequence::Paste);
             EXPECT_EQ(f->toPlainText(), bound);
             EXPECT_EQ(f->textCursor().selectedText(), bound);
         },
         999999999999.99, 166666666666.67, 1, nullptr, 2},
        {"euros whose francs pass the bound", // its twelfth 9 is refused, the cents taken
         [&](FenEditSaisieController& w, TextFieldMontant*) { type(w, "field_montant", bound); }, 99999999999.99,
         16666666666.67, 0, nullptr, 1},
        {"the calculator's 5,35 ÷ 2, entered as typed",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             ButtonCalculette::setCalculetteRunner([](StdWindowController*, WindowDataPtr data, long slot) {
                 data->montant.setValueForDevise(slot, 5.35 / 2);
                 return 1L;
             });
             w.controls().button_calculette->CALCULETTE();
             ButtonCalculette::setCalculetteRunner({});
             // The field shows 2,68, and OK stores that figure, so its tax is 2.68 × 20 / 120 =
             // 0.45 and the amount before tax is 2.23.
             EXPECT_EQ(f->toPlainText(), QStringLiteral("2,68"));
         },
         2.68, 0.45, 0, "2,23 0,45"},
        {"a paste, undone at once",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             type(w, "field_montant", QStringLiteral("12"));
             QGuiApplication::clipboard()->setText(QStringLiteral("345,67"));
             QTest::keySequence(f, QKeySequence::SelectAll);
             QTest::keySequence(f, QKeySequence::Paste);
             EXPECT_EQ(f->toPlainText(), QStringLiteral("345,67"));
             // One undo takes back the whole paste and restores 12, so the tax stored is 2.
             QTest::keySequence(f, QKeySequence::Undo);
         },
         12, 2, 0},
        {"the calculator's result",
         [&](FenEditSaisieController& w, TextFieldMontant* f) {
             // asked is captured by reference, so each call of the calculator yields the next
             // result. 2e12 is beyond the bound and is refused, the only refusal of this row. Then
             // 100 / 3 gives 33.33, with a tax of 5.555, kept as 5.56.
             double results[] = {2e12, 100.0 / 3};
             int asked = 0;
             ButtonCalculette::setCalculetteRunner([&](StdWindowController*, WindowDataPtr data, long slot) {
                 data->montant.setValueForDevise(slot, results[asked++]);
                 return 1L;
             });
             w.controls().button_calculette->CALCULETTE();
             EXPECT_EQ(f->toPlainText(), QStringLiteral("0,00")); // as the window opened
             w.controls().button_calculette->CALCULETTE();
             ButtonCalculette::setCalculetteRunner({});
         },
         33.33, 5.56, 0, "27,77 5,56", 1},
        {"a split line", // taken out of the reference line, which keeps 5
         [&](FenEditSaisieController& w, TextFieldMontant*) {
             type(w, "field_montant", QStringLiteral("100000000005"));
             w.controls().checkbox_groupee->click();
             choose(w, "pop_poste_detail", 4);
             // The thirteenth digit of the split line is refused with one alert, leaving twelve
             // digits, 100000000000. Adding the split takes that amount out of the reference line,
             // so there are two lines and 100000000005 is stored in all.
             type(w, "field_montant_detail", QStringLiteral("1000000000000"));
             EXPECT_EQ(text(w, "field_montant_detail"), QStringLiteral("100000000000"));
             w.perform(QStringLiteral("ADD_DETAIL:"));
             EXPECT_EQ(w.rec().nbMultis(), 2);
         },
         100000000005, 16666666667.5, 0, nullptr, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc.transact_array.clear();
        // Every answer is queued before enter, because the alerts come up while its callback runs.
        for (int refused = 0; refused < row.refusals; ++refused)
            ui().answerAlert(montantTooLargeMessage(row.devise, doc.deviseHdl), kAlertFirstButton);
        if (row.solde == 0)
            ui().answerAlert(QStringLiteral("kConfirm_ZeroTrans"), kAlertFirstButton);
        QString shown;
        QString split;
        enter(newOf(7), [&](FenEditSaisieController& w) {
            choose(w, "pop_compteC", 22);
            TextFieldMontant* field = w.controls().field_montant;
            row.edit(w, field);
            shown = field->toPlainText();
            // The before-tax and tax fields are read while the window is still open, for the rows
            // that give a split.
            split = text(w, "field_montantHT") + u' ' + text(w, "field_montantTaxe");
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1);
        if (row.split) {
            EXPECT_EQ(split, QString::fromUtf8(row.split));
        }
        const TRANSACT& stored = doc.transact_array[0];
        EXPECT_DOUBLE_EQ(stored.solde.values[size_t(row.devise)], row.solde) << shown.toStdString();
        EXPECT_NEAR(stored.taxe.values[size_t(row.devise)], row.taxe, 1e-9);
        // Every slot must hold the stored amount converted from the slot typed in and rounded to
        // that slot's decimals. For example, the 5 typed in slot 1 must appear in slot 0 as its
        // conversion, at slot 0's precision.
        for (long slot = 0; slot < kDeviseSlotCount; ++slot) {
            const double converted = MONTANT::convertMontant(row.solde, row.devise, slot, doc.deviseHdl);
            EXPECT_EQ(stored.solde.values[size_t(slot)],
                      storedMontantValue(converted, Devise::deviseDecimalesAtIndex(doc.deviseHdl, slot)))
                << "slot " << slot;
        }
    }
}

// A number of securities is held to what it is worth at its security's quote, typed or pasted, in
// every currency in use: here the franc, whose 6 559,57 F a share limit it first. The alert names
// the franc and the largest number the field takes.
TEST_F(SaisieUiTest, ANumberOfSecuritiesIsHeldToItsValueAtTheQuote)
{
    // Slot 0 quotes the security at 1000 and slot 1 at 6559.57. Since the higher quote reaches the
    // bound with fewer shares, slot 1 sets the limit.
    doc.titreHdl[0].cour.values = {1000, 6559.57, 0, 0, 0};
    const struct {
        const char* name;
        bool pasted; // else typed
        const char* keys;
        const char* shown;
        double stored;
        bool refused;
    } rows[] = {
        {"25 digits pasted", true, "1234567890123456789012345", "0", 0, true},
        {"the largest typed", false, "152449017,237409", "152449017,237409", 152449017.237409, false},
        {"a millionth more", false, "152449017,23741", "152449017,2374", 152449017.2374, true},
        {"as many sold", false, "-152449017,237409", "-152449017,237409", -152449017.237409, false},
    };
    const QString message = quantiteTooLargeMessage(doc.titreHdl[0].cour, doc.deviseHdl, kNTitreDecimales);
    // The message must show the largest number of shares as grouped digits with six decimals, the
    // same precision the field accepts.
    EXPECT_TRUE(message.contains(QStringLiteral("152 449 017,237409"))) << message.toStdString();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc.transact_array.clear();
        if (row.refused)
            ui().answerAlert(message, kAlertFirstButton);
        enter(newOf(7), [&](FenEditSaisieController& w) {
            choose(w, "pop_compteC", 24);
            // An amount and a security are chosen before field_nTitre is filled, so the check has
            // a quote to apply.
            type(w, "field_montant", QStringLiteral("1000"));
            choose(w, "pop_placement", kPopTagTitre | 1);
            // A paste into the number field is checked as a whole. The 25 digits are refused, and
            // the field is left showing 0.
            if (row.pasted) {
                QGuiApplication::clipboard()->setText(QString::fromLatin1(row.keys));
                w.controls().field_nTitre->setFocus(Qt::OtherFocusReason);
                QTest::keySequence(w.controls().field_nTitre, QKeySequence::SelectAll);
                QTest::keySequence(w.controls().field_nTitre, QKeySequence::Paste);
            } else {
                type(w, "field_nTitre", QString::fromLatin1(row.keys));
            }
            EXPECT_EQ(text(w, "field_nTitre"), QString::fromLatin1(row.shown));
            ok(w);
        });
        ASSERT_EQ(doc.transact_array.size(), 1);
        // A refused millionth leaves the number cut to 152449017,2374 and stored as such. A
        // negative count of the largest size is accepted.
        EXPECT_EQ(doc.transact_array[0].nTitre, row.stored);
    }
}

TEST_F(SaisieUiTest, EveryPaymentMeansIsOfferedOnce)
{
    // The synonyms of a new document are loaded so that the pop-up lists its payment means.
    doc.synonymeArray = defaultSynonymes(); // a new document's
    enter(newOf(11), [](FenEditSaisieController& w) {
        auto* pop = w.outlet<PopMoyen>(QStringLiteral("pop_moyen"));
        ASSERT_NE(pop, nullptr);
        // The menu is rebuilt from the current synonyms before its items are read.
        pop->rebuild();
        QStringList titles;
        for (const QAction* item : pop->stdMenu()->actions()) {
            if (!item->isSeparator())
                titles << item->text();
        }
        EXPECT_TRUE(titles.contains(localizedMisc(QStringLiteral("kMisc_MFVirDeb"))));
        // Each title is counted among all the titles, so any title offered twice fails and is
        // named in the failure.
        for (const QString& title : titles)
            EXPECT_EQ(titles.count(title), 1) << title.toStdString();
        cancel(w);
    });
}
