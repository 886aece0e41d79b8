/*
 * Opens graph windows and runs them. openGraphiqueWindow sets the document's current graph from
 * the last saved definition, or from defaults following a given account, category, bank or folder.
 * It runs the full editor, computes the graph and pushes a window that carries its own GRAPHFILE
 * in the window data. reopenGraphiquesOfDocument does the same for the graph files kept beside the
 * document, at their saved frames. In each window the graph view sits above a table with an
 * opening row and one row per point: selecting a row highlights its period, and a double-click
 * lists its transactions. Document broadcasts recompute the graph when automatic computing is on.
 * MEMORISE saves the file with the window frame.
 */
#include "graphs/FenGraphiqueController.h"

#include "graphs/FenEditGraphiqueController.h"
#include "graphs/TemplateGraphique.h"
#include "graphs/ViewGraphique.h"
#include "toolkit/dialogs/Dialog.h"
#include "toolkit/drawing/figures.h"
#include "toolkit/drawing/geometry.h"
#include "toolkit/popups/PopAutoCompute.h"
#include "toolkit/popups/PopDevise.h"
#include "toolkit/popups/StdMenu.h"
#include "toolkit/windows/IWindowDoors.h"

#include "document/DocContext.h"
#include "engines/GraphEngine.h"
#include "engines/SearchEngine.h"
#include "foundation/dateformat.h"
#include "foundation/dates.h"
#include "foundation/localized.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"
#include "model/GraphFile.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// A size in bytes: a graph file larger than this is skipped without being read.
constexpr qint64 kMaxGraphFileSize = 999999;

// Only the identifier field of the chosen mode is written, and the others keep their values. Any
// mode that is not a category, bank or folder is treated as an account.
void setFollowed(GRAPH& graph, int mode, long ident)
{
    graph.mode = mode;
    switch (mode) {
    case kGraphModePoste:
        graph.posteID = ident;
        break;
    case kGraphModeBanque:
        graph.banqueID = ident;
        break;
    case kGraphModeDossier:
        graph.dossierID = ident;
        break;
    default:
        graph.compteID = ident;
        break;
    }
}

FenGraphiqueController* pushGraphique(const GRAPHFILE& file, long devise, bool appear)
{
    // The file goes in under "graphfile", which is the key didAwakeFromNib reads back.
    WindowDataPtr data = makeWindowData({{QStringLiteral("graphfile"), QVariant::fromValue(file)}});
    return StdWindowController::push<FenGraphiqueController>(data, devise, appear);
}

} // namespace

// ---- Opening -------------------------------------------------------------------------------------

FenGraphiqueController* openGraphiqueWindow(StdWindowController* parent, bool useLast, int mode, long ident,
                                            DOCUMENT& doc, long devise)
{
    // The current graph is created on the first open and then kept. It is what the editor starts
    // from, and it records the settings accepted last.
    if (!currentGraph())
        initCurrentGraph(&doc);
    GRAPH& current = *currentGraph();
    // When useLast is false, or when no last definition exists (a negative index), the defaults
    // built below are used instead.
    const long index = useLast ? lastGraphIndex(&doc) : -1;
    if (index >= 0) {
        current = doc.graphHdl.at(index);
    } else {
        current.defaultGraphique(&doc);
        setFollowed(current, mode, ident);
    }
    // A saved "this year" must not come back with the year it was saved in.
    adjustGraphDates(&doc, current, false);
    GRAPHFILE file;
    file.header = current;
    // On cancel nothing opens. current still holds what was set above, though not the edits.
    if (!editGraphiqueParam<FenEditGraphiqueController>(parent, file.header, index, devise))
        return nullptr;
    // Storing the accepted header here means the next open starts from it.
    current = file.header;
    makeGraphTitle(file, &doc);
    // The editor lets no span through that the engine refuses.
    if (!computeGraph(file, &doc, devise))
        return nullptr;
    return pushGraphique(file, devise, true);
}

