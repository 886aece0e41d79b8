/*
 * Drives an analysis window: a bar of popups and buttons above a header box and a table whose rows
 * come from a shared AnalyseFile computed for one month. Choosing a configuration builds a fresh
 * file, resets the period, recomputes and refills the window. The period, currency, compute-mode
 * and filter popups, and the broadcasts for a new day, a new main currency and renamed, deleted or
 * changed configurations, recompute that same file in place. Table rows reach the file through
 * m_lineClassicEntries, a list of file row indices that filtering shortens, or, in synthesis mode,
 * through m_lineSyntheseEntries, whose entries carry their own data, title, ident, kind and month.
 * The free functions at the end prepare the file, frame and month of windows reopened from records
 * found through the document's location.
 */
#include "analysis/FenAnalyseBudgetController.h"

#include "analysis/AnalyseColumns.h"
#include "analysis/BoxAnalyseBudgetTete.h"
#include "analysis/FenEditConfigurationController.h"
#include "analysis/PopAnalyse.h"
#include "analysis/PopPeriode.h"
#include "analysis/TemplateAnalyse.h"
#include "toolkit/dialogs/FenMessageController.h"
#include "toolkit/drawing/geometry.h"
#include "toolkit/host/UiHost.h"
#include "toolkit/popups/PopAutoCompute.h"
#include "toolkit/popups/PopDevise.h"
#include "toolkit/popups/StdMenu.h"

#include "document/APPLIPARAM.h"
#include "document/DocContext.h"
#include "engines/AnalyseRecord.h"
#include "foundation/broadcast.h"
#include "foundation/diagnostics.h"
#include "foundation/localized.h"
#include "foundation/selectors.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"

#include <algorithm>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

FenAnalyseBudgetController::FenAnalyseBudgetController() = default;
FenAnalyseBudgetController::~FenAnalyseBudgetController() = default;

DOCUMENT* FenAnalyseBudgetController::document() const
{
    return currentDocument();
}

// Works on its own copy of the configuration, which is checked against the document first. Gives
// null when there is no document or when the file can't be set up for the screen's visible frame.
AnalyseFilePtr FenAnalyseBudgetController::buildFile(AnalyseConfiguration conf)
{
    DOCUMENT* doc = document();
    if (!doc)
        return nullptr;
    conf.assumeValideConfiguration(doc, this);
    auto file = std::make_shared<AnalyseFile>();
    if (!initAnalyseFileWithConfiguration(*file, *doc, conf, QRectF(UiHost::instance().screen().visibleFrame())))
        return nullptr;
    return file;
}

// ---------------------------------------------------------------------------------------------
// Building

QToolButton* FenAnalyseBudgetController::makeButton(QWidget* parent, const QString& title, const QString& action)
{
    // The object name is the action less its last character, so "LISTING:" gives "LISTING". The
    // button reaches the action through connectAction.
    auto* button = new QToolButton(parent);
    button->setText(title);
    button->setObjectName(action.chopped(1));
    connectAction(button, action);
    return button;
}

