/*
 * Edits the document's list of analysis configurations in a modal dialog. One working copy of the
 * configuration shown (m_currentDefRec) is put into the widgets by FILL and read back by READ,
 * while the four lists of folders, categories, banks and accounts edit the copy's identifier
 * arrays directly. The configuration is tracked by its identity rather than its index, so place()
 * finds it again after other windows insert, rename or delete entries, and ENREGISTRER writes the
 * copy back there. Creating, renaming and deleting change the document list and broadcast to the
 * other windows, whose notifications this dialog answers too; OUI stores and hands the chosen
 * index back under "pindex".
 */
#include "analysis/FenEditConfigurationController.h"

#include "analysis/CellConfAnalyse.h"
#include "analysis/PopAnalyse.h"
#include "toolkit/dialogs/CancelOkButtons.h"
#include "toolkit/dialogs/Dialog.h"
#include "toolkit/dialogs/FenAskStringController.h"
#include "toolkit/fields/datefields.h"
#include "toolkit/popups/PopCompte.h"
#include "toolkit/popups/PopDossier.h"
#include "toolkit/popups/PopPoste.h"
#include "toolkit/popups/StdMenu.h"
#include "toolkit/popups/tagcombos.h"

#include "document/DocContext.h"
#include "foundation/IDesktop.h"
#include "foundation/broadcast.h"
#include "foundation/dates.h"
#include "foundation/localized.h"
#include "foundation/selectors.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using ListKind = FenEditConfigurationController::ListKind;

namespace {

// The text of a date field, which may be a plain-text edit or a line edit; any other widget reads
// as empty.
QString fieldText(const QWidget* field)
{
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(field))
        return text->toPlainText();
    const auto* line = qobject_cast<const QLineEdit*>(field);
    return line ? line->text() : QString();
}

// Writes into either kind of date field; any other widget is left untouched.
void setFieldText(QWidget* field, const QString& value)
{
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        text->setPlainText(value);
    else if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setText(value);
}

