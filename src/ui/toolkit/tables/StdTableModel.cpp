/*
 * A one-column Qt table model that draws its rows from an IStdTableSource: the source gives the
 * row count and the cells, whose texts are joined into each row's display text. It works in one of
 * two modes. setSource and reload count rows from the source. reset and refresh follow a keyed
 * list of StdRowState, and refresh tells views of removed runs, inserted runs and changed rows
 * instead of resetting, as long as the list allows it. While refresh runs, sourceRow maps the
 * model's rows to their places in the new list. Dragged rows travel as a list of qint32 under
 * kStdRowsMimeType, and the source decides whether a drag is written and whether a drop is
 * accepted.
 */
#include "toolkit/tables/StdTableModel.h"

#include "toolkit/tables/StdCell.h"
#include "toolkit/tables/StdTableView.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Default hooks of a source

void IStdTableSource::setFillBackground(StdCell*, StdTableView*, int) { }
// By default every row can be selected, and every drag or drop hook below refuses.
bool IStdTableSource::shouldSelectRow(StdTableView*, int)
{
    return true;
}
bool IStdTableSource::didKeyDown(StdTableView*, int)
{
    return false;
}
void IStdTableSource::didDoubleClick(StdTableView*) { }
void IStdTableSource::tableViewSelectionDidChange(StdTableView*) { }
void IStdTableSource::tableViewSelectionDidChangeForTable(StdTableView*) { }
void IStdTableSource::tableDidReloadData(StdTableView*) { }
void IStdTableSource::popMenuContextuelForTable(StdTableView*, int, const QPoint&) { }
QPixmap IStdTableSource::dragImage()
{
    return QPixmap();
}
void IStdTableSource::didEndDragging(StdTableView*) { }
bool IStdTableSource::writeRowsWithIndexes(StdTableView*, const IndexSet&)
{
    return false;
}
bool IStdTableSource::validateDropForTable(StdTableView*, StdTableView*, int, bool)
{
    return false;
}
bool IStdTableSource::acceptDropForTable(StdTableView*, const IndexSet&, int)
{
    return false;
}

// ---------------------------------------------------------------------------------------------
// Dragged rows

StdRowsMimeData::StdRowsMimeData(StdTableView* origin, const IndexSet& rows)
    : m_origin(origin)
{
    setData(QString::fromLatin1(kStdRowsMimeType), encodeRows(rows));
}

StdTableView* StdRowsMimeData::origin() const
{
    return m_origin;
}

QByteArray StdRowsMimeData::encodeRows(const IndexSet& rows)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The stream version is fixed, so that decodeRows reads exactly what is written here.
    stream.setVersion(QDataStream::Qt_6_0);
    stream << QList<qint32>(rows.begin(), rows.end());
    return data;
}

bool StdRowsMimeData::decodeRows(const QByteArray& data, IndexSet* rows)
{
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_0);
    QList<qint32> list;
    stream >> list;
    // Data that failed to read, or that has bytes past the list, is refused; on any refusal rows
    // is left untouched.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return false;
    if (std::any_of(list.cbegin(), list.cend(), [](qint32 row) { return row < 0; }))
        return false;
    rows->clear();
    rows->insert(list.cbegin(), list.cend());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Model

StdTableModel::StdTableModel(StdTableView* table)
    : QAbstractTableModel(table)
    , m_table(table)
{
}

void StdTableModel::setSource(IStdTableSource* source)
{
    beginResetModel();
    m_source = source;
    m_rowCount = countFromSource();
    // The row count now comes from the source and there are no keys, so the next refresh falls
    // back to reset.
    m_followsRows = false;
    m_rowStates.clear();
    endResetModel();
}

void StdTableModel::reload()
{
    beginResetModel();
    m_rowCount = countFromSource();
    m_followsRows = false;
    m_rowStates.clear();
    endResetModel();
}

void StdTableModel::reset(const QList<StdRowState>& rows)
{
    beginResetModel();
    m_rowStates = rows;
    m_rowCount = int(rows.size());
    m_followsRows = true;
    endResetModel();
}

bool StdTableModel::canRefresh(const QList<StdRowState>& rows) const
{
    // Rows counted from the source have no keys to match, so only a model that follows rows can
    // refresh.
    if (!m_followsRows)
        return false;
    QHash<QString, int> places;
    places.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        if (places.contains(rows.at(i).key))
            return false;
        places.insert(rows.at(i).key, i);
    }
    // The kept rows must keep their relative order. With old keys a,b,c and new keys c,a, a gets
    // last=1, b is skipped, and c gives place 0 < 1, so the model resets.
    int last = -1;
    for (const StdRowState& row : m_rowStates) {
        const int place = places.value(row.key, -1);
        if (place < 0)
            continue;
        if (place < last)
            return false;
        last = place;
    }
    return true;
}

void StdTableModel::refresh(const QList<StdRowState>& rows)
{
    if (!canRefresh(rows)) {
        reset(rows);
        return;
    }
    // Each new key maps to its place in the new list, so that sourceRow answers for rows the views
    // redraw between the begin and end calls below.
    m_placesInSource.clear();
    for (int i = 0; i < rows.size(); ++i)
        m_placesInSource.insert(rows.at(i).key, i);
    m_refreshing = true;
    // Removals come before insertions. With old a,b,c,d and new a,x,d, b and c go in one run,
    // leaving a,d; then x is inserted at 1, giving a,x,d. After that m_rowStates lines up with
    // rows key by key, which tellRowsChanged relies on.
    removeRowsGone(m_placesInSource);
    insertRowsCome(rows);
    m_refreshing = false;
    m_placesInSource.clear();
    tellRowsChanged(rows);
}