// Widgets are created before they are laid out, and m_popFiltrage must exist before fillFiltrage
// hangs its menu on it. The table's minimum is all columns plus 20 pixels wide and eight rows
// high, and its viewport's events pass through this controller's event filter. The period popup is
// told it serves a budget only when the analysis type is Budget.
void FenAnalyseBudgetController::buildInterface(StdWindow& window)
{
    m_popAnalyse = new PopAnalyse(&window);
    m_fieldConfiguration = new QLabel(&window);
    m_fieldConfiguration->setObjectName(QStringLiteral("field_configuration"));
    m_popPeriode = new PopPeriode(&window);
    m_popPeriode->setBudget(m_analyseType == AnalyseType::Budget);
    m_popPeriode->setSyntheseOffered(true);
    m_popupAuto = new PopAutoCompute(&window);
    m_popupAuto->setObjectName(QStringLiteral("popup_auto"));
    m_popFiltrage = new QToolButton(&window);
    m_popFiltrage->setObjectName(QStringLiteral("popFiltrage"));
    m_popFiltrage->setPopupMode(QToolButton::InstantPopup);
    auto* devise = new PopDevise(&window);
    devise->setObjectName(QStringLiteral("pop_devise"));
    fillFiltrage();
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_popAnalyse);
    bar->addWidget(m_fieldConfiguration, 1);
    bar->addWidget(makeButton(&window, localizedAppl(QStringLiteral("FenAnalyse_configurer")),
                              QStringLiteral("EDIT_CONFIGURATION:")));
    bar->addWidget(m_popPeriode);
    bar->addWidget(m_popupAuto);
    bar->addWidget(m_popFiltrage);
    bar->addWidget(devise);
    bar->addWidget(
        makeButton(&window, localizedAppl(QStringLiteral("FenAnalyse_listing")), QStringLiteral("LISTING:")));
    bar->addWidget(
        makeButton(&window, localizedAppl(QStringLiteral("FenAnalyse_camembert")), QStringLiteral("CAMEMBERT:")));
    bar->addWidget(makeExportButton(&window));
    bar->addWidget(makeColourButton(&window));
    m_tete = new BoxAnalyseBudgetTete(headerSubTitles(), &window);
    auto* table = new StdTableView(&window);
    table->setObjectName(QStringLiteral("table1"));
    table->setUniformRowHeight(analysecolumns::kRowHeight);
    table->setMinimumSize(analysecolumns::totalWidth() + 20, analysecolumns::kRowHeight * 8);
    table->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(6);
    layout->addLayout(bar);
    layout->addWidget(m_tete);
    layout->addWidget(table, 1);
    setView_tete(m_tete);
    // The template views get a test that is true for rows whose current line kind is 0, read
    // through the same row mapping as the table.
    setTemplateViews(new TemplateAnalyse([this](int row) { return currentLineKindAtRowIndex(row) == 0; }));
}

QToolButton* FenAnalyseBudgetController::makeExportButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("menuItemCSV"));
    button->setText(localizedAppl(QStringLiteral("FenAnalyse_exporter")));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // Both items send EXPORTER: and are told apart by the tag in their data, 0 or 1.
    const std::pair<const char*, qint64> formats[] = {{"FenAnalyse_exporterTab", 0}, {"FenAnalyse_exporterCSV", 1}};
    for (const auto& [key, tag] : formats) {
        QAction* item = menu->addAction(localizedAppl(QString::fromLatin1(key)));
        item->setData(QVariant::fromValue<qint64>(tag));
        connectAction(item, QStringLiteral("EXPORTER:"));
    }
    button->setMenu(menu);
    return button;
}

// Other methods rely on the menu's order: a disabled title at place 0, then the show-empty item at
// place 1 and the hide-empty item at place 2, tagged 1 and 2. FILL and filtrer pick place 1 or 2
// by that order and skip the title.
void FenAnalyseBudgetController::fillFiltrage()
{
    auto* menu = new QMenu(m_popFiltrage);
    m_popFiltrage->setMenu(menu);
    m_popFiltrage->setText(localizedAppl(QStringLiteral("FenAnalyse_filtrage")));
    QAction* title = menu->addAction(localizedAppl(QStringLiteral("FenAnalyse_filtrage")));
    title->setEnabled(false);
    const std::pair<const char*, long> items[] = {{"FenAnalyse_montrerVides", 1}, {"FenAnalyse_cacherVides", 2}};
    for (const auto& [key, tag] : items) {
        QAction* item = menu->addAction(localizedAppl(QString::fromLatin1(key)));
        item->setCheckable(true);
        item->setData(QVariant::fromValue<qint64>(tag));
        connectAction(item, QStringLiteral("filtrer:"));
    }
}

// Kinds outside 0..2 are clamped, so -1 uses the first cell and 5 the third. Each cell is made on
// first use and kept in m_cells for later calls.
CellAnalyseBudget& FenAnalyseBudgetController::cellOfKind(int kind)
{
    static const char* const identifiers[3] = {"ANALYSE_DOSSIER", "ANALYSE_POSTE", "ANALYSE_GLOBAL"};
    const int k = std::clamp(kind, 0, 2);
    if (!m_cells[k])
        m_cells[k] = makeCell(QString::fromLatin1(identifiers[k]));
    return *m_cells[k];
}

