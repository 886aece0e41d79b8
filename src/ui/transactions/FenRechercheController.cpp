/*
 * Runs the transaction search window, whose criterion is a single Critere kept in the document
 * context rather than in the controller, so it outlives the window and RechercheConfigurations
 * reaches it through the static critere(). buildInterface builds the controls and binds each
 * operator popup and each picker ident to a Critere field through member-pointer lambdas. FILL
 * walks those bindings to put the criterion into the controls, and READ walks them back before
 * calling computeCritere. After any operator change, announceCanSet enables only the fields that
 * operator uses. Saved-search actions go to RechercheConfigurations, and OUI reads the controls,
 * saves into the current saved search if there is one, then ends the modal session.
 */
#include "transactions/FenRechercheController.h"

#include "transactions/PopOperateur.h"
#include "transactions/RechercheConfigurations.h"

#include "toolkit/fields/ButtonCalculette.h"
#include "toolkit/fields/StdTextView.h"
#include "toolkit/fields/TextFieldAnnee.h"
#include "toolkit/fields/TextFieldJour.h"
#include "toolkit/fields/TextFieldMois.h"
#include "toolkit/fields/TextFieldMontant.h"
#include "toolkit/popups/PopCompte.h"
#include "toolkit/popups/PopCritere.h"
#include "toolkit/popups/PopDevise.h"
#include "toolkit/popups/PopMoyen.h"
#include "toolkit/popups/StdMenu.h"
#include "toolkit/windows/StdActionDispatcher.h"

#include "document/DocContext.h"
#include "document/SavedSearches.h"
#include "foundation/dates.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"
#include "model/Synonyme.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace {

// Every account filter of the pickers: the user's banks, cash and payees.
constexpr qint32 kTousComptes = 7;

// Text views and amount fields are enabled through their own setEnabled, which QWidget's hides.
void enable(QWidget* control, bool on)
{
    // A null entry is skipped, so the lists passed to enableAll may hold absent controls.
    if (!control)
        return;
    // The cast order picks the most specific setEnabled; any other widget falls back to QWidget's.
    if (auto* montant = qobject_cast<TextFieldMontant*>(control))
        montant->setEnabled(on);
    else if (auto* view = qobject_cast<StdTextView*>(control))
        view->setEnabled(on);
    else
        control->setEnabled(on);
}

void enableAll(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* control : controls)
        enable(control, on);
}

// Only a StdTextView receives the text; any other widget, or null, is left untouched.
void setText(QWidget* field, const QString& text)
{
    if (auto* view = qobject_cast<StdTextView*>(field))
        view->setStoredText(text);
}

// Returns a null QString when the field is missing or is not a StdTextView.
QString textOf(const QWidget* field)
{
    const auto* view = qobject_cast<const StdTextView*>(field);
    return view ? view->storedText() : QString();
}

// Turns any enum member of Critere into a reader returning long, so operator bindings of different
// enum types share one stored function type.
template <class E> auto readOperator(E Critere::*field)
{
    return [field](const Critere& c) { return long(c.*field); };
}

// The inverse of readOperator: the popup's tag is cast straight to the field's enum type.
template <class E> auto writeOperator(E Critere::*field)
{
    return [field](Critere& c, long tag) { c.*field = E(tag); };
}

} // namespace

FenRechercheController::FenRechercheController() = default;

FenRechercheController::~FenRechercheController() = default;

Critere& FenRechercheController::critere()
{
    // Created on first use from the current document, then reused by every later window and by
    // RechercheConfigurations until something resets it.
    std::optional<Critere>& current = DocContext::instance().currentSearchCritere;
    if (!current)
        current.emplace(currentDocument(), true);
    return *current;
}

long FenRechercheController::tagOf(const PopOperateur* pop)
{
    // A missing popup reads as tag 1, so the canSet tests below still have a value to compare.
    return pop ? pop->selectedTag() : 1;
}

bool FenRechercheController::canSetDate1() const
{
    // Any operator above Off uses the first date; for example, Between enables the first date, and
    // so does a single-date compare.
    return tagOf(m_controls.popup_date) > long(CritereCompare::Off);
}

