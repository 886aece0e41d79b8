/*
 * Edits a graph definition held in m_header and manages the current document's list of saved
 * definitions. The window has a row for choosing, creating, renaming and deleting saved
 * definitions, four exclusive boxes for the entity the graph follows, a drawing-format box and a
 * period box. FILL and READ copy between m_header and the controls, and most actions run READ,
 * change m_header, then FILL. The editor finds its saved definition through its identity
 * (m_placed) rather than its index, because other editors may change the list. OUI checks the
 * dates, saves into the chosen definition, writes back and ends with 1.
 */
#include "graphs/FenEditGraphiqueController.h"

#include "graphs/PopConfiguration.h"
#include "toolkit/dialogs/Dialog.h"
#include "toolkit/dialogs/FenAskStringController.h"
#include "toolkit/fields/StdTextView.h"
#include "toolkit/fields/TextViewCompteD.h"
#include "toolkit/fields/TextViewPoste.h"
#include "toolkit/fields/datefields.h"
#include "toolkit/popups/PopCompte.h"
#include "toolkit/popups/PopDossier.h"
#include "toolkit/popups/PopPoste.h"
#include "toolkit/popups/StdMenu.h"
#include "toolkit/popups/tagcombos.h"
#include "toolkit/windows/namedcontrols.h"

#include "document/DocContext.h"
#include "engines/GraphEngine.h"
#include "foundation/broadcast.h"
#include "foundation/dates.h"
#include "foundation/localized.h"
#include "foundation/selectors.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Looks up an application string from a Latin-1 key.
QString appl(const char* key)
{
    return localizedAppl(QString::fromLatin1(key));
}

// The row of one followed entity: its check box, its text and its pop-up.
struct Followed {
    int mode;
    const char* box;
    const char* title;
    const char* action;
    const char* view;
    const char* pop;
};
// followedPicker indexes this array by mode, so each entry's position must equal its mode, and
// rows 0 to 3 are the entities while row 4 is left for the forecast box.
constexpr Followed kFollowed[] = {
    {kGraphModeCompte, "cb_compte", "FenEditGraphique_compte", "COMPTECB:", "view_compteD", "pop_compteD"},
    {kGraphModePoste, "cb_poste", "FenEditGraphique_poste", "POSTECB:", "view_poste", "pop_poste"},
    {kGraphModeBanque, "cb_banque", "FenEditGraphique_banque", "BANQUECB:", "field_banqueD", "pop_banqueD"},
    {kGraphModeDossier, "cb_dossier", "FenEditGraphique_dossier", "DOSSIERCB:", "field_dossier", "pop_dossier"},
};

} // namespace

// ---- Building ----------------------------------------------------------------------------------

void FenEditGraphiqueController::buildInterface(StdWindow& window)
{
    window.setObjectName(QStringLiteral("FenEditGraphique"));
    window.setWindowTitle(appl("FenEditGraphique_titre"));
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildFollowed(window));
    left->addWidget(buildFormatBox(window));
    columns->addLayout(left);
    columns->addWidget(buildPeriode(window), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(buildConfiguration(window));
    layout->addLayout(columns, 1);
    layout->addLayout(buildButtons(window));
}