std::unique_ptr<CellAnalyseBudget> FenAnalyseBudgetController::makeCell(const QString& identifier) const
{
    return std::make_unique<CellAnalyseBudget>(identifier);
}

// The order matters. The period popup gets the file before RESET_PERIODE moves it to the file's
// initial month, and the row list is rebuilt and filtered after the compute so that the table
// counts the rows of the new figures. A file handed in through the window data under "anaFile" is
// used as it stands; otherwise the window starts on an empty one.
void FenAnalyseBudgetController::didAwakeFromNib()
{
    m_currentShowMode = AnalyseShowMode::Classic;
    m_lineClassicEntries.clear();
    m_lineSyntheseEntries.clear();
    m_myAnaFile = getData() ? getData()->value(QStringLiteral("anaFile")).value<AnalyseFilePtr>() : nullptr;
    if (!m_myAnaFile)
        m_myAnaFile = std::make_shared<AnalyseFile>();
    // ownConfigurationPlace gives -1 when the file's configuration is not in the document, and
    // that becomes place 0.
    m_myAnaConfigIndex = std::max(0L, ownConfigurationPlace());
    m_popPeriode->setAnaFile(m_myAnaFile.get());
    RESET_PERIODE(m_myAnaFile->initialMonth);
    fillMenuItemCSV();
    initLineEntries();
    FILTER_ANALYSE();
    reloadAll();
    StdWindowWithTableController::didAwakeFromNib();
}

void FenAnalyseBudgetController::reloadAll()
{
    if (table1())
        table1()->reloadData();
}

// ---------------------------------------------------------------------------------------------
// Configuration and period

void FenAnalyseBudgetController::FILL()
{
    StdWindowWithTableController::FILL();
    // Reselects the currency last chosen in an analysis, which DEVISE records in the document's
    // parameters.
    if (const DOCUMENT* doc = document(); doc && doc->docParam)
        pickers().FILL_DEVISE(doc->docParam->lastAnalyseDevise);
    const bool show = showEmpty();
    const QList<QAction*> items = m_popFiltrage->menu()->actions();
    // Place 1 is checked when empty lines are shown and place 2 when they are hidden; the loop
    // starts after the title.
    for (int i = 1; i < items.size(); ++i)
        items.at(i)->setChecked(i == (show ? 1 : 2));
    m_popPeriode->setEnablePeriode(true);
    RESET_TITLE();
    showComputeMode(getPreferenceAutoCompute());
    FILL_CONFIGURATION();
    DRAW_TETE();
}

void FenAnalyseBudgetController::FILL_CONFIGURATION()
{
    m_fieldConfiguration->setText(m_myAnaFile->anaDef.nom);
    m_popAnalyse->setSelectedTag(m_myAnaConfigIndex);
    m_popAnalyse->rebuild();
    m_popAnalyse->setTitle(m_myAnaFile->anaDef.nom);
}

void FenAnalyseBudgetController::CONFIGURATION(QObject* sender)
{
    CONFIGURATION_AT_INDEX(long(StdMenu::tagOf(sender)), false);
}

// Nothing changes without a document or without a configuration at that place. The stored
// configuration is copied, its dates are brought up to date and its name is kept as the document's
// last one. A file that builds replaces the current one and resets the period to month 0; one that
// fails leaves an empty file at place 0. When silent is set, the refill, reload and height fitting
// are left to the caller.
void FenAnalyseBudgetController::CONFIGURATION_AT_INDEX(long index, bool silent)
{
    DOCUMENT* doc = document();
    const AnalyseConfiguration* stored = anaConfigAtIndex(getAnaDefHdl(doc), index);
    if (!doc || !stored)
        return;
    AnalyseConfiguration conf = copyAnaConfig(*stored);
    anaConfigUpdateDates(doc, conf, false);
    if (doc->docParam)
        doc->docParam->lastConfAnalyse = conf.nom;
    if (AnalyseFilePtr file = buildFile(conf)) {
        m_myAnaFile = file;
        initLineEntries();
        m_myAnaConfigIndex = index;
        RESET_PERIODE(0);
        if (!silent) {
            FILL();
            reloadAll();
            adjustHeight(false);
        }
    } else {
        m_myAnaFile = std::make_shared<AnalyseFile>();
        m_myAnaConfigIndex = 0;
    }
    // Bound in both outcomes, so the period popup always follows the file just installed.
    m_popPeriode->setAnaFile(m_myAnaFile.get());
    // In synthesis mode GLOBAL_VIEW runs again so that the synthesis follows the new file.
    if (m_currentShowMode == AnalyseShowMode::Synthese)
        GLOBAL_VIEW(nullptr);
}

