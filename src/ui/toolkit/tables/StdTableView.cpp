/*
 * Makes a QTableView into a one-column list: whole rows are selected, nothing is edited, headers
 * and grid are hidden, the model is a StdTableModel and rows are drawn by a StdRowDelegate.
 * Reloads and refreshes go through the model, and smartReloadModel puts back the scroll position,
 * the selected rows and the current row afterwards. Keys, double clicks, context clicks, selection
 * changes and drags are passed to the source, which is read from the model each time and may be
 * null. While m_canChangeSelection is false, keys and clicks are swallowed; m_dragRefused blocks
 * drags from a press until the release.
 */
#include "toolkit/tables/StdTableView.h"

#include "toolkit/tables/StdCell.h"
#include "toolkit/tables/StdRowDelegate.h"
#include "toolkit/windows/StdWindow.h"

#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// Used by the constructor until the window sets its templates' height.
constexpr int kDefaultRowHeight = 20;

// Keys that carry no character of their own (the up and down arrows, page keys, function keys):
// they keep the table's standard handling.
bool isFunctionKey(int qtKey, int code)
{
    // Qt's non-character keys all have codes from Qt::Key_Escape upward. So Qt::Key_A is not a
    // function key, while Qt::Key_Up is. The program codes listed are excepted, so they still go
    // to the source.
    return qtKey >= Qt::Key_Escape && code != kKeyLeftArrow && code != kKeyRightArrow && code != kKeyReturn
        && code != kKeyDelete && code != kKeyTab && code != kKeyEscape;
}

} // namespace

StdTableView::StdTableView(QWidget* parent)
    : QTableView(parent)
    , m_model(new StdTableModel(this))
    , m_rowDelegate(new StdRowDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_rowDelegate);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // With fixed sections every row takes the default section size, so setUniformRowHeight resizes
    // all rows at once.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setUniformRowHeight(kDefaultRowHeight);
    // Called after the palette is set up so that only the highlight colours change.
    hideStyleSelection();

    // Rows travel between the tables of a window; the window tints the row a drag is over, so
    // the table's own drop marker stays hidden.
    setDragEnabled(true);
    setAcceptDrops(true);
    // Drops land on the viewport of a scroll area, so both the widget and the viewport must accept
    // them.
    viewport()->setAcceptDrops(true);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // A drop between rows is an insert position, not an overwrite of the row.
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(false);

    // The source is looked up at each click, so a table without a source ignores double clicks.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (IStdTableSource* src = source())
            src->didDoubleClick(this);
    });
}

StdTableView::~StdTableView()
{
    // The source may be half destroyed already: nothing is asked of it any more.
    m_model->setSource(nullptr);
}

// The window paints the selection in the rows' background boxes; the style's own highlight would
// show through a row without one.
void StdTableView::hideStyleSelection()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Active, QPalette::Highlight, Qt::transparent);
    colors.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    setPalette(colors);
}

void StdTableView::setSource(IStdTableSource* source)
{
    m_model->setSource(source);
}

void StdTableView::setUniformRowHeight(int height)
{
    // A minimum of 1 lets heights below the style's minimum apply; std::max turns a height of 0 or
    // less into 1.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(std::max(1, height));
}

int StdTableView::uniformRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void StdTableView::setCurrentRowForDragging(qint64 row)
{
    const qint64 old = m_currentRowForDragging;
    m_currentRowForDragging = row;
    // repaintRow ignores -1, so clearing the tint repaints only the old row.
    repaintRow(old);
    repaintRow(row);
}

void StdTableView::repaintRow(qint64 row)
{
    // The check on the 64-bit value comes before the narrowing cast.
    if (row < 0 || row >= numberOfRows())
        return;
    viewport()->update(visualRect(m_model->index(static_cast<int>(row), 0)));
}

// ---------------------------------------------------------------------------------------------
// Selection and scrolling

IndexSet StdTableView::selectedRowIndexes() const
{
    IndexSet rows;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.insert(rows.end(), row);
    }
    return rows;
}

QItemSelection StdTableView::rowSelection(const IndexSet& rows) const
{
    QItemSelection selection;
    const int count = numberOfRows();
    // The set is sorted, so the first row at or past the count ends the loop. For example,
    // {2,3,4,7} in 10 rows gives the ranges 2–4 and 7–7.
    for (auto it = rows.begin(); it != rows.end() && *it < count;) {
        const int top = *it;
        int bottom = top;
        for (++it; it != rows.end() && *it == bottom + 1 && *it < count; ++it)
            ++bottom;
        selection.select(m_model->index(top, 0), m_model->index(bottom, 0));
    }
    return selection;
}

bool StdTableView::isRowSelected(int row) const
{
    // Guards against invalid rows, such as -1.
    return row >= 0 && row < numberOfRows() && selectionModel()->isRowSelected(row);
}

