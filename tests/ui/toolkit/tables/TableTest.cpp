/*
 * Checks StdTableView against a DemoTableSource whose counters and lists (deselections, keys,
 * menuRows, droppedRows and the like) record what the table told it, so most tests act on the
 * table and then read the source. The fixture loads 100 numbered rows at a uniform 20-pixel height
 * and sizes the table to show exactly ten, so a scroll value divided by kRowHeight is the top row.
 * The row-state refresh test records the model's signals in the order they are emitted and
 * compares them as one joined string.
 */
#include "toolkit/tables/StdTableView.h"
#include "toolkit/windows/StdWindow.h"
#include "toolkit/windows/SynchroScrollView.h"

#include "uisupport/DemoRows.h"
#include "uisupport/UiTestFixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Every scroll value and size here is a row count times this, e.g. row 12 at the top means a
// scroll value of 240.
constexpr int kRowHeight = 20;

// Row i reads "Ligne i" with the amount -1-i, e.g. row 2 has -3.0, so no two rows show the same
// text.
QList<DemoRow> numberedRows(int count)
{
    QList<DemoRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("01/01/2024"), QStringLiteral("Ligne %1").arg(i), QString(), -1.0 - i});
    return rows;
}

// Rows written as words, refreshed by their states: a row stands for its word's first letter and
// shows the whole word ("c", then "c2" once it changed).
void refreshWords(DemoTableSource& source, StdTableView& table, const char* words)
{
    // The table is refreshed from these states, not reloaded, so it must diff them against the
    // states it held before.
    QList<StdRowState> states;
    source.rows.clear();
    for (const QString& word : QString::fromLatin1(words).split(u' ', Qt::SkipEmptyParts)) {
        source.rows.append({QStringLiteral("01/01/2024"), word, QString(), -1.0});
        // The key is the first letter and the face the whole word, so "c" and then "c2" count as
        // the same row changed, while "x" is a new row.
        states.append({word.left(1), word});
    }
    table.refreshRows(states);
}

// Reaches the drag handler that a real drag leaving the table calls.
class DragTargetTable : public StdTableView {
public:
    using StdTableView::dragLeaveEvent;
};

// The source is filled before setSource and the table is sized last, so every test starts with 100
// rows, ten in view, the first at the top.
class TableTest : public UiTestFixture {
protected:
    TableTest()
    {
        source.rows = numberedRows(100);
        table.setUniformRowHeight(kRowHeight);
        table.setSource(&source);
        showRows(10);
    }

    // Sizes the table so that exactly that many rows show.
    void showRows(int count)
    {
        // Showing the table first gives the viewport a real size; frame is what borders and
        // headers take, so with a frame of 2 ten rows need a height of 202.
        table.resize(400, 200);
        table.show();
        const int frame = table.height() - table.viewport()->height();
        table.resize(400, count * kRowHeight + frame);
    }

    // Setting the scroll bar to row*20 puts that row at the top, e.g. row 20 at 400.
    void scrollToTop(int row) { table.verticalScrollBar()->setValue(row * kRowHeight); }
    int firstVisible() { return table.rowsInVisibleRect().first; }
    QPoint rowCenter(int row) { return table.visualRect(table.tableModel()->index(row, 0)).center(); }
    QString rowText(int row) { return table.tableModel()->index(row, 0).data().toString(); }

    DemoTableSource source;
    StdTableView table;
};

// A row of -1 and a row one past the last are both outside, and each clears the selection and
// counts one deselection; going to a valid row counts none.
TEST_F(TableTest, GoOutsideTheRowsDeselectsEverythingAndTellsTheSource)
{
    table.GO(3);
    EXPECT_EQ(table.selectedRowIndexes(), IndexSet({3}));
    EXPECT_EQ(source.deselections, 0);
    table.GO(-1);
    EXPECT_TRUE(table.selectedRowIndexes().empty());
    EXPECT_EQ(source.deselections, 1);
    table.GO(3);
    table.GO(table.numberOfRows());
    EXPECT_TRUE(table.selectedRowIndexes().empty());
    EXPECT_EQ(source.deselections, 2);
}

// With rows 20-29 in view, going to the top edge (20) scrolls so that it stands five rows, half a
// page, inside: the first row becomes 15. Row 29 is in view and nothing moves. Row 30, just below,
// lands five rows above the bottom: first 26, last 35.
TEST_F(TableTest, SmartScrollLandsRowsNearAnEdgeHalfAPageInside)
{
    scrollToTop(20);
    ASSERT_EQ(table.rowsInVisibleRect().count, 10);
    table.GO(20);
    EXPECT_EQ(firstVisible(), 15);
    scrollToTop(20);
    table.GO(29);
    EXPECT_EQ(firstVisible(), 20);
    table.GO(30);
    EXPECT_EQ(firstVisible(), 26); // row 35 is the last in view

    // With 33 rows the view cannot start past row 23 (33-10), so the half-page rule is clamped
    // there.
    source.rows = numberedRows(33);
    table.reloadData();
    scrollToTop(20);
    table.GO(30);
    EXPECT_EQ(firstVisible(), 23); // the last row, 32, is the last in view
}