void reopenGraphiquesOfDocument(DOCUMENT& doc)
{
    QString folder;
    if (doc.documentUrl.isEmpty() || !getGraphsFolder(&folder, doc.documentUrl))
        return;
    // Entries are sorted by name, so the windows are pushed in file-name order.
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        GRAPHFILE file;
        // Too large or unreadable files are skipped silently, and the rest still open.
        if (entry.size() > kMaxGraphFileSize || !loadGraphFile(entry.filePath(), file, &doc))
            continue;
        // The window is pushed without appearing, so its frame is set before orderFront shows it.
        FenGraphiqueController* controller = pushGraphique(file, MONTANT::currentDeviseSlot(), false);
        const GRAPH& g = file.header;
        if (StdWindow* window = controller ? controller->window() : nullptr) {
            // A saved frame is used only when it has an area. For example left 100, right 933, top
            // 50 and bottom 610 give an 833×560 frame. A frame stored as zeros fails the test, and
            // the window keeps its built size.
            if (g.right > g.left && g.bottom > g.top)
                window->setGeometry(fromScreenBottomLeft(
                    QRectF(double(g.left), double(g.top), double(g.right - g.left), double(g.bottom - g.top))));
            controller->orderFront();
        }
    }
}

// ---- The window ----------------------------------------------------------------------------------