// From the last row up, so that each run's rows are still where the views know them.
void StdTableModel::removeRowsGone(const QHash<QString, int>& places)
{
    for (int last = int(m_rowStates.size()) - 1; last >= 0;) {
        if (places.contains(m_rowStates.at(last).key)) {
            --last;
            continue;
        }
        int first = last;
        // The run is widened upwards to every adjacent gone row, so one removal covers it.
        while (first > 0 && !places.contains(m_rowStates.at(first - 1).key))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_rowStates.remove(first, last - first + 1);
        m_rowCount = int(m_rowStates.size());
        endRemoveRows();
        last = first - 1;
    }
}

// The rows kept are the new rows' own order less the rows come: a row that is not where the
// next kept row is has come, with the rows up to the next kept one.
void StdTableModel::insertRowsCome(const QList<StdRowState>& rows)
{
    QSet<QString> kept;
    for (const StdRowState& row : std::as_const(m_rowStates))
        kept.insert(row.key);
    for (int first = 0; first < rows.size();) {
        if (kept.contains(rows.at(first).key)) {
            ++first;
            continue;
        }
        int end = first + 1;
        // The run of new rows goes up to the next kept key, and it is inserted at its final place,
        // since every earlier row is already in order.
        while (end < rows.size() && !kept.contains(rows.at(end).key))
            ++end;
        beginInsertRows(QModelIndex(), first, end - 1);
        m_rowStates.insert(first, end - first, StdRowState());
        std::copy(rows.begin() + first, rows.begin() + end, m_rowStates.begin() + first);
        m_rowCount = int(m_rowStates.size());
        endInsertRows();
        first = end;
    }
}

void StdTableModel::tellRowsChanged(const QList<StdRowState>& rows)
{
    // Only the shown field is compared and copied. Each run of adjacent differing rows is stored
    // first and then reported with one dataChanged.
    for (int first = 0; first < rows.size();) {
        if (m_rowStates.at(first).shown == rows.at(first).shown) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < rows.size() && m_rowStates.at(last + 1).shown != rows.at(last + 1).shown)
            ++last;
        for (int row = first; row <= last; ++row)
            m_rowStates[row].shown = rows.at(row).shown;
        emit dataChanged(index(first, 0), index(last, 0));
        first = last + 1;
    }
}

int StdTableModel::sourceRow(int row) const
{
    if (!m_refreshing)
        return row;
    // During refresh, a row whose key is not in the new list maps to -1, and data and flags then
    // treat it as empty and unselectable.
    return row >= 0 && row < m_rowStates.size() ? m_placesInSource.value(m_rowStates.at(row).key, -1) : -1;
}

int StdTableModel::countFromSource() const
{
    // A negative count from the source becomes zero.
    return m_source ? std::max(0, m_source->numberOfRows(m_table)) : 0;
}

int StdTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int StdTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant StdTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !m_source || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const int row = sourceRow(index.row());
    const StdCell* cell = row >= 0 ? m_source->cellForRow(m_table, row) : nullptr;
    return cell ? cell->rowTexts().join(kTextSeparator) : QString();
}

Qt::ItemFlags StdTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled; // a drop between rows
    const int row = sourceRow(index.row());
    // A row the source will not select can still take a drop, but it can neither be selected nor
    // dragged.
    if (row < 0 || (m_source && !m_source->shouldSelectRow(m_table, row)))
        return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList StdTableModel::mimeTypes() const
{
    return {QString::fromLatin1(kStdRowsMimeType)};
}

QMimeData* StdTableModel::mimeData(const QModelIndexList& indexes) const
{
    IndexSet rows;
    // Indexes are gathered as a set of rows, so several indexes on one row count once.
    for (const QModelIndex& index : indexes) {
        if (index.isValid())
            rows.insert(index.row());
    }
    // A null result gives Qt no data, and the drag does not start.
    if (!m_source || !m_source->writeRowsWithIndexes(m_table, rows))
        return nullptr;
    return new StdRowsMimeData(m_table, rows);
}

bool StdTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                    const QModelIndex& parent) const
{
    if (!m_source || !data || !data->hasFormat(QString::fromLatin1(kStdRowsMimeType)))
        return false;
    // The origin is known only for rows dragged from a table of this program; any other data gives
    // the source a null origin.
    const auto* rows = qobject_cast<const StdRowsMimeData*>(data);
    const bool onRow = parent.isValid();
    // A drop on a row passes that row with onRow true. A drop between rows passes the row it lands
    // before, which Qt gives as -1 for a drop past the last row.
    return m_source->validateDropForTable(m_table, rows ? rows->origin() : nullptr, onRow ? parent.row() : row, onRow);
}

bool StdTableModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent)
{
    if (!m_source)
        return false;
    IndexSet rows;
    const bool decoded = data && data->hasFormat(QString::fromLatin1(kStdRowsMimeType))
        && StdRowsMimeData::decodeRows(data->data(QString::fromLatin1(kStdRowsMimeType)), &rows);
    if (!decoded)
        rows.clear(); // the source refuses a drop without rows
    return m_source->acceptDropForTable(m_table, rows, parent.isValid() ? parent.row() : row);
}

Qt::DropActions StdTableModel::supportedDragActions() const
{
    // Every drag and drop action is offered, and the source's hooks decide what each one does.
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

Qt::DropActions StdTableModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}