QWidget* FenEditGraphiqueController::buildConfiguration(QWidget& parent)
{
    auto* row = new QWidget(&parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_popConfiguration = new PopConfiguration(row);
    m_fieldConfiguration = named<QLabel>("field_configuration", row);
    QFont bold = m_fieldConfiguration->font();
    bold.setBold(true);
    m_fieldConfiguration->setFont(bold);
    layout->addWidget(m_popConfiguration);
    layout->addWidget(m_fieldConfiguration, 1);
    const std::pair<const char*, const char*> commands[] = {{"FenEditGraphique_nouveau", "NOUVEAU:"},
                                                            {"FenEditGraphique_renommer", "RENOMMER:"},
                                                            {"FenEditGraphique_effacer", "EFFACER:"}};
    for (const auto& [title, action] : commands) {
        auto* button = new QPushButton(appl(title), row);
        button->setAutoDefault(false);
        // The button is named after its action without the trailing colon, e.g. "EFFACER:" gives
        // "EFFACER", which FILL_CONFIGURATION finds through outlet.
        button->setObjectName(QString::fromLatin1(action).chopped(1));
        connectAction(button, QString::fromLatin1(action));
        layout->addWidget(button);
    }
    return row;
}

QWidget* FenEditGraphiqueController::buildFollowed(QWidget& parent)
{
    auto* box = new QGroupBox(appl("FenEditGraphique_suivre"), &parent);
    auto* grid = new QGridLayout(box);
    m_boxes = new QButtonGroup(box);
    // Exclusive: checking one box unchecks the others, so exactly one entity can be followed; READ
    // reads it back through checkedId.
    m_boxes->setExclusive(true);
    for (const Followed& f : kFollowed) {
        auto* check = named<QCheckBox>(f.box, box);
        check->setText(appl(f.title));
        m_boxes->addButton(check, f.mode);
        connectAction(check, QString::fromLatin1(f.action));
        // The view class depends on the entity: TextViewCompteD for kGraphModeCompte,
        // TextViewPoste for kGraphModePoste, StdTextView for the other two.
        QWidget* view = f.mode == kGraphModeCompte ? static_cast<QWidget*>(named<TextViewCompteD>(f.view, box))
            : f.mode == kGraphModePoste            ? static_cast<QWidget*>(named<TextViewPoste>(f.view, box))
                                                   : static_cast<QWidget*>(named<StdTextView>(f.view, box));
        view->setMinimumWidth(220);
        view->setMaximumHeight(26);
        QWidget* pop = f.mode == kGraphModePoste ? static_cast<QWidget*>(named<PopPoste>(f.pop, box))
            : f.mode == kGraphModeDossier        ? static_cast<QWidget*>(named<PopDossier>(f.pop, box))
                                                 : static_cast<QWidget*>(named<PopCompte>(f.pop, box));
        // The banque and compte rows get a PopCompte set to debit and without creation; only the
        // compte row gets the extra filter.
        if (auto* compte = qobject_cast<PopCompte*>(pop)) {
            compte->setCompteDebit(true);
            compte->setCanCreate(false);
            if (f.mode == kGraphModeCompte)
                compte->setPOPcompteCFilter(7);
        }
        grid->addWidget(check, f.mode, 0);
        grid->addWidget(view, f.mode, 1);
        grid->addWidget(pop, f.mode, 2);
    }
    m_cbPrevision = named<QCheckBox>("cb_prevision", box);
    m_cbPrevision->setText(appl("FenEditGraphique_prevision"));
    grid->addWidget(m_cbPrevision, 4, 0, 1, 3);
    return box;
}

QWidget* FenEditGraphiqueController::buildPeriode(QWidget& parent)
{
    auto* box = new QGroupBox(appl("FenEditGraphique_periode"), &parent);
    auto* grid = new QGridLayout(box);
    m_popupModedate = tagCombo(*box, "popup_modedate",
                               {{QStringLiteral("Entre les dates suivantes :"), 0},
                                {appl("FenEditConfiguration_toutes"), 1},
                                {appl("FenEditConfiguration_annee"), 2},
                                {appl("FenEditConfiguration_mois"), 3}});
    // activated comes only from the user's choice, so selectComboTag in FILL does not run MODEDATE
    // again.
    connect(m_popupModedate, &QComboBox::activated, this, [this] { MODEDATE(m_popupModedate); });
    grid->addWidget(m_popupModedate, 0, 0, 1, 2);
    for (int n : {1, 2}) {
        // The date fields go into m_dateFields, which setCanDate enables together and
        // refusesImpossibleDates reads in groups of three.
        QHBoxLayout* row = dateFieldsRow(*box, n, m_dateFields);
        row->addStretch();
        grid->addWidget(new QLabel(appl(n == 1 ? "FenEditGraphique_du" : "FenEditGraphique_au"), box), n, 0);
        grid->addLayout(row, n, 1);
    }
    m_cbMoisComplet = named<QCheckBox>("cb_mois_complet", box);
    m_cbMoisComplet->setText(appl("FenEditGraphique_moisComplet"));
    connectAction(m_cbMoisComplet, QStringLiteral("MOISCOMPLET:"));
    grid->addWidget(m_cbMoisComplet, 3, 0, 1, 2);
    m_popupGrouper
        = tagCombo(*box, "popup_grouper", {{appl("FenEditGraphique_mois"), 0}, {appl("FenEditGraphique_jour"), 1}});
    grid->addWidget(new QLabel(appl("FenEditGraphique_grouper"), box), 4, 0);
    grid->addWidget(m_popupGrouper, 4, 1);
    return box;
}

QWidget* FenEditGraphiqueController::buildFormatBox(QWidget& parent)
{
    auto* box = new QGroupBox(appl("FenEditGraphique_dessin"), &parent);
    auto* grid = new QGridLayout(box);
    buildFormat(*box, *grid, false);
    return box;
}

// ---- Filling and reading -------------------------------------------------------------------------

void FenEditGraphiqueController::didAwakeFromNib()
{
    // The place and the followed entity are set before the base class wakes up; the date fields
    // are usable only in date mode 0.
    takePlace(long(getData()->value(QStringLiteral("index")).toLongLong()));
    setOn(m_header.mode);
    setCanDate(m_header.modeDate == 0);
    FenEditGraphiqueParamController::didAwakeFromNib();
}

QWidget* FenEditGraphiqueController::initialFirstResponder() const
{
    return followedPicker();
}

void FenEditGraphiqueController::FILL_CONFIGURATION()
{
    m_popConfiguration->setSelectedTag(m_configuration);
    m_popConfiguration->rebuild();
    const GRAPH* chosen = graphAtIndex(getGraphHdl(currentDocument()), m_configuration);
    // With no saved definition at the index, for example -1, the label shows the empty-list text.
    m_fieldConfiguration->setText(chosen ? chosen->nom : appl("POPUP_GRAPH_EMPTY"));
    // With none chosen there is nothing to delete: the button says so rather than doing nothing.
    if (auto* effacer = outlet<QPushButton>(QStringLiteral("EFFACER")))
        effacer->setEnabled(chosen != nullptr);
}

void FenEditGraphiqueController::FILL()
{
    FILL_CONFIGURATION();
    setDate1(m_header.graph_date1);
    setDate2(m_header.graph_date2);
    m_cbPrevision->setChecked(m_header.simul);
    selectComboTag(m_popupModedate, m_header.modeDate);
    selectComboTag(m_popupGrouper, m_header.timeKind);
    m_cbMoisComplet->setChecked(m_header.forceMonth);
    // The picker IDs are set before the base class's FILL runs.
    pickers().posteID = m_header.posteID;
    pickers().compteDID = m_header.compteID;
    pickers().dossierID = m_header.dossierID;
    pickers().banqueDID = m_header.banqueID;
    for (QAbstractButton* box : m_boxes->buttons())
        box->setChecked(m_boxes->id(box) == m_on);
    FenEditGraphiqueParamController::FILL();
    // Focus goes to the followed entity's view.
    UPDATE_RESPONDER();
}

bool FenEditGraphiqueController::READ()
{
    // The base class's result is not used; only the order of the dates decides the return value.
    FenEditGraphiqueParamController::READ();
    m_header.nom = m_fieldConfiguration->text();
    m_header.posteID = pickers().posteID;
    m_header.compteID = pickers().compteDID;
    m_header.dossierID = pickers().dossierID;
    m_header.banqueID = pickers().banqueDID;
    const int checked = m_boxes->checkedId();
    // checkedId is -1 when no box is checked, which falls back to the compte entity.
    m_header.mode = checked >= 0 ? checked : kGraphModeCompte;
    m_header.simul = m_cbPrevision->isChecked();
    m_header.modeDate = int(comboStoredTag(m_popupModedate));
    m_header.timeKind = int(comboStoredTag(m_popupGrouper));
    m_header.forceMonth = m_cbMoisComplet->isChecked();
    // The first day is taken from its start and the last up to its end, so a span of one day still
    // gives date2 greater than date1. Only OUI acts on a false return; the other callers ignore
    // it.
    m_header.graph_date1 = startOfDay(date1());
    m_header.graph_date2 = endOfDay(date2());
    return m_header.graph_date2 > m_header.graph_date1;
}

void FenEditGraphiqueController::setCanDate(bool can)
{
    m_canDate = can;
    for (QWidget* field : m_dateFields)
        field->setEnabled(can);
}

void FenEditGraphiqueController::setOn(int mode)
{
    // An out-of-range mode falls back to compte, which keeps kFollowed[m_on] inside the array.
    m_on = mode >= kGraphModeCompte && mode <= kGraphModeDossier ? mode : kGraphModeCompte;
}

QWidget* FenEditGraphiqueController::followedPicker() const
{
    return outlet(QString::fromLatin1(kFollowed[m_on].view));
}

void FenEditGraphiqueController::UPDATE_RESPONDER()
{
    // outlet can give null when no view bears the name, hence the check.
    QWidget* picker = followedPicker();
    if (!picker)
        return;
    picker->setFocus();
    // The text is selected so that typing replaces it.
    if (auto* text = qobject_cast<QPlainTextEdit*>(picker))
        text->selectAll();
}

// ---- Entity and dates ----------------------------------------------------------------------------

void FenEditGraphiqueController::choose(int mode)
{
    setOn(mode);
    // Checking the box through the exclusive group unchecks the one followed before.
    if (QAbstractButton* box = m_boxes->button(m_on))
        box->setChecked(true);
    UPDATE_RESPONDER();
}

void FenEditGraphiqueController::COMPTECB(QObject*)
{
    choose(kGraphModeCompte);
}

void FenEditGraphiqueController::POSTECB(QObject*)
{
    choose(kGraphModePoste);
}

void FenEditGraphiqueController::BANQUECB(QObject*)
{
    choose(kGraphModeBanque);
}

void FenEditGraphiqueController::DOSSIERCB(QObject*)
{
    choose(kGraphModeDossier);
}

void FenEditGraphiqueController::MODEDATE(QObject*)
{
    // The controls go into m_header so that adjustGraphDates can recompute the dates for the
    // chosen mode; FILL then shows the result, and the date fields open only for tag 0, with focus
    // on the first.
    READ();
    adjustGraphDates(currentDocument(), m_header, false);
    FILL();
    setCanDate(comboTag(m_popupModedate) == 0);
    if (m_canDate && !m_dateFields.isEmpty())
        m_dateFields.first()->setFocus();
}

void FenEditGraphiqueController::MOISCOMPLET(QObject* sender)
{
    // Ticking or unticking the full-month box recomputes the dates by the same path as a mode
    // change.
    MODEDATE(sender);
}

// ---- Saved definitions ---------------------------------------------------------------------------

void FenEditGraphiqueController::takePlace(long index)
{
    // m_configuration is the index and m_placed the identity of the definition there, 0 when the
    // index holds none.
    m_configuration = index;
    const GRAPH* saved = graphAtIndex(getGraphHdl(currentDocument()), index);
    m_placed = saved ? saved->identity : 0;
}

long FenEditGraphiqueController::findPlace() const
{
    // -1 when the editor is on no saved definition, otherwise the index now holding that identity.
    return m_placed ? findGraphByIdentity(getGraphHdl(currentDocument()), m_placed) : -1;
}

void FenEditGraphiqueController::didChangeGraphDefs()
{
    // Another editor changed the list: the editor finds its definition again and refreshes the
    // row.
    takePlace(findPlace());
    FILL_CONFIGURATION();
}

// The name is the saved one's: only a rename changes it, and another editor may have renamed it.
void FenEditGraphiqueController::SAVE_CONFIGURATION()
{
    // The editor finds its definition again first, since the index may have shifted since it was
    // chosen.
    takePlace(findPlace());
    GRAPH* saved = graphAtIndex(getGraphHdl(currentDocument()), m_configuration);
    if (!saved)
        return;
    m_header.nom = saved->nom;
    // An unchanged definition is not written.
    if (isSameGraphDef(m_header, *saved))
        return;
    // Copying m_header over the saved definition would replace its identity with the header's;
    // putting it back keeps the definition findable by identity.
    const std::uint64_t identity = saved->identity;
    *saved = m_header;
    saved->identity = identity;
}

void FenEditGraphiqueController::PBCONFIGURATION(QObject* item)
{
    // The menu item's tag is the index of the definition chosen.
    PBCONFIGURATION_WITH_INDEX(long(StdMenu::tagOf(item)));
}

void FenEditGraphiqueController::PBCONFIGURATION_WITH_INDEX(long index)
{
    // The edits go into the definition being left before the switch. An index that holds no
    // definition becomes -1 with a default header, and setLastGraph records the choice either way.
    READ();
    SAVE_CONFIGURATION();
    DOCUMENT* doc = currentDocument();
    const GRAPH* saved = graphAtIndex(getGraphHdl(doc), index);
    if (saved) {
        m_header = *saved;
        adjustGraphDates(doc, m_header, false);
    } else {
        index = -1;
        m_header.defaultGraphique(doc);
    }
    setLastGraph(doc, index);
    takePlace(index);
    setOn(m_header.mode);
    FILL();
    setCanDate(m_header.modeDate == 0);
}

void FenEditGraphiqueController::NOUVEAU(QObject*)
{
    QString name;
    // Cancelling the name prompt changes nothing.
    if (!askStringModal(this, QStringLiteral("kMessage_GraphiqueName"),
                        localizedMisc(QStringLiteral("kMisc_DefaultName")), &name))
        return;
    GraphList* list = getGraphHdl(currentDocument());
    if (!list)
        return;
    // With none chosen, a plain record: its identity is in no list.
    const GRAPH* chosen = graphAtIndex(list, findPlace());
    // The definition left is copied before READ, so its saved state survives the commit below.
    const GRAPH kept = chosen ? *chosen : GRAPH();
    READ();
    m_header.nom = name;
    // Choosing the new one first commits the edits to the one left; putting the kept copy back
    // leaves that one as it was saved.
    PBCONFIGURATION_WITH_INDEX(appendGraphDef(list, m_header));
    // With none chosen, the kept copy's identity matches no definition and nothing is restored.
    if (GRAPH* left = graphAtIndex(list, findGraphByIdentity(list, kept.identity)))
        *left = kept;
    // Every window is told, so other editors find their definitions again.
    sendToAllWindowDelegates(Sel::didChangeGraphDefs);
}

void FenEditGraphiqueController::RENOMMER(QObject*)
{
    READ();
    QString name;
    // The prompt offers the current name; cancelling leaves the list untouched.
    if (!askStringModal(this, QStringLiteral("kMessage_GraphiqueNewName"), m_header.nom, &name))
        return;
    m_header.nom = name;
    takePlace(findPlace());
    DOCUMENT* doc = currentDocument();
    if (GRAPH* saved = graphAtIndex(getGraphHdl(doc), m_configuration)) {
        saved->nom = name;
        // The definition chosen comes back by its name: the old one would find none, or another.
        setLastGraph(doc, m_configuration);
    }
    // FILL shows the saved name, or the empty text when no definition is chosen, so the label is
    // then set to the new name.
    FILL();
    m_fieldConfiguration->setText(name);
    sendToAllWindowDelegates(Sel::didChangeGraphDefs);
}

// Only the definition as it was asked about goes; one changed meanwhile is left as it is, and
// the editor follows its definition where it now is.
void FenEditGraphiqueController::EFFACER(QObject*)
{
    const GRAPH* chosen = graphAtIndex(getGraphHdl(currentDocument()), findPlace());
    if (!chosen)
        return;
    const GRAPH asked = *chosen;
    // The callback stores the code of the button pressed; only code 1001 goes on to delete.
    int code = 0;
    Dialog::confirmation(this, Dialog::keyString(QStringLiteral("kConfirm_SuppGraphique")), asked.nom,
                         localizedDialogue(QStringLiteral("LIB_BUTTON_NON")),
                         localizedDialogue(QStringLiteral("LIB_BUTTON_OUI")), QString(), QStringLiteral("graphique"), 1,
                         kAlertFirstButton, [&code](int c) { code = c; });
    GraphList* list = getGraphHdl(currentDocument());
    // The dialog may have let the list change, so the editor finds the definition again by
    // identity and deletes it only if it is still there and unchanged from what was asked.
    takePlace(findGraphByIdentity(list, asked.identity));
    if (code != 1001 || m_configuration < 0 || !isSameGraphDef(list->at(m_configuration), asked))
        return;
    // Moving to no definition first commits and leaves the one being deleted; its index is looked
    // up again before removal.
    PBCONFIGURATION_WITH_INDEX(-1);
    if (const long gone = findGraphByIdentity(list, asked.identity); gone >= 0)
        list->removeAt(gone);
    // With none chosen now, the delete button is disabled.
    FILL_CONFIGURATION();
    sendToAllWindowDelegates(Sel::didChangeGraphDefs);
}

// A day its month lacks is refused by name before anything is read: the dates would roll over
// into the next month.
bool FenEditGraphiqueController::refusesImpossibleDates()
{
    if (!m_canDate)
        return false;
    // n + 2 < size skips an incomplete last group; the first refused date stops the check.
    for (qsizetype n = 0; n + 2 < m_dateFields.size(); n += 3) {
        if (refuseImpossibleDate(this, m_dateFields[n], m_dateFields[n + 1], m_dateFields[n + 2]))
            return true;
    }
    return false;
}

void FenEditGraphiqueController::OUI(QObject*)
{
    if (refusesImpossibleDates())
        return;
    // READ is false only for dates out of order.
    if (!READ()) {
        Dialog::alerte(this, Dialog::keyString(QStringLiteral("kAlerte_WrongDate")), QString(),
                       QStringLiteral("graphique"), 1, [](int) {});
        return;
    }
    if (!graphSpanFits(m_header)) {
        Dialog::alerte(this, Dialog::keyString(QStringLiteral("kAlerte_CannotComputeGraph")), QString(),
                       QStringLiteral("graphique"), 1, [](int) {});
        return;
    }
    // Only a valid definition is saved and written back.
    SAVE_CONFIGURATION();
    writeBack();
    endModal(1);
}