// The right click replaces the selection of row 1 with row 4 before the source is asked for the
// menu, and menuRows records the clicked row.
TEST_F(TableTest, ContextClickSelectsAnUnselectedRowBeforeAskingForTheMenu)
{
    table.GO(1);
    QTest::mouseClick(table.viewport(), Qt::RightButton, Qt::NoModifier, rowCenter(4));
    EXPECT_EQ(table.selectedRowIndexes(), IndexSet({4}));
    EXPECT_EQ(source.menuRows, QList<int>({4}));

    // a right click inside a selection keeps the selection
    table.selectionModel()->select(QItemSelection(table.tableModel()->index(4, 0), table.tableModel()->index(6, 0)),
                                   QItemSelectionModel::Select);
    // Rows 4-6 are selected, so a click on 5 leaves them and only asks for the menu at 5.
    QTest::mouseClick(table.viewport(), Qt::RightButton, Qt::NoModifier, rowCenter(5));
    EXPECT_EQ(table.selectedRowIndexes(), IndexSet({4, 5, 6}));
    EXPECT_EQ(source.menuRows, QList<int>({4, 5}));
}

TEST_F(TableTest, PlainKeysGoToTheSourceFirstAndModifiedKeysToTheTable)
{
    table.GO(2);
    QTest::keyClick(&table, Qt::Key_A);
    QTest::keyClick(&table, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(&table, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&table, Qt::Key_Return);
    // The five keys the source records are A, Shift+Left as a plain left arrow, Return, keypad
    // Enter as Return, and Delete; Shift+A is not among them.
    QTest::keyClick(&table, Qt::Key_Enter, Qt::KeypadModifier); // the keypad's Enter is Return
    QTest::keyClick(&table, Qt::Key_Delete);
    EXPECT_EQ(source.keys, QList<int>({'a', kKeyLeftArrow, kKeyReturn, kKeyReturn, kKeyDelete}));

    // Down is the table's own key: the source hears nothing and the selection moves from 2 to 3.
    QTest::keyClick(&table, Qt::Key_Down); // the table's own: the selection moves down
    EXPECT_EQ(source.keys.size(), 5);
    EXPECT_EQ(table.selectedRowIndexes(), IndexSet({3}));

    // the application's macro keys never reach the table
    setKeyDownInterceptor([](QKeyEvent* event) { return event->modifiers() == Qt::AltModifier; });
    QTest::keyClick(&table, Qt::Key_M, Qt::AltModifier);
    setKeyDownInterceptor(nullptr);
    EXPECT_EQ(source.keys.size(), 5);
}

TEST_F(TableTest, ATableThatMayNotChangeItsSelectionIgnoresClicksAndKeys)
{
    table.GO(1);
    // Once the selection is locked, neither clicks nor keys reach the source or move the selection
    // from row 1.
    table.setCanChangeSelection(false);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, rowCenter(4));
    QTest::mouseClick(table.viewport(), Qt::RightButton, Qt::NoModifier, rowCenter(5));
    QTest::keyClick(&table, Qt::Key_A);
    QTest::keyClick(&table, Qt::Key_Down);
    EXPECT_EQ(table.selectedRowIndexes(), IndexSet({1}));
    EXPECT_TRUE(source.keys.isEmpty());
    EXPECT_TRUE(source.menuRows.isEmpty());
}