bool FenRechercheController::canSetDate2() const
{
    // The second date is used only by Between.
    return tagOf(m_controls.popup_date) == long(CritereCompare::Between);
}

bool FenRechercheController::canSetMontant1() const
{
    return tagOf(m_controls.popup_montant) > long(CritereCompare::Off);
}

bool FenRechercheController::canSetMontant2() const
{
    return tagOf(m_controls.popup_montant) == long(CritereCompare::Between);
}

bool FenRechercheController::onConfiguration() const
{
    // A saved search is current exactly when the context holds a non-negative selected index.
    return selectedSavedSearchIndex() >= 0;
}

// ---------------------------------------------------------------------------------------------
// Building

void FenRechercheController::buildInterface(StdWindow& window)
{
    // The layout must exist first, because every later step reads m_controls.
    m_controls = RechercheLayout::build(window);
    m_configurations = std::make_unique<RechercheConfigurations>(*this);
    setUpPickers();
    // The bindings must be filled before connectOperateurs, which iterates m_operateurs to wire
    // the popups.
    bindCriterion();
    connectOperateurs();
    connect(m_controls.segmented_control, &QTabBar::currentChanged, this,
            [this] { perform(QStringLiteral("TAB_SELECT:"), m_controls.segmented_control); });
}

// Accounts are chosen on either side among every kind of bank, banks themselves without filter;
// a search for "no category" makes no sense, one for no tax, investment or schedule does.
void FenRechercheController::setUpPickers()
{
    const RechercheControls& c = m_controls;
    const std::pair<QWidget*, bool> sides[]
        = {{c.comptes.popD, true},  {c.comptes.popC, false},   {c.banques.popD, true},
           {c.banques.popC, false}, {c.categories.popD, true}, {c.categories.popC, false}};
    // Each picker pair is told which side it serves: true for the debit (D) popup, false for the
    // credit (C) popup.
    for (const auto& [pop, debit] : sides)
        static_cast<StdPopUp*>(pop)->setCompteDebit(debit);
    for (QWidget* pop : {c.comptes.popD, c.comptes.popC})
        static_cast<PopCompte*>(pop)->setPOPcompteCFilter(kTousComptes);
    // Filter 0 leaves the bank pickers unfiltered.
    for (QWidget* pop : {c.banques.popD, c.banques.popC})
        static_cast<PopCompte*>(pop)->setPOPcompteCFilter(0);
    static_cast<StdPopUp*>(c.poste.pop)->setCanSelectFirstItem(false);
    for (QWidget* pop : {c.taxe.pop, c.placement.pop, c.echeancier.pop})
        static_cast<StdPopUp*>(pop)->setCanSelectFirstItem(true);
    // The saved-search popup lets its first item be chosen as well.
    m_controls.pop_critere->setCanSelectFirstItem(true);
}