// The dialog shares the data map: it gets the current place and the analysis type. On a return of
// 1, the place under "pindex" is read back, loaded, and announced to every window through
// notifyAnalyseChange.
void FenAnalyseBudgetController::EDIT_CONFIGURATION(QObject*)
{
    WindowDataPtr data = makeWindowData({{QStringLiteral("pindex"), QVariant::fromValue<qint64>(m_myAnaConfigIndex)},
                                         {QStringLiteral("type"), int(m_analyseType)}});
    if (StdWindowController::pushModal<FenEditConfigurationController>(this, data, devise()) != 1)
        return;
    const long index = long(data->value(QStringLiteral("pindex")).toLongLong());
    CONFIGURATION_AT_INDEX(index, false);
    sendToAllWindowDelegates(Sel::notifyAnalyseChange, QVariant::fromValue<qint64>(index), QVariant());
}

void FenAnalyseBudgetController::RESET_PERIODE(long month)
{
    // The month is set before computing because the filtering that follows the compute reads
    // m_myAnaMonth to decide which rows are empty.
    m_myAnaMonth = month;
    COMPUTE_ANALYSE(month);
    m_popPeriode->setAnaFile(m_myAnaFile.get());
    m_popPeriode->GOTO_TAG(month);
}

void FenAnalyseBudgetController::leaveSynthese()
{
    // Set to Classic first, since CONFIGURATION_AT_INDEX would otherwise see synthesis mode and
    // run GLOBAL_VIEW again. The silent reload rebuilds the classic file without refilling the
    // window.
    m_currentShowMode = AnalyseShowMode::Classic;
    CONFIGURATION_AT_INDEX(m_myAnaConfigIndex, true);
    m_oldAnaFile = nullptr;
}

void FenAnalyseBudgetController::PERIODE(QObject* sender)
{
    // Leaving synthesis reloads the configuration at month 0; the chosen month then replaces it
    // and, after the redraw, is kept as the file's initial month.
    const long month = long(StdMenu::tagOf(sender));
    if (m_currentShowMode == AnalyseShowMode::Synthese)
        leaveSynthese();
    m_currentShowMode = AnalyseShowMode::Classic;
    m_popPeriode->GOTO_TAG(month);
    m_myAnaMonth = month;
    RECOMPUTE();
    DRAW_TETE();
    if (table1())
        table1()->SMART_RELOAD();
    m_myAnaFile->initialMonth = month;
}

// ---------------------------------------------------------------------------------------------
// Compute mode and empty lines

void FenAnalyseBudgetController::AUTOCOMPUTE(QObject* sender)
{
    // A tag of -1 recomputes now and keeps the preference, 0 saves manual computation without
    // recomputing, and 1 saves automatic computation and recomputes. Any other tag is ignored.
    const qint64 tag = StdMenu::tagOf(sender);
    if (tag != -1 && tag != 0 && tag != 1)
        return;
    if (tag != -1) {
        savePreferenceAutoCompute(tag == 1);
        showComputeMode(tag == 1);
    }
    // Now, or on choosing automatic computation: the figures must not wait for the next change.
    if (tag != 0) {
        RECOMPUTE();
        DRAW_TETE();
        reloadAll();
    }
}

void FenAnalyseBudgetController::showComputeMode(bool automatic)
{
    m_popupAuto->setSelectedTag(automatic ? 1 : 0);
    m_popupAuto->rebuild();
    m_popupAuto->setTitle(
        localizedAppl(automatic ? QStringLiteral("kAnalyseComputeAuto") : QStringLiteral("kAnalyseComputeManuel")));
}