TEST_F(TableTest, RowsReadAsTheirTemplateTextsAndANullAmountShowsADash)
{
    source.rows = DemoTableSource::sampleRows();
    // The tester checks the model's consistency through the reload and stops the test at the first
    // breach.
    QAbstractItemModelTester tester(table.tableModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    table.reloadData();
    // Columns are joined with " | ", the last one empty, and a null amount shows "-".
    EXPECT_EQ(rowText(1), QStringLiteral("03/03/2024 | Loyer | Logement | 780,00 | "));
    EXPECT_EQ(rowText(5), QStringLiteral("12/03/2024 | Virement épargne | Épargne | - | "));

    QLabel debit(QStringLiteral("old"));
    QLabel credit(QStringLiteral("old"));
    MONTANT amount;
    // A default MONTANT writes "-" in both labels, and with 1234.5 and the first flag off the
    // debit is emptied and the credit shows the French grouping; null labels are accepted.
    StdCell::paintMontantAux(amount, true, true, 0, nullptr, false, &debit, &credit);
    EXPECT_EQ(debit.text(), QStringLiteral("-"));
    EXPECT_EQ(credit.text(), QStringLiteral("-"));
    amount.values.fill(1234.5);
    StdCell::paintMontantAux(amount, false, true, 0, nullptr, false, &debit, &credit);
    EXPECT_EQ(debit.text(), QString());
    EXPECT_EQ(credit.text(), QStringLiteral("1 234,50"));
    StdCell::paintMontantAux(amount, true, false, 0, nullptr, false, nullptr, nullptr); // no field: no harm
}

TEST_F(TableTest, SmartReloadKeepsTheSelectionAndTheScrollingAndReloadDropsTheSelection)
{
    table.selectionModel()->select(QItemSelection(table.tableModel()->index(2, 0), table.tableModel()->index(3, 0)),
                                   QItemSelectionModel::Select);
    table.selectionModel()->select(table.tableModel()->index(7, 0), QItemSelectionModel::Select);
    scrollToTop(40);
    // SMART_RELOAD keeps the mixed selection {2,3,7} and the top row 40.
    table.SMART_RELOAD();
    EXPECT_EQ(table.selectedRowIndexes(), IndexSet({2, 3, 7}));
    EXPECT_EQ(firstVisible(), 40);

    source.rows = numberedRows(5);
    // With only 5 rows left, row 7 no longer exists and is dropped, while 2 and 3 stay; a plain
    // reloadData then clears everything.
    table.SMART_RELOAD();
    EXPECT_EQ(table.selectedRowIndexes(), IndexSet({2, 3}));
    table.reloadData();
    EXPECT_TRUE(table.selectedRowIndexes().empty());
}

TEST_F(TableTest, ARefreshByRowStatesTellsOnlyTheRowsThatCameWentOrChanged)
{
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        int selected;
        int selectedAfter;
        const char* told;
    };
    // In each case the selected row must follow its word, e.g. "c" at 2 in "a b c d e" becomes 1
    // in "b c e", and a reordering is told as one reset.
    const Case cases[] = {
        {"nothing changed", "a b c d", "a b c d", 2, 2, ""},
        {"a row's face changed", "a b c d", "a b c2 d", 2, 2, "changed 2-2"},
        {"a row came above the selection", "a b c d", "a x b c d", 2, 3, "inserted 1-1"},
        {"rows went above and below the selection", "a b c d e", "b c e", 2, 1, "removed 3-3, removed 0-0"},
        {"rows came, went and changed at once", "a b c d", "x y b c2", 2, 3,
         "removed 3-3, removed 0-0, inserted 0-1, changed 3-3"},
        {"the rows kept changed order", "a b c", "c b a", 1, 1, "reset"},
    };
    StdTableModel* model = table.tableModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList told;
    QObject watcher;
    // Builds a handler per signal that records "<what> first-last"; dataChanged is adapted to it
    // below with an empty parent.
    const auto range = [&told](const char* what) {
        return [&told, what](const QModelIndex&, int first, int last) {
            told.append(QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last));
        };
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, &watcher, [&told] { told.append("reset"); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &watcher, range("inserted"));
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &watcher, range("removed"));
    QObject::connect(model, &QAbstractItemModel::dataChanged, &watcher,
                     [&range](const QModelIndex& top, const QModelIndex& bottom) {
                         range("changed")(QModelIndex(), top.row(), bottom.row());
                     });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset between cases keeps one case's rows out of the next case's diff.
        table.reloadData();
        refreshWords(source, table, c.before);
        table.GO(c.selected);
        told.clear();
        refreshWords(source, table, c.after);
        EXPECT_EQ(told.join(QStringLiteral(", ")), QString::fromLatin1(c.told));
        QStringList shown;
        for (int row = 0; row < table.numberOfRows(); ++row)
            shown.append(rowText(row).section(StdTableModel::kTextSeparator.toString(), 1, 1));
        EXPECT_EQ(shown.join(u' '), QString::fromLatin1(c.after));
        EXPECT_EQ(table.selectedRowIndexes(), IndexSet({c.selectedAfter}));
        EXPECT_EQ(table.currentIndex().row(), c.selectedAfter);
    }
}