void FenRechercheController::bindCriterion()
{
    const RechercheControls& c = m_controls;
    // Each binding keeps the popup with a reader and a writer for its Critere field, used by
    // fillValues and readValues.
    const auto bind = [this](PopOperateur* pop, auto field) {
        m_operateurs.push_back({pop, readOperator(field), writeOperator(field)});
    };
    bind(c.popup_date, &Critere::critereDate);
    bind(c.popup_montant, &Critere::critereMontant);
    bind(c.comptes.operateurD, &Critere::critereCompteDebit);
    bind(c.comptes.operateurC, &Critere::critereCompteCredit);
    bind(c.comptes.operateurBool, &Critere::critereBoolCompte);
    bind(c.banques.operateurD, &Critere::critereBanqueDebit);
    bind(c.banques.operateurC, &Critere::critereBanqueCredit);
    bind(c.banques.operateurBool, &Critere::critereBoolBanque);
    bind(c.categories.operateurD, &Critere::critereCategorieDebit);
    bind(c.categories.operateurC, &Critere::critereCategorieCredit);
    bind(c.categories.operateurBool, &Critere::critereBoolCategorie);
    bind(c.poste.operateur, &Critere::criterePoste);
    bind(c.dossier.operateur, &Critere::critereDossier);
    bind(c.taxe.operateur, &Critere::critereTaxe);
    bind(c.placement.operateur, &Critere::criterePlacement);
    bind(c.moyen.operateur, &Critere::critereMoyen);
    bind(c.echeancier.operateur, &Critere::critereChrono);
    bind(c.popup_pointe, &Critere::criterePointe);
    bind(c.popup_import, &Critere::critereImport);
    bind(c.popup_reference, &Critere::critereReference);
    bind(c.popup_information, &Critere::critereWhy);

    // Each ident binding links a Critere id field to the matching StdWindowPickers field through
    // four lambdas: read and write the criterion, read and set the picker. All values pass through
    // long.
    const auto ident = [this](auto pickerField, auto critereField) {
        m_idents.push_back({[critereField](const Critere& k) { return long(k.*critereField); },
                            [critereField](Critere& k, long id) {
                                // k.*critereField is an lvalue, so decltype yields a reference;
                                // stripping it gives the field's own type for the cast.
                                k.*critereField = static_cast<std::remove_reference_t<decltype(k.*critereField)>>(id);
                            },
                            [pickerField](const StdWindowPickers& p) { return long(p.*pickerField); },
                            [pickerField](StdWindowPickers& p, long id) {
                                p.*pickerField = static_cast<std::remove_reference_t<decltype(p.*pickerField)>>(id);
                            }});
    };
    ident(&StdWindowPickers::compteDID, &Critere::compteIDDebit);
    ident(&StdWindowPickers::compteCID, &Critere::compteIDCredit);
    ident(&StdWindowPickers::banqueDID, &Critere::banqueIDDebit);
    ident(&StdWindowPickers::banqueCID, &Critere::banqueIDCredit);
    ident(&StdWindowPickers::categorieDID, &Critere::categorieIDDebit);
    ident(&StdWindowPickers::categorieCID, &Critere::categorieIDCredit);
    ident(&StdWindowPickers::posteID, &Critere::posteID);
    ident(&StdWindowPickers::dossierID, &Critere::dossierID);
    ident(&StdWindowPickers::taxeID, &Critere::taxeID);
    ident(&StdWindowPickers::titreID, &Critere::titreID);
    ident(&StdWindowPickers::remunereID, &Critere::remunereID);
    ident(&StdWindowPickers::empruntID, &Critere::empruntID);
    // The payment-means picker is stored in Critere::moyen, not in an ...ID field.
    ident(&StdWindowPickers::moyenID, &Critere::moyen);
    ident(&StdWindowPickers::echeancierID, &Critere::chronoID);
}

void FenRechercheController::connectOperateurs()
{
    for (const OperateurBinding& binding : m_operateurs) {
        PopOperateur* pop = binding.pop;
        // Only popups that have a dispatcher action are connected; the rest change their tag
        // without calling perform.
        const QString action = StdActionDispatcher::actionOf(pop);
        if (!action.isEmpty())
            connect(pop, &QComboBox::activated, this, [this, pop, action] { perform(action, pop); });
    }
}

// ---------------------------------------------------------------------------------------------
// FILL and READ

void FenRechercheController::didAwakeFromNib()
{
    // The saved-search list is rescanned before the base step runs, so whatever that step shows
    // reflects the files present now.
    scanSavedSearches(currentDocument());
    StdWindowController::didAwakeFromNib();
}

void FenRechercheController::FILL()
{
    const Critere& c = critere();
    m_controls.button_prevision->setChecked(c.includesPrevisions);
    fillConfiguration();
    // Currency and dates are set before fillValues and the base FILL so the pickers and date
    // fields start from the criterion.
    setDevise(c.devise);
    setDate1(c.date1);
    setDate2(c.date2);
    fillValues(c);
    // The idents were just copied into pickers(), so the base FILL runs on the criterion's
    // choices.
    StdWindowController::FILL();
    // The currency is filled before the amounts so they are formatted with it.
    FILL_DEVISE(devise());
    m_controls.montant1.field->fillMontant(c.montant1, devise());
    m_controls.montant2.field->fillMontant(c.montant2, devise());
    FILL_MOYEN();
    fillPage();
    // Runs last, so enabling follows the operator tags that fillValues just selected.
    announceCanSet();
}