void FenGraphiqueController::buildInterface(StdWindow& window)
{
    window.setObjectName(QStringLiteral("FenGraphique"));
    m_popupAuto = new PopAutoCompute(&window);
    m_popupAuto->setObjectName(QStringLiteral("popup_auto"));
    auto* devise = new PopDevise(&window);
    devise->setObjectName(QStringLiteral("pop_devise"));
    auto* format = new QPushButton(localizedAppl(QStringLiteral("FenGraphique_format")), &window);
    format->setObjectName(QStringLiteral("FORMAT"));
    format->setAutoDefault(false);
    connectAction(format, QStringLiteral("FORMAT:"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_popupAuto);
    bar->addWidget(devise);
    bar->addStretch();
    bar->addWidget(format);
    m_view = new ViewGraphique(&window);
    auto* table = new StdTableView(&window);
    table->setObjectName(QStringLiteral("table1"));
    table->setUniformRowHeight(CellGraphique::kHeight);
    // The table is never shorter than four rows.
    table->setMinimumHeight(CellGraphique::kHeight * 4);
    auto* splitter = new QSplitter(Qt::Vertical, &window);
    splitter->addWidget(m_view);
    splitter->addWidget(table);
    // The graph gets three parts of the splitter's extra height and the table gets one.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
    setTemplateViews(new TemplateGraphique);
    window.resize(833, 560);
}

void FenGraphiqueController::didAwakeFromNib()
{
    // m_file is the window's own copy. The view is given a pointer into it, which windowWillClose
    // takes back.
    m_file = getData()->value(QStringLiteral("graphfile")).value<GRAPHFILE>();
    const DOCUMENT* doc = currentDocument();
    m_view->setGraph_file(&m_file);
    m_view->setDevise(devise());
    m_view->setDevHdl(doc ? &doc->deviseHdl : nullptr);
    windowIfLoaded()->setWindowTitle(
        QStringLiteral("%1 (%2)").arg(localizedAppl(QStringLiteral("FenGraphique_titre")), m_file.header.nom));
    m_duringPrintList = false;
    showComputeMode(getPreferenceAutoCompute());
    makeRoomForFigures();
    StdWindowWithTableController::didAwakeFromNib();
}

void FenGraphiqueController::windowWillClose()
{
    // Cleared first, so the view keeps no pointer into m_file once the window closes.
    m_view->setGraph_file(nullptr);
    StdWindowWithTableController::windowWillClose();
}

void FenGraphiqueController::redraw()
{
    m_view->setDevise(devise());
    m_view->update();
    makeRoomForFigures();
    if (table1())
        table1()->reloadData();
}

// Every month name in a year, or a day of each month: digits are as wide as one another, so one
// year stands for all.
void FenGraphiqueController::makeRoomForFigures()
{
    // The label of the opening row and twelve period names are measured. Day 28 exists in every
    // month, and with day periods (timeKind 1) each one becomes a formatted date. The table's
    // minimum width is the widest row plus both frame edges plus the vertical scroll bar.
    StdTableView* table = table1();
    if (!table)
        return;
    QStringList periods {localizedMisc(QStringLiteral("kMisc_Passe"))};
    for (long month = 1; month <= 12; ++month) {
        DATAGRAPH point;
        dmyToDate(28, month, 2024, &point.when);
        periods << periodName(point);
    }
    const DOCUMENT* doc = currentDocument();
    const int row = m_cell.makeRoom(periods, largestAmountText(devise(), doc ? &doc->deviseHdl : nullptr, false));
    table->setMinimumWidth(row + 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width());
}

// ---- Table ---------------------------------------------------------------------------------------

int FenGraphiqueController::numberOfRowsInTableView1(StdTableView*)
{
    // Row 0 is the opening row, and each data point adds one more row.
    return int(graphFileDataCount(m_file)) + 1;
}

QString FenGraphiqueController::periodName(const DATAGRAPH& point) const
{
    // timeKind 1 means day periods, shown as a date. Any other value gives the month name followed
    // by the year.
    if (m_file.header.timeKind == 1)
        return dateToStringWithStyles(1, 0, point.when);
    return QStringLiteral("%1 %2").arg(localizedMonthName(int(dateMonth(point.when)))).arg(dateYear(point.when));
}

StdCell* FenGraphiqueController::viewForTableColumn1(StdTableView*, int row)
{
    const DOCUMENT* doc = currentDocument();
    const DeviseList* devises = doc ? &doc->deviseHdl : nullptr;
    auto amount = [&](const MONTANT& m) { return montantToStringForDevise(m, devise(), devises, false); };
    if (row == 0) {
        // The opening row shows "-" where a period total would stand, and the initial balance as
        // its running balance.
        m_cell.fill(localizedMisc(QStringLiteral("kMisc_Passe")), QStringLiteral("-"), amount(m_file.header.soldeInit),
                    true);
        return &m_cell;
    }
    const DATAGRAPH* point = graphFileDataAtIndex(row, m_file);
    // A row with no data point gets no cell.
    if (!point)
        return nullptr;
    m_cell.fill(periodName(*point), amount(point->total), amount(point->solde), false);
    return &m_cell;
}

QColor FenGraphiqueController::getPatColor1(int)
{
    // One pattern color is used for every row, since the row argument is ignored.
    return QColor::fromRgbF(1, 0.875f, 0.467f, 0.5f);
}

void FenGraphiqueController::tableViewSelectionDidChange1()
{
    StdWindowWithTableController::tableViewSelectionDidChange1();
    const IndexSet rows = table1() ? table1()->selectedRowIndexes() : IndexSet();
    // With no row or several rows selected, row is 0. Row 0 and a period that is not found both
    // set hilite_date to 0, which clears the highlight.
    const long row = rows.size() == 1 ? long(*rows.begin()) : 0;
    double start = 0;
    double end = 0;
    // Table row r asks graphPeriodAtRow for r + 1, and the start of that period becomes the date
    // highlighted.
    m_file.header.hilite_date = row > 0 && graphPeriodAtRow(m_file, row + 1, &start, &end) ? start : 0;
    m_view->update();
}

void FenGraphiqueController::didDoubleClick1(QObject*)
{
    DOCUMENT* doc = currentDocument();
    const IndexSet rows = table1() ? table1()->selectedRowIndexes() : IndexSet();
    if (!doc || rows.size() != 1)
        return;
    const long row = long(*rows.begin());
    GraphCriteres criteres = makeGraphCriteres(m_file, doc);
    double start = 0;
    double end = 0;
    // The opening row lists everything before the graph's first date, and a period row lists that
    // period. When the period can't be found, nothing opens.
    if (row == 0)
        criteres.critere.setPeriodeInferieurACritere(m_file.header.graph_date1);
    else if (graphPeriodAtRow(m_file, row + 1, &start, &end))
        criteres.critere.setPeriodeCritere(start, end);
    else
        return;
    // The listing's running balance starts from the initial balance for row 1 and from the
    // previous point's balance for later rows. For the opening row it starts from a default
    // MONTANT.
    MONTANT opening;
    if (row == 1)
        opening = m_file.header.soldeInit;
    else if (const DATAGRAPH* previous = row >= 2 ? graphFileDataAtIndex(row - 1, m_file) : nullptr)
        opening = previous->solde;
    SearchRequest request;
    request.critere = &criteres.critere;
    request.futurCritere = &criteres.critere;
    request.doEcheanciers = true;
    // Scheduled transactions are always searched, and forecasts only when the graph includes them
    // (simul).
    request.doPrevisions = m_file.header.simul;
    request.doc = doc;
    request.devise = devise();
    std::unique_ptr<LISTING> listing = searchWithCritere(request);
    // Cumuls follow an account only when the graph follows one; otherwise -1 is passed.
    const long compte = m_file.header.mode == kGraphModeCompte ? m_file.header.compteID : -1;
    listingComputeCumuls(listing.get(), compte, opening, doc);
    ListingWithCritere opened {.critere = criteres.critere,
                               .listing = std::move(listing),
                               .title = QString(),
                               .mode = 1,
                               .animate = true,
                               .devise = devise(),
                               .report = opening};
    if (IWindowDoors* doors = windowDoors())
        doors->openListingWithCritere(std::move(opened), *doc);
}

// ---- Computing -----------------------------------------------------------------------------------

// A memorised graph of an earlier version can span more than a graph is computed over: it keeps
// the points it was stored with.
void FenGraphiqueController::RECOMPUTE()
{
    // A refusal sets m_spanRefused and alerts once with the graph's name, and the window keeps its
    // last drawing.
    if (!recomputeGraph(m_file, currentDocument(), devise())) {
        m_spanRefused = true;
        Dialog::alerte(this, Dialog::keyString(QStringLiteral("kAlerte_CannotComputeGraph")), m_file.header.nom,
                       QStringLiteral("graphique"), 1, [](int) {});
        return;
    }
    redraw();
}

// A span refused once is not announced again at each change of the document; asked for, the
// computation still says why it refuses.
void FenGraphiqueController::computeOnChange()
{
    // Nothing happens when automatic computing is off, or when a span already refused still does
    // not fit.
    if (!getPreferenceAutoCompute() || (m_spanRefused && !graphSpanFits(m_file.header)))
        return;
    RECOMPUTE();
}

bool FenGraphiqueController::getPreferenceAutoCompute() const
{
    const DOCUMENT* doc = currentDocument();
    return doc && doc->docParam && doc->docParam->autoComputeGraphique;
}

void FenGraphiqueController::savePreferenceAutoCompute(bool automatic)
{
    DOCUMENT* doc = currentDocument();
    if (doc && doc->docParam)
        doc->docParam->autoComputeGraphique = automatic;
}

void FenGraphiqueController::showComputeMode(bool automatic)
{
    m_popupAuto->setSelectedTag(automatic ? 1 : 0);
    m_popupAuto->rebuild();
    m_popupAuto->setTitle(
        localizedAppl(automatic ? QStringLiteral("kAnalyseComputeAuto") : QStringLiteral("kAnalyseComputeManuel")));
}

void FenGraphiqueController::AUTOCOMPUTE(QObject* sender)
{
    // Tag -1 is the "compute now" item and leaves the mode as it is. Tag 1 saves and shows
    // automatic mode, and any other tag saves and shows manual mode. Only the switch to automatic
    // computes at once.
    const qint64 tag = StdMenu::tagOf(sender);
    if (tag == -1) {
        RECOMPUTE();
        return;
    }
    savePreferenceAutoCompute(tag == 1);
    showComputeMode(tag == 1);
    if (tag == 1)
        RECOMPUTE();
}

void FenGraphiqueController::DEVISE(QObject* item)
{
    // The currency change goes through the shared pickers first, so redraw reads the new devise.
    pickers().DEVISE(item);
    redraw();
}

void FenGraphiqueController::FORMAT(QObject*)
{
    // Index -1 edits the window's own header rather than a saved definition, and the window
    // redraws only when the edit is accepted.
    if (editGraphiqueParam<FenEditGraphiqueParamController>(this, m_file.header, -1, devise()))
        redraw();
}

// ---- Broadcasts ----------------------------------------------------------------------------------

void FenGraphiqueController::DID_CHANGE_TRANSACT()
{
    computeOnChange();
}

void FenGraphiqueController::DID_CREATE_CHRONO()
{
    computeOnChange();
}

void FenGraphiqueController::DID_DELETE_CHRONO()
{
    computeOnChange();
}

void FenGraphiqueController::DID_APPLY_REGLE()
{
    computeOnChange();
}

void FenGraphiqueController::chronoDidChange(const QVariant&, const QVariant&)
{
    computeOnChange();
}

void FenGraphiqueController::willDeleteCompte(const QVariant& compteID, const QVariant&)
{
    // The window closes when the account it follows is deleted, and likewise for the category
    // below.
    if (m_file.header.mode == kGraphModeCompte && m_file.header.compteID == compteID.toLongLong())
        close();
}

void FenGraphiqueController::notifyPosteDeleted(const QVariant& posteID, const QVariant&)
{
    if (m_file.header.mode == kGraphModePoste && m_file.header.posteID == posteID.toLongLong())
        close();
}

// ---- Copy, print, memory -------------------------------------------------------------------------

void FenGraphiqueController::copy(QObject*)
{
    copyViewDrawing(*m_view, [this](QPainter& painter, const QRectF& rect) {
        // No print info is passed, so the copy is drawn as for the screen, with the view's
        // currency and currency list.
        drawGraph(painter, m_file, m_view->devise(), m_view->devHdl(), nullptr, rect);
    });
}

const QMetaObject* FenGraphiqueController::classForPrinting() const
{
    // m_duringPrintList chooses the base class's table printing. Otherwise the graph view alone is
    // printed.
    return m_duringPrintList ? StdWindowWithTableController::classForPrinting() : &PrintViewWithView::staticMetaObject;
}

void FenGraphiqueController::printTheView(QPainter& painter, const QRectF& rect, PrintOperation& operation)
{
    drawGraph(painter, m_file, devise(), m_view->devHdl(), &operation.printInfo(), rect);
}

void FenGraphiqueController::paintPrintTitre()
{
    QWidget* block = viewTitre();
    if (auto* field = block ? block->findChild<QLabel*>(QStringLiteral("field_titre")) : nullptr)
        field->setText(m_file.header.titre);
}

void FenGraphiqueController::IMPRIMER(QObject* sender)
{
    // With m_duringPrintList false, this first call prints the graph.
    StdWindowWithTableController::IMPRIMER(sender);
    if (m_duringPrintList)
        return;
    int code = 0;
    Dialog::confirmation(this, Dialog::keyString(QStringLiteral("kConfirm_printGraphique")), QString(),
                         localizedDialogue(QStringLiteral("LIB_BUTTON_OUI")),
                         localizedDialogue(QStringLiteral("LIB_BUTTON_NON")), QString(), QStringLiteral("imprimante"),
                         1, kAlertSecondButton, [&code](int c) { code = c; });
    // The answer is read as soon as confirmation returns. Only code 1000 goes on to print the
    // table.
    if (code != 1000)
        return;
    m_duringPrintList = true;
    // The flag is set around the second call so that classForPrinting picks the table, and it is
    // cleared after.
    StdWindowWithTableController::IMPRIMER(sender);
    m_duringPrintList = false;
}

void FenGraphiqueController::MEMORISE(const QVariant& number, const QString& package)
{
    const DOCUMENT* doc = currentDocument();
    if (!doc)
        return;
    GRAPH& g = m_file.header;
    // The content rectangle from the main screen's bottom-left corner: top holds its lower edge.
    const QRect frame = windowIfLoaded() ? toScreenBottomLeft(windowIfLoaded()->geometry()).toRect() : QRect();
    // Right and bottom are stored as edges, not sizes: x 100, width 833 gives right 933. With no
    // window loaded the frame is empty and every value is 0, which reopenGraphiquesOfDocument
    // ignores.
    g.left = frame.x();
    g.top = frame.y();
    g.right = frame.x() + frame.width();
    g.bottom = frame.y() + frame.height();
    saveGraphFile(m_file, long(number.toLongLong()), package, doc->deviseHdl);
}