void FenAnalyseBudgetController::filtrer(QObject* sender)
{
    // Tag 1 shows empty lines; tag 2, or any other tag, hides them.
    const bool show = StdMenu::tagOf(sender) == 1;
    const QList<QAction*> items = m_popFiltrage->menu()->actions();
    for (int i = 1; i < items.size(); ++i)
        items.at(i)->setChecked(i == (show ? 1 : 2));
    savePreferenceShowEmpty(show);
    // The preference is saved in any mode, but only classic mode recomputes and redraws at once.
    if (m_currentShowMode != AnalyseShowMode::Classic)
        return;
    RECOMPUTE();
    DRAW_TETE();
    reloadAll();
    adjustHeight(false);
}

void FenAnalyseBudgetController::initLineEntries()
{
    // Maps table row r to file row r for every row of the file.
    m_lineClassicEntries.clear();
    for (long r = 0; r < analyseNumberOfRows(*m_myAnaFile); ++r)
        m_lineClassicEntries.append(r);
}

void FenAnalyseBudgetController::fillMenuItemCSV()
{
    if (auto* item = outlet<QToolButton>(QStringLiteral("menuItemCSV")))
        item->setEnabled(true);
}

void FenAnalyseBudgetController::removeEmptyLines(const AnalyseFile& file)
{
    // Keeps the file rows that have data for the current month and are not empty. With rows 0 to 3
    // and row 1 empty, the list is 0, 2, 3, and table row 1 then shows file row 2.
    m_lineClassicEntries.clear();
    for (long r = 0; r < analyseNumberOfRows(file); ++r) {
        const AnalyseData* data = file.getAnalyseDataAtRow(r, m_myAnaMonth);
        if (data && !data->isEmpty())
            m_lineClassicEntries.append(r);
    }
}

void FenAnalyseBudgetController::FILTER_ANALYSE()
{
    // Synthesis mode keeps its own entries, so filtering only touches the classic list.
    if (m_currentShowMode != AnalyseShowMode::Classic)
        return;
    if (!showEmpty())
        removeEmptyLines(*m_myAnaFile);
    else
        initLineEntries();
}

// ---------------------------------------------------------------------------------------------
// Row mapping

int FenAnalyseBudgetController::selectedRow() const
{
    // The first index the selection yields, or -1 when there is no table or no selection.
    const IndexSet rows = table1() ? table1()->selectedRowIndexes() : IndexSet();
    return rows.empty() ? -1 : int(*rows.begin());
}

const AnalyseData* FenAnalyseBudgetController::currentAnalyseDataAtRowIndex(int row) const
{
    // In synthesis mode the table row indexes m_lineSyntheseEntries directly; in classic mode it
    // goes through m_lineClassicEntries to a file row. A row out of range gives null here, and an
    // empty name, -1 or -1 in the accessors below.
    if (m_currentShowMode == AnalyseShowMode::Synthese)
        return row >= 0 && row < m_lineSyntheseEntries.size() ? &m_lineSyntheseEntries.at(row).analyseData : nullptr;
    if (row < 0 || row >= m_lineClassicEntries.size())
        return nullptr;
    return m_myAnaFile->getAnalyseDataAtRow(m_lineClassicEntries.at(row), m_myAnaMonth);
}

QString FenAnalyseBudgetController::currentNameAtRowIndex(int row) const
{
    if (m_currentShowMode == AnalyseShowMode::Synthese)
        return row >= 0 && row < m_lineSyntheseEntries.size() ? m_lineSyntheseEntries.at(row).title : QString();
    const AnalyseRow* r = row >= 0 && row < m_lineClassicEntries.size()
        ? analyseRowAtIndex(*m_myAnaFile, m_lineClassicEntries.at(row))
        : nullptr;
    return r ? r->nom : QString();
}

