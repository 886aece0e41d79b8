// The analysis window on a household's year: the whole year and one month, empty lines, the
// month-by-month synthesis, the listing behind a row, the compute mode and the configuration
// broadcasts, the pie chart, the printed page, memorising and reopening, the period menu of a long
// analysis or budget within the mouse's reach.
#include "AnalyseHousehold.h"

#include "analysis/AnalyseColumns.h"
#include "analysis/BoxAnalyseBudgetTete.h"
#include "analysis/CellConfAnalyse.h"
#include "analysis/ColorAccessoryViewController.h"
#include "analysis/FenAnalyseController.h"
#include "analysis/FenAskCamembertController.h"
#include "analysis/FenBudgetController.h"
#include "analysis/FenCamembertController.h"
#include "analysis/FenEditConfigurationController.h"
#include "analysis/PopPeriode.h"
#include "analysis/ViewCamembert.h"
#include "toolkit/dialogs/FenAskStringController.h"
#include "toolkit/dialogs/FenCalendrierController2.h"
#include "toolkit/dialogs/QtColorPanel.h"
#include "toolkit/windows/StdWindowPlacement.h"
#include "toolkit/windows/windowutils.h"
#include "transactions/FenListingController.h"

#include "uisupport/UiTestFixture.h"
#include "uisupport/WindowDriver.h"

#include "engines/AnalyseRecord.h"
#include "foundation/SystemClock.h"
#include "foundation/broadcast.h"
#include "foundation/localized.h"
#include "foundation/selectors.h"
#include "model/DOCPARAM.h"
#include "support/OpenDocument.h"
#include "support/TestEnvironment.h"
#include "toolkit/popups/StdMenu.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

using analysehousehold::at;

// Builds a bare menu item whose data holds the tag as a qint64, the form a chosen entry takes when
// it reaches perform(); the caller owns it and must delete it.
QAction* taggedItem(qint64 tag)
{
    auto* item = new QAction;
    item->setData(QVariant::fromValue<qint64>(tag));
    return item;
}