void StdTableView::reloadDataForRowIndexes(const IndexSet& rows)
{
    const VisibleRows visible = rowsInVisibleRect();
    if (visible.count <= 0)
        return;
    // Only rows in view are repainted. With rows 10..14 in view, the rows {3,12,20} repaint only
    // row 12.
    const auto end = rows.upper_bound(visible.first + visible.count - 1);
    for (auto it = rows.lower_bound(visible.first); it != end; ++it)
        repaintRow(*it);
}

void StdTableView::hiliteTable(bool hilite)
{
    m_hilitedState = hilite;
    // Selected rows change colour with the focus, so only they are redrawn.
    reloadDataForRowIndexes(selectedRowIndexes());
}

// Makes the row current without the view's own scrolling, which would move the rows before the
// smart scroll could measure them.
void StdTableView::selectCurrentRow(int row, QItemSelectionModel::SelectionFlags command)
{
    const bool autoScroll = hasAutoScroll();
    // Auto-scroll is restored to whatever it was, not forced on.
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(m_model->index(row, 0), command | QItemSelectionModel::Rows);
    setAutoScroll(autoScroll);
}

void StdTableView::GO(int row)
{
    // The row is selected already: selecting it again would tell the source of a change that is
    // none, but the arrows must still go on from it.
    if (selectionMode() == SingleSelection && isRowSelected(row)) {
        followSelection(row);
        return;
    }
    if (row >= 0 && row < numberOfRows()) {
        selectCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        smartScrollRowToVisible(row);
        return;
    }
    // Out-of-range rows clear the selection; the source hears of it through its own hook as well
    // as through selectionChanged.
    clearSelection();
    if (IStdTableSource* src = source())
        src->tableViewSelectionDidChangeForTable(this);
}

StdTableView::VisibleRows StdTableView::rowsInVisibleRect()
{
    // Lays out any pending rows first, so rowAt sees the current count right after a reload.
    executeDelayedItemsLayout();
    const int rows = numberOfRows();
    const int first = rowAt(0);
    if (rows == 0 || first < 0)
        return {};
    int last = rowAt(std::max(0, viewport()->height() - 1));
    // rowAt gives -1 when the bottom pixel is below the last row. With 3 rows filling part of the
    // view, the count is 3.
    if (last < 0)
        last = rows - 1;
    return {first, last - first + 1};
}

void StdTableView::smartScrollRowToVisible(int row)
{
    const VisibleRows visible = rowsInVisibleRect();
    int aim = row;
    // With fewer than 5 rows in view, the row is only made visible. With rows 10..19 in view, row
    // 20 aims at 25 and row 10 aims at 5; EnsureVisible on the aim pulls the row half a page
    // inside.
    if (visible.count >= 5) {
        if (row <= visible.first)
            aim = row - visible.count / 2;
        else if (row > visible.first + visible.count - 1)
            aim = row + visible.count / 2;
        aim = std::max(std::min(aim, numberOfRows() - 1), 0);
    }
    // The aim stays out of range only when the table is empty.
    if (aim >= 0 && aim < numberOfRows())
        scrollTo(m_model->index(aim, 0), EnsureVisible);
}

void StdTableView::reloadData()
{
    reloadModel(nullptr);
}

void StdTableView::reloadModel(const QList<StdRowState>* states)
{
    // Taken before the model reset, which sends the scroll bar back to the top.
    const int scrolled = verticalScrollBar()->value();
    if (states)
        m_model->reset(*states);
    else
        m_model->reload();
    // Without the layout, the scroll bar's range would still be the old one and setValue would be
    // clamped to it.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(scrolled);
    if (IStdTableSource* src = source())
        src->tableDidReloadData(this);
}

void StdTableView::SMART_RELOAD()
{
    smartReloadModel(nullptr);
}

void StdTableView::refreshRows(const QList<StdRowState>& rows)
{
    if (m_model->canRefresh(rows))
        m_model->refresh(rows);
    else
        smartReloadModel(&rows);
}

void StdTableView::smartReloadModel(const QList<StdRowState>* states)
{
    // Captured before the reset, which leaves nothing selected and no current row.
    const IndexSet selected = selectedRowIndexes();
    const int current = currentIndex().row();
    reloadModel(states);
    const int rows = numberOfRows();
    if (current >= 0 && current < rows)
        selectCurrentRow(current, QItemSelectionModel::NoUpdate);
    const QItemSelection selection = rowSelection(selected);
    if (!selection.isEmpty())
        selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (current < 0 || current >= rows)
        followSelection(-1);
}

void StdTableView::followSelection(int preferred)
{
    int row = preferred;
    if (!isRowSelected(row)) {
        const IndexSet selected = selectedRowIndexes();
        if (selected.empty())
            return;
        // The set is sorted, so rbegin is the highest selected row.
        row = *selected.rbegin();
    }
    // Setting the same current row again is skipped.
    if (currentIndex().row() != row)
        selectCurrentRow(row, QItemSelectionModel::NoUpdate);
}