long FenAnalyseBudgetController::currentIdentAtRowIndex(int row) const
{
    if (m_currentShowMode == AnalyseShowMode::Synthese)
        return row >= 0 && row < m_lineSyntheseEntries.size() ? m_lineSyntheseEntries.at(row).ident : -1;
    const AnalyseRow* r = row >= 0 && row < m_lineClassicEntries.size()
        ? analyseRowAtIndex(*m_myAnaFile, m_lineClassicEntries.at(row))
        : nullptr;
    return r ? r->ident : -1;
}

int FenAnalyseBudgetController::currentLineKindAtRowIndex(int row) const
{
    if (m_currentShowMode == AnalyseShowMode::Synthese)
        return row >= 0 && row < m_lineSyntheseEntries.size() ? int(m_lineSyntheseEntries.at(row).kind) : -1;
    const AnalyseRow* r = row >= 0 && row < m_lineClassicEntries.size()
        ? analyseRowAtIndex(*m_myAnaFile, m_lineClassicEntries.at(row))
        : nullptr;
    return r ? int(r->kind) : -1;
}

long FenAnalyseBudgetController::currentMonthAtRowIndex(int row) const
{
    // Classic rows all show the window's month, while synthesis entries each carry their own; a
    // row out of range gives 0.
    if (m_currentShowMode == AnalyseShowMode::Synthese)
        return row >= 0 && row < m_lineSyntheseEntries.size() ? m_lineSyntheseEntries.at(row).month : 0;
    return m_myAnaMonth;
}

// A dossier row gives its own ident, and a poste row the ident of the nearest dossier row above
// it. With a dossier of ident 7 at row 0 and postes at rows 1 and 2, row 2 gives 7. Any other
// kind, a poste with no dossier above it, or a row outside the table gives -1.
long FenAnalyseBudgetController::ligToDossier(int row) const
{
    const int count = numberOfRowsInTableView1Const();
    if (row < 0 || row >= count)
        return -1;
    switch (currentLineKindAtRowIndex(row)) {
    case int(LineKind::Dossier):
        return currentIdentAtRowIndex(row);
    case int(LineKind::Poste):
        for (int r = row - 1; r >= 0; --r) {
            if (currentLineKindAtRowIndex(r) == int(LineKind::Dossier))
                return currentIdentAtRowIndex(r);
        }
        return -1;
    default:
        return -1;
    }
}

int FenAnalyseBudgetController::numberOfRowsInTableView1(StdTableView*)
{
    return numberOfRowsInTableView1Const();
}

FenAnalyseBudgetController::AnalyseEntries FenAnalyseBudgetController::currentEntriesArray() const
{
    // A variant pointing at whichever list the mode reads, so the row count branches on the same
    // mode as the row accessors.
    if (m_currentShowMode == AnalyseShowMode::Synthese)
        return &m_lineSyntheseEntries;
    return &m_lineClassicEntries;
}

int FenAnalyseBudgetController::numberOfRowsInTableView1Const() const
{
    return std::visit([](const auto* entries) { return int(entries->size()); }, currentEntriesArray());
}

QColor FenAnalyseBudgetController::getPatColor1(int)
{
    return QColor();
}

void FenAnalyseBudgetController::setHasSelection1(bool has)
{
    // In synthesis mode, no selection, a row out of range or a month line leaves neither the pie
    // chart nor the listing available. Otherwise the pie chart follows the configuration's
    // showDossier flag and the listing follows whether a row is selected.
    StdWindowWithTableController::setHasSelection1(has);
    const int row = selectedRow();
    if (m_currentShowMode == AnalyseShowMode::Synthese
        && (!has || row < 0 || row >= m_lineSyntheseEntries.size()
            || m_lineSyntheseEntries.at(row).kind == LineKind::Mois)) {
        m_canCamembert = m_canListing = false;
        return;
    }
    m_canCamembert = m_myAnaFile->anaDef.showDossier;
    m_canListing = has;
}