// Whether the mouse, moved to the middle of the entry, picks it: the whole entry lies on the
// screen, inside the menu and clear of its scroll arrows.
bool underTheMouse(QMenu* menu, QAction* item)
{
    // actionGeometry is in the menu's own coordinates, so the global rectangle is rebuilt from the
    // mapped top-left corner and compared with the screen and with the menu's frame, which are
    // both global.
    const QRect local = menu->actionGeometry(item);
    const QRect global(menu->mapToGlobal(local.topLeft()), local.size());
    // An entry that sticks out of the available screen or out of the menu's frame, as one half
    // hidden under a scroll arrow does, counts as out of reach, and no move is sent for it.
    if (!menu->screen()->availableGeometry().contains(global) || !menu->geometry().contains(global))
        return false;
    // A move with no button only hovers: the menu makes the entry under the point its active one
    // without triggering it.
    QMouseEvent move(QEvent::MouseMove, QPointF(local.center()), QPointF(global.center()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(menu, &move);
    // If a scroll arrow or another entry lies under the point, the active action differs and the
    // entry is not reached.
    return menu->activeAction() == item;
}

// Clicks the pop-up and, while its menu is up, brings each entry in turn under the mouse, turning
// the wheel down while it is out of sight: the titles reached in order, up to the first out of reach.
QStringList reachEveryEntry(StdPopUp* pop)
{
    // Filled by the timer's lambda through the captured reference; the zero timer fires from the
    // event loop that the click's menu runs, so the list is complete once mouseClick returns.
    QStringList reached;
    QTimer::singleShot(0, pop, [menu = pop->stdMenu(), &reached] {
        const auto items = menu->actions();
        // Entry 0 is skipped. The outer condition stops at the first entry the inner loop failed
        // to reach, because reached then lags behind: entry i needs exactly i - 1 titles already
        // reached.
        for (qsizetype i = 1; i < items.size() && reached.size() == i - 1; ++i) {
            // At most 300 tries per entry. Each try either reaches it, which makes reached.size()
            // equal i and ends the loop, or turns the wheel one notch.
            for (int turn = 0; turn < 300 && reached.size() < i; ++turn) {
                if (underTheMouse(menu, items[i])) {
                    reached << items[i]->text();
                    // Ends this entry's loop, since reached.size() < i is now false.
                    continue;
                }
                // The wheel is turned over the menu's middle so that it scrolls the menu itself;
                // an angle delta of (0, -120) is one notch downwards.
                const QPointF middle = QRectF(menu->rect()).center();
                QWheelEvent wheel(middle, menu->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(menu, &wheel);
            }
        }
        // Hiding the menu ends its event loop, so the click below can return.
        menu->hide();
    });
    // The pop-up's window must be shown before a click on the pop-up can open its menu.
    pop->window()->show();
    QTest::mouseClick(pop, Qt::LeftButton);
    return reached;
}

// Each test starts from the same household and the same moment. The fill must come before the
// session opens so the session sees the transactions, and the destructor undoes the steps in the
// reverse order.
class FenAnalyseControllerTest : public UiTestFixture {
protected:
    FenAnalyseControllerTest()
    {
        // Pins "now" inside December 2024, half a day (43 200 s) past the value at() gives, so the
        // household's year is the current one.
        SystemClock::setNowForTesting(at(15, 12, 2024) + 43200);
        // Without animations, windows reach their final geometry at once; the laptop-screen test
        // turns them back on.
        APPLIPARAM::loadAppliParam().doAnimations = false;
        analysehousehold::fill(doc);
        // Empty lines are shown by default; the month test switches them off through "filtrer:".
        doc.docParam->analyseShowEmpty = true;
        session.emplace(doc);
    }
    ~FenAnalyseControllerTest() override
    {
        // The QPointers are null for windows already deleted, so only live ones are closed.
        for (FenAnalyseController* w : windows)
            if (w)
                w->close();
        // Closing defers the deletions; delivering them here removes the windows before the
        // session and the clock they rely on are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        session.reset();
        SystemClock::setNowForTesting(std::nullopt);
    }

    // Month 0 opens on the whole year. Every window is recorded so the destructor closes it even
    // if the test stops early.
    FenAnalyseController* open(const QString& name, long month = 0)
    {
        FenAnalyseController* w = openNewAnalyseWindow(doc, name, month, std::nullopt, true);
        windows.append(w);
        return w;
    }
    // One string per table row: the cell's texts joined by '|', so an empty column shows as two
    // bars side by side, and "(none)" where the row has no cell view.
    static QStringList rows(FenAnalyseController* w)
    {
        QStringList out;
        for (int row = 0; row < w->table1()->numberOfRows(); ++row) {
            StdCell* cell = w->viewForTableColumn1(w->table1(), row);
            out << (cell ? cell->rowTexts().join(u'|') : QStringLiteral("(none)"));
        }
        return out;
    }
    // Stands in for picking an entry of a menu: the tagged item lives only for the call to
    // perform() and is deleted right after.
    static void choose(FenAnalyseController* w, const char* action, qint64 tag)
    {
        std::unique_ptr<QAction> item(taggedItem(tag));
        w->perform(QString::fromLatin1(action), item.get());
    }

    // An unnamed document kept on the local file system, filled by the fixture.
    DOCUMENT doc {QString(), kFileSystemLocal};
    std::optional<testenv::OpenDocument> session;
    // QPointer so that windows deleted by the code under test do not leave dangling entries.
    QList<QPointer<FenAnalyseController>> windows;
};

TEST_F(FenAnalyseControllerTest, TheYearShowsFoldersAndCategoriesWithTheirShares)
{
    FenAnalyseController* w = open(QStringLiteral("Année 2024"));
    ASSERT_NE(w, nullptr);
    const QStringList shown = rows(w);
    // Ten rows in all: the folders with their categories beneath them.
    ASSERT_EQ(shown.size(), 10);
    // The 87,62 is Maison's share of all expenses: 15 972 / 18 228 = 0,8762; its category shares
    // add to 100 within the folder.
    EXPECT_EQ(shown.at(0), QStringLiteral("Maison|15 972,00|87,62|100,00||||-15 972,00"));
    // A category's share is of its folder: 9 600 / 15 972 = 0,6011.
    EXPECT_EQ(shown.at(2), QStringLiteral("Loyer|9 600,00||60,11||||-9 600,00"));
    // Loisirs holds 18 228 − 15 972 = 2 256, and 1 200 / 2 256 = 0,5319.
    EXPECT_EQ(shown.at(7), QStringLiteral("Vacances|1 200,00||53,19||||-1 200,00"));
    EXPECT_EQ(shown.at(9), QStringLiteral("Salaire||||30 000,00||100,00|30 000,00"));
    const BoxAnalyseBudgetTete* tete = w->boxTete();
    EXPECT_EQ(tete->cell_title3()->text(), QStringLiteral("Du 01/01/2024 au 31/12/2024 (€)"));
    EXPECT_EQ(tete->cell_total_dossier(1)->text(), QStringLiteral("18 228,00"));
    // The balance is income less expenses: 30 000 − 18 228 = 11 772.
    EXPECT_EQ(tete->cell_total_solde()->text(), QStringLiteral("11 772,00"));
    EXPECT_EQ(tete->cell_total_solde()->palette().color(QPalette::WindowText), QColor::fromRgbF(0, 0.2f, 0, 1));
    EXPECT_EQ(w->windowIfLoaded()->windowTitle(), QStringLiteral("Analyse par postes - Année 2024"));
    // The fixed size makes each run's screenshot the same size.
    w->windowIfLoaded()->resize(860, 420);
    WindowDriver(*w).grab(QStringLiteral("analyse-annee-2024.png"));
}

TEST_F(FenAnalyseControllerTest, AMonthShowsItsOwnFiguresAndHidesEmptyLinesWhenAsked)
{
    FenAnalyseController* w = open(QStringLiteral("Année 2024"), 13);
    // 13 is past the last of the twelve month columns.
    EXPECT_EQ(w->myAnaMonth(), 0) << "a month past the columns opens on the whole year";
    // Tag 3 picks March from the period menu, as the pop-up's title shows.
    choose(w, "PERIODE:", 3);
    EXPECT_EQ(w->myAnaMonth(), 3);
    EXPECT_EQ(w->pop_periode()->text(), QStringLiteral("Mars 2024"));
    // March's rent is 800, a twelfth of the year's 9 600.
    EXPECT_EQ(rows(w).at(2), QStringLiteral("Loyer|800,00||64,21||||-800,00"));
    // Vacances has nothing in March but still has its row while analyseShowEmpty is true.
    EXPECT_EQ(rows(w).at(7), QStringLiteral("Vacances|||||||"));
    // Tag 2 of the filter menu hides empty lines, and the choice is stored in the document's
    // parameters, not only in the window.
    choose(w, "filtrer:", 2);
    EXPECT_FALSE(doc.docParam->analyseShowEmpty);
    EXPECT_FALSE(rows(w).join(u' ').contains(QStringLiteral("Vacances")));
    choose(w, "PERIODE:", 8);
    // Vacances has figures in August, so it comes back even with the filter on.
    EXPECT_TRUE(rows(w).join(u' ').contains(QStringLiteral("Vacances")));
    // The analysis file keeps the period last chosen as its opening month.
    EXPECT_EQ(w->myAnaFile()->initialMonth, 8);
    FenAnalyseController* last = open(QStringLiteral("Année 2024"), 12);
    EXPECT_EQ(last->myAnaMonth(), 12) << "the last month is a month";
}

// A selected row shows the selection's colour, in the classic view and in the synthesis alike.
TEST_F(FenAnalyseControllerTest, ASelectedRowHasTheSelectionsBackground)
{
    FenAnalyseController* w = open(QStringLiteral("Sans mois"));
    // The fill of the box behind row's first-column cell.
    auto background = [w](int row) { return w->viewForTableColumn1(w->table1(), row)->getBgbox()->fillColor(); };
    // Either selection colour is accepted, since which one is drawn can depend on whether the
    // window is active.
    const QList<QColor> selection {w->selectedControlColor(), w->secondarySelectedControlColor()};
    // The same checks run in the classic view, then after switching to the synthesis; the switch
    // is made once, in the second pass.
    for (const bool synthese : {false, true}) {
        SCOPED_TRACE(synthese ? "synthesis" : "classic");
        if (synthese)
            w->perform(QStringLiteral("GLOBAL_VIEW:"));
        // Selecting row 2 must colour it and leave its neighbour, row 3, unselected.
        w->table1()->GO(2);
        EXPECT_TRUE(selection.contains(background(2))) << background(2).name().toStdString();
        EXPECT_FALSE(selection.contains(background(3)));
    }
    w->windowIfLoaded()->resize(860, 380);
    WindowDriver(*w).grab(QStringLiteral("analyse-synthese-selection.png"));
}

TEST_F(FenAnalyseControllerTest, TheSynthesisOpensAMonthOntoItsRowsAndClosesItAgain)
{
    FenAnalyseController* w = open(QStringLiteral("Sans mois"));
    // The period pop-up must already be bound to the window's analysis file before the switch.
    ASSERT_TRUE(w->pop_periode()->anaFile());
    // The synthesis puts one row per month; the classic file is kept as oldAnaFile with showMonth
    // off, and a new file with showMonth on is shown.
    w->perform(QStringLiteral("GLOBAL_VIEW:"));
    ASSERT_EQ(w->table1()->numberOfRows(), 12);
    ASSERT_NE(w->oldAnaFile(), nullptr);
    EXPECT_FALSE(w->oldAnaFile()->anaDef.showMonth);
    EXPECT_TRUE(w->myAnaFile()->anaDef.showMonth);
    // August: 2 667 of expenses against 2 500 of income gives 2 500 − 2 667 = −167.
    EXPECT_EQ(rows(w).at(7), QStringLiteral("Août 2024|2 667,00|||2 500,00|||-167,00"));
    // Opening a month inserts its ten folder and category rows just below it, so Maison lands at
    // row 8.
    w->openSyntheseAtRowInIndex(7);
    ASSERT_EQ(w->table1()->numberOfRows(), 12 + 10);
    EXPECT_EQ(rows(w).at(8).section(u'|', 0, 0), QStringLiteral("Maison"));
    // The totals kept per month still carry the shares: Maison is the only expense folder in its
    // own sum, hence 100.
    EXPECT_EQ(w->myAnaFile()->getAnalyseDataTotalDossierAtMonth(8)->percentTotDeb, 100) << "the file keeps its shares";
    // On a month row there is nothing to list or chart; on one of its category rows a listing is
    // offered.
    w->table1()->GO(7);
    EXPECT_FALSE(w->canListing());
    EXPECT_FALSE(w->canCamembert());
    w->table1()->GO(8);
    EXPECT_TRUE(w->canListing());
    w->closeSyntheseAtRowInIndex(7);
    EXPECT_EQ(w->table1()->numberOfRows(), 12);
    w->windowIfLoaded()->resize(860, 380);
    WindowDriver(*w).grab(QStringLiteral("analyse-synthese.png"));
    // Choosing the whole period leaves the synthesis: the classic view comes back and the kept
    // file is released.
    choose(w, "PERIODE:", 0);
    EXPECT_EQ(w->currentShowMode(), AnalyseShowMode::Classic);
    EXPECT_EQ(w->oldAnaFile(), nullptr);
    EXPECT_FALSE(w->myAnaFile()->anaDef.showMonth);
}

TEST_F(FenAnalyseControllerTest, AFolderListsItsTransactionsUntilTheAnalysisIsRecomputed)
{
    FenAnalyseController* w = open(QStringLiteral("Année 2024"));
    // Row 4 is the Loisirs folder.
    w->table1()->GO(4); // Loisirs
    w->perform(QStringLiteral("LISTING:"));
    ASSERT_EQ(w->openListings().size(), 1);
    auto* listing = qobject_cast<FenListingController*>(w->openListings().first());
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->windowIfLoaded()->windowTitle(), QStringLiteral("Listing Analyse - Loisirs"));
    // The listing holds 25 transactions.
    EXPECT_EQ(listingCount(listing->listing()), 12 + 12 + 1);
    WindowDriver(*listing).grab(QStringLiteral("analyse-listing-loisirs.png"));
    // Mode −1 recomputes the analysis, and every listing opened from the old figures is closed.
    choose(w, "AUTOCOMPUTE:", -1);
    EXPECT_TRUE(w->openListings().isEmpty());

    // Computed by hand, the positions outlive deleted transactions: they are skipped, never read.
    doc.transact_array.resize(doc.transact_array.size() / 2);
    w->table1()->GO(4);
    w->perform(QStringLiteral("LISTING:"));
    ASSERT_EQ(w->openListings().size(), 1);
    auto* again = qobject_cast<FenListingController*>(w->openListings().first());
    ASSERT_NE(again, nullptr);
    // Only the twelve transactions that remain are listed.
    EXPECT_EQ(listingCount(again->listing()), 6 + 6);
    // Closing the listing takes it off the window's list of open listings.
    w->openListings().first()->close();
    EXPECT_TRUE(w->openListings().isEmpty());
}

TEST_F(FenAnalyseControllerTest, BroadcastsRecomputeOnlyWhenAutomaticAndFollowTheConfigurations)
{
    doc.docParam->autoComputeAnalyse = false;
    FenAnalyseController* w = open(QStringLiteral("Année 2024"));
    const QString before = rows(w).at(7);
    // Duplicating a transaction changes the totals an automatic computation would show.
    doc.transact_array.append(doc.transact_array.constLast());
    sendToAllWindowDelegates(Sel::COMPUTE_ANALYSE_NOTIFICATION);
    // With automatic computation off, the broadcast leaves the rows as they were.
    EXPECT_EQ(rows(w).at(7), before);
    // Tag 1 switches automatic computation on, stores it in the document and recomputes straight
    // away.
    choose(w, "AUTOCOMPUTE:", 1);
    EXPECT_TRUE(doc.docParam->autoComputeAnalyse);
    const QString computed = rows(w).at(7);
    EXPECT_NE(computed, before) << "choosing automatic computation computes at once";
    choose(w, "AUTOCOMPUTE:", -2); // no such mode: nothing changes
    EXPECT_TRUE(doc.docParam->autoComputeAnalyse);
    doc.transact_array.append(doc.transact_array.constLast());
    // Now that computation is automatic, the same broadcast recomputes.
    sendToAllWindowDelegates(Sel::COMPUTE_ANALYSE_NOTIFICATION);
    EXPECT_NE(rows(w).at(7), computed);

    // Deleting the configuration before this one's moves it down a place: it follows by name.
    FenAnalyseController* sansMois = open(QStringLiteral("Sans mois"));
    // "Sans mois" starts third among the configurations.
    EXPECT_EQ(sansMois->myAnaConfigIndex(), 2);
    // The configuration is removed before the broadcast, which only tells the windows its name.
    doc.anadefHdl.removeAt(1);
    sendToAllWindowDelegates(Sel::notifyAnalyseDelete, QStringLiteral("Loisirs seuls"), QVariant());
    EXPECT_EQ(sansMois->myAnaConfigIndex(), 1);
    // Renaming is broadcast with the index: only the window on configuration 1 takes the new name,
    // and the one on 0 keeps its own.
    doc.anadefHdl[1].nom = QStringLiteral("Année sans mois");
    sendToAllWindowDelegates(Sel::notifyAnalyseRename, QVariant::fromValue<qint64>(1), QVariant());
    EXPECT_EQ(sansMois->myAnaFile()->anaDef.nom, QStringLiteral("Année sans mois"));
    EXPECT_EQ(w->myAnaFile()->anaDef.nom, QStringLiteral("Année 2024"));
    // When a window's own configuration is deleted, it falls back to position 0, "Année 2024".
    sendToAllWindowDelegates(Sel::notifyAnalyseDelete, QStringLiteral("Année sans mois"), QVariant());
    EXPECT_EQ(sansMois->myAnaConfigIndex(), 0);
    EXPECT_EQ(sansMois->myAnaFile()->anaDef.nom, QStringLiteral("Année 2024"));
}

TEST_F(FenAnalyseControllerTest, APieChartOfTheFoldersOrOfOneFoldersCategories)
{
    FenAnalyseController* w = open(QStringLiteral("Année 2024"));
    // Row 0 belongs to folder 1 and row 7 to folder 2; a row past the table gives −1.
    EXPECT_EQ(w->ligToDossier(0), 1);
    EXPECT_EQ(w->ligToDossier(7), 2);
    EXPECT_EQ(w->ligToDossier(42), -1);
    w->table1()->GO(7); // Vacances, in Loisirs
    // The handler is registered before the modal question opens; the question starts on the
    // selected row's folder and on the whole period, and OK draws the chart.
    ui().onModal<FenAskCamembertController>([](FenAskCamembertController& ask) {
        EXPECT_EQ(ask.pickers().dossierID, 2);
        EXPECT_EQ(WindowDriver(ask).text(QStringLiteral("field_periode")), QStringLiteral("Toute la période"));
        WindowDriver(ask).grab(QStringLiteral("camembert-question.png"));
        ask.perform(QStringLiteral("OUI:"));
    });
    w->perform(QStringLiteral("CAMEMBERT:"));
    // The chart is the controller registered last.
    auto* chart = qobject_cast<FenCamembertController*>(registeredWindowControllers().constLast());
    ASSERT_NE(chart, nullptr);
    const QList<CamembertData>& slices = chart->camembert().camembert_data();
    // Loisirs has three categories, one slice each.
    ASSERT_EQ(slices.size(), 3);
    EXPECT_EQ(slices.at(0).name, QStringLiteral("Vacances"));
    // Slices are percentages of the folder's total: 1 200 / 2 256 × 100 ≈ 53,19.
    EXPECT_NEAR(slices.at(0).value, 1200.0 / 2256 * 100, 1e-9);
    EXPECT_EQ(chart->camembert().title(), QStringLiteral("Loisirs ( Dépenses ) - Du 01/01/2024 au 31/12/2024"));
    EXPECT_NEAR(chart->windowIfLoaded()->windowOpacity(), 0.95, 0.01);
    chart->windowIfLoaded()->resize(520, 520);
    WindowDriver(*chart).grab(QStringLiteral("camembert-loisirs.png"));
    // Copying puts both a PDF and an image on the clipboard.
    chart->copy(nullptr);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->data(QStringLiteral("application/pdf")).startsWith("%PDF"));
    EXPECT_TRUE(clip->hasImage());
    chart->close();

    // Built straight from the window's figures without the question; the whole chart here has a
    // single slice, the income folder.
    const Camembert all = w->newAnaCamembertData(1, 0, -1);
    ASSERT_EQ(all.camembert_data().size(), 1);
    EXPECT_EQ(all.camembert_data().at(0).name, QStringLiteral("Revenus"));
}

TEST_F(FenAnalyseControllerTest, ThePrintedAnalysisHasItsTitleHeaderAndRows)
{
    FenAnalyseController* w = open(QStringLiteral("Année 2024"));
    // The print host writes its PDF here; the handler below accepts the print dialog, so the job
    // goes through.
    ui().printHost().pdfPath = QStringLiteral(SORV_TEST_OUTPUT_DIR "/analyse-annee-2024.pdf");
    ui().onPrint([](PrintOperation&, PrintAccessoryViewController*) { return true; });
    w->perform(QStringLiteral("IMPRIMER:"));
    ASSERT_EQ(ui().printHost().records.size(), 1);
    const TestPrintHost::Record& printed = ui().printHost().records.first();
    EXPECT_TRUE(printed.printed);
    EXPECT_EQ(printed.nbPages, 1);
    ASSERT_FALSE(printed.pages.isEmpty());
    // The output directory may not exist yet when the page image is saved.
    QDir().mkpath(QStringLiteral(SORV_TEST_OUTPUT_DIR));
    EXPECT_TRUE(printed.pages.first().save(QStringLiteral(SORV_TEST_OUTPUT_DIR "/analyse-imprimee.png")));
}

TEST_F(FenAnalyseControllerTest, MemorisedWindowsComeBackAndAVanishedConfigurationReopensOnTheFirst)
{
    // A fresh document package with its Contents/Resources folder, where the memorised windows are
    // stored.
    const QString package = testenv::freshDir(QStringLiteral("analyses")) + QStringLiteral("/Famille.svd");
    ASSERT_TRUE(QDir().mkpath(package + QStringLiteral("/Contents/Resources")));
    doc.documentUrl = package;
    FenAnalyseController* w = open(QStringLiteral("Loisirs seuls"));
    choose(w, "PERIODE:", 8);
    // Memorised in slot 1 with August as its month, so it can be told apart when reopened.
    w->MEMORISE(QVariant::fromValue<qint64>(1), doc.documentUrl);
    open(QStringLiteral("Sans mois"))->MEMORISE(QVariant::fromValue<qint64>(2), doc.documentUrl);
    // Every window is closed first, so only reopened ones are found afterwards; clearing the list
    // keeps the destructor from touching them twice.
    for (FenAnalyseController* open : windows)
        open->close();
    windows.clear();
    // Removes "Sans mois", the configuration the second memorised window used.
    doc.anadefHdl.removeAt(2);
    reopenAnalysesOfDocument(doc);
    const QList<QObject*> controllers = registeredWindowControllers();
    QList<FenAnalyseController*> reopened;
    for (QObject* c : controllers)
        if (auto* a = qobject_cast<FenAnalyseController*>(c))
            reopened.append(a);
    ASSERT_EQ(reopened.size(), 2);
    for (FenAnalyseController* a : reopened)
        windows.append(a);
    // Sorting by month puts the August window first, whatever the registration order.
    std::sort(reopened.begin(), reopened.end(),
              [](FenAnalyseController* a, FenAnalyseController* b) { return a->myAnaMonth() > b->myAnaMonth(); });
    EXPECT_EQ(reopened[0]->myAnaFile()->anaDef.nom, QStringLiteral("Loisirs seuls"));
    EXPECT_EQ(reopened[0]->myAnaMonth(), 8);
    // The vanished configuration's window reopens on the first configuration.
    EXPECT_EQ(reopened[1]->myAnaFile()->anaDef.nom, doc.anadefHdl.at(0).nom); // "Sans mois" is gone
    EXPECT_EQ(reopened[1]->myAnaConfigIndex(), 0);
}

// On a laptop screen the analysis and the budget open as tall as their rows want within the
// screen (all of it when the rows need more) once they have slid in, the budget a step aside from
// the analysis rather than over it.
TEST_F(FenAnalyseControllerTest, TheWindowsOpenAsTallAsTheirRowsAndApartOnALaptopScreen)
{
    const QRect screen(0, 0, 1366, 768);
    ui().screenInfo().full = ui().screenInfo().frame = screen;
    // Animations are on here, at a speed slow enough that the slides end only after the windows
    // have been fitted.
    APPLIPARAM::loadAppliParam().doAnimations = true;
    ui().animations().setSpeed(1); // the slides end after the windows are fitted
    long ident = 100;
    // Each pass adds moreCategories categories to folder 2 on top of the previous passes, so the
    // analysis shows 10, then 20, then 40 rows; ident carries on so every new category gets its
    // own identity.
    for (const int moreCategories : {0, 10, 20}) { // 10, 20 and 40 rows
        for (const long last = ident + moreCategories; ident < last; ++ident)
            doc.posteHdl.append(POSTE {.ident = ident, .dossierID = 2, .nom = QStringLiteral("Loisir %1").arg(ident)});
        FenAnalyseBudgetController* analyse = open(QStringLiteral("Année 2024"));
        FenAnalyseBudgetController* budget = openBudgetWindow(doc, analyse->myAnaFile()->anaDef.nom, 0, {}, true);
        // Ends the slides so the final frames are measured.
        ui().animations().finishAll();
        for (FenAnalyseBudgetController* w : {analyse, budget}) {
            const int rows = w->table1()->numberOfRows();
            // The number of whole rows the visible part of the table can hold.
            const int shown = w->table1()->viewport()->height() / analysecolumns::kRowHeight;
            const QRect frame = w->window()->frameGeometry();
            EXPECT_TRUE(screen.contains(frame)) << rows;
            // Either every row fits, or the window already takes the full height of the screen.
            EXPECT_TRUE(shown >= rows || frame.height() == screen.height()) << shown << " of " << rows;
        }
        // The budget must not open exactly on top of the analysis.
        EXPECT_NE(budget->window()->pos(), analyse->window()->pos()) << ident;
        WindowDriver(*analyse).grab(QStringLiteral("analyse-%1-lignes.png").arg(analyse->table1()->numberOfRows()));
        budget->close();
        analyse->close();
    }
}

// On a 1024-pixel screen the analysis and the budget, whose controls want more, fit whole in the
// frame a manager with openbox's borders gives them, opened or put back at a remembered frame: a
// manager keeps a window with size steps at its base plus whole steps, counted below the base too.
TEST_F(FenAnalyseControllerTest, OnA1024PixelScreenTheWindowsFitWholeInTheFrameAManagerGives)
{
    const QRect screen(0, 0, 1024, 768);
    // Openbox's borders: 1 pixel at the sides, 20 at the top, 5 at the bottom.
    const QMargins openbox(1, 20, 1, 5);
    ui().screenInfo().full = ui().screenInfo().frame = screen;
    StdWindowPlacement::setDecorations(openbox);
    // The size a window manager keeps: base plus whole steps, rounding towards the base. With base
    // 600, step 7 and width 1 000, 600 + 400 / 7 × 7 = 999; below the base, width 590 gives 600 +
    // (−10 / 7) × 7 = 593.
    const auto managersSize = [](const QWidget* window) {
        // A null base size falls back to the minimum size, and a null increment counts as steps of
        // one pixel.
        const QSize base = window->baseSize().isNull() ? window->minimumSize() : window->baseSize();
        const QSize step = window->sizeIncrement().expandedTo(QSize(1, 1));
        return QSize(base.width() + (window->width() - base.width()) / step.width() * step.width(),
                     base.height() + (window->height() - base.height()) / step.height() * step.height());
    };
    const struct {
        const char* why;
        bool budget;
        // The remembered frames reach past 1 024 pixels wide, so fitting them has to shrink the
        // windows.
        std::optional<QRectF> frame; // remembered, from the screen's bottom left
    } cases[] = {
        {"the analysis", false, std::nullopt},
        {"the budget", true, std::nullopt},
        {"the analysis at a remembered frame", false, QRectF(1, 5, 1028, 743)},
        {"the budget at a remembered frame", true, QRectF(1, 5, 1031, 743)},
    };
    // A name that widens the windows' top row past the screen, as the household's own did.
    AnalyseConfiguration longNamed = doc.anadefHdl.at(0);
    longNamed.nom = QStringLiteral("Analyse complète des dépenses et des recettes du ménage");
    // Appended as a new configuration, so the other configurations keep their positions.
    doc.anadefHdl.append(longNamed);
    const QString name = longNamed.nom;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        StdWindowController* w = c.budget
            ? static_cast<StdWindowController*>(openBudgetWindow(doc, name, 0, c.frame, true))
            : static_cast<StdWindowController*>(openNewAnalyseWindow(doc, name, 0, c.frame, true));
        ASSERT_NE(w, nullptr);
        const QWidget* window = w->window();
        // Only a window whose controls want more than the screen has this scroll area; without it
        // the check below proves nothing.
        ASSERT_NE(window->findChild<QWidget*>(QLatin1String(StdWindowPlacement::kScrollName)), nullptr)
            << "the controls want more than the screen";
        const QRect kept(window->geometry().topLeft(), managersSize(window));
        // The kept size plus the borders must lie on the screen.
        EXPECT_TRUE(screen.contains(kept.marginsAdded(openbox)))
            << kept.x() << "," << kept.y() << " " << kept.width() << "x" << kept.height();
        w->close();
    }
    // Later tests get no borders again.
    StdWindowPlacement::setDecorations(std::nullopt);
}