void FenRechercheController::fillConfiguration()
{
    const long current = selectedSavedSearchIndex();
    // With no saved search current, the popup shows no tag and the name field shows "-".
    m_controls.pop_critere->setSelectedTag(current >= 0 ? current : StdPopUp::kNoTag);
    m_controls.field_critere->setText(current >= 0 ? savedSearchName(selectedSavedSearchURL()) : QStringLiteral("-"));
}

void FenRechercheController::fillValues(const Critere& c)
{
    for (const OperateurBinding& binding : m_operateurs)
        binding.pop->selectTag(binding.read(c));
    for (const IdentBinding& binding : m_idents)
        binding.choose(pickers(), binding.read(c));
    // Any negative synonym id is stored as -1, which FILL_MOYEN and readValues treat as no
    // synonym.
    m_synonymeID = c.synonymeID < 0 ? -1 : c.synonymeID;
    setText(m_controls.field_reference, c.reference);
    setText(m_controls.field_information, c.why);
}

void FenRechercheController::fillPage()
{
    const DOCUMENT* doc = currentDocument();
    const long page = doc && doc->docParam ? doc->docParam->currentRechercheTab : 0;
    // An out-of-range or missing stored page falls back to tab 0; for example, a stored 5 with 3
    // tabs shows tab 0. The tab bar and stacked view are kept on the same index.
    const int shown = page >= 0 && page < m_controls.tab_view->count() ? int(page) : 0;
    m_controls.segmented_control->setCurrentIndex(shown);
    m_controls.tab_view->setCurrentIndex(shown);
}

bool FenRechercheController::READ()
{
    // If the base read fails, the criterion is left untouched and callers stay on the window.
    if (!StdWindowController::READ())
        return false;
    Critere& c = critere();
    c.includesPrevisions = m_controls.button_prevision->isChecked();
    c.devise = devise();
    c.date1 = date1();
    // The second date is pushed to the end of its day, so a Between range includes the whole last
    // day.
    c.date2 = endOfDay(date2());
    readValues(c);
    // Called only after every field is written, since it works from the complete criterion.
    c.computeCritere();
    return true;
}

// A synonym counts only while the payment means is searched for: one chosen earlier and left
// behind when the means went back to any value would go on filtering out of sight.
void FenRechercheController::readValues(Critere& c) const
{
    m_controls.montant1.field->readMontant(c.montant1);
    m_controls.montant2.field->readMontant(c.montant2);
    for (const OperateurBinding& binding : m_operateurs)
        binding.write(c, binding.pop->selectedTag());
    for (const IdentBinding& binding : m_idents)
        binding.write(c, binding.chosen(pickers()));
    c.synonymeID = m_synonymeID;
    // Example: means On with synonym 4 turns the synonym On; means Off turns it Off, even though
    // synonymeID still holds 4.
    const bool synonyme = c.critereMoyen == CritereSwitch::On && m_synonymeID >= 0;
    c.critereSynonyme = synonyme ? CritereSwitch::On : CritereSwitch::Off;
    c.reference = textOf(m_controls.field_reference);
    c.why = textOf(m_controls.field_information);
}

// The same currency slot goes to the pickers and to both amount rows: popup tag, popup menu and
// field currency.
void FenRechercheController::FILL_DEVISE(long slot)
{
    pickers().FILL_DEVISE(slot);
    for (const RechercheMontant* montant : {&m_controls.montant1, &m_controls.montant2}) {
        montant->devise->setSelectedTag(slot);
        montant->devise->FILL_DEVISE(slot);
        montant->field->SET_DEVISE(slot);
    }
}

void FenRechercheController::FILL_MOYEN()
{
    // The current synonym is passed so the means picker can show it.
    pickers().FILL_MOYEN(m_synonymeID);
}