int StdTableView::globalPointToRow(const QPoint& windowPoint) const
{
    if (!source())
        return -1;
    return indexAt(viewport()->mapFrom(window(), windowPoint)).row();
}

void StdTableView::keyboardSearch(const QString&) { }

void StdTableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (IStdTableSource* src = source())
        src->tableViewSelectionDidChange(this);
}

// ---------------------------------------------------------------------------------------------
// Keys, clicks and focus

// Plain keys (no modifier, no function key) and the left and right arrows go to the window
// first; everything else keeps the table's own handling (the up and down arrows move the
// selection, shifted keys extend it).
bool StdTableView::keyGoesToSource(const QKeyEvent* event, int key) const
{
    // The left and right arrows go to the source even with modifiers held.
    if (key == kKeyLeftArrow || key == kKeyRightArrow)
        return true;
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A key code of 0 has no program meaning, so the table handles it.
    return key != 0 && modifiers == Qt::NoModifier && !isFunctionKey(event->key(), key);
}

void StdTableView::keyPressEvent(QKeyEvent* event)
{
    // The key is consumed, not passed to the table, while the selection is frozen or when
    // interceptKeyDownEvent takes it.
    if (!m_canChangeSelection || interceptKeyDownEvent(event)) {
        event->accept();
        return;
    }
    const int key = svKeyCode(event);
    IStdTableSource* src = source();
    if (src && keyGoesToSource(event, key) && src->didKeyDown(this, key)) {
        event->accept();
        return;
    }
    // Keys the source declines get the table's own handling.
    QTableView::keyPressEvent(event);
}

// The right button alone: Ctrl-click is the desktop's way of adding a row to the selection.
bool StdTableView::isContextClick(const QMouseEvent* event)
{
    return event->button() == Qt::RightButton;
}

void StdTableView::openContextMenu(const QPoint& viewportPoint, const QPoint& globalPoint)
{
    IStdTableSource* src = source();
    const int row = rowAt(viewportPoint.y());
    if (!src || row < 0)
        return;
    // The template is refilled for this row and may be reused right away, so it is given the table
    // and opens its menu at once, with the point in window coordinates.
    StdCell* cell = src->cellForRow(this, row);
    if (!cell)
        return;
    cell->setTableView(this);
    cell->menuContextuel(viewport()->mapTo(window(), viewportPoint), globalPoint);
}

void StdTableView::mousePressEvent(QMouseEvent* event)
{
    // Each press starts with drags allowed again.
    m_dragRefused = false;
    if (!m_canChangeSelection) {
        event->accept();
        return;
    }
    if (isContextClick(event)) {
        // The press never reaches QTableView, so the right button itself doesn't change the
        // selection.
        event->accept();
        openContextMenu(event->position().toPoint(), event->globalPosition().toPoint());
        return;
    }
    QTableView::mousePressEvent(event);
}

void StdTableView::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held after a refused drag, moves are swallowed, so the view neither
    // retries the drag nor drag-selects.
    if (event->buttons() != Qt::NoButton && (!m_canChangeSelection || m_dragRefused)) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void StdTableView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragRefused = false;
    if (!m_canChangeSelection) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void StdTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A right double click is swallowed along with the single one.
    if (!m_canChangeSelection || isContextClick(event)) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

// Context clicks open their menu on the mouse press; the menu key keeps the standard handling.
void StdTableView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu was already opened by the press; handling this too would open a second one.
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return;
    }
    QTableView::contextMenuEvent(event);
}

void StdTableView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // A popup taking the focus, such as the context menu, leaves the selection colour as it is.
    if (event->reason() != Qt::PopupFocusReason)
        hiliteTable(true);
}

void StdTableView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        hiliteTable(false);
}

// ---------------------------------------------------------------------------------------------
// Dragging rows

void StdTableView::startDrag(Qt::DropActions supportedActions)
{
    QMimeData* mime = m_model->mimeData(selectionModel()->selectedRows());
    // A null result from the model refuses the drag until the button is released.
    if (!mime) {
        m_dragRefused = true;
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    IStdTableSource* src = source();
    if (src) {
        const QPixmap image = src->dragImage();
        if (!image.isNull())
            drag->setPixmap(image);
    }
    // exec runs its own event loop until the drop or cancel, and MoveAction is the default.
    drag->exec(supportedActions, Qt::MoveAction);
    // Read again because the source may have been cleared while the drag ran.
    src = source();
    if (src)
        src->didEndDragging(this);
}

// A drag that leaves the table leaves no row tinted.
void StdTableView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QTableView::dragLeaveEvent(event);
    // Only an existing tint is cleared, so leaving without one repaints nothing.
    if (m_currentRowForDragging >= 0)
        setCurrentRowForDragging(-1);
}