TEST_F(FenAnalyseControllerTest, TheEditorStoresItsConfigurationAndTheWindowFollows)
{
    FenAnalyseController* w = open(QStringLiteral("Année 2024"));
    // Runs inside the editor's modal session, opened by "EDIT_CONFIGURATION:" below.
    ui().onModal<FenEditConfigurationController>([this](FenEditConfigurationController& editor) {
        EXPECT_EQ(editor.currentDefIndex(), 0);
        std::unique_ptr<QAction> item(taggedItem(1));
        // Tag 1 switches the editor to the second configuration, "Loisirs seuls", which has one
        // folder.
        editor.perform(QStringLiteral("CONFIGURATION:"), item.get());
        EXPECT_EQ(editor.currentDefRec().nom, QStringLiteral("Loisirs seuls"));
        EXPECT_EQ(editor.list(FenEditConfigurationController::ListKind::Dossier)->count(), 1);
        editor.windowIfLoaded()->resize(1000, 560);
        WindowDriver(editor).grab(QStringLiteral("analyse-configurations.png"));
        // Its folder is dropped and every category put in its place.
        editor.perform(QStringLiteral("SUPP_ALL_DOSSIERS:"));
        editor.perform(QStringLiteral("ADD_ALL_POSTES:"));
        // Renamed meanwhile from another window's editor: OK keeps the new name.
        doc.anadefHdl[1].nom = QStringLiteral("Loisirs");
        sendToAllWindowDelegates(Sel::notifyAnalyseRename, QVariant::fromValue<qint64>(1), QVariant());
        // The editor's name field follows the broadcast rename of the configuration it is editing.
        EXPECT_EQ(WindowDriver(editor).text(QStringLiteral("field_configuration")), QStringLiteral("Loisirs"));
        editor.perform(QStringLiteral("OUI:"));
    });
    w->perform(QStringLiteral("EDIT_CONFIGURATION:"));
    // On OK the window follows the configuration just edited, with its new name and its seven
    // categories.
    EXPECT_EQ(w->myAnaConfigIndex(), 1);
    EXPECT_EQ(doc.anadefHdl.at(1).nom, QStringLiteral("Loisirs"));
    EXPECT_EQ(doc.anadefHdl.at(1).postesArray.size(), 7);
    EXPECT_EQ(rows(w).size(), 10);
}