void FenAnalyseBudgetController::didDoubleClick1(QObject* sender)
{
    // Classic rows and synthesis rows that are not month lines open a listing. A month line in
    // synthesis mode opens or closes instead.
    const int row = selectedRow();
    if (m_currentShowMode != AnalyseShowMode::Synthese) {
        LISTING(sender);
        return;
    }
    if (row < 0 || row >= m_lineSyntheseEntries.size())
        return;
    if (m_lineSyntheseEntries.at(row).kind != LineKind::Mois) {
        LISTING(sender);
        return;
    }
    if (m_lineSyntheseEntries.at(row).opened)
        closeSyntheseAtRowInIndex(row);
    else
        openSyntheseAtRowInIndex(row);
}

// ---------------------------------------------------------------------------------------------
// Currency, broadcasts, memory

void FenAnalyseBudgetController::DEVISE(QObject* item)
{
    // The choice is kept in the document's parameters so that the next FILL reselects it.
    pickers().DEVISE(item);
    if (DOCUMENT* doc = document(); doc && doc->docParam)
        doc->docParam->lastAnalyseDevise = devise();
    RECOMPUTE();
    if (table1())
        table1()->SMART_RELOAD();
    DRAW_TETE();
}

void FenAnalyseBudgetController::COMPUTE_ANALYSE_NOTIFICATION()
{
    // Broadcast changes recompute only when automatic computation is the preference; otherwise the
    // figures wait for the user.
    if (!getPreferenceAutoCompute())
        return;
    RECOMPUTE();
    DRAW_TETE();
    if (table1())
        table1()->SMART_RELOAD();
}

void FenAnalyseBudgetController::notifyNewDay(const QVariant&, const QVariant&)
{
    COMPUTE_ANALYSE_NOTIFICATION();
}

void FenAnalyseBudgetController::newDevisePrincipale(const QVariant& slot, const QVariant& arg2)
{
    StdWindowWithTableController::newDevisePrincipale(slot, arg2);
    // The file's currency table is pointed at the document's again before the figures are
    // recomputed in it.
    if (const DOCUMENT* doc = document())
        m_myAnaFile->devises = doc->deviseHdl;
    RECOMPUTE();
    DRAW_TETE();
    if (table1())
        table1()->SMART_RELOAD();
}

void FenAnalyseBudgetController::notifyAnalyseRename(const QVariant& index, const QVariant&)
{
    // Configurations are matched by place, so only the window showing the renamed place reacts.
    if (index.toLongLong() != m_myAnaConfigIndex)
        return;
    if (const AnalyseConfiguration* conf = anaConfigAtIndex(getAnaDefHdl(document()), m_myAnaConfigIndex))
        m_myAnaFile->anaDef.nom = conf->nom;
    FILL_CONFIGURATION();
    RESET_TITLE();
}

void FenAnalyseBudgetController::notifyAnalyseDelete(const QVariant& name, const QVariant&)
{
    // The configurations after the deleted one moved down a place: find ours again by its name,
    // so that later renames and changes, matched by position, reach the right window.
    if (name.toString() == m_myAnaFile->anaDef.nom) {
        // Our own configuration was deleted, so the window falls back to the document's first one.
        CONFIGURATION_AT_INDEX(0, false);
        return;
    }
    if (const long index = ownConfigurationPlace(); index >= 0)
        m_myAnaConfigIndex = index;
    FILL_CONFIGURATION();
}

// By its identity first: a file may hold two configurations of one name.
long FenAnalyseBudgetController::ownConfigurationPlace() const
{
    const AnalyseConfigList* list = getAnaDefHdl(document());
    if (const long index = findAnaConfigByIdentity(list, m_myAnaFile->anaDef.identity); index >= 0)
        return index;
    long named = -1;
    // -1 when neither the identity nor the name is found.
    return findAnaConfigNamed(list, m_myAnaFile->anaDef.nom, &named) ? named : -1;
}

void FenAnalyseBudgetController::notifyAnalyseChange(const QVariant& index, const QVariant&)
{
    // Only the window at the changed place reacts, and a place with no configuration left is
    // ignored.
    if (index.toLongLong() != m_myAnaConfigIndex)
        return;
    DOCUMENT* doc = document();
    const AnalyseConfiguration* conf = anaConfigAtIndex(getAnaDefHdl(doc), m_myAnaConfigIndex);
    if (!conf)
        return;
    AnalyseConfiguration copy = copyAnaConfig(*conf);
    // The rows and columns stay; the period must still be one the figures can be computed over.
    copy.assumeValideConfiguration(doc, this);
    anaConfigUpdateDates(doc, copy, false);
    m_myAnaFile->anaDef = copy;
    RECOMPUTE();
    DRAW_TETE();
    if (table1())
        table1()->SMART_RELOAD();
}

