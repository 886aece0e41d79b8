/*
 * A recent-documents browser: it builds a window with a storage segment (cloud or local), a table
 * of recent documents, a bar to create a document and a bar of commands, then keeps the table
 * current. start() registers the controller as the cloud layer's delegate when that slot is free,
 * picks a segment and starts a repeating one-second timer whose ticks refresh the list only while
 * the window is key. The cloud layer's news arrives through the didReceive… methods, which update
 * the shared workspace and reload the rows. Opening goes to the process-wide opener held at file
 * scope, and most file actions go to m_actions. stop() and forgetCloudDelegate() undo start() and
 * run both on close and on destruction.
 */
#include "app/FenRecentController.h"

#include "toolkit/dialogs/FenAskPoursuivreController.h"
#include "toolkit/host/UiHost.h"
#include "toolkit/windows/StdActionDispatcher.h"
#include "toolkit/windows/windowutils.h"

#include "document/APPLIPARAM.h"
#include "document/ICloudContainer.h"
#include "foundation/SystemClock.h"
#include "foundation/diagnostics.h"
#include "foundation/files.h"
#include "foundation/localized.h"
#include "model/DOCUMENT.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shared by every browser and set through setDocumentOpener(); while it is null,
// openRecentDocument() returns false.
IDocumentOpener* g_opener = nullptr;
// Shared by every browser: once true, informIfEmptySpace() shows nothing more. It is set by the
// notice itself and by every open attempt that passes the checks.
bool g_storageNoticeShown = false;

// The refresh period in milliseconds; start() divides it by 1000 to get the 1.0 seconds its timer
// takes.
constexpr int kRefreshMs = 1000;
// The longest time the busy bar stays up before its one-shot timer hides it.
constexpr double kIndicatorSeconds = 8.0;
// Seconds between the CHERCHER command and the open panel.
constexpr double kChercherDelay = 0.5;
// Seconds a cloud document may stay undownloaded before updateICloudMetadata() asks for it again.
constexpr double kDownloadWait = 10.0;

// Makes a named button that carries its action name, such as "CREER:". autoDefault is off so that
// a focused button does not become the default one for Return; the name field handles Return
// itself.
QPushButton* commandButton(const QString& title, const char* name, const char* action, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setObjectName(QString::fromLatin1(name));
    StdActionDispatcher::setAction(button, QString::fromLatin1(action));
    button->setAutoDefault(false);
    return button;
}

// A checkable segment; buildStorageBar() puts the two segments in an exclusive button group, so at
// most one stays checked.
QToolButton* segmentButton(const QString& title, const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(title);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setMinimumHeight(28);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
}

// The segment images and the states of a cloud row; an image the program does not ship shows the
// style's nearest one.
QIcon segmentIcon(const QString& imageName)
{
    // Both icons are 16 pixels high, matching the segment icon size.
    return QIcon(CellRecent::namedPixmap(imageName, 16));
}

// What a row draws of its document (its name, its size, its busy mark and its transfer states)
// and what its menu offers.
QString shownState(const RecentDocument& document, bool buzy, bool canOpen)
{
    const bool flags[]
        = {buzy, canOpen, document.downloaded(), document.uploading(), document.uploaded(), document.conflictual()};
    // The flags follow the order of the array above, one digit each. For example "Budget", 2048
    // bytes, busy only, gives "Budget/2048/100000"; a change in the name, the size or any flag
    // gives a different string.
    QString shown = document.name() + QLatin1Char('/') + QString::number(document.fileSize()) + QLatin1Char('/');
    for (const bool flag : flags)
        shown += QLatin1Char(flag ? '1' : '0');
    return shown;
}

} // namespace

FenRecentController::FenRecentController() = default;

FenRecentController::~FenRecentController()
{
    // The same clean-up as windowWillClose(), so a browser destroyed without closing leaves
    // neither a timer nor a delegate pointing at it.
    stop();
    forgetCloudDelegate();
}

void FenRecentController::setDocumentOpener(IDocumentOpener* opener)
{
    // Static: the opener serves every browser at once.
    g_opener = opener;
}

IDocumentOpener* FenRecentController::documentOpener()
{
    return g_opener;
}

bool FenRecentController::storageNoticeShown()
{
    return g_storageNoticeShown;
}

void FenRecentController::setStorageNoticeShown(bool shown)
{
    g_storageNoticeShown = shown;
}

// ---------------------------------------------------------------------------------------------
// The window