// Each row of the editor's lists carries its own delete button, shown on the selected row only;
// the lists' tool rows have none.
TEST_F(FenAnalyseControllerTest, TheConfigurationListsDeleteARowByItsOwnButton)
{
    FenAnalyseController* w = open(QStringLiteral("Loisirs seuls"));
    ui().onModal<FenEditConfigurationController>([](FenEditConfigurationController& editor) {
        editor.perform(QStringLiteral("ADD_ALL_POSTES:"));
        QListWidget* postes = editor.list(FenEditConfigurationController::ListKind::Poste);
        ASSERT_EQ(postes->count(), 7);
        const QString third = postes->item(2)->text();
        postes->setCurrentRow(2);
        // Only the selected row, 2, shows its delete button.
        for (int row = 0; row < postes->count(); ++row) {
            CellConfAnalyse* cell = CellConfAnalyse::cellAt(postes, row);
            ASSERT_NE(cell, nullptr) << row;
            EXPECT_EQ(cell->button_supprimer()->isVisibleTo(postes), row == 2) << row;
        }
        // Shown and processed before the screenshot so the cells have their final places.
        editor.windowIfLoaded()->show(); // the rows' own widgets take their places once shown
        QApplication::processEvents();
        WindowDriver(editor).grab(QStringLiteral("analyse-configuration-lignes.png"));
        // Clicking row 2's own button deletes that row; the next row moves up into place and the
        // selection stays at 2, its button now shown.
        CellConfAnalyse::cellAt(postes, 2)->button_supprimer()->click();
        ASSERT_EQ(postes->count(), 6);
        EXPECT_NE(postes->item(2)->text(), third);
        EXPECT_EQ(postes->currentRow(), 2);
        EXPECT_TRUE(CellConfAnalyse::cellAt(postes, 2)->button_supprimer()->isVisibleTo(postes));
        // Every delete button in the editor belongs to a list cell, so the tool rows have none.
        const QList<QAbstractButton*> outside
            = editor.windowIfLoaded()->findChildren<QAbstractButton*>(QStringLiteral("button_supprimer"));
        for (QAbstractButton* button : outside)
            EXPECT_NE(qobject_cast<CellConfAnalyse*>(button->parentWidget()), nullptr);
        editor.perform(QStringLiteral("OUI:"));
    });
    w->perform(QStringLiteral("EDIT_CONFIGURATION:"));
    EXPECT_EQ(doc.anadefHdl.at(1).postesArray.size(), 6);
}