// ---------------------------------------------------------------------------------------------
// Opening

AnalyseFilePtr prepareAnalyseFile(DOCUMENT& doc, const AnalyseWindowOpening& opening)
{
    // The configuration is looked up by the recorded name into index, which starts at 0. No
    // configuration at the resulting place gives a null file.
    const AnalyseConfigList* list = getAnaDefHdl(&doc);
    long index = 0;
    findAnaConfigNamed(list, opening.configurationName, &index);
    const AnalyseConfiguration* stored = anaConfigAtIndex(list, index);
    if (!stored)
        return nullptr;
    AnalyseConfiguration conf = copyAnaConfig(*stored);
    conf.assumeValideConfiguration(&doc);
    auto file = std::make_shared<AnalyseFile>();
    if (!initAnalyseFileWithConfiguration(*file, doc, conf, QRectF(UiHost::instance().screen().visibleFrame())))
        return nullptr;
    const long columns = analyseNumberOfColumns(*file);
    const long month = recordedMonthIn(*file, opening.initialMonth, opening.initialPeriod);
    // A recorded month below 0 or past the column count falls back to 0. With 12 columns, 15
    // becomes 0 while 12 is kept.
    file->initialMonth = month < 0 || month > columns ? 0 : month;
    return file;
}

void placeAnalyseWindow(FenAnalyseBudgetController* controller, const AnalyseWindowOpening& opening)
{
    // A window given back its frame keeps it to the pixel: fitting its height to its rows would
    // undo what the user left.
    if (opening.frame && opening.frame->isValid() && controller->window())
        controller->window()->setGeometry(fromScreenBottomLeft(*opening.frame));
    else
        controller->adjustHeight(false);
    // The window comes to the front only when the opening asks it to appear.
    if (opening.appear)
        controller->orderFront();
}

QList<AnalyseWindowOpening> memorisedAnalyseOpenings(const DOCUMENT& doc, AnalyseType type)
{
    QList<AnalyseWindowOpening> openings;
    QString folder;
    // Empty when the analysis kind gives no memory folder for the document's location; records
    // that fail to load are skipped.
    if (!analyseWindowKind(type).memoryFolder(&folder, doc.documentUrl))
        return openings;
    for (const QString& path : memorisedAnalyseRecordPaths(folder)) {
        AnalyseRecord record;
        if (!loadAnalyseRecord(path, &record))
            continue;
        // A configuration gone since reopens on the document's first one.
        QString nom = record.nom;
        if (!findAnaConfigNamed(getAnaDefHdl(&doc), nom, nullptr)) {
            const AnalyseConfiguration* first = anaConfigAtIndex(getAnaDefHdl(&doc), 0);
            // When the document has no configuration at all, nothing reopens for this record.
            if (!first)
                continue;
            nom = first->nom;
        }
        // Every opening built from a record asks to appear.
        openings.append(
            AnalyseWindowOpening {nom, record.initialMonth, record.frame, true, type, record.initialPeriod});
    }
    return openings;
}

void FenAnalyseBudgetController::COMPUTE_ANALYSE(long month)
{
    DOCUMENT* doc = document();
    if (!doc || !myAnaFile())
        return;
    // Computed in the window's currency and analysis type for the given month. With no document or
    // no file, nothing is computed, filtered or fitted.
    computeAnalyse(*myAnaFile(), devise(), analyseType(), month, *doc);
    FenMessageController::doClose();
    // Fitted to the rows it shows: those left once the empty ones are filtered out. A window not
    // yet on screen is fitted as it appears: fitted now, it would count as placed, and open over
    // the window opened before it rather than a step aside.
    FILTER_ANALYSE();
    if (const StdWindow* shown = windowIfLoaded(); shown && shown->isVisible())
        adjustHeight(false);
}
