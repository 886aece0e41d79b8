// The schedule editor, its custom occurrences and the forecast editor on the household document,
// driven through the entry points other windows call; with pictures of each editor.
#include "../transactions/SaisieUiFixture.h"

#include "schedules/FenEditEcheancierController.h"
#include "schedules/FenEditEcheancierPersoController.h"
#include "schedules/FenEditPrevisionController.h"
#include "schedules/ScheduleEditors.h"
#include "schedules/ViewPlanificatorController.h"

#include "engines/PrevisionManager.h"
#include "foundation/broadcast.h"
#include "foundation/localized.h"
#include "model/ECHEANCIER.h"
#include "model/Prevision.h"
#include "toolkit/dialogs/FenAskPoursuivreController.h"
#include "toolkit/popups/PopPoste.h"
#include "toolkit/tables/StdTableView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QStandardItemModel>

namespace {

using saisieui::at;

// Collects, as text, the calls made to its two invokable methods while it is registered as a
// window controller. A test can then check which notifications an edit sent and in what order, so
// each test creates one just before the edits it watches.
class ChronoRecorder : public QObject {
    Q_OBJECT
public:
    ChronoRecorder() { registerWindowController(this); }
    // Unregistering on destruction keeps the registry from holding a recorder that has left scope
    // at the end of its test.
    ~ChronoRecorder() override { unregisterWindowController(this); }
    Q_INVOKABLE void chronoDidChange(const QVariant& a, const QVariant& b)
    {
        // Both values are rendered with toString, so an ident of 5 and a second value of 0 give
        // "chrono 5 0", the same form the tests build with arg(ident).
        calls << QStringLiteral("chrono %1 %2").arg(a.toString(), b.toString());
    }
    Q_INVOKABLE void COMPUTE_ANALYSE_NOTIFICATION() { calls << QStringLiteral("analyse"); }
    QStringList calls;
};

// Fixture whose helpers build the sample schedule, queue answers for entry windows that open
// later, and read or set widgets of an open editor by outlet name.
class ScheduleEditorsTest : public saisieui::SaisieUiTest {
protected:
    // A monthly schedule of 50 from the current account to the bakery, from 20 June 2024.
    ECHEANCIER loyer()
    {
        // The schedule is built on the fixture's document and returned by value, so a test edits
        // its own copy, which stays unstored unless storeLoyer is used.
        ECHEANCIER e(&doc);
        e.nom = QStringLiteral("Loyer");
        e.transact.when = at(20, 6, 2024);
        e.transact.who1 = 7;
        e.transact.who2 = 22;
        e.transact.solde.makeMontant(0, 50, doc.deviseHdl);
        // The planificator starts on the transaction's own day, 20 June 2024.
        e.planificator.firstDate = e.transact.when;
        return e;
    }
    long storeLoyer()
    {
        long position = -1;
        // Stores a fresh copy and returns its ident; the tests require that ident to be positive
        // before editing it.
        return addEcheancier(loyer(), &doc, -1, &position);
    }
    // A custom occurrence of that day and amount entered in the entry window.
    void enterPerso(long day, long month, const char* amount)
    {
        // Queues a handler for the next entry window rather than opening one. The year is always
        // 2024, so persoDates can compare day and month only.
        ui().onModal<FenEditSaisieController>([=](FenEditSaisieController& w) {
            fill(w, "field_jour1", QString::number(day));
            fill(w, "field_mois1", QString::number(month));
            fill(w, "field_annee1", QStringLiteral("2024"));
            type(w, "field_montant", QString::fromLatin1(amount));
            ok(w);
        });
    }
    void cancelEntry()
    {
        // Queued like enterPerso: each call answers one entry window by cancelling it.
        ui().onModal<FenEditSaisieController>([](FenEditSaisieController& w) { cancel(w); });
    }
    static QStringList persoDates(const ECHEANCIER& e)
    {
        QStringList dates;
        // Dates come out in the order the occurrences are stored, so comparing lists checks the
        // sort as well as the content.
        for (const PECHEANCIER& p : e.perso)
            dates << dateToDateTime(p.transact.when).toString(QStringLiteral("dd/MM"));
        return dates;
    }
    static int selectedRow(StdWindowController& w)
    {
        const IndexSet rows = w.outlet<StdTableView>(QStringLiteral("table1"))->selectedRowIndexes();
        // Only the lowest selected row is reported, or -1 when nothing is selected.
        return rows.empty() ? -1 : *rows.begin();
    }
    static void selectTag(StdWindowController& w, const char* popup, long tag)
    {
        auto* pop = w.outlet<QComboBox>(QString::fromLatin1(popup));
        ASSERT_NE(pop, nullptr) << popup;
        // A tag the pop-up lacks makes findData return -1, and setCurrentIndex(-1) leaves the
        // combo box with no current item instead of failing.
        pop->setCurrentIndex(pop->findData(QVariant::fromValue<qlonglong>(tag)));
    }
    static void setText(StdWindowController& w, const char* field, const QString& text)
    {
        auto* view = w.outlet<QPlainTextEdit>(QString::fromLatin1(field));
        ASSERT_NE(view, nullptr) << field;
        // Replaces the whole text in one step, as if the field had been retyped.
        view->setPlainText(text);
    }
    static bool okEnabled(StdWindowController& w)
    {
        return w.outlet<QAbstractButton>(QStringLiteral("button_OK"))->isEnabled();
    }
};

// A cancelled clone edit returns false and leaves both the stored name and the notifications
// untouched. An accepted one replaces the schedule under the same ident, so the index still holds
// one entry, and it sends one chrono notification followed by the analysis one.
TEST_F(ScheduleEditorsTest, CancellingACloneEditLeavesTheStoredScheduleAndOkReplacesItUnderItsIdent)
{
    const long ident = storeLoyer();
    ASSERT_GT(ident, 0);
    // The recorder must exist before the first edit, so that any notification from the cancelled
    // edit would be caught.
    ChronoRecorder recorder;
    ui().onModal<FenEditEcheancierController>([](FenEditEcheancierController& w) {
        WindowDriver(w).type(QStringLiteral("field_nom"), QStringLiteral("Autre"));
        // NON: closes the editor without keeping the typed name.
        w.perform(QStringLiteral("NON:"));
    });
    EXPECT_FALSE(editEcheancierClone(nullptr, doc, ident));
    const ECHEANCIER* stored = nullptr;
    ASSERT_TRUE(findEcheancier(ident, static_cast<const DOCUMENT*>(&doc), &stored, nullptr));
    EXPECT_EQ(stored->nom, QStringLiteral("Loyer"));
    EXPECT_TRUE(recorder.calls.isEmpty());

    ui().onModal<FenEditEcheancierController>([](FenEditEcheancierController& w) {
        WindowDriver window(w);
        window.type(QStringLiteral("field_nom"), QStringLiteral("Loyer maison"));
        selectTag(w, "popup_tousles", Planificator::kUnitYear);
        setText(w, "field_nombre_echeances", QStringLiteral("3"));
        window.grab(QStringLiteral("FenEditEcheancier_yearly.png"));
        window.click(QStringLiteral("OUI:"));
    });
    // The handler queued above answers the window this call opens; true means the edited copy was
    // stored.
    EXPECT_TRUE(editEcheancierClone(nullptr, doc, ident));
    ASSERT_TRUE(findEcheancier(ident, static_cast<const DOCUMENT*>(&doc), &stored, nullptr));
    EXPECT_EQ(stored->nom, QStringLiteral("Loyer maison"));
    EXPECT_EQ(stored->planificator.repeatTimeUnit, Planificator::kUnitYear);
    EXPECT_EQ(stored->planificator.nbEcheance, 3);
    EXPECT_EQ(echeancierIndexCount(&doc), 1);
    EXPECT_EQ(recorder.calls, QStringList({QStringLiteral("chrono %1 0").arg(ident), QStringLiteral("analyse")}));
    EXPECT_FALSE(editEcheancierClone(nullptr, doc, ident + 1)); // unknown: nothing opens
}

TEST_F(ScheduleEditorsTest, AZeroAmountIsRefusedAndAWrittenScheduleKeepsItsFirstDate)
{
    ECHEANCIER e = loyer();
    e.transact.solde = MONTANT();
    // One occurrence is already written. That is what makes the editor refuse to move the first
    // date to the 25th while still taking the new amount and label.
    e.planificator.nbWriteEch = 1;
    // The two alerts are answered in the order they are expected: first the refusal of the zero
    // amount, then the refusal to move the first date.
    ui().answerAlert(localizedDialogue(QStringLiteral("kAlerte_ChronoHasNoTrans")), 1000);
    ui().answerAlert(localizedDialogue(QStringLiteral("kAlerteCantModifyFirstDate")), 1000);
    ui().onModal<FenEditSaisieController>([](FenEditSaisieController& w) {
        fill(w, "field_jour1", QStringLiteral("25"));
        type(w, "field_montant", QStringLiteral("80"));
        fill(w, "field_information", QStringLiteral("nouveau libellé"));
        ok(w);
    });
    ui().onModal<FenEditEcheancierController>([](FenEditEcheancierController& w) {
        w.perform(QStringLiteral("OUI:")); // refused: no amount
        // MODIFIER: opens the entry window queued above, which supplies day 25, amount 80 and the
        // new label.
        w.perform(QStringLiteral("MODIFIER:"));
        w.perform(QStringLiteral("OUI:"));
    });
    ASSERT_TRUE(editEcheancier(nullptr, doc, e));
    // Both the transaction date and the first date stay on 20 June even though day 25 was entered.
    EXPECT_TRUE(sameDay(e.transact.when, at(20, 6, 2024)));
    EXPECT_TRUE(sameDay(e.planificator.firstDate, at(20, 6, 2024)));
    EXPECT_NEAR(e.transact.solde.getValueForDevise(0), 80, 0.005);
    EXPECT_EQ(e.transact.why, QStringLiteral("nouveau libellé"));
}

TEST_F(ScheduleEditorsTest, CustomOccurrencesStaySortedWithTheirRunningTotalAndTheLinkCountsThem)
{
    ECHEANCIER e = loyer();
    // The occurrences are entered out of date order, so their stored order shows that they are
    // sorted on insertion.
    enterPerso(10, 3, "10");
    enterPerso(5, 1, "20");
    enterPerso(20, 2, "30");
    // Ending the loop here leaves the next queued entry window for MODIFIER_PERSO.
    cancelEntry(); // the loop stops
    // Queued fourth, this handler is answered only when MODIFIER_PERSO changes the selected
    // occurrence's day and month.
    ui().onModal<FenEditSaisieController>([](FenEditSaisieController& w) {
        fill(w, "field_jour1", QStringLiteral("1"));
        fill(w, "field_mois1", QStringLiteral("4"));
        ok(w);
    });
    ui().onModal<FenEditEcheancierPersoController>([this](FenEditEcheancierPersoController& w) {
        w.perform(QStringLiteral("NOUVEAU:"));
        ASSERT_EQ(w.echeancier().perso.size(), 3);
        // Sorted by date whatever the entry order: 5 January, 20 February, 10 March.
        EXPECT_EQ(persoDates(w.echeancier()), QStringList({"05/01", "20/02", "10/03"}));
        // Three debits of the user's account: 20, 30 then 10.
        EXPECT_NEAR(FenEditEcheancierPersoController::computeCumulPerso(w.echeancier(), 2, doc).getValueForDevise(0),
                    -60, 0.005);
        WindowDriver(w).grab(QStringLiteral("FenEditEcheancierPerso.png"));
        // Row 0, 5 January, becomes the occurrence that MODIFIER_PERSO changes.
        w.outlet<StdTableView>(QStringLiteral("table1"))->GO(0);
        w.perform(QStringLiteral("MODIFIER_PERSO:")); // January to April
        EXPECT_EQ(persoDates(w.echeancier()), QStringList({"20/02", "10/03", "01/04"}));
        // The selection follows the moved occurrence to its new sorted place at the end.
        EXPECT_EQ(selectedRow(w), 2);
        // Removing row 2 leaves two occurrences, 20 February and 10 March.
        w.perform(QStringLiteral("SUPPRIMER_PERSO:"));
        EXPECT_EQ(selectedRow(w), 1); // the new last row
        w.perform(QStringLiteral("OUI:"));
    });
    ui().onModal<FenEditEcheancierController>([this](FenEditEcheancierController& w) {
        WindowDriver window(w);
        // The count in the title comes from the edited schedule, which has no custom occurrences
        // yet. The custom window queued above runs only during the advance that follows the click.
        EXPECT_TRUE(window.text(QStringLiteral("title_perso")).contains(QStringLiteral("(0)")));
        window.click(QStringLiteral("PERSO:"));
        ui().advance(100); // the custom occurrences open shortly after the click
        // The two occurrences kept by the custom window's OK are now counted in the link's title.
        EXPECT_TRUE(window.text(QStringLiteral("title_perso")).contains(QStringLiteral("(2)")));
        window.grab(QStringLiteral("FenEditEcheancier_perso.png"));
        window.click(QStringLiteral("OUI:"));
    });
    ASSERT_TRUE(editEcheancier(nullptr, doc, e));
    // The two occurrences reach the caller's schedule through the outer editor's OK.
    EXPECT_EQ(e.perso.size(), 2);
}

// Each occurrence moves the running total according to its own accounts, not the schedule's. With
// 50 on each, the debit gives -50, the transfer between two of the user's accounts adds 0, and the
// income adds +50.
TEST_F(ScheduleEditorsTest, RunningTotalFollowsEachOccurrencesOwnAccounts)
{
    ECHEANCIER e = loyer();
    PECHEANCIER debit = allocNewPEcheancier(e); // 50 out of the user's account
    PECHEANCIER transfer = allocNewPEcheancier(e);
    transfer.transact.who2 = 9; // to the savings book: both accounts are the user's
    PECHEANCIER income = allocNewPEcheancier(e);
    income.transact.who1 = 23;
    income.transact.who2 = 7; // from the employer
    for (PECHEANCIER* p : {&debit, &transfer, &income})
        echeancierInsertPersoSorted(e, *p);
    // Traced: -50, then -50 + 0 = -50, then -50 + 50 = 0.
    const double expected[] = {-50, -50, 0};
    for (long row = 0; row < 3; ++row)
        EXPECT_NEAR(FenEditEcheancierPersoController::computeCumulPerso(e, row, doc).getValueForDevise(0),
                    expected[row], 0.005)
            << row;
}

TEST_F(ScheduleEditorsTest, TheFirstDayQuestionAndTheWriteDateFollowTheRepetition)
{
    ECHEANCIER e = loyer();
    // A first day of 31 is the case that makes the editor ask a question before it accepts the
    // monthly schedule.
    e.transact.when = at(31, 7, 2024);
    // The question is answered NON, so the first OUI: below leaves the editor open.
    ui().onModal<FenAskPoursuivreController>([](FenAskPoursuivreController& w) { w.perform(QStringLiteral("NON:")); });
    ui().onModal<FenEditEcheancierController>([](FenEditEcheancierController& w) {
        auto* ecriture = w.outlet<QComboBox>(QStringLiteral("popup_date_ecriture"));
        auto* model = qobject_cast<QStandardItemModel*>(ecriture->model());
        // Item 1 is the end-of-month write date.
        selectTag(w, "popup_date_ecriture", 1);
        selectTag(w, "popup_tousles", Planificator::kUnitWeek); // no end of month for weeks
        // Switching to a weekly repetition resets the write date to tag 0 and disables item 1.
        EXPECT_EQ(ecriture->currentData().toLongLong(), 0);
        EXPECT_FALSE(model->item(1)->isEnabled());
        selectTag(w, "popup_tousles", Planificator::kUnitMonth);
        // Going back to monthly re-enables item 1, and the test chooses it again before the second
        // OK.
        EXPECT_TRUE(model->item(1)->isEnabled());
        w.perform(QStringLiteral("OUI:")); // asked, and refused: stays open
        selectTag(w, "popup_date_ecriture", 1);
        w.perform(QStringLiteral("OUI:")); // at the end of the month: no question
    });
    ASSERT_TRUE(editEcheancier(nullptr, doc, e));
    EXPECT_EQ(e.planificator.dateEcriture, 1);
    // Two modal runs, the editor and one question, show that the second OK asked nothing.
    EXPECT_EQ(ui().modalRuns().size(), 2);
}

TEST_F(ScheduleEditorsTest, ANewForecastOpensWithItsDefaultsAndTakesTheAccountsCategory)
{
    // newPrevision supplies the defaults checked below; only the date and the first date are set
    // here.
    Prevision p = Prevision::newPrevision(&doc);
    p.transact.when = at(1, 6, 2024);
    p.planificator->firstDate = p.transact.when;
    ui().onModal<FenEditPrevisionController>([](FenEditPrevisionController& w) {
        WindowDriver window(w);
        EXPECT_EQ(window.text(QStringLiteral("field_nom")), localizedMisc(QStringLiteral("kMisc_DefaultName")));
        EXPECT_TRUE(w.outlet<QCheckBox>(QStringLiteral("checkBoxRattrapable"))->isChecked());
        EXPECT_EQ(w.outlet<QComboBox>(QStringLiteral("popup_tousles"))->currentData().toLongLong(), 0);
        EXPECT_EQ(window.text(QStringLiteral("field_nombre_echeances")), QStringLiteral("12"));
        EXPECT_TRUE(window.text(QStringLiteral("field_last_date")).contains(QStringLiteral("30/06/2024")));
        auto* debit = w.outlet<StdPopUp>(QStringLiteral("pop_compteD"));
        // rebuild fills the pop-up so that activateTag can find tag 22 and return true.
        debit->rebuild();
        EXPECT_TRUE(debit->activateTag(22)); // the bakery's category is Alimentation
        EXPECT_EQ(w.pickers().posteID, 1);
        auto* credit = w.outlet<StdPopUp>(QStringLiteral("pop_compteC"));
        credit->rebuild();
        EXPECT_TRUE(credit->activateTag(9)); // no default category: it stays
        EXPECT_EQ(w.pickers().posteID, 1);
        window.grab(QStringLiteral("FenEditPrevision.png"));
        // A validity of three months over a monthly repetition can't be accepted.
        setText(w, "field_validite_tousles", QStringLiteral("3"));
        // OK stays disabled and the help alert shows while validity and repetition conflict; a
        // validity of 1 enables OK again.
        EXPECT_FALSE(okEnabled(w));
        EXPECT_TRUE(w.outlet<QWidget>(QStringLiteral("pop_help_alerte"))->isVisibleTo(w.window()));
        setText(w, "field_validite_tousles", QStringLiteral("1"));
        EXPECT_TRUE(okEnabled(w));
        window.click(QStringLiteral("OUI:")); // a zero amount is accepted
    });
    // Returns true after OK, with both accounts and the category taken from the pop-ups.
    ASSERT_TRUE(pushEditPrevisionModal(nullptr, doc, p));
    EXPECT_EQ(p.transact.posteID, 1);
    EXPECT_EQ(p.transact.who1, 22);
    EXPECT_EQ(p.transact.who2, 9);
}

// The refusal names the impossible date, and the window stays open with 31 still typed until a day
// the month has is entered.
TEST_F(ScheduleEditorsTest, AForecastsFirstDayThatItsMonthLacksIsRefused)
{
    Prevision p = Prevision::newPrevision(&doc);
    p.transact.when = at(1, 6, 2024);
    p.planificator->firstDate = p.transact.when;
    // The alert is matched with its date filled in and answered with its first button.
    ui().answerAlert(localizedDialogue(QStringLiteral("kAlerte_DateInexistante")).arg(QStringLiteral("31/06/2024")),
                     kAlertFirstButton);
    ui().onModal<FenEditPrevisionController>([](FenEditPrevisionController& w) {
        WindowDriver window(w);
        window.type(QStringLiteral("field_first_date_jour"), QStringLiteral("31"));
        window.click(QStringLiteral("OUI:"));
        EXPECT_EQ(window.text(QStringLiteral("field_first_date_jour")), QStringLiteral("31"));
        window.type(QStringLiteral("field_first_date_jour"), QStringLiteral("28"));
        window.click(QStringLiteral("OUI:"));
    });
    ASSERT_TRUE(pushEditPrevisionModal(nullptr, doc, p));
    // Only the accepted day, 28, reaches the first date.
    EXPECT_EQ(p.planificator->firstDate, at(28, 6, 2024));
}

// Follows the same pattern as the schedule clone. NON returns false and keeps the stored name; OK
// replaces the forecast under the same ident, keeps a single indexed forecast, and sends the
// chrono notification (here with 1 as its second value) followed by the analysis.
TEST_F(ScheduleEditorsTest, AStoredForecastIsReplacedUnderItsIdentOnlyOnOk)
{
    Prevision p = Prevision::newPrevision(&doc);
    p.name = QStringLiteral("Courses");
    PrevisionManager& manager = PrevisionManager::sharedManager();
    // The returned ident must be positive for the edits below to find the forecast.
    const long ident = manager.addIndexedPrevisionReference(p, &doc, -1, nullptr);
    ASSERT_GT(ident, 0);
    ChronoRecorder recorder;
    ui().onModal<FenEditPrevisionController>([](FenEditPrevisionController& w) {
        WindowDriver(w).type(QStringLiteral("field_nom"), QStringLiteral("Autre"));
        w.perform(QStringLiteral("NON:"));
    });
    EXPECT_FALSE(editIndexedPrevision(nullptr, doc, ident));
    EXPECT_EQ(PrevisionManager::getPrevisionName(ident, &doc), QStringLiteral("Courses"));
    ui().onModal<FenEditPrevisionController>([](FenEditPrevisionController& w) {
        WindowDriver window(w);
        window.type(QStringLiteral("field_nom"), QStringLiteral("Courses du mois"));
        // Renewed every year, twice: twelve months fit in one year.
        selectTag(w, "popup_reconduction", 1);
        selectTag(w, "popup_reconduction_tousles", Planificator::kUnitYear);
        setText(w, "field_nombre_echeances", QStringLiteral("11"));
        setText(w, "field_reconduction_nombre_echeances", QStringLiteral("2"));
        window.grab(QStringLiteral("FenEditPrevision_renewal.png"));
        window.click(QStringLiteral("OUI:"));
    });
    EXPECT_TRUE(editIndexedPrevision(nullptr, doc, ident));
    const Prevision* stored = PrevisionManager::getPrevisionWithIdent(ident, &doc);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name, QStringLiteral("Courses du mois"));
    ASSERT_TRUE(stored->planificator.has_value());
    // Tag 1, chosen in popup_reconduction, is stored as the renewal type.
    EXPECT_EQ(stored->planificator->reconductionType, 1);
    EXPECT_EQ(manager.nbIndexedPrevisions(&doc), 1);
    EXPECT_EQ(recorder.calls, QStringList({QStringLiteral("chrono %1 1").arg(ident), QStringLiteral("analyse")}));
    // An unknown ident opens no editor and returns false.
    EXPECT_FALSE(editIndexedPrevision(nullptr, doc, ident + 1));
}