TEST_F(FenAnalyseControllerTest, TheColourItemsEditTheWindowsGradientsAndSaveThem)
{
    FenAnalyseController* w = open(QStringLiteral("Année 2024"));
    const QColor picked = QColor::fromRgbF(0.25f, 0.5f, 0.75f, 1);
    // tag is the colour menu's item, gradient the parameter it edits, and first whether it sets
    // that gradient's first colour or its last.
    struct Case {
        qint64 tag;
        Colorizator APPLIPARAM::*gradient;
        bool first;
    };
    const Case cases[] = {
        {1, &APPLIPARAM::colorisatorAnalyseTitre, true},   {2, &APPLIPARAM::colorisatorAnalyseTitre, false},
        {3, &APPLIPARAM::colorisatorAnalyseDepense, true}, {4, &APPLIPARAM::colorisatorAnalyseDepense, false},
        {5, &APPLIPARAM::colorisatorAnalyseRecette, true}, {6, &APPLIPARAM::colorisatorAnalyseRecette, false},
        {7, &APPLIPARAM::colorisatorAnalyseSolde, true},   {8, &APPLIPARAM::colorisatorAnalyseSolde, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Copied before the pick, to check which end changed.
        const Colorizator before = APPLIPARAM::loadAppliParam().*c.gradient;
        // The panel opens on the colour it edits and the handler answers with OK.
        ui().onColorPanel([&](TestColorPanel& panel, const ColorPanelRequest& request) {
            EXPECT_EQ(request.color, toQColor(c.first ? before.firstColor() : before.lastColor()));
            panel.setColor(picked);
            panel.click(QStringLiteral("button_ok"));
        });
        choose(w, "COLORISER:", c.tag);
        // The panel was shown as a sheet on the window and is closed once answered.
        EXPECT_TRUE(ui().colorPanelShown().sheet);
        EXPECT_FALSE(ui().colorPanelShown().isVisible());
        const Colorizator& after = APPLIPARAM::loadAppliParam().*c.gradient;
        EXPECT_EQ(toQColor(c.first ? after.firstColor() : after.lastColor()), picked);
        // The other end of the gradient is left as it was.
        EXPECT_EQ(c.first ? after.lastColor() : after.firstColor(), c.first ? before.lastColor() : before.firstColor());
    }
    const Colorizator titre = APPLIPARAM::loadAppliParam().colorisatorAnalyseTitre;
    // The title gradient's colour at index 1 fills the header box of the totals.
    EXPECT_EQ(w->boxTete()->box(QStringLiteral("box_header_tot0"))->fillColor(), toQColor(titre.colorAtIndex(1)));
    // Disposing and loading again reads the parameters back, which proves they were saved.
    APPLIPARAM::disposeAppliParam();
    EXPECT_EQ(toQColor(APPLIPARAM::loadAppliParam().colorisatorAnalyseSolde.lastColor()), picked) << "saved";
    w->windowIfLoaded()->resize(980, 420);
    WindowDriver(*w).grab(QStringLiteral("analyse-couleurs.png"));

    // Cancel, or a panel asked for again before it was answered, changes nothing.
    ui().onColorPanel([](TestColorPanel& panel, const ColorPanelRequest&) { panel.setColor(Qt::red); });
    choose(w, "COLORISER:", 3);
    // The second request is cancelled with "button_nok", so neither leaves a red colour.
    ui().onColorPanel([](TestColorPanel& panel, const ColorPanelRequest&) {
        panel.setColor(Qt::red);
        panel.click(QStringLiteral("button_nok"));
    });
    choose(w, "COLORISER:", 4);
    EXPECT_EQ(toQColor(APPLIPARAM::loadAppliParam().colorisatorAnalyseDepense.firstColor()), picked);
    EXPECT_EQ(toQColor(APPLIPARAM::loadAppliParam().colorisatorAnalyseDepense.lastColor()), picked);

    // Tag 0 restores every gradient's default, saved as well, and the header box follows at once.
    choose(w, "COLORISER:", 0);
    APPLIPARAM::disposeAppliParam();
    EXPECT_EQ(toQColor(APPLIPARAM::loadAppliParam().colorisatorAnalyseSolde.firstColor()),
              toQColor(Colorizator::defaultColorisatorAnalyseSolde().firstColor()));
    EXPECT_EQ(w->boxTete()->box(QStringLiteral("box_header_tot0"))->fillColor(),
              toQColor(Colorizator::defaultColorisatorAnalyseTitre().colorAtIndex(1)));
}

TEST_F(FenAnalyseControllerTest, TheProgramsColourPanelCarriesTheAccessoryAndItsAnswer)
{
    FenAnalyseController* w = open(QStringLiteral("Année 2024"));
    QtColorPanel panel;
    // Tag 6 is the income gradient's last colour, as in the colour items above.
    auto* accessory = new ColorAccessoryViewController(w, &panel, 6, w); // the window releases it
    ColorPanelRequest request {w->window(), QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1), accessory->view(), accessory, {}};
    panel.show(request);
    auto* dialog = w->window()->findChild<QDialog*>(QStringLiteral("colorPanel"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.color(), request.color);
    dialog->findChild<QColorDialog*>()->setCurrentColor(Qt::darkGreen);
    WindowDriver(dialog).grab(QStringLiteral("analyse-panneau-couleurs.png"));

    // The answer's dictionary differs only in its "code": true for OK, false for cancel.
    const QVariantMap ok = accessory->returnDictionnaryWithCode(true);
    const QVariantMap nok = accessory->returnDictionnaryWithCode(false);
    EXPECT_TRUE(ok.value(QStringLiteral("code")).toBool());
    EXPECT_FALSE(nok.value(QStringLiteral("code")).toBool());
    for (const char* key : {"controller", "panel", "color", "tag"})
        EXPECT_EQ(ok.value(QString::fromLatin1(key)), nok.value(QString::fromLatin1(key))) << key;
    EXPECT_EQ(nok.value(QStringLiteral("tag")).toLongLong(), 6);
    // The colour is the one the dialog holds at the time of asking.
    EXPECT_EQ(nok.value(QStringLiteral("color")).value<QColor>(), QColor(Qt::darkGreen));

    // OK closes the panel and stores the colour in the gradient the tag names.
    accessory->button_ok()->click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(toQColor(APPLIPARAM::loadAppliParam().colorisatorAnalyseRecette.lastColor()), QColor(Qt::darkGreen));
}

// On a screen no wider than the smallest the program serves, the period menu of a long analysis
// or budget, opened by a click, lets the mouse reach every entry in its order.
TEST_F(FenAnalyseControllerTest, EveryEntryOfALongPeriodMenuComesUnderTheMouse)
{
    // The menu is only long enough to need scrolling on a screen this narrow.
    ASSERT_LE(QGuiApplication::primaryScreen()->availableGeometry().width(), 1024);
    // A transaction in January 2012 makes the open-ended analysis run from 2012 to 2024: 13 years
    // of 12 months, 156.
    TRANSACT first = doc.transact_array.first(); // kept here since 2012
    first.when = at(5, 1, 2012);
    doc.transact_array.append(first);
    const struct {
        const char* nom;
        int modeDate;
        double date1, date2;
        bool budget;
        qsizetype months;
        const char* last;
    } cases[] = {
        {"Entre les dates", kModeDateGiven, at(1, 1, 2026), at(31, 8, 2042), false, 200, "Août 2042"},
        {"Budget sur dix ans", kModeDateGiven, at(1, 1, 2025), at(31, 12, 2034), true, 120, "Décembre 2034"},
        {"Toutes les opérations", kModeDateNoLimit, 0, 0, false, 156, "Décembre 2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nom);
        AnalyseConfiguration conf = doc.anadefHdl.first();
        conf.nom = QString::fromUtf8(c.nom);
        conf.modeDate = c.modeDate;
        conf.date1 = c.date1;
        // The end date is pushed to its day's last second so that day's month counts; January 2026
        // to August 2042 is 16 × 12 + 8 = 200 months.
        conf.date2 = c.date2 + 86399;
        doc.anadefHdl.append(conf);
        FenAnalyseBudgetController* w = c.budget
            ? static_cast<FenAnalyseBudgetController*>(openBudgetWindow(doc, conf.nom, 0, {}, true))
            : open(conf.nom);
        const QStringList reached = reachEveryEntry(w->pop_periode());
        // Besides the months, the menu has two more entries after the skipped first one, the
        // second being the total.
        EXPECT_EQ(reached.size(), c.months + 2);
        EXPECT_EQ(reached.value(1), localizedAppl(QStringLiteral("POPUP_ANALYSE_TOTAL")));
        EXPECT_EQ(reached.last().toStdString(), c.last);
        // The analyses are closed by the fixture; the budget is not in its list.
        if (c.budget)
            w->close();
    }
}

} // namespace

namespace {

// The editor's refusals and list rules, each step run on a fresh editor of the household's
// configurations, opened on "Année 2024".
class FenEditConfigurationTest : public FenAnalyseControllerTest {
protected:
    // type and pindex go to the editor as its window data; the steps run inside its modal session,
    // then OK is pressed when result is 1.
    void edit(int type, const std::function<void(FenEditConfigurationController&)>& steps, long result = 1,
              qint64 index = 0)
    {
        WindowDataPtr data = makeWindowData(
            {{QStringLiteral("pindex"), QVariant::fromValue<qint64>(index)}, {QStringLiteral("type"), type}});
        ui().onModal<FenEditConfigurationController>([steps, result](FenEditConfigurationController& editor) {
            steps(editor);
            if (result == 1)
                editor.perform(QStringLiteral("OUI:"));
        });
        // pushModal returns the code the editor closed with: 1 for OK, 0 when the steps cancel it.
        EXPECT_EQ(StdWindowController::pushModal<FenEditConfigurationController>(nullptr, data, 0), result);
    }
    static void choose(FenEditConfigurationController& editor, const char* action, qint64 tag)
    {
        std::unique_ptr<QAction> item(taggedItem(tag));
        editor.perform(QString::fromLatin1(action), item.get());
    }
};

TEST_F(FenEditConfigurationTest, NamesAreCheckedAndTheDefaultCannotBeDeleted)
{
    edit(0, [this](FenEditConfigurationController& editor) {
        // The configuration at position 0 cannot be deleted, and "SUPPRIMER:" there asks nothing.
        EXPECT_FALSE(editor.outlet<QPushButton>(QStringLiteral("SUPPRIMER"))->isEnabled()) << "the default";
        editor.perform(QStringLiteral("SUPPRIMER:")); // position 0: no question
        ui().onModal<FenAskStringController>([](FenAskStringController& ask) {
            ask.outlet<QLineEdit>(QStringLiteral("field_texte"))->setText(QStringLiteral("Sans mois"));
            ask.perform(QStringLiteral("OUI:"));
        });
        // The alert's answer is set up before "CREER:", so creating a copy named after an existing
        // configuration is refused.
        ui().answerAlert(localizedDialogue(QStringLiteral("kAlerte_NameAlreadyExist")), 1000);
        editor.perform(QStringLiteral("CREER:"));
        ui().onModal<FenAskStringController>([](FenAskStringController& ask) {
            ask.outlet<QLineEdit>(QStringLiteral("field_texte"))->setText(QStringLiteral("Année 2024"));
            ask.perform(QStringLiteral("OUI:"));
        });
        editor.perform(QStringLiteral("RENOMMER:")); // its own name is accepted
        ui().onModal<FenAskStringController>([](FenAskStringController& ask) {
            ask.outlet<QLineEdit>(QStringLiteral("field_texte"))->setText(QStringLiteral("Copie"));
            ask.perform(QStringLiteral("OUI:"));
        });
        // "Copie" is appended after the three configurations, at position 3, and can be deleted.
        editor.perform(QStringLiteral("CREER:"));
        EXPECT_EQ(editor.currentDefIndex(), 3);
        EXPECT_TRUE(editor.outlet<QPushButton>(QStringLiteral("SUPPRIMER"))->isEnabled());
        ui().answerAlert(localizedDialogue(QStringLiteral("kConfirm_SuppAnalyse")), 1001);
        // Once the deletion is confirmed the editor goes back to position 0.
        editor.perform(QStringLiteral("SUPPRIMER:"));
        EXPECT_EQ(editor.currentDefIndex(), 0);
    });
    // The copy was deleted, so the document keeps its three configurations.
    EXPECT_EQ(doc.anadefHdl.size(), 3);
}

TEST_F(FenEditConfigurationTest, ListsRefuseDuplicatesAndKeepASelection)
{
    edit(0, [](FenEditConfigurationController& editor) {
        QListWidget* banques = editor.list(FenEditConfigurationController::ListKind::Banque);
        choose(editor, "MODECOMPTE:", 0);
        // Moves the account mode pop-up to its second entry and applies it, which fills the bank
        // lists.
        editor.outlet<QComboBox>(QStringLiteral("popup_modecompte"))->setCurrentIndex(1);
        editor.perform(QStringLiteral("MODECOMPTE:"));
        choose(editor, "BDEBIT:", 11);
        // With 11 selected, 10 goes in before it.
        choose(editor, "BDEBIT:", 10); // before the selected row
        banques->setCurrentRow(-1);
        // With no selection, 23 is appended.
        choose(editor, "BDEBIT:", 23); // appended
        ASSERT_EQ(banques->count(), 3);
        // 23 again is refused, so the count stays 3.
        choose(editor, "BDEBIT:", 23);
        banques->setCurrentRow(2);
        editor.perform(QStringLiteral("SUPP_BANQUE:"));
        EXPECT_EQ(banques->count(), 2);
        banques->setCurrentRow(-1);
        // 10 is already there: it is selected rather than added.
        choose(editor, "BDEBIT:", 10); // already there: selected, not added
        EXPECT_EQ(banques->count(), 2);
        EXPECT_EQ(banques->currentRow(), 0);
        editor.perform(QStringLiteral("ADD_ALL_COMPTES:"));
        QListWidget* comptes = editor.list(FenEditConfigurationController::ListKind::Compte);
        ASSERT_EQ(comptes->count(), 4);
        // Deleting the last row moves the selection to the new last row, 2.
        comptes->setCurrentRow(3);
        editor.perform(QStringLiteral("SUPP_COMPTE:"));
        EXPECT_EQ(comptes->currentRow(), 2);
        choose(editor, "CREDIT:", 7);
        editor.perform(QStringLiteral("TOUS_COMPTES:"));
    });
    EXPECT_EQ(doc.anadefHdl.at(0).banquesArray, (AnaIdentList {10, 11}));
    EXPECT_EQ(doc.anadefHdl.at(0).comptesArray, (AnaIdentList {7, 9, 22}));
    // With "TOUS_COMPTES:" the single account is cleared to −1.
    EXPECT_EQ(doc.anadefHdl.at(0).compteID, -1);
}

TEST_F(FenEditConfigurationTest, WholeMonthsAndWrongDates)
{
    edit(
        1,
        [this](FenEditConfigurationController& editor) {
            auto* mois = editor.outlet<QCheckBox>(QStringLiteral("checkbox_montrer_mois_complets"));
            EXPECT_TRUE(mois->isChecked());
            // Type 1 opens the editor for a budget, which counts whole months, so the box is
            // ticked and locked.
            EXPECT_FALSE(mois->isEnabled()) << "a budget counts whole months";
            WindowDriver driver(editor);
            driver.type(QStringLiteral("field_jour1"), QStringLiteral("17"));
            driver.type(QStringLiteral("field_mois2"), QStringLiteral("2"));
            editor.textDidEndEditing(editor.outlet<QWidget>(QStringLiteral("field_jour1")));
            // Once editing ends, whole months put the start day back to 1 and the end day at the
            // month's last, 29 for February 2024.
            EXPECT_EQ(driver.text(QStringLiteral("field_jour1")), QStringLiteral("1"));
            EXPECT_EQ(driver.text(QStringLiteral("field_jour2")), QStringLiteral("29"));
            ui().onModal<FenCalendrierController2>([](FenCalendrierController2& picker) {
                picker.GO(at(10, 4, 2024));
                picker.perform(QStringLiteral("OUI:"));
            });
            editor.perform(QStringLiteral("CALENDRIER2:"));
            EXPECT_EQ(driver.text(QStringLiteral("field_mois2")), QStringLiteral("4"));
            // A date picked in the calendar is snapped too: 10 April gives the 30th.
            EXPECT_EQ(driver.text(QStringLiteral("field_jour2")), QStringLiteral("30")) << "a picked date too";
            driver.type(QStringLiteral("field_annee1"), QStringLiteral("2025"));
            ui().answerAlert(localizedDialogue(QStringLiteral("kAlerte_WrongDate")), 1000);
            // A start year of 2025 falls after the end, so saving is refused with the wrong-date
            // alert and the editor is cancelled.
            EXPECT_FALSE(editor.ENREGISTRER());
            editor.perform(QStringLiteral("NON:"));
        },
        0);
}

// Two configurations of one name, as a file may hold them: the editor opened on the second marks
// that one in its pop-up, renames it or deletes it, never the first.
TEST_F(FenEditConfigurationTest, OfTwoConfigurationsOfOneNameTheEditorActsOnTheOneOpened)
{
    const AnalyseConfigList before = doc.anadefHdl;
    for (const QString& action : {QStringLiteral("RENOMMER:"), QStringLiteral("SUPPRIMER:")}) {
        SCOPED_TRACE(action.toStdString());
        // Each action starts from the same list, with a copy of "Sans mois" under a new identity
        // at position 3.
        doc.anadefHdl = before;
        doc.anadefHdl.append(before.at(2));
        doc.anadefHdl.last().identity = AnalyseConfiguration::newIdentity();
        const bool deleted = action == QStringLiteral("SUPPRIMER:");
        // The confirmation or the new name is set up before the editor opens, for the action run
        // inside it.
        if (deleted)
            ui().answerAlert(localizedDialogue(QStringLiteral("kConfirm_SuppAnalyse")), 1001);
        else
            ui().onModal<FenAskStringController>([](FenAskStringController& ask) {
                ask.outlet<QLineEdit>(QStringLiteral("field_texte"))->setText(QStringLiteral("Copie"));
                ask.perform(QStringLiteral("OUI:"));
            });
        edit(
            0,
            [&action](FenEditConfigurationController& editor) {
                // The editor opened at position 3 marks that entry in its pop-up, not the first of
                // that name.
                EXPECT_EQ(editor.outlet<StdPopUp>(QStringLiteral("pop_configuration"))->getSelectedTag(), 3);
                editor.perform(action);
            },
            1, 3);
        ASSERT_EQ(doc.anadefHdl.size(), deleted ? 3 : 4);
        // The original at position 2 keeps its identity and its name after either action.
        EXPECT_EQ(doc.anadefHdl.at(2).identity, before.at(2).identity);
        EXPECT_EQ(doc.anadefHdl.at(2).nom, QStringLiteral("Sans mois"));
        EXPECT_EQ(doc.anadefHdl.constLast().nom, deleted ? QStringLiteral("Sans mois") : QStringLiteral("Copie"));
    }
}

} // namespace