// Looks up the application string of that key in the localised tables.
QString appl(const char* key)
{
    return localizedAppl(QString::fromLatin1(key));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Building

void FenEditConfigurationController::buildInterface(StdWindow& window)
{
    window.setObjectName(QStringLiteral("FenEditConfiguration"));
    window.setWindowTitle(appl("FenEditConfiguration_titre"));
    // The window data's "type" selects budget behaviour when it is 1; FILL_DATES reads it.
    m_analyseType = getData()->value(QStringLiteral("type")).toInt();
    m_popConfiguration = new PopAnalyse(&window);
    m_popConfiguration->setObjectName(QStringLiteral("pop_configuration"));
    m_fieldConfiguration = new QLabel(&window);
    m_fieldConfiguration->setObjectName(QStringLiteral("field_configuration"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_popConfiguration);
    top->addWidget(m_fieldConfiguration, 1);
    // Each button's object name is its action without the trailing colon (for instance
    // "SUPPRIMER"), which is how FILL_CONFIGURATION finds the delete button again.
    const std::pair<const char*, const char*> commands[] = {{"FenEditConfiguration_creer", "CREER:"},
                                                            {"FenEditConfiguration_renommer", "RENOMMER:"},
                                                            {"FenEditConfiguration_supprimer", "SUPPRIMER:"}};
    for (const auto& [title, action] : commands) {
        auto* button = new QPushButton(appl(title), &window);
        // Not auto-default, so giving one the focus does not make it the button Return presses.
        button->setAutoDefault(false);
        button->setObjectName(QString::fromLatin1(action).chopped(1));
        connectAction(button, QString::fromLatin1(action));
        top->addWidget(button);
    }
    auto* columns = new QHBoxLayout;
    columns->addWidget(buildPeriode(&window));
    columns->addWidget(buildLists(&window, ListKind::Dossier, ListKind::Poste, "popup_modeposte", "MODEPOSTE:"));
    columns->addWidget(buildLists(&window, ListKind::Banque, ListKind::Compte, "popup_modecompte", "MODECOMPTE:"));
    QHBoxLayout* buttons = cancelOkRow(*this, window).row;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addLayout(top);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

QWidget* FenEditConfigurationController::buildPeriode(QWidget* parent)
{
    auto* box = new QGroupBox(appl("FenEditConfiguration_periode"), parent);
    // The first item's text is replaced in FILL_DATES, which speaks of months rather than dates
    // for a budget.
    m_popupModedate = tagCombo(*box, "popup_modedate",
                               {{QStringLiteral("Entre les dates suivantes :"), kModeDateGiven},
                                {appl("FenEditConfiguration_toutes"), kModeDateNoLimit},
                                {appl("FenEditConfiguration_annee"), kModeDateThisYear},
                                {appl("FenEditConfiguration_mois"), kModeDateThisMonth}});
    // Picking a period mode recomputes and redraws the dates at once through MODEDATE.
    connect(m_popupModedate, &QComboBox::activated, this, [this] { MODEDATE(m_popupModedate); });
    auto* form = new QFormLayout;
    form->addRow(m_popupModedate);
    // Two rows of day, month and year fields go into m_dateFields. textDidEndEditing needs six of
    // them, reading index 0 as the first date's day and 3, 4 and 5 as the second date's day, month
    // and year.
    for (int n : {1, 2}) {
        QHBoxLayout* row = dateFieldsRow(*box, n, m_dateFields);
        auto* calendar = new QToolButton(box);
        calendar->setObjectName(QStringLiteral("button_calendrier%1").arg(n));
        calendar->setText(QStringLiteral("…"));
        connectAction(calendar, QStringLiteral("CALENDRIER%1:").arg(n));
        row->addWidget(calendar);
        m_calendarButtons.append(calendar);
        row->addStretch();
        form->addRow(n == 1 ? appl("FenEditConfiguration_du") : appl("FenEditConfiguration_au"), row);
    }
    // The filter makes leaving a date field apply the whole-months rule (see eventFilter).
    for (QWidget* field : m_dateFields)
        field->installEventFilter(this);
    // Adds a check box to the form; one given no action is only read back by READ.
    auto check = [&](QCheckBox*& target, const char* name, const char* title, const char* action) {
        target = new QCheckBox(appl(title), box);
        target->setObjectName(QString::fromLatin1(name));
        if (action)
            connectAction(target, QString::fromLatin1(action));
        form->addRow(target);
    };
    check(m_checkMoisComplets, "checkbox_montrer_mois_complets", "FenEditConfiguration_moisComplets", "CB_FORCER:");
    check(m_checkDossiers, "checkbox_montrer_dossiers", "FenEditConfiguration_dossiers", "CB_DOSSIER:");
    check(m_checkPostes, "checkbox_montrer_postes", "FenEditConfiguration_postes", "CB_POSTE:");
    check(m_checkVirint, "checkbox_montrer_virint", "FenEditConfiguration_virint", nullptr);
    check(m_checkMensuel, "checkbox_montrer_detail_mensuel", "FenEditConfiguration_mensuel", nullptr);
    m_popupFiscalite = tagCombo(*box, "popup_fiscalite",
                                {{appl("FenEditConfiguration_ttc"), kFiscaliteTTC},
                                 {appl("FenEditConfiguration_ht"), kFiscaliteHT},
                                 {appl("FenEditConfiguration_taxe"), kFiscaliteTaxe}});
    form->addRow(appl("FenEditConfiguration_fiscalite"), m_popupFiscalite);
    auto* reference = new QHBoxLayout;
    auto* popCompteC = new PopCompte(box);
    popCompteC->setObjectName(QStringLiteral("pop_compteC"));
    // The reference account is picked on the credit side; the none button beside it clears it
    // through TOUS_COMPTES.
    popCompteC->setCompteDebit(false);
    popCompteC->setPOPcompteCFilter(7);
    auto* viewCompteC = new QLabel(box);
    viewCompteC->setObjectName(QStringLiteral("view_compteC"));
    m_buttonNoReference = new QPushButton(appl("FenEditConfiguration_aucune"), box);
    m_buttonNoReference->setObjectName(QStringLiteral("button_noReference"));
    connectAction(m_buttonNoReference, QStringLiteral("TOUS_COMPTES:"));
    reference->addWidget(popCompteC);
    reference->addWidget(viewCompteC, 1);
    reference->addWidget(m_buttonNoReference);
    form->addRow(appl("FenEditConfiguration_reference"), reference);
    box->setLayout(form);
    return box;
}

QWidget* FenEditConfigurationController::buildLists(QWidget* parent, ListKind first, ListKind second,
                                                    const char* modeName, const char* modeAction)
{
    // The box is titled by its first list: folders and categories, or banks and accounts.
    auto* box = new QGroupBox(appl(first == ListKind::Dossier ? "FenEditConfiguration_selectionPostes"
                                                              : "FenEditConfiguration_selectionComptes"),
                              parent);
    // With "all" both lists stay empty and disabled (reloadList, enableModes); "only" and "all
    // but" make them editable.
    QComboBox* mode = tagCombo(*box, modeName,
                               {{appl("FenEditConfiguration_tous"), kSelectionAll},
                                {appl("FenEditConfiguration_seulement"), kSelectionOnly},
                                {appl("FenEditConfiguration_sauf"), kSelectionAllBut}});
    // The mode's action runs through perform with the combo as sender: MODEPOSTE for folders and
    // categories, MODECOMPTE for banks and accounts.
    connect(mode, &QComboBox::activated, this,
            [this, mode, modeAction] { perform(QString::fromLatin1(modeAction), mode); });
    (first == ListKind::Dossier ? m_popupModeposte : m_popupModecompte) = mode;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(mode);
    layout->addWidget(buildOneList(box, first), 1);
    layout->addWidget(buildOneList(box, second), 1);
    return box;
}

QWidget* FenEditConfigurationController::buildOneList(QWidget* parent, ListKind kind)
{
    struct Names {
        const char* list;
        const char* pop;
        const char* all;
        const char* none;
        const char* addAll;
        const char* suppAll;
    };
    // Indexed by the ListKind value, like m_lists and the headings below, so the kinds must keep
    // the order folder, category, bank, account.
    static const Names names[4] = {
        {"table1", "pop_dossier", "button_tous_les_dossiers", "button_aucun_dossier",
         "ADD_ALL_DOSSIERS:", "SUPP_ALL_DOSSIERS:"},
        {"table2", "pop_poste", "button_tous_les_postes", "button_aucun_poste", "ADD_ALL_POSTES:", "SUPP_ALL_POSTES:"},
        {"tableBanques", "pop_banqueD", "button_toutes_les_banques", "button_aucune_banque",
         "ADD_ALL_BANQUES:", "SUPP_ALL_BANQUES:"},
        {"tableComptes", "pop_compteD", "button_tous_les_comptes", "button_aucun_compte",
         "ADD_ALL_COMPTES:", "SUPP_ALL_COMPTES:"},
    };
    const Names& n = names[int(kind)];
    auto* page = new QWidget(parent);
    StdPopUp* pop = nullptr;
    switch (kind) {
    case ListKind::Dossier:
        pop = new PopDossier(page);
        break;
    case ListKind::Poste:
        pop = new PopPoste(page);
        break;
    case ListKind::Banque:
    // Bank and account lists both use a debit-side account picker; only the filter given to it
    // differs.
    case ListKind::Compte: {
        auto* compte = new PopCompte(page);
        compte->setCompteDebit(true);
        if (kind == ListKind::Banque)
            compte->setPOPcompteBFilter(0);
        else
            compte->setPOPcompteCFilter(7);
        pop = compte;
        break;
    }
    }
    pop->setObjectName(QString::fromLatin1(n.pop));
    auto* list = new QListWidget(page);
    list->setObjectName(QString::fromLatin1(n.list));
    list->setMinimumSize(180, 90);
    // Kept by kind so that reloadList, addToList and removeSelected reach the widget of each list.
    m_lists[int(kind)] = list;
    // On each change of selection, CellConfAnalyse shows the delete button of the row selected.
    QObject::connect(list, &QListWidget::currentRowChanged, list,
                     [list] { CellConfAnalyse::showSelectedButton(list); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pop);
    // The picker and both buttons join the group that enableModes turns on and off with its mode
    // combo.
    QList<QWidget*>& group = kind == ListKind::Dossier || kind == ListKind::Poste ? m_posteControls : m_compteControls;
    group.append(pop);
    // Removing one row is its own delete button's work (CellConfAnalyse).
    const std::pair<const char*, const char*> commands[] = {{n.all, n.addAll}, {n.none, n.suppAll}};
    const char* titles[2] = {"FenEditConfiguration_tout", "FenEditConfiguration_rien"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(appl(titles[i]), page);
        button->setAutoDefault(false);
        button->setObjectName(QString::fromLatin1(commands[i].first));
        connectAction(button, QString::fromLatin1(commands[i].second));
        buttons->addWidget(button);
        group.append(button);
    }
    static const char* const headings[4] = {"FenEditConfiguration_listeDossiers", "FenEditConfiguration_listePostes",
                                            "FenEditConfiguration_listeBanques", "FenEditConfiguration_listeComptes"};
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(appl(headings[int(kind)]), page));
    layout->addLayout(buttons);
    layout->addWidget(list, 1);
    return page;
}

// ---------------------------------------------------------------------------------------------
// Filling and reading

void FenEditConfigurationController::didAwakeFromNib()
{
    // The index the opener passes. When no configuration stands there, the index falls back to 0
    // while the working copy keeps its initial state.
    m_currentDefIndex = long(getData()->value(QStringLiteral("pindex")).toLongLong());
    if (const AnalyseConfiguration* conf = anaConfigAtIndex(getAnaDefHdl(currentDocument()), m_currentDefIndex))
        m_currentDefRec = copyAnaConfig(*conf);
    else
        m_currentDefIndex = 0;
    StdWindowController::didAwakeFromNib();
}

long FenEditConfigurationController::place() const
{
    // Found by identity, so renames and other windows' inserts or deletes don't lose it; negative
    // once the configuration is gone.
    return findAnaConfigByIdentity(getAnaDefHdl(currentDocument()), m_currentDefRec.identity);
}

void FenEditConfigurationController::FILL_CONFIGURATION()
{
    m_fieldConfiguration->setText(m_currentDefRec.nom);
    // The index and the popup follow the configuration only while it still exists; otherwise the
    // last known index is kept.
    if (const long index = place(); index >= 0) {
        m_currentDefIndex = index;
        m_popConfiguration->setSelectedTag(index);
        m_popConfiguration->setTitle(m_currentDefRec.nom);
    }
    // The default configuration never goes: the button says so rather than doing nothing.
    if (auto* supprimer = outlet<QPushButton>(QStringLiteral("SUPPRIMER")))
        supprimer->setEnabled(m_currentDefIndex > 0);
}

void FenEditConfigurationController::FILL_DATES()
{
    // Type 1 is the budget, whose periods always run in whole months: the whole-months box is
    // forced on and disabled.
    const bool budget = m_analyseType == 1;
    if (budget)
        m_currentDefRec.forceMonth = true;
    // Brings date1 and date2 up to date for the period mode before they are shown.
    anaConfigUpdateDates(currentDocument(), m_currentDefRec, false);
    // Dates can be typed or picked only in the given-dates mode.
    setCanDate(m_currentDefRec.modeDate == kModeDateGiven);
    selectComboTag(m_popupModedate, m_currentDefRec.modeDate);
    setDate1(m_currentDefRec.date1);
    setDate2(m_currentDefRec.date2);
    pickers().FILL_DATE1();
    pickers().FILL_DATE2();
    m_popupModedate->setItemText(
        0, budget ? QStringLiteral("Entre les mois suivants :") : QStringLiteral("Entre les dates suivantes :"));
    m_checkMoisComplets->setEnabled(!budget);
}

void FenEditConfigurationController::FILL()
{
    FILL_CONFIGURATION();
    FILL_DATES();
    m_checkDossiers->setChecked(m_currentDefRec.showDossier);
    m_checkPostes->setChecked(m_currentDefRec.showPoste);
    m_checkVirint->setChecked(m_currentDefRec.showVirInt);
    m_checkMensuel->setChecked(m_currentDefRec.showMonth);
    m_checkMoisComplets->setChecked(m_currentDefRec.forceMonth);
    selectComboTag(m_popupFiscalite, m_currentDefRec.fiscalite);
    // The picker marks "no reference" with -2 and the record with -1; READ maps any negative back
    // to -1, so the two marks must not be mixed.
    pickers().compteCID = m_currentDefRec.compteID < 0 ? -2 : m_currentDefRec.compteID;
    m_buttonNoReference->setEnabled(m_currentDefRec.compteID >= 0);
    selectComboTag(m_popupModeposte, m_currentDefRec.modePoste);
    selectComboTag(m_popupModecompte, m_currentDefRec.modeCompte);
    // The mode combos are set before enableModes and the list reloads, which read the combos
    // rather than the record.
    enableModes();
    for (ListKind kind : {ListKind::Dossier, ListKind::Poste, ListKind::Banque, ListKind::Compte})
        reloadList(kind);
    StdWindowController::FILL();
}

bool FenEditConfigurationController::READ()
{
    // When the base refuses the read, the working copy is left as it was.
    if (!StdWindowController::READ())
        return false;
    // Only the widgets are read: the four identifier lists already live in the working copy,
    // edited in place by addToList, removeSelected and fillList.
    m_currentDefRec.modeDate = int(comboStoredTag(m_popupModedate));
    m_currentDefRec.date1 = date1();
    m_currentDefRec.date2 = date2();
    m_currentDefRec.showDossier = m_checkDossiers->isChecked();
    m_currentDefRec.showPoste = m_checkPostes->isChecked();
    m_currentDefRec.showVirInt = m_checkVirint->isChecked();
    m_currentDefRec.showMonth = m_checkMensuel->isChecked();
    m_currentDefRec.forceMonth = m_checkMoisComplets->isChecked();
    m_currentDefRec.fiscalite = int(comboStoredTag(m_popupFiscalite));
    m_currentDefRec.compteID = pickers().compteCID < 0 ? -1 : pickers().compteCID;
    m_currentDefRec.modePoste = int(comboStoredTag(m_popupModeposte));
    m_currentDefRec.modeCompte = int(comboStoredTag(m_popupModecompte));
    return true;
}

void FenEditConfigurationController::setCanDate(bool can)
{
    // Remembered for MODEDATE, which moves the focus only into a date that can be typed.
    m_canDate = can;
    for (QWidget* field : m_dateFields)
        field->setEnabled(can);
    for (QWidget* button : m_calendarButtons)
        button->setEnabled(can);
}

// A picked date obeys the whole-months rule as a typed one does.
void FenEditConfigurationController::CALENDRIER1(QObject*)
{
    pickers().CALENDRIER1();
    // textDidEndEditing adjusts both dates whichever date field it is given, so the field passed
    // only has to be one of them.
    if (!m_dateFields.isEmpty())
        textDidEndEditing(m_dateFields.first());
}

void FenEditConfigurationController::CALENDRIER2(QObject*)
{
    pickers().CALENDRIER2();
    if (!m_dateFields.isEmpty())
        textDidEndEditing(m_dateFields.last());
}

void FenEditConfigurationController::enableModes()
{
    // Each group is usable only when its mode restricts the selection; with "all" its pickers and
    // its buttons are disabled.
    const bool postes = comboTag(m_popupModeposte) != kSelectionAll;
    for (QWidget* control : m_posteControls)
        control->setEnabled(postes);
    const bool comptes = comboTag(m_popupModecompte) != kSelectionAll;
    for (QWidget* control : m_compteControls)
        control->setEnabled(comptes);
}

// ---------------------------------------------------------------------------------------------
// Storing, creating, renaming, deleting

bool FenEditConfigurationController::checkDates()
{
    // Only the given-dates mode can be wrong: equal dates pass, and a first date later than the
    // second is refused.
    if (m_currentDefRec.modeDate != kModeDateGiven || m_currentDefRec.date1 <= m_currentDefRec.date2)
        return true;
    beep();
    Dialog::alerte(this, Dialog::keyString(QStringLiteral("kAlerte_WrongDate")), QString(),
                   QStringLiteral("analyse_par_postes"), 1, [](int) {});
    if (!m_dateFields.isEmpty())
        m_dateFields.first()->setFocus();
    return false;
}

bool FenEditConfigurationController::ENREGISTRER()
{
    // A refused read or bad dates leave the document list untouched.
    if (!READ() || !checkDates())
        return false;
    DOCUMENT* doc = currentDocument();
    // The working copy is brought into a valid state for the document before it is stored.
    m_currentDefRec.assumeValideConfiguration(doc, windowIfLoaded());
    // Stored where its identity now stands, not at m_currentDefIndex. If it was deleted meanwhile,
    // nothing is written and the store still counts as done.
    if (AnalyseConfiguration* stored = anaConfigAtIndex(getAnaDefHdl(doc), place()))
        *stored = copyAnaConfig(m_currentDefRec);
    return true;
}

void FenEditConfigurationController::OUI(QObject*)
{
    if (!ENREGISTRER())
        return;
    // The opener reads the chosen configuration back from "pindex" after the dialog ends with 1.
    getData()->insert(QStringLiteral("pindex"), QVariant::fromValue<qint64>(m_currentDefIndex));
    endModal(1);
}

void FenEditConfigurationController::CONFIGURATION(QObject* sender)
{
    // The shown configuration is stored before another one is chosen; a refused store keeps the
    // dialog on the current one.
    if (!ENREGISTRER())
        return;
    // The menu item's tag is the chosen configuration's index in the document list.
    const long index = long(StdMenu::tagOf(sender));
    const AnalyseConfiguration* conf = anaConfigAtIndex(getAnaDefHdl(currentDocument()), index);
    if (!conf)
        return;
    m_currentDefRec = copyAnaConfig(*conf);
    m_currentDefIndex = index;
    FILL();
}

bool FenEditConfigurationController::nameRefused(const QString& name, long ownIndex)
{
    long index = -1;
    // A name held at ownIndex itself is allowed, so renaming to the same name passes, while CREER
    // passes -1 so that any holder refuses it. Example: renaming index 2 to the name held at index
    // 3 is refused; keeping its own name is not.
    const bool taken = findAnaConfigNamed(getAnaDefHdl(currentDocument()), name, &index) && index != ownIndex;
    if (!name.isEmpty() && !taken)
        return false;
    const QString key
        = name.isEmpty() ? QStringLiteral("kAlerte_NameEmpty") : QStringLiteral("kAlerte_NameAlreadyExist");
    Dialog::alerte(this, Dialog::keyString(key), QString(), QStringLiteral("analyse_par_postes"), 1, [](int) {});
    return true;
}

void FenEditConfigurationController::CREER(QObject*)
{
    QString name;
    // The question proposes the localised default name.
    if (!askStringModal(this, QStringLiteral("kMessage_AnalyseName"),
                        localizedMisc(QStringLiteral("kMisc_DefaultName")), &name))
        return;
    if (nameRefused(name, -1))
        return;
    // Bad dates stop the creation as they stop a store: the new configuration would carry them.
    if (!READ() || !checkDates())
        return;
    AnalyseConfigList* list = getAnaDefHdl(currentDocument());
    if (!list)
        return;
    // The new configuration is the working copy as read, renamed and given a fresh identity. Edits
    // not yet stored go with it, and the configuration shown before keeps its stored state.
    m_currentDefRec.nom = name;
    m_currentDefRec.identity = AnalyseConfiguration::newIdentity();
    list->append(copyAnaConfig(m_currentDefRec));
    // Appended last, so its index is the list's last one.
    m_currentDefIndex = list->size() - 1;
    FILL();
}

// The questions leave the other windows usable, where another editor may change the list: the
// configuration asked about is found again by its identity, never another of its name, once answered.
void FenEditConfigurationController::RENOMMER(QObject*)
{
    // The widgets are read into the working copy first, so the FILL below redraws the current
    // edits rather than losing them; the read's result is not checked.
    READ();
    const std::uint64_t asked = m_currentDefRec.identity;
    QString name;
    if (!askStringModal(this, QStringLiteral("kMessage_AnalyseNewName"), m_currentDefRec.nom, &name))
        return;
    DOCUMENT* doc = currentDocument();
    const long index = findAnaConfigByIdentity(getAnaDefHdl(doc), asked);
    if (index < 0 || nameRefused(name, index))
        return;
    m_currentDefIndex = index;
    m_currentDefRec.nom = name;
    if (AnalyseConfiguration* stored = anaConfigAtIndex(getAnaDefHdl(doc), m_currentDefIndex))
        stored->nom = name;
    // The renamed configuration's new name becomes the document's last-used one.
    if (doc && doc->docParam)
        doc->docParam->lastConfAnalyse = name;
    FILL();
    // The other windows get the index and compare identities themselves (see notifyAnalyseRename).
    sendToAllWindowDelegates(Sel::notifyAnalyseRename, QVariant::fromValue<qint64>(m_currentDefIndex), QVariant());
}

// Only the configuration as it was asked about goes: one changed meanwhile stays, followed where
// it now is; the default one never goes.
void FenEditConfigurationController::SUPPRIMER(QObject*)
{
    const AnalyseConfiguration* stored = anaConfigAtIndex(getAnaDefHdl(currentDocument()), place());
    // Index 0, the default configuration, is never deleted, and a configuration already gone has
    // nothing to delete.
    if (!stored || place() == 0)
        return;
    // A copy taken before the question: the list is checked against it once the question is
    // answered.
    const AnalyseConfiguration asked = *stored;
    int code = 0;
    // The callback keeps the answer code, which is read right after the question returns.
    Dialog::confirmation(this, Dialog::keyString(QStringLiteral("kConfirm_SuppAnalyse")), m_currentDefRec.nom,
                         localizedDialogue(QStringLiteral("LIB_BUTTON_NON")),
                         localizedDialogue(QStringLiteral("LIB_BUTTON_OUI")), QString(),
                         QStringLiteral("analyse_par_postes"), 1, kAlertFirstButton, [&code](int c) { code = c; });
    AnalyseConfigList* list = getAnaDefHdl(currentDocument());
    const long index = findAnaConfigByIdentity(list, asked.identity);
    // An answer code other than 1001, a configuration gone or now at index 0, or one changed while
    // the question was open leaves the list alone; the window is only refreshed.
    if (code != 1001 || index <= 0 || !isSameAnalyseConfiguration(list->at(index), asked)) {
        notifyAnalyseDelete(QString(), QVariant());
        return;
    }
    // This window refreshes first, falling back on the default configuration, then the other
    // windows are told the deleted name.
    list->removeAt(index);
    notifyAnalyseDelete(asked.nom, QVariant());
    sendToAllWindowDelegates(Sel::notifyAnalyseDelete, asked.nom, QVariant());
}

void FenEditConfigurationController::notifyAnalyseDelete(const QVariant&, const QVariant&)
{
    const AnalyseConfigList* list = getAnaDefHdl(currentDocument());
    // While the shown configuration still exists, only its name, popup and delete button are
    // redrawn.
    if (place() >= 0) {
        FILL_CONFIGURATION();
        return;
    }
    // Otherwise the dialog falls back on the default configuration at index 0, unless the list is
    // empty.
    if (!anaConfigAtIndex(list, 0))
        return;
    m_currentDefRec = copyAnaConfig(list->at(0));
    m_currentDefIndex = 0;
    FILL();
}

void FenEditConfigurationController::notifyAnalyseRename(const QVariant& index, const QVariant&)
{
    // The broadcast carries the renamed configuration's index; the identity check ignores renames
    // of other configurations.
    const AnalyseConfiguration* stored = anaConfigAtIndex(getAnaDefHdl(currentDocument()), index.toLongLong());
    if (!stored || stored->identity != m_currentDefRec.identity)
        return;
    m_currentDefRec.nom = stored->nom;
    FILL_CONFIGURATION();
}

// ---------------------------------------------------------------------------------------------
// Period, rows and modes

void FenEditConfigurationController::MODEDATE(QObject*)
{
    // The widgets are read first, so the new mode's dates are worked out from the current edits,
    // and then the whole window is refilled.
    READ();
    anaConfigUpdateDates(currentDocument(), m_currentDefRec, false);
    FILL();
    // The focus goes into the first date only when the new mode allows typing dates.
    if (m_canDate && !m_dateFields.isEmpty())
        m_dateFields.first()->setFocus();
}

void FenEditConfigurationController::CB_FORCER(QObject*)
{
    // The dates are recomputed from the record with the new whole-months setting, then redrawn.
    READ();
    anaConfigUpdateDates(currentDocument(), m_currentDefRec, false);
    FILL();
}

void FenEditConfigurationController::CB_DOSSIER(QObject*)
{
    // Folders and categories can't both be hidden: unchecking folders while categories are off
    // checks categories again.
    if (!m_checkDossiers->isChecked() && !m_checkPostes->isChecked())
        m_checkPostes->setChecked(true);
}

void FenEditConfigurationController::CB_POSTE(QObject*)
{
    // Likewise, unchecking categories while folders are off checks folders again.
    if (!m_checkDossiers->isChecked() && !m_checkPostes->isChecked())
        m_checkDossiers->setChecked(true);
}

void FenEditConfigurationController::MODEPOSTE(QObject*)
{
    // Switching to "all" empties and disables both lists; their identifiers stay in the record,
    // unseen, until the mode changes back.
    enableModes();
    reloadList(ListKind::Dossier);
    reloadList(ListKind::Poste);
}

void FenEditConfigurationController::MODECOMPTE(QObject*)
{
    enableModes();
    reloadList(ListKind::Banque);
    reloadList(ListKind::Compte);
}

void FenEditConfigurationController::CREDIT(QObject* item)
{
    pickers().CREDIT(item);
    // The none button is usable only while a reference account is set.
    m_buttonNoReference->setEnabled(pickers().compteCID >= 0);
}

void FenEditConfigurationController::TOUS_COMPTES(QObject*)
{
    // -2 is the picker's "no reference" mark, which READ turns into -1.
    pickers().compteCID = -2;
    pickers().FILL_COMPTEC();
    m_buttonNoReference->setEnabled(false);
}

bool FenEditConfigurationController::isDateField(const QObject* field) const
{
    // An object that is not a widget casts to null and is never found among the date fields.
    return m_dateFields.contains(qobject_cast<const QWidget*>(field));
}

void FenEditConfigurationController::textDidEndEditing(QObject* field)
{
    // Acts only with whole months on, for a date field, and with all six date fields present.
    if (!m_checkMoisComplets->isChecked() || !isDateField(field) || m_dateFields.size() < 6)
        return;
    // The first date moves to the first day of its month.
    setFieldText(m_dateFields.at(0), QStringLiteral("1"));
    const QString one = QStringLiteral("1");
    // Day 1 of the second date's month and year is parsed, and the second day becomes that month's
    // last day: month 2 of 2024 gives 29, month 4 gives 30. A month or year that won't parse
    // leaves the day as typed.
    const QString month = fieldText(m_dateFields.at(4));
    const QString year = fieldText(m_dateFields.at(5));
    double second = 0;
    if (dateFromDayMonthYearViews(&one, &month, &year, &second))
        setFieldText(m_dateFields.at(3), QString::number(dateDay(lastDayOfMonth(second))));
    // The focused field's text may just have been rewritten; selecting all of it lets the next
    // keystroke replace it.
    if (auto* focused = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()); focused && isDateField(focused))
        focused->selectAll();
}

bool FenEditConfigurationController::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a date field applies the whole-months rule; the event still goes on to the base
    // filter.
    if (event->type() == QEvent::FocusOut && isDateField(watched))
        textDidEndEditing(watched);
    return StdWindowController::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The four lists

AnaIdentList& FenEditConfigurationController::identsOf(ListKind kind)
{
    switch (kind) {
    case ListKind::Dossier:
        return m_currentDefRec.dossiersArray;
    case ListKind::Poste:
        return m_currentDefRec.postesArray;
    case ListKind::Banque:
        return m_currentDefRec.banquesArray;
    case ListKind::Compte:
        return m_currentDefRec.comptesArray;
    }
    // Reached only with a value outside the four kinds.
    return m_currentDefRec.postesArray;
}

void FenEditConfigurationController::reloadList(ListKind kind)
{
    QListWidget* list = m_lists[int(kind)];
    // The selected row is remembered before the list is rebuilt and restored below if it still
    // exists.
    const int selected = list->currentRow();
    list->clear();
    const bool postes = kind == ListKind::Dossier || kind == ListKind::Poste;
    const QComboBox* mode = postes ? m_popupModeposte : m_popupModecompte;
    // With mode "all" the list stays empty, while the record's identifiers are kept.
    if (comboTag(mode) == kSelectionAll)
        return;
    const DOCUMENT* doc = currentDocument();
    for (long ident : identsOf(kind)) {
        QString name;
        QIcon icon;
        switch (kind) {
        case ListKind::Dossier:
            name = doc ? DOSSIER::getDossierNameNS(ident, *doc) : QString();
            icon = StdPopUp::itemImage(QStringLiteral("dossier"));
            break;
        case ListKind::Poste:
            name = doc ? ::POSTE::getPosteNameNS(ident, *doc) : QString();
            icon = StdPopUp::itemImage(QStringLiteral("poste"));
            break;
        case ListKind::Banque:
        case ListKind::Compte: {
            const int toolKind = kind == ListKind::Banque ? kToolBanque : kToolCompte;
            const TOOL* tool = doc ? TOOL::getTool(toolKind, ident, doc) : nullptr;
            name = tool ? tool->nom : QString();
            if (tool)
                icon = PopCompte::getToolImage(*tool, doc);
            break;
        }
        }
        // A name the document doesn't give (no document, or an unknown identifier) shows as "?",
        // so the row still appears and can still be removed.
        auto* item = new QListWidgetItem(icon, name.isEmpty() ? QStringLiteral("?") : name, list);
        // The identifier is kept in the item's user role.
        item->setData(Qt::UserRole, QVariant::fromValue<qint64>(ident));
        static const char* const removals[4] = {"SUPP_DOSSIER:", "SUPP_POSTE:", "SUPP_BANQUE:", "SUPP_COMPTE:"};
        // Each row gets a CellConfAnalyse whose delete button sends its kind's SUPP_ action; that
        // action removes the list's current row.
        connectAction(CellConfAnalyse::install(list, item, appl("FenEditConfiguration_retirer"))->button_supprimer(),
                      QString::fromLatin1(removals[int(kind)]));
    }
    if (selected >= 0 && selected < list->count())
        list->setCurrentRow(selected);
    CellConfAnalyse::showSelectedButton(list);
}

void FenEditConfigurationController::addToList(ListKind kind, long ident)
{
    AnaIdentList& idents = identsOf(kind);
    QListWidget* list = m_lists[int(kind)];
    // A duplicate is refused with a beep, and the row already holding it is selected instead.
    const qsizetype existing = idents.indexOf(ident);
    if (existing >= 0) {
        beep();
        list->setCurrentRow(int(existing));
        return;
    }
    const int selected = list->currentRow();
    // A new identifier goes before the selected row, else at the end. Example: [a, b, c] with row
    // 1 selected gives [a, new, b, c] and selects row 1; with no selection it gives [a, b, c, new]
    // and selects row 3.
    const qsizetype at = selected >= 0 && selected < idents.size() ? selected : idents.size();
    idents.insert(at, ident);
    reloadList(kind);
    list->setCurrentRow(int(at));
}

void FenEditConfigurationController::removeSelected(ListKind kind)
{
    AnaIdentList& idents = identsOf(kind);
    QListWidget* list = m_lists[int(kind)];
    const int selected = list->currentRow();
    // Nothing happens when no row is selected.
    if (selected < 0 || selected >= idents.size())
        return;
    const int count = int(idents.size());
    idents.removeAt(selected);
    reloadList(kind);
    // The selection stays on the same row or moves to the new last one. Removing row 2 of 3
    // selects row 1; removing the only row gives -1, no selection.
    list->setCurrentRow(std::min(count - 2, selected));
}

void FenEditConfigurationController::fillList(ListKind kind, const AnaIdentList& idents)
{
    // Replaces the whole array and leaves no row selected.
    identsOf(kind) = idents;
    reloadList(kind);
    m_lists[int(kind)]->setCurrentRow(-1);
}

// The menu item's tag is the identifier to add; POSTE, BDEBIT and DEBIT likewise go through
// addToList and its duplicate check.
void FenEditConfigurationController::DOSSIER(QObject* item)
{
    addToList(ListKind::Dossier, long(StdMenu::tagOf(item)));
}

void FenEditConfigurationController::POSTE(QObject* item)
{
    addToList(ListKind::Poste, long(StdMenu::tagOf(item)));
}

void FenEditConfigurationController::BDEBIT(QObject* item)
{
    addToList(ListKind::Banque, long(StdMenu::tagOf(item)));
}

void FenEditConfigurationController::DEBIT(QObject* item)
{
    addToList(ListKind::Compte, long(StdMenu::tagOf(item)));
}

namespace {

// The identifiers of a document list, in the list's order.
template <class List> AnaIdentList identsOfList(const List& list)
{
    AnaIdentList idents;
    for (const auto& entity : list)
        idents.append(entity.ident);
    return idents;
}

} // namespace

void FenEditConfigurationController::ADD_ALL_DOSSIERS(QObject*)
{
    // Replaces the selection with every folder of the document, in document order; without a
    // document nothing changes. The other three ADD_ALL actions work the same way on their own
    // lists.
    if (const DOCUMENT* doc = currentDocument())
        fillList(ListKind::Dossier, identsOfList(doc->dossierHdl));
}

void FenEditConfigurationController::ADD_ALL_POSTES(QObject*)
{
    if (const DOCUMENT* doc = currentDocument())
        fillList(ListKind::Poste, identsOfList(doc->posteHdl));
}

void FenEditConfigurationController::ADD_ALL_BANQUES(QObject*)
{
    if (const DOCUMENT* doc = currentDocument())
        fillList(ListKind::Banque, identsOfList(doc->banqueHdl));
}

void FenEditConfigurationController::ADD_ALL_COMPTES(QObject*)
{
    if (const DOCUMENT* doc = currentDocument())
        fillList(ListKind::Compte, identsOfList(doc->compteHdl));
}

void FenEditConfigurationController::SUPP_DOSSIER(QObject*)
{
    // Removes the current row of the folder list; SUPP_POSTE, SUPP_BANQUE and SUPP_COMPTE do the
    // same for theirs.
    removeSelected(ListKind::Dossier);
}

void FenEditConfigurationController::SUPP_POSTE(QObject*)
{
    removeSelected(ListKind::Poste);
}

void FenEditConfigurationController::SUPP_BANQUE(QObject*)
{
    removeSelected(ListKind::Banque);
}

void FenEditConfigurationController::SUPP_COMPTE(QObject*)
{
    removeSelected(ListKind::Compte);
}

void FenEditConfigurationController::SUPP_ALL_DOSSIERS(QObject*)
{
    // Empties the folder selection in the record and leaves no row selected, as the other SUPP_ALL
    // actions do for their lists.
    fillList(ListKind::Dossier, {});
}

void FenEditConfigurationController::SUPP_ALL_POSTES(QObject*)
{
    fillList(ListKind::Poste, {});
}

void FenEditConfigurationController::SUPP_ALL_BANQUES(QObject*)
{
    fillList(ListKind::Banque, {});
}

void FenEditConfigurationController::SUPP_ALL_COMPTES(QObject*)
{
    fillList(ListKind::Compte, {});
}