void FenRecentController::buildInterface(StdWindow& window)
{
    window.setObjectName(QStringLiteral("FenRecent"));
    window.setWindowTitle(localizedAppl(QStringLiteral("FenRecent_titre")));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(10);
    // The storage segments sit above the table.
    layout->addWidget(buildStorageBar(&window));

    // Visible only while the cloud segment is disabled; setSegmentICloudEnabled() toggles it.
    m_noCloudNotice = new QLabel(localizedAppl(QStringLiteral("FenRecent_noCloud")), &window);
    m_noCloudNotice->setObjectName(QStringLiteral("text_no_cloud"));
    m_noCloudNotice->setWordWrap(true);
    m_noCloudNotice->setStyleSheet(
        QStringLiteral("QLabel { color: #4a4d57; background: #f1f2f6; "
                       "border: 1px solid #d9dbe3; border-radius: 4px; padding: 6px 8px; }"));
    layout->addWidget(m_noCloudNotice);

    auto* table = new StdTableView(&window);
    table->setObjectName(QStringLiteral("table1"));
    // Every row has the height of the shared cell template, and the table is at least one row
    // high.
    table->setUniformRowHeight(CellRecent::kHeight);
    table->setMinimumWidth(540);
    table->setMinimumHeight(CellRecent::kHeight);
    table->setStyleSheet(QStringLiteral("StdTableView { border: 1px solid #c9ccd5; }"));
    // Stretch factor 1: the table takes all the height the bars leave.
    layout->addWidget(table, 1);

    layout->addWidget(buildCreationBar(&window));
    layout->addWidget(buildCommandBar(&window));
    // The popup menu of the shared cell reports its choices to this controller.
    m_cell.getPopPlus()->stdMenu()->setDelegate(this);
}

QWidget* FenRecentController::buildStorageBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* segmented = new QWidget(bar);
    segmented->setObjectName(QStringLiteral("segmented_control_icloud"));
    // Kept as the one sender that CHANGE_FILE_SYSTEM() accepts.
    m_segmented = segmented;
    m_segmentICloud
        = segmentButton(localizedAppl(QStringLiteral("FenRecent_segment_icloud")), "segment_icloud", segmented);
    QToolButton* local
        = segmentButton(localizedAppl(QStringLiteral("FenRecent_segment_local")), "segment_local", segmented);
    local->setIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
    m_segmentICloud->setIcon(segmentIcon(QStringLiteral("iCloud_logo")));
    // Both segments keep their whole title, enabled or not.
    const int width = std::max(m_segmentICloud->sizeHint().width(), local->sizeHint().width()) + 8;
    m_segmentICloud->setMinimumWidth(width);
    local->setMinimumWidth(width);
    m_segments = new QButtonGroup(segmented);
    m_segments->setExclusive(true);
    // The button ids are the file-system tags themselves, so checkedId() gives the tag directly.
    m_segments->addButton(m_segmentICloud, kFileSystemICloud);
    m_segments->addButton(local, kFileSystemLocal);
    // A click goes through perform() with the segmented widget as sender, the same path as any
    // other action.
    connect(m_segments, &QButtonGroup::idClicked, this,
            [this, segmented](int) { perform(QStringLiteral("CHANGE_FILE_SYSTEM:"), segmented); });
    auto* segmentsLayout = new QHBoxLayout(segmented);
    segmentsLayout->setContentsMargins(0, 0, 0, 0);
    segmentsLayout->setSpacing(0);
    segmentsLayout->addWidget(m_segmentICloud);
    segmentsLayout->addWidget(local);

    m_globalIndicator = new QProgressBar(bar);
    m_globalIndicator->setObjectName(QStringLiteral("global_indicator"));
    // A 0..0 range makes Qt draw an indeterminate busy bar instead of a percentage.
    m_globalIndicator->setRange(0, 0);
    m_globalIndicator->setTextVisible(false);
    m_globalIndicator->setFixedSize(110, 10);
    // Hidden until startGlobalIndicator() shows it.
    m_globalIndicator->hide();

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(segmented);
    layout->addStretch();
    layout->addWidget(m_globalIndicator);
    return bar;
}

QLineEdit* FenRecentController::textNouveau() const
{
    return m_textNouveau;
}