void FenRechercheController::announceCanSet()
{
    const RechercheControls& c = m_controls;
    const RechercheDate& d1 = c.date1;
    const RechercheDate& d2 = c.date2;
    enableAll({d1.jour, d1.mois, d1.annee, d1.calendrier}, canSetDate1());
    enableAll({d2.jour, d2.mois, d2.annee, d2.calendrier}, canSetDate2());
    enableAll({c.montant1.field, c.montant1.devise}, canSetMontant1());
    enableAll({c.montant2.field, c.montant2.devise}, canSetMontant2());
    // The three flags of each group are, in order, the debit side, the credit side and the bool
    // operator joining them.
    const std::pair<const RechercheSides*, std::array<bool, 3>> sides[] = {
        {&c.comptes, {canSetCompteD(), canSetCompteC(), canSetCompteBool()}},
        {&c.banques, {canSetBanqueD(), canSetBanqueC(), canSetBanqueBool()}},
        {&c.categories, {canSetCategorieD(), canSetCategorieC(), canSetCategorieBool()}},
    };
    for (const auto& [pair, on] : sides) {
        enableAll({pair->popD, pair->valueD}, on[0]);
        enableAll({pair->popC, pair->valueC}, on[1]);
        enable(pair->operateurBool, on[2]);
    }
    const std::pair<const RechercheEntity*, bool> entities[] = {
        {&c.poste, canSetPoste()}, {&c.dossier, canSetDossier()},     {&c.taxe, canSetTaxe()},
        {&c.moyen, canSetMoyen()}, {&c.placement, canSetPlacement()}, {&c.echeancier, canSetEcheancier()},
    };
    for (const auto& [entity, on] : entities)
        enableAll({entity->pop, entity->value}, on);
    enable(c.field_reference, canSetReference());
    enable(c.field_information, canSetInformation());
    // Rename and delete only make sense while a saved search is current.
    enableAll({c.button_renommer, c.button_supprimer}, onConfiguration());
    // Emitted after every control has been updated, so listeners see the final state.
    emit canSetChanged();
}

// ---------------------------------------------------------------------------------------------
// Operators

void FenRechercheController::operatorChanged(bool enabled, QWidget* first)
{
    announceCanSet();
    // Focus moves to the first field only when the new operator enables it; a disabled widget
    // would not take it.
    if (enabled && first)
        first->setFocus(Qt::OtherFocusReason);
}

void FenRechercheController::sideChanged(const RechercheSides& sides, bool sideSet, QWidget* first)
{
    // When a side is unset, its bool operator is put back to And.
    if (!sideSet)
        sides.operateurBool->selectTag(long(CritereBool::And));
    operatorChanged(sideSet, first);
}

void FenRechercheController::POPUP_DATE(QObject* /*sender*/)
{
    operatorChanged(canSetDate1(), m_controls.date1.jour);
}

void FenRechercheController::POPUP_MONTANT(QObject* /*sender*/)
{
    operatorChanged(canSetMontant1(), m_controls.montant1.field);
}

void FenRechercheController::POPUP_POSTE(QObject* /*sender*/)
{
    operatorChanged(canSetPoste(), m_controls.poste.value);
}

void FenRechercheController::POPUP_REFERENCE(QObject* /*sender*/)
{
    operatorChanged(canSetReference(), m_controls.field_reference);
}

void FenRechercheController::POPUP_INFORMATION(QObject* /*sender*/)
{
    operatorChanged(canSetInformation(), m_controls.field_information);
}

void FenRechercheController::POPUP_COMPTED(QObject* /*sender*/)
{
    sideChanged(m_controls.comptes, canSetCompteD(), m_controls.comptes.valueD);
}

void FenRechercheController::POPUP_COMPTEC(QObject* /*sender*/)
{
    sideChanged(m_controls.comptes, canSetCompteC(), m_controls.comptes.valueC);
}

void FenRechercheController::POPUP_BANQUED(QObject* /*sender*/)
{
    sideChanged(m_controls.banques, canSetBanqueD(), m_controls.banques.popD);
}

void FenRechercheController::POPUP_BANQUEC(QObject* /*sender*/)
{
    sideChanged(m_controls.banques, canSetBanqueC(), m_controls.banques.popC);
}