TEST_F(TableTest, RowsDragBetweenTablesAsAPrivateListOfRowNumbers)
{
    DragTargetTable other;
    other.setSource(&source);
    table.GO(2);
    // The drag data is the selected row numbers under the private mime type, decoded back to {2}.
    std::unique_ptr<QMimeData> data(table.tableModel()->mimeData({table.tableModel()->index(2, 0)}));
    ASSERT_TRUE(data);
    IndexSet rows;
    ASSERT_TRUE(StdRowsMimeData::decodeRows(data->data(QString::fromLatin1(kStdRowsMimeType)), &rows));
    EXPECT_EQ(rows, IndexSet({2}));

    StdTableModel* target = other.tableModel();
    // A drop is accepted only onto a row (row and column -1, the parent being the target row) and
    // only into another table; the source records the table it came from.
    EXPECT_TRUE(target->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, target->index(1, 0)));
    EXPECT_EQ(source.validatedFrom, &table);
    EXPECT_FALSE(target->canDropMimeData(data.get(), Qt::MoveAction, 1, 0, QModelIndex())); // between rows
    EXPECT_FALSE(table.tableModel()->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, target->index(1, 0)));
    EXPECT_TRUE(target->dropMimeData(data.get(), Qt::MoveAction, -1, -1, target->index(1, 0)));

    QMimeData garbage;
    garbage.setData(QString::fromLatin1(kStdRowsMimeType), "not rows");
    EXPECT_FALSE(target->dropMimeData(&garbage, Qt::MoveAction, -1, -1, target->index(1, 0)));
    // The garbage drop fails yet still reaches the source as an empty row set at target 1.
    EXPECT_EQ(source.droppedRows, QList<IndexSet>({{2}, {}}));
    EXPECT_EQ(source.dropTargets, QList<int>({1, 1}));

    source.canDrag = false;
    // When the source refuses dragging, no drag data is made at all.
    EXPECT_EQ(table.tableModel()->mimeData({table.tableModel()->index(2, 0)}), nullptr);

    other.setCurrentRowForDragging(1);
    QDragLeaveEvent leave;
    // A drag leaving the table resets its dragging row to -1.
    other.dragLeaveEvent(&leave);
    EXPECT_EQ(other.currentRowForDragging(), -1);
}

TEST_F(TableTest, FocusHilitesTheTableButAContextMenuDoesNot)
{
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&table, &in);
    EXPECT_TRUE(table.hilitedState());
    // Focus lost to a popup, as when a context menu opens, keeps the table hilited; any other
    // focus loss clears it.
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&table, &toMenu);
    EXPECT_TRUE(table.hilitedState());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&table, &out);
    EXPECT_FALSE(table.hilitedState());
}

TEST_F(TableTest, AFollowingScrollViewTakesTheListsVerticalPositionOnly)
{
    SynchroScrollView follower;
    auto* content = new QWidget;
    // The content is wider than the view, so the horizontal position of 30 exists and must stay
    // untouched by the following.
    content->resize(800, 100 * kRowHeight);
    follower.setWidget(content);
    follower.resize(200, 200);
    follower.show();
    follower.horizontalScrollBar()->setValue(30);
    follower.synchronizedWithScrollView(&table);
    scrollToTop(12);
    // The follower copies the table's vertical value, 12*20 = 240, until stopSynchronizing, after
    // which scrolling to row 3 leaves it at 240.
    EXPECT_EQ(follower.verticalScrollBar()->value(), 12 * kRowHeight);
    EXPECT_EQ(follower.horizontalScrollBar()->value(), 30);
    follower.stopSynchronizing();
    scrollToTop(3);
    EXPECT_EQ(follower.verticalScrollBar()->value(), 12 * kRowHeight);
}

TEST_F(TableTest, ADemoListLooksLikeAList)
{
    DemoTemplate views;
    views.didAwakeFromNib();
    EXPECT_EQ(views.viewListeAtRow(7), views.template_view_liste());
    ASSERT_TRUE(views.field_page());

    DemoTableSource demo;
    demo.rows = DemoTableSource::sampleRows();
    QWidget window;
    auto* list = new StdTableView;
    list->setUniformRowHeight(DemoRowCell::kHeight);
    list->setFrameShape(QFrame::NoFrame);
    list->setSource(&demo);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(views.template_view_tete());
    layout->addWidget(list);
    layout->addWidget(views.template_view_pied());
    // The window is sized for a 24-pixel header, eight rows and a 24-pixel footer, the layout
    // adding no margins or spacing.
    window.resize(640, 24 + 8 * DemoRowCell::kHeight + 24);
    window.show();
    list->GO(2);
    list->hiliteTable(true);

    const QImage image = window.grab().toImage();
    QDir().mkpath(QStringLiteral(SORV_TEST_OUTPUT_DIR));
    image.save(QStringLiteral(SORV_TEST_OUTPUT_DIR "/demo-list.png"));
    // Samples x=300, three pixels below each row's top, past the 24-pixel header.
    const auto background
        = [&](int row) { return QColor(image.pixel(300, 24 + row * DemoRowCell::kHeight + 3)).name(); };
    EXPECT_EQ(background(0), QStringLiteral("#f2f2ff")); // the pattern of even rows
    EXPECT_EQ(background(1), QStringLiteral("#ffffff"));
    EXPECT_EQ(background(2), QStringLiteral("#ffd2d2")); // selected in the focused table
}

} // namespace