QWidget* FenRecentController::buildCreationBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* label = new QLabel(localizedAppl(QStringLiteral("FenRecent_nouveau")), bar);
    m_textNouveau = new QLineEdit(bar);
    m_textNouveau->setObjectName(QStringLiteral("text_nouveau"));
    m_textNouveau->setPlaceholderText(localizedAppl(QStringLiteral("FenRecent_nouveau_placeholder")));
    m_buttonCreer = commandButton(localizedAppl(QStringLiteral("FenRecent_creer")), "button_creer", "CREER:", bar);
    // Stays disabled until controlTextDidChange() sees a non-empty name.
    m_buttonCreer->setEnabled(false);
    // textEdited fires only on user edits, not on setText(), so the cleanup in
    // controlTextDidChange() does not call itself again.
    connect(m_textNouveau, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    // Return creates the document only when the name has made the button enabled.
    connect(m_textNouveau, &QLineEdit::returnPressed, this, [this] {
        if (m_buttonCreer && m_buttonCreer->isEnabled())
            m_buttonCreer->click();
    });
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_textNouveau, 1);
    layout->addWidget(m_buttonCreer);
    return bar;
}

QWidget* FenRecentController::buildCommandBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* chercher
        = commandButton(localizedAppl(QStringLiteral("FenRecent_chercher")), "button_chercher", "CHERCHER:", bar);
    auto* secours
        = commandButton(localizedAppl(QStringLiteral("FenRecent_secours")), "button_secours", "SECOURS:", bar);
    m_buttonOuvrir = commandButton(localizedAppl(QStringLiteral("FenRecent_ouvrir")), "button_ouvrir", "OUVRIR:", bar);
    // updateButtons() enables it once the selected row can be opened.
    m_buttonOuvrir->setEnabled(false);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chercher);
    layout->addWidget(secours);
    layout->addStretch();
    layout->addWidget(m_buttonOuvrir);
    return bar;
}

void FenRecentController::windowWillClose()
{
    // The timer is stopped first so that no tick runs while the window is being closed.
    stop();
    StdWindowWithTableController::windowWillClose();
    forgetCloudDelegate();
}