void FenRechercheController::POPUP_CATEGORIED(QObject* /*sender*/)
{
    sideChanged(m_controls.categories, canSetCategorieD(), m_controls.categories.popD);
}

void FenRechercheController::POPUP_CATEGORIEC(QObject* /*sender*/)
{
    sideChanged(m_controls.categories, canSetCategorieC(), m_controls.categories.popC);
}

void FenRechercheController::POPUP_DOSSIER(QObject* /*sender*/)
{
    // These operators have no field to focus, so only enabling is refreshed.
    announceCanSet();
}

void FenRechercheController::POPUP_TAXE(QObject* /*sender*/)
{
    announceCanSet();
}

void FenRechercheController::POPUP_PLACEMENT(QObject* /*sender*/)
{
    announceCanSet();
}

void FenRechercheController::POPUP_MOYEN(QObject* /*sender*/)
{
    announceCanSet();
}

void FenRechercheController::POPUP_ECHEANCIER(QObject* /*sender*/)
{
    announceCanSet();
}

// ---------------------------------------------------------------------------------------------
// Pickers and pages

void FenRechercheController::MOYEN(QObject* item)
{
    // A menu item that carries a "synonyme" entry selects that synonym; any other item clears it
    // to -1.
    const QVariantMap represented = StdMenu::representedObject(item).toMap();
    const bool synonyme = represented.contains(QStringLiteral("synonyme"));
    m_synonymeID = synonyme ? represented.value(QStringLiteral("synonyme")).value<Synonyme>().ident : -1;
    // The shared criterion is updated at once; readValues later sets this flag again from
    // critereMoyen and m_synonymeID.
    critere().critereSynonyme = synonyme ? CritereSwitch::On : CritereSwitch::Off;
    pickers().MOYEN(item);
    // Refills after the picker has taken the item, so it shows the new synonym.
    FILL_MOYEN();
}

void FenRechercheController::DEVISE(QObject* item)
{
    FILL_DEVISE(long(StdMenu::tagOf(item)));
    for (const RechercheMontant* montant : {&m_controls.montant1, &m_controls.montant2}) {
        // An amount field that has focus gets its text selected again after the currency changes.
        if (montant->field->hasFocus())
            montant->field->selectAll();
    }
}

void FenRechercheController::TAB_SELECT(QObject* /*sender*/)
{
    // The tab bar's index drives the stacked view.
    m_controls.tab_view->setCurrentIndex(m_controls.segmented_control->currentIndex());
}

// ---------------------------------------------------------------------------------------------
// Saved searches

void FenRechercheController::RECHERCHE(QObject* item)
{
    // The menu item's tag is the index in the saved-search list.
    m_configurations->RECHERCHE(long(StdMenu::tagOf(item)));
}

void FenRechercheController::CREER(QObject* /*sender*/)
{
    m_configurations->CREER();
}

void FenRechercheController::RENOMMER(QObject* /*sender*/)
{
    m_configurations->RENOMMER();
}

void FenRechercheController::SUPPRIMER(QObject* /*sender*/)
{
    m_configurations->SUPPRIMER();
}

bool FenRechercheController::ENREGISTRER()
{
    return m_configurations->ENREGISTRER();
}

// ---------------------------------------------------------------------------------------------
// Closing

// The criterion is read whether or not a saved search is current: a saved search whose file
// has gone must not take the edits with it.
void FenRechercheController::OUI(QObject* /*sender*/)
{
    // A date the calendar doesn't have keeps the window open on it.
    if (!READ())
        return;
    // ENREGISTRER reads again and alerts on its own failure; its result does not keep the window
    // open.
    if (onConfiguration())
        ENREGISTRER();
    endModal(1);
}

void FenRechercheController::NON(QObject* /*sender*/)
{
    // Closes with 0 without reading the controls into the criterion.
    endModal(0);
}

void FenRechercheController::windowWillClose()
{
    DOCUMENT* doc = currentDocument();
    if (doc && doc->docParam)
        doc->docParam->currentRechercheTab = m_controls.segmented_control->currentIndex();
    StdWindowController::windowWillClose();
}