// A pop-up left as it showed a stored value keeps that value, even one it shows as another item
// (any budget reference but 0) or one none of its items stands for (a shift of 9 months); only an
// item chosen is stored as itself.
TEST_F(ScheduleEditorsTest, AForecastClosedByOkKeepsWhatItsPopUpsWereGiven)
{
    // Each row lists the reference pop-up items chosen in turn and the reference expected after
    // OK. In every row the stored reference is 2 and the shift is 9.
    const struct {
        const char* name;
        std::vector<int> referenceItems; // chosen in turn in the reference pop-up
        int reference;
    } rows[] = {
        {"untouched", {}, 2},
        {"chosen away and back", {0, 1}, 2},
        {"another chosen", {0}, 0},
    };
    // A fresh forecast is stored for each row, so one row's OK cannot affect the next.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Prevision p = Prevision::newPrevision(&doc);
        p.name = QStringLiteral("Vacances d'été");
        p.planificator->budgetShiftReference = 2;
        p.planificator->budgetShift = 9;
        const long ident = PrevisionManager::sharedManager().addIndexedPrevisionReference(p, &doc, -1, nullptr);
        ui().onModal<FenEditPrevisionController>([&row](FenEditPrevisionController& w) {
            auto* reference = w.outlet<QComboBox>(QStringLiteral("popup_budget_shift_reference"));
            ASSERT_NE(reference, nullptr);
            EXPECT_EQ(reference->currentIndex(), 1) << "shown as the period's start";
            // Items are applied with setCurrentIndex one after another; an empty list leaves the
            // pop-up as it opened.
            for (const int item : row.referenceItems)
                reference->setCurrentIndex(item);
            WindowDriver(w).click(QStringLiteral("OUI:"));
        });
        EXPECT_TRUE(editIndexedPrevision(nullptr, doc, ident));
        const Prevision* stored = PrevisionManager::getPrevisionWithIdent(ident, &doc);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->planificator->budgetShiftReference, row.reference);
        // This is checked in every row, because no row touches the shift pop-up.
        EXPECT_EQ(stored->planificator->budgetShift, 9);
    }
}

} // namespace

#include "ScheduleEditorsTest.moc"