// The cloud layer outlives the browser: it must not report to a browser that has gone.
void FenRecentController::forgetCloudDelegate()
{
    // Each slot is cleared only if it still points at this browser; a slot taken by another
    // delegate is left alone.
    iCloudDelegate& cloud = iCloudDelegate::sharedInstance();
    if (cloud.globalDelegate() == this)
        cloud.setGlobalDelegate(nullptr);
    if (SVMetadataQueryDelegate* query = cloud.query(); query && query->delegate() == this)
        query->setDelegate(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Life cycle and refresh

// A browser opened again after a document closed takes the cloud layer's news back.
void FenRecentController::start()
{
    // window() is called first so that the segments and the table exist before anything below uses
    // them.
    window();
    iCloudDelegate& cloud = iCloudDelegate::sharedInstance();
    // The delegate slots are taken only when free, so a delegate already registered keeps them.
    if (!cloud.globalDelegate())
        cloud.setGlobalDelegate(this);
    if (SVMetadataQueryDelegate* query = cloud.query(); query && !query->delegate())
        query->setDelegate(this);
    selectAppropriateSegment();
    // The busy bar appears when the cloud is chosen and the workspace count for tag 0 is zero; the
    // list's arrival or the 8-second timer hides it.
    if (selectedFileSystemTag() == kFileSystemICloud && SVWorkspaceManager::sharedInstance().nbRecent(0) == 0)
        startGlobalIndicator();
    update();
    // Any earlier timer is invalidated so that calling start() twice does not leave two timers
    // ticking.
    if (m_globalTimer)
        m_globalTimer->invalidate();
    // The timer holds only a guarded pointer: a tick after the controller is gone does nothing.
    QPointer<FenRecentController> self(this);
    m_globalTimer = scheduledTimerWithTimeInterval(
        kRefreshMs / 1000.0,
        [self] {
            if (self)
                self->GLOBAL_TIMER_();
        },
        true);
}

void FenRecentController::stop()
{
    // stop() may be called repeatedly; with no timer it only resets the empty pointer.
    if (m_globalTimer)
        m_globalTimer->invalidate();
    m_globalTimer.reset();
}

void FenRecentController::update()
{
    // Only the local list is reloaded from disk here; the cloud list comes from the cloud layer's
    // news.
    if (selectedFileSystemTag() == kFileSystemLocal)
        SVWorkspaceManager::sharedInstance().loadRecentMacData();
    // A full update drops the selection.
    reloadList(false);
}

bool FenRecentController::isKey() const
{
    // windowIfLoaded() does not build the window, so an unloaded browser is simply not key.
    const StdWindow* shown = windowIfLoaded();
    return shown && shown->isVisible() && shown->isActiveWindow();
}

void FenRecentController::GLOBAL_TIMER_()
{
    // Ticks while the window is hidden or in the background do nothing.
    if (!isKey())
        return;
    if (selectedFileSystemTag() == kFileSystemICloud) {
        updateICloudMetadata();
        return;
    }
    // In the local segment, the data is refreshed and the rows reloaded with the selection kept.
    SVWorkspaceManager::sharedInstance().updateRecentMacData();
    reloadList(true);
}

// A document asked for is waited for ten seconds again before it is asked for anew: its waiting
// time starts over from now.
void FenRecentController::updateICloudMetadata()
{
    SVWorkspaceManager& workspace = SVWorkspaceManager::sharedInstance();
    // The count is read again on each pass through the loop.
    for (long i = 0; i < workspace.nbRecent(kFileSystemICloud); ++i) {
        const RecentDocumentPtr document = workspace.documentAtIndex(i, kFileSystemICloud);
        document->updateStates();
        // For example, 12 seconds undownloaded is more than 10: the time is reset to -1, the
        // reference time to now, and the download is requested again. A failed request is only
        // logged.
        if (document->timeNotDownloaded() > kDownloadWait) {
            document->setTimeNotDownloaded(-1.0);
            document->setTimeNotDownloaded0(SystemClock::now());
            int error = 0;
            if (!cloudContainer().startDownloadingUbiquitousItem(document->url(), &error))
                svLog(QStringLiteral("iCloud download error %1 %2").arg(error).arg(document->name()));
        }
    }
    // The rows are redrawn only while the cloud list is the one shown.
    if (selectedFileSystemTag() == kFileSystemICloud)
        reloadList(true);
}

void FenRecentController::smartReloadAtRow(int row)
{
    // Redraws just this one row, not the whole table.
    if (StdTableView* table = table1())
        table->reloadDataForRowIndexes({row});
}

void FenRecentController::startGlobalIndicator()
{
    // Does nothing before the storage bar is built.
    if (!m_globalIndicator)
        return;
    m_globalIndicator->show();
    // Showing the bar again restarts its full 8 seconds.
    if (m_indicatorTimer)
        m_indicatorTimer->invalidate();
    QPointer<FenRecentController> self(this);
    m_indicatorTimer = scheduledTimerWithTimeInterval(
        kIndicatorSeconds,
        [self] {
            if (self)
                self->stopGlobalIndicator();
        },
        false);
}

void FenRecentController::stopGlobalIndicator()
{
    // Safe to call when nothing is running, as start() and the notice callback may do.
    if (m_indicatorTimer)
        m_indicatorTimer->invalidate();
    m_indicatorTimer.reset();
    if (m_globalIndicator)
        m_globalIndicator->hide();
}

// The list is refreshed every second while the user works in it: a reload would forget a press
// under way, and a double-click whose clicks fall on either side of it would open nothing.
void FenRecentController::reloadList(bool keepSelection)
{
    if (StdTableView* table = table1()) {
        table->refreshRows(rowStates());
        // Without keepSelection both the selection and the current index are cleared.
        if (!keepSelection) {
            table->clearSelection();
            table->selectionModel()->clearCurrentIndex();
        }
    }
    // Ouvrir is updated in both cases, since the selected document or its state may have changed.
    updateButtons();
}

// A row stands for its document's package, and shows what its template draws of it.
QList<StdRowState> FenRecentController::rowStates() const
{
    // The tag is read once so that every row is built from the same list.
    const int tag = selectedFileSystemTag();
    SVWorkspaceManager& workspace = SVWorkspaceManager::sharedInstance();
    QList<StdRowState> rows;
    const long count = workspace.nbRecent(tag);
    rows.reserve(count);
    for (long i = 0; i < count; ++i) {
        const RecentDocumentPtr document = workspace.documentAtIndex(i, tag);
        // Each row is keyed by its document's URL and carries the state string built by
        // shownState().
        rows.append({document->url(), shownState(*document, isDocumentBuzy(*document), canOpenDocument(*document))});
    }
    return rows;
}

void FenRecentController::updateButtons()
{
    const RecentDocumentPtr document = selectedDocument();
    if (m_buttonOuvrir)
        m_buttonOuvrir->setEnabled(document && canOpenDocument(*document));
}

// ---------------------------------------------------------------------------------------------
// Storage

int FenRecentController::selectedFileSystemTag() const
{
    // With no group yet, no checked button (-1) or any other id, the local tag is returned.
    const int tag = m_segments ? m_segments->checkedId() : -1;
    return tag == kFileSystemICloud ? kFileSystemICloud : kFileSystemLocal;
}

bool FenRecentController::isSegmentICloudEnabled() const
{
    // False before the segments are built and while no cloud is available.
    return m_segmentICloud && m_segmentICloud->isEnabled();
}

void FenRecentController::selectAppropriateSegment()
{
    window();
    // The segments are shown whether or not a cloud is available; without a cloud, the cloud one
    // is disabled and the local one checked.
    m_segmented->show();
    if (!iCloudDelegate::sharedInstance().isICloudAvailable()) {
        setSegmentICloudEnabled(false);
        return;
    }
    setSegmentICloudEnabled(true);
    const int last = APPLIPARAM::loadAppliParam().lastFileSystemUsed;
    // Restores the segment saved by changeFileSystemTagTo(); any value other than the cloud tag
    // gives the local segment.
    m_segments->button(last == kFileSystemICloud ? kFileSystemICloud : kFileSystemLocal)->setChecked(true);
}

void FenRecentController::setSegmentICloudEnabled(bool enabled)
{
    window();
    m_segmentICloud->setEnabled(enabled);
    // A disabled cloud segment shows the "supprimer" image. Enabling it checks the cloud segment
    // and disabling it checks the local one, so the selection moves in both cases.
    m_segmentICloud->setIcon(segmentIcon(enabled ? QStringLiteral("iCloud_logo") : QStringLiteral("supprimer")));
    m_segments->button(enabled ? kFileSystemICloud : kFileSystemLocal)->setChecked(true);
    m_noCloudNotice->setVisible(!enabled);
}

void FenRecentController::CHANGE_FILE_SYSTEM(QObject* sender)
{
    // Only the segmented control may trigger a storage change.
    if (!sender || sender != m_segmented)
        return;
    changeFileSystemTagTo(selectedFileSystemTag());
}

void FenRecentController::changeFileSystemTagTo(int fileSystemTag)
{
    // An unknown tag has no button, and the current segment stays checked.
    if (QAbstractButton* segment = m_segments->button(fileSystemTag))
        segment->setChecked(true);
    // The segment actually checked is saved, not the argument, so an unknown tag is never stored.
    APPLIPARAM::loadAppliParam().lastFileSystemUsed = selectedFileSystemTag();
    APPLIPARAM::saveAppliParam();
    update();
    adjustHeight(false);
    informIfEmptySpace();
}

void FenRecentController::informIfEmptySpace()
{
    const int tag = selectedFileSystemTag();
    if (SVWorkspaceManager::sharedInstance().nbRecent(tag) > 0 || g_storageNoticeShown)
        return;
    // No notice for an empty cloud list until the cloud has a root URL.
    if (tag == kFileSystemICloud && iCloudDelegate::sharedInstance().rootUrl().isEmpty())
        return;
    g_storageNoticeShown = true;
    QPointer<FenRecentController> self(this);
    // The local storage gets help page ASSIST042 and the cloud ASSIST043. Closing the notice also
    // hides the busy bar.
    const QString page = tag == kFileSystemLocal ? QStringLiteral("ASSIST042") : QStringLiteral("ASSIST043");
    askPoursuivre(this, page, QString(), false, false, [self](long) {
        if (self)
            self->stopGlobalIndicator();
    });
}

// ---------------------------------------------------------------------------------------------
// Rows

int FenRecentController::numberOfRowsInTableView1(StdTableView*)
{
    // The row count follows the chosen segment's recent list.
    return int(SVWorkspaceManager::sharedInstance().nbRecent(selectedFileSystemTag()));
}

RecentDocumentPtr FenRecentController::selectedDocument() const
{
    StdTableView* table = table1();
    const IndexSet rows = table ? table->selectedRowIndexes() : IndexSet();
    // No selection gives a null document, which disables Ouvrir and makes OUVRIR do nothing.
    if (rows.empty())
        return nullptr;
    return SVWorkspaceManager::sharedInstance().documentAtIndex(*rows.begin(), selectedFileSystemTag());
}

bool FenRecentController::isDocumentBuzy(const RecentDocument& document) const
{
    if (document.buzy())
        return true;
    // A cloud document also counts as busy while it is downloading or uploading.
    return document.fileSystemTag() == kFileSystemICloud && (document.downloading() || document.uploading());
}

bool FenRecentController::canOpenDocument(const RecentDocument& document) const
{
    if (isDocumentBuzy(document))
        return false;
    // A local document opens unless it is busy.
    if (document.fileSystemTag() != kFileSystemICloud)
        return true;
    // A cloud document must be downloaded, and also uploaded unless the accept-not-synchronised
    // setting is on.
    return document.downloaded() && (document.uploaded() || APPLIPARAM::loadAppliParam().acceptNotSynchro);
}

StdCell* FenRecentController::viewForTableColumn1(StdTableView* table, int row)
{
    const int tag = selectedFileSystemTag();
    // Unknown rows yield no cell.
    const RecentDocumentPtr document = SVWorkspaceManager::sharedInstance().documentAtIndex(row, tag);
    if (!document)
        return nullptr;
    // The states are refreshed before they are read for the cell.
    document->updateStates();
    // "other" is the storage the document would be moved to.
    const int other = tag == kFileSystemICloud ? kFileSystemLocal : kFileSystemICloud;
    CellRecentState state;
    state.row = row;
    state.fileSystemTag = tag;
    state.selected = table && table->isRowSelected(row);
    state.buzy = isDocumentBuzy(*document);
    state.canOpen = canOpenDocument(*document);
    // The document can be moved only if its name has a theoretical URL in the other storage.
    state.canMove = !RecentDocument::theoricUrlForName(document->name(), other).isEmpty();
    m_cell.fill(*document, state);
    // The one shared cell is filled for this row and returned, so the next call overwrites it.
    return &m_cell;
}

PopRecent* FenRecentController::popupForRow(int row)
{
    StdTableView* table = table1();
    // The row must be in range and its cell filled before the shared menu is rebuilt, so that the
    // menu reflects that row.
    if (!table || row < 0 || row >= table->numberOfRows() || !viewForTableColumn1(table, row))
        return nullptr;
    PopRecent* plus = m_cell.getPopPlus();
    plus->rebuild();
    return plus;
}

void FenRecentController::tableViewSelectionDidChange1()
{
    // The base class handles the selection first, then Ouvrir follows it.
    StdWindowWithTableController::tableViewSelectionDidChange1();
    updateButtons();
}

void FenRecentController::popMenuContextuelForTable(StdTableView*, int row, const QPoint& globalPoint)
{
    if (PopRecent* plus = popupForRow(row))
        plus->stdMenu()->popup(globalPoint);
}

// The row's "more" button is drawn, not a live widget: a click where it is drawn on the selected
// row opens its menu below it.
bool FenRecentController::clickInPopup(const QPoint& viewportPoint)
{
    StdTableView* table = table1();
    const int row = table ? table->rowAt(viewportPoint.y()) : -1;
    // A press outside any row (-1) or on a row that is not selected is not taken.
    if (row < 0 || !table->isRowSelected(row))
        return false;
    const QRect rowRect = table->visualRect(table->model()->index(row, 0));
    PopRecent* plus = popupForRow(row);
    if (!plus)
        return false;
    // The button's rectangle is given relative to its row; it is moved to viewport coordinates
    // before the hit test.
    const QRect button = m_cell.popupRectInRow(rowRect.size()).translated(rowRect.topLeft());
    if (!button.contains(viewportPoint))
        return false;
    // The menu opens at the button's bottom-left corner, mapped to screen coordinates.
    plus->stdMenu()->popup(table->viewport()->mapToGlobal(button.bottomLeft()));
    return true;
}

bool FenRecentController::eventFilter(QObject* watched, QEvent* event)
{
    StdTableView* table = table1();
    if (table && watched == table->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only left presses on the button are consumed; every other event goes on to the base
        // class.
        if (mouse->button() == Qt::LeftButton && clickInPopup(mouse->position().toPoint()))
            return true;
    }
    return StdWindowWithTableController::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Opening and creating

void FenRecentController::didDoubleClick1(QObject* sender)
{
    OUVRIR(sender);
}

void FenRecentController::OUVRIR(QObject*)
{
    // A null or unopenable selection opens nothing.
    openRecentDocument(selectedDocument());
}

bool FenRecentController::openRecentDocument(const RecentDocumentPtr& document)
{
    if (!document || !canOpenDocument(*document))
        return false;
    // The empty-space notice is turned off even if no opener is set or the opening fails.
    g_storageNoticeShown = true;
    return g_opener && g_opener->openRecent(*document);
}

void FenRecentController::CREER(QObject*)
{
    // The name is taken as typed; controlTextDidChange() has already removed the characters it
    // refuses.
    if (m_textNouveau)
        createDocWithName(m_textNouveau->text(), selectedFileSystemTag());
}

bool FenRecentController::createDocWithName(const QString& name, int fileSystemTag)
{
    return m_actions.createDocWithName(name, fileSystemTag);
}

// A name that would make a hidden package is refused like one with a "/": the list would never
// show that document.
void FenRecentController::controlTextDidChange()
{
    if (!m_textNouveau || !m_buttonCreer)
        return;
    QString name = m_textNouveau->text();
    // Example: typing ".a/b" with the cursor at 4 gives "ab"; two characters went, so the cursor
    // moves to 2. The cursor never goes below 0.
    if (name.contains(u'/') || name.startsWith(u'.')) {
        UiHost::instance().desktop().beep();
        const int cursor = m_textNouveau->cursorPosition();
        const qsizetype before = name.size();
        name.remove(u'/');
        while (name.startsWith(u'.'))
            name.remove(0, 1);
        m_textNouveau->setText(name);
        m_textNouveau->setCursorPosition(std::max(0, cursor - int(before - name.size())));
    }
    // Creer is enabled only when a name remains after the cleanup.
    m_buttonCreer->setEnabled(!name.isEmpty());
}

void FenRecentController::SUPPRIMER(QObject*)
{
    // The menu command always asks for confirmation.
    SUPPRIMER_WITH_CONFIRM(true);
}

bool FenRecentController::SUPPRIMER_WITH_CONFIRM(bool confirm)
{
    return m_actions.supprimer(confirm);
}

// ---------------------------------------------------------------------------------------------
// Renaming, duplicating, moving, copying

void FenRecentController::RENOMMER(QObject*)
{
    m_actions.renameOrDuplicate(false);
}

void FenRecentController::DUPLIQUER(QObject*)
{
    m_actions.renameOrDuplicate(true);
}

void FenRecentController::DEPLACER(QObject*)
{
    m_actions.deplacer();
}

void FenRecentController::ENREGISTRER_COPIE(QObject*)
{
    m_actions.enregistrerCopie();
}
// The title names the other storage: from the local list the move is towards the cloud, and from
// the cloud list towards the Mac.
QString FenRecentController::titleForMenuItemDeplacer() const
{
    return selectedFileSystemTag() == kFileSystemLocal ? localizedAppl(QStringLiteral("MENU_RECENT_DEPLACER_ICLOUD"))
                                                       : localizedAppl(QStringLiteral("MENU_RECENT_DEPLACER_MAC"));
}

void FenRecentController::SYNCHRONISER(QObject* sender)
{
    // The tag of the chosen menu item is passed on as the choice.
    m_actions.synchroniser(long(StdMenu::tagOf(sender)));
}

void FenRecentController::SECOURS(QObject*)
{
    m_actions.secours();
}

// ---------------------------------------------------------------------------------------------
// Documents from elsewhere

void FenRecentController::CHERCHER(QObject*)
{
    QPointer<FenRecentController> self(this);
    // Fires once after the delay; the guarded pointer makes it do nothing if the browser has gone.
    HelperSVTimer::fireBlockAfterInterval(kChercherDelay, false, [self] {
        if (self)
            self->CHERCHER_WITH_DATA(QString());
    });
}

// A document is a folder package: the panel chooses folders, and only a document is taken in.
void FenRecentController::CHERCHER_WITH_DATA(const QString& startFolder)
{
    // Only "svd" packages may be chosen, starting in the folder given; an empty path means the
    // user cancelled.
    const QString path
        = runOpenPanel(localizedMisc(QStringLiteral("kMisc_OpenTitle")),
                       localizedMisc(QStringLiteral("kMisc_OpenPrompt")), true, {QStringLiteral("svd")}, startFolder);
    if (!path.isEmpty())
        importFromUrl(path);
}

void FenRecentController::importFromUrl(const QString& path)
{
    m_actions.importFromUrl(path);
}

// The cloud list is awaited only while it can still come: without a cloud, or once it has come
// (even empty), the request is handled at once instead of waiting for ever.
void FenRecentController::requestForPath(const QString& path)
{
    // With cloud documents already listed, the list already received, or no cloud segment, the
    // path is handled at once. Otherwise it waits for didReceiveDocumentsList().
    if (SVWorkspaceManager::sharedInstance().nbRecent(kFileSystemICloud) > 0 || m_iCloudListArrived
        || !isSegmentICloudEnabled())
        handleRequestForPath(path);
    else
        m_requestedPath = path;
}

void FenRecentController::handleRequestForPath(const QString& path)
{
    m_actions.handleRequestForPath(path);
}

bool FenRecentController::GOTO_NAME(const QString& name)
{
    const int tag = selectedFileSystemTag();
    SVWorkspaceManager& workspace = SVWorkspaceManager::sharedInstance();
    for (long i = 0; i < workspace.nbRecent(tag); ++i) {
        // The first document whose URL gives this name is selected; false if none matches.
        if (documentNameFromURL(workspace.documentAtIndex(i, tag)->url()) == name) {
            table1()->GO(int(i));
            updateButtons();
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The cloud layer's news

void FenRecentController::updateMacMetadata(const QList<SVMetadataItem>& items)
{
    // An empty list leaves both the workspace and the rows as they are.
    if (items.isEmpty())
        return;
    SVWorkspaceManager::sharedInstance().updateMacMetadata(items);
    reloadList(true);
}

void FenRecentController::didReceiveDocumentsList(const QList<SVMetadataItem>& items, int fileSystemTag)
{
    // The busy bar is stopped for every list, cloud or local.
    stopGlobalIndicator();
    if (fileSystemTag == kFileSystemICloud) {
        m_iCloudListArrived = true;
        // The cloud list replaces the current one; added items are only appended.
        SVWorkspaceManager::sharedInstance().addRecentList(items, kFileSystemICloud, true);
        reloadList(true);
        if (items.isEmpty() && selectedFileSystemTag() == kFileSystemICloud)
            startGlobalIndicator();
        if (!m_requestedPath.isEmpty()) {
            const QString path = m_requestedPath;
            // The waiting path is cleared before it is handled, so a request made while it is
            // handled is not lost.
            m_requestedPath.clear();
            handleRequestForPath(path);
        }
    } else {
        updateMacMetadata(items);
    }
    // For either storage, the notice is checked and the height fitted.
    informIfEmptySpace();
    adjustHeight(false);
}

void FenRecentController::didReceiveAddedItems(const QList<SVMetadataItem>& items, int fileSystemTag)
{
    if (fileSystemTag != kFileSystemICloud) {
        updateMacMetadata(items);
        return;
    }
    // The items are added, not replacing the list, and the selection is kept.
    SVWorkspaceManager::sharedInstance().addRecentList(items, kFileSystemICloud, false);
    reloadList(true);
}

void FenRecentController::didReceiveChangedItems(const QList<SVMetadataItem>& items, int fileSystemTag)
{
    if (fileSystemTag != kFileSystemICloud) {
        updateMacMetadata(items);
        return;
    }
    SVWorkspaceManager& workspace = SVWorkspaceManager::sharedInstance();
    for (const SVMetadataItem& item : items) {
        long index = 0;
        // Items whose name is not in the cloud list are skipped.
        if (workspace.findElementNamed(documentNameFromURL(item.displayName), &index, kFileSystemICloud))
            workspace.documentAtIndex(index, kFileSystemICloud)->updateStates();
    }
    reloadList(true);
}

void FenRecentController::didReceiveRemovedItems(const QList<SVMetadataItem>& items, int fileSystemTag)
{
    if (fileSystemTag != kFileSystemICloud) {
        updateMacMetadata(items);
        return;
    }
    SVWorkspaceManager::sharedInstance().removeRecentList(items, kFileSystemICloud);
    // The selection is cleared, since the selected document may be one of those removed.
    reloadList(false);
}

void FenRecentController::IHMReactioniCloudIdentityChanged(int code)
{
    // Signing in gives the cloud segment back and signing out removes it; any other code changes
    // nothing and skips the update.
    if (code == kIdentitySameBack || code == kIdentityFirst || code == kIdentityOther)
        setSegmentICloudEnabled(true);
    else if (code == kIdentitySignedOut)
        setSegmentICloudEnabled(false);
    else
        return;
    update();
}

void FenRecentController::iCloudIdentityChanged(const QVariantMap& record)
{
    // A record with no "num_code" gives 0, and one with no "cache_url" gives an empty string.
    const int code = record.value(QStringLiteral("num_code")).toInt();
    IHMReactioniCloudIdentityChanged(code);
    m_actions.identityChanged(code, record.value(QStringLiteral("cache_url")).toString());
}
