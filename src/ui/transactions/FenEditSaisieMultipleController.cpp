/*
 * Drives a window that edits several transactions at once, where each entry is an optional value
 * and an empty one means every transaction keeps its own. FILL lays the window out from the
 * entries and the shared selection, showing "-" for kept values and disabling what cannot be
 * common: means, variant, grouping, placement and note. Action handlers write the user's choices
 * back into the entries, and READ reads date, amount, reference and information before
 * checkEntries asks the model whether the change may apply. The event filter uses a set of fields
 * showing the program's "-" to drop that marker when the user starts typing, pasting or dropping.
 */
#include "transactions/FenEditSaisieMultipleController.h"

#include "transactions/TextFieldMontantSaisie.h"

#include "engines/SaisieInput.h"
#include "toolkit/dialogs/Dialog.h"
#include "toolkit/fields/StdTextView.h"
#include "toolkit/fields/TextFieldAnnee.h"
#include "toolkit/fields/TextFieldJour.h"
#include "toolkit/fields/TextFieldMois.h"
#include "toolkit/fields/TextFieldQuantite.h"
#include "toolkit/fields/TextViewCompteC.h"
#include "toolkit/fields/TextViewCompteD.h"
#include "toolkit/fields/TextViewPoste.h"
#include "toolkit/host/HelperSVTimer.h"
#include "toolkit/popups/PopCompte.h"
#include "toolkit/popups/PopDevise.h"
#include "toolkit/popups/PopHelp.h"
#include "toolkit/popups/PopMacro.h"
#include "toolkit/popups/PopMoyen.h"
#include "toolkit/popups/PopPlacement.h"
#include "toolkit/popups/PopPlacementHelp.h"
#include "toolkit/popups/PopTaxe.h"
#include "toolkit/popups/PopVariante.h"

#include "foundation/IDesktop.h"
#include "foundation/SystemClock.h"
#include "foundation/dateformat.h"
#include "foundation/localized.h"
#include "model/MOYEN.h"
#include "model/TOOL.h"
#include "model/TransactOps.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// Text shown for a kept entry; readMontant treats an amount field holding exactly this text as no
// amount given.
const QString kKeep = QStringLiteral("-");
const QString kSaisie = QStringLiteral("saisie");
// Key under which the window data carries the SaisieMultipleData; multipleWindowData writes it and
// buildInterface reads it.
const QString kMultiple = QStringLiteral("multiple");

// The state a box shows for an entry: on, off, or mixed when the entry is kept.
void showEntry(QCheckBox* box, std::optional<bool> entry)
{
    // Only a kept entry allows the mixed state, so a set entry shows plain on or off; clicks go
    // through toggle rather than Qt's own cycling.
    box->setTristate(!entry.has_value());
    box->setCheckState(!entry ? Qt::PartiallyChecked : *entry ? Qt::Checked : Qt::Unchecked);
}

// A box's action: on from off or mixed, off from on.
void toggle(std::optional<bool>& entry)
{
    // Kept (nullopt) becomes true, true becomes false and false becomes true; once set, an entry
    // never returns to kept this way.
    entry = !entry.value_or(false);
}

// The text field an event is for: keys reach the field itself, the mouse and drops its viewport.
QPlainTextEdit* textFieldOf(QObject* watched)
{
    if (auto* field = qobject_cast<QPlainTextEdit*>(watched))
        return field;
    // Mouse and drop events arrive on the viewport, so the owning field is found through the
    // parent, and only when the watched object is that field's viewport.
    auto* owner = qobject_cast<QPlainTextEdit*>(watched->parent());
    return owner && owner->viewport() == watched ? owner : nullptr;
}

} // namespace

WindowDataPtr FenEditSaisieMultipleController::multipleWindowData(const SaisieDataPtr& saisie,
                                                                  const SaisieMultipleDataPtr& multiple)
{
    // Starts from the single-transaction window data and adds the multiple data under its own key.
    WindowDataPtr data = makeSaisieWindowData(saisie);
    data->insert(kMultiple, QVariant::fromValue(multiple));
    return data;
}

void FenEditSaisieMultipleController::buildInterface(StdWindow& window)
{
    const WindowDataPtr data = getData();
    // Falls back to m_none when no multiple data was given, so m_multiple is never null
    // afterwards.
    SaisieMultipleData* given = data ? data->value(kMultiple).value<SaisieMultipleDataPtr>().get() : nullptr;
    // Set before the base buildInterface runs, so any override it calls already finds m_multiple.
    m_multiple = given ? given : &m_none;
    FenEditSaisieController::buildInterface(window);
    const SaisieControls& c = controls();
    // Reference and information record every text change into the entries, which
    // controlTextDidEndEditing skips while filling.
    for (StdTextView* field : {c.field_reference, c.field_information})
        connect(field, &QPlainTextEdit::textChanged, this, [this, field] { controlTextDidEndEditing(field); });
    // The filter goes on the field, which gets keys and context menus, and on its viewport, which
    // gets mouse presses and drops.
    for (StdTextView* field : {static_cast<StdTextView*>(c.field_montant), c.field_reference, c.field_information}) {
        connect(field, &QPlainTextEdit::textChanged, this, [this, field] { followKeepMarker(field); });
        field->installEventFilter(this);
        field->viewport()->installEventFilter(this);
    }
}

// The marker is the program's: a "-" the user typed is a minus sign or part of a text. The
// program's own changes of a text replace it with the undo stack off; the user's are undoable.
void FenEditSaisieMultipleController::followKeepMarker(QPlainTextEdit* field)
{
    // A field counts as showing the marker only while its text is "-" and undo is off; any other
    // change removes it from the set.
    if (!field->document()->isUndoRedoEnabled() && field->toPlainText() == kKeep)
        m_keepMarkerShown.insert(field);
    else
        m_keepMarkerShown.remove(field);
}

// The keep marker goes as the first thing the user puts into its field arrives, as a selected
// text would: a key, a paste (its key, the context menu, the middle button) or a drop.
bool FenEditSaisieMultipleController::eventFilter(QObject* watched, QEvent* event)
{
    QPlainTextEdit* field = textFieldOf(watched);
    // The marker is cleared before the base filter passes the event on, so the typed character or
    // pasted text lands in an empty field.
    if (field && m_keepMarkerShown.contains(field)) {
        if (startsInput(event))
            field->clear();
        else if (event->type() == QEvent::ContextMenu)
            field->selectAll();
    }
    return FenEditSaisieController::eventFilter(watched, event);
}

bool FenEditSaisieMultipleController::startsInput(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // The Paste shortcut or a printable character starts input. Tab, arrows and Backspace
        // carry empty or non-printable text and leave the marker in place: Ctrl+V matches, "a" is
        // printable, "\t" is not.
        return key->matches(QKeySequence::Paste) || (!typed.isEmpty() && typed.at(0).isPrint());
    }
    case QEvent::Drop:
        return true;
    case QEvent::MouseButtonPress:
        // A middle-button press pastes the primary selection, so it counts as input.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

void FenEditSaisieMultipleController::showKept(QWidget* field) const
{
    // Widgets that are not plain text edits are left as they are.
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        text->setPlainText(kKeep);
}

// ---------------------------------------------------------------------------------------------
// The lock alert

void FenEditSaisieMultipleController::windowDidBecomeKey()
{
    FenEditSaisieController::windowDidBecomeKey();
    // The flag lives in the shared data, so the alert appears at most once for it, and only when
    // the transactions or the amount are locked.
    if (m_multiple->lockAlertShown || !(isTransactLocked() || isMontantLocked()))
        return;
    m_multiple->lockAlertShown = true;
    fireTimerForLockedAlert();
}

void FenEditSaisieMultipleController::fireTimerForLockedAlert()
{
    // The QPointer and isWindowLoaded check keep the delayed block from touching a controller
    // destroyed or unloaded during the half-second wait.
    const QPointer<FenEditSaisieMultipleController> self(this);
    HelperSVTimer::fireBlockAfterInterval(0.5, true, [self] {
        if (self && self->isWindowLoaded())
            self->_fireTimerForLockedAlert();
    });
}

void FenEditSaisieMultipleController::_fireTimerForLockedAlert()
{
    showAlertOK(this, Dialog::keyString(QStringLiteral("kAlerte_multipleIsLocked")), QString(),
                QStringLiteral("crayon"), 0);
}

QString FenEditSaisieMultipleController::transactTitle() const
{
    return localizedAppl(QStringLiteral("titleSaisieMutiple"));
}

void FenEditSaisieMultipleController::fillPopHelp()
{
    controls().pop_help->setStringTitle(localizedHelp(QStringLiteral("HELP_TITLE_SAISIE_MULTI")));
    controls().pop_help->setStringContent(localizedHelp(QStringLiteral("HELP_CONTENT_SAISIE_MULTI")));
}

// ---------------------------------------------------------------------------------------------
// Filling

void FenEditSaisieMultipleController::FILL()
{
    // While m_filling is set, text changes made by the fill are not recorded as the user's
    // entries.
    m_filling = true;
    const SaisieControls& c = controls();
    pickers().moyenID = rec().moyen;
    pickers().FILL();
    FILL_TRANS_MACRO();
    pickers().FILL_DEVISE(rec().devise);
    FILL_TRANS_DATE();
    // The means field shows the window title and its popup is disabled, so the means are never
    // changed here.
    c.field_moyen->setText(transactTitle());
    c.pop_moyen->setEnabled(false);
    fillImport();
    FILL_TRANS_MONTANT();
    FILL_TRANS_COMPTES();
    FILL_TRANS_REFERENCE();
    FILL_TRANS_INFORMATION();
    FILL_TRANS_VARIANTE();
    FILL_TRANS_ANNULATION();
    FILL_TRANS_DOUBLON();
    FILL_TRANS_GROUPEE();
    FILL_TRANS_POSTE();
    FILL_TRANS_TAXE();
    FILL_TRANS_PLACEMENT();
    c.buttonAddDocument->setEnabled(false);
    // Each transaction keeps its own note: there is none to show or type here.
    c.boxNote->setVisible(false);
    addUserFantasia(false);
    setLayoutSaisieCompte();
    setLayoutSaisieVariante();
    fillPopHelp();
    updateTabView();
    m_filling = false;
    // Focus goes to the first editable field chosen by firstSelectedObject, with its text ready to
    // be typed over.
    if (QWidget* first = firstSelectedObject()) {
        first->setFocus(Qt::OtherFocusReason);
        if (auto* text = qobject_cast<StdTextView*>(first))
            text->selectForTyping();
    }
}

void FenEditSaisieMultipleController::FILL_TRANS_MACRO()
{
    controls().pop_macro->setVisible(false);
}

void FenEditSaisieMultipleController::FILL_TRANS_DATE()
{
    const SaisieControls& c = controls();
    // A kept date shows "-" in all three fields and disables them; only the calendar can then give
    // a date.
    const std::optional<double>& when = entries().when;
    if (when) {
        setDate1(*when);
        pickers().FILL_DATE1();
    }
    for (StdTextView* field : {static_cast<StdTextView*>(c.field_jour1), static_cast<StdTextView*>(c.field_mois1),
                               static_cast<StdTextView*>(c.field_annee1)}) {
        if (!when)
            showKept(field);
        field->setEnabled(when.has_value());
    }
}

void FenEditSaisieMultipleController::FILL_TRANS_MONTANT()
{
    // The base fill runs first, then its amount is replaced by the common amount or the marker.
    FenEditSaisieController::FILL_TRANS_MONTANT();
    const SaisieControls& c = controls();
    c.pop_devise->setEnabled(!isMontantLocked());
    if (entries().montant)
        c.field_montant->fillMontant(*entries().montant, rec().devise);
    else
        showKept(c.field_montant);
    // A fill is not typing, so readMontant will ignore the field until the user changes it.
    m_montantTyped = false;
}

void FenEditSaisieMultipleController::FILL_TRANS_COMPTES()
{
    const SaisieControls& c = controls();
    // In locked transactions no account is picked (-1) and both account views show the marker.
    const bool shown = !isTransactLocked();
    pickers().compteDID = shown ? entries().who1.value_or(-1) : -1;
    pickers().compteCID = shown ? entries().who2.value_or(-1) : -1;
    pickers().FILL_COMPTED();
    pickers().FILL_COMPTEC();
    if (!shown || !entries().who1)
        showKept(c.view_compteD);
    if (!shown || !entries().who2)
        showKept(c.view_compteC);
}

void FenEditSaisieMultipleController::FILL_TRANS_REFERENCE()
{
    // A kept reference shows "-"; the textChanged this fires is ignored because FILL has m_filling
    // set.
    controls().field_reference->setPlainText(entries().ref.value_or(kKeep));
}

void FenEditSaisieMultipleController::FILL_TRANS_INFORMATION()
{
    controls().field_information->setPlainText(entries().why.value_or(kKeep));
    controls().field_information->setToolTip(QString());
}

void FenEditSaisieMultipleController::FILL_TRANS_VARIANTE()
{
    // The variant is always shown as kept; setLayoutSaisieVariante disables it.
    showKept(controls().field_variante);
}

void FenEditSaisieMultipleController::FILL_TRANS_ANNULATION()
{
    QCheckBox* box = controls().checkbox_annulee;
    showEntry(box, entries().annulation);
    // Cancelling sets the amount to zero: not in a locked statement.
    box->setEnabled(!m_multiple->selection.releveLocked);
}

void FenEditSaisieMultipleController::FILL_TRANS_DOUBLON()
{
    QCheckBox* box = controls().checkbox_doublon;
    // mark is the selection's shared duplicate state and asked is the user's entry.
    const std::optional<bool>& mark = m_multiple->doublonMark;
    const std::optional<bool>& asked = entries().doublon;
    // When either is set, the box shows the entry, or off if none was made; with both unset it
    // shows mixed. For example, mark true and no entry gives an unchecked box.
    if (asked || mark)
        showEntry(box, asked.value_or(false));
    else
        showEntry(box, std::nullopt);
    // An unset mark compares unequal to false, so the box is disabled only when the mark is
    // exactly false.
    box->setEnabled(mark != false);
}

void FenEditSaisieMultipleController::FILL_TRANS_GROUPEE()
{
    controls().checkbox_groupee->setChecked(false);
    controls().checkbox_groupee->setEnabled(false);
}

void FenEditSaisieMultipleController::FILL_TRANS_POSTE()
{
    pickers().posteID = entries().posteID.value_or(-1);
    pickers().FILL_POSTE();
    if (!entries().posteID)
        showKept(controls().view_poste);
}

void FenEditSaisieMultipleController::FILL_TRANS_TAXE()
{
    const SaisieControls& c = controls();
    // Without a common tax the tax popup is disabled and the three tax fields show the marker.
    const bool common = canComputeTaxe();
    pickers().taxeID = common ? entries().taxeID.value_or(-1) : -1;
    pickers().FILL_TAXE();
    c.pop_taxe->setEnabled(common);
    setTitleEnabled(c.titre_taxe, common);
    // Runs before the markers are set, so the markers below replace whatever it writes.
    COMPUTE_TAXE();
    if (!common) {
        for (QWidget* field : {static_cast<QWidget*>(c.field_taxe), static_cast<QWidget*>(c.field_montantHT),
                               static_cast<QWidget*>(c.field_montantTaxe)})
            showKept(field);
        return;
    }
    // With a tax chosen but neither a typed nor a common amount, there is nothing to derive the HT
    // and tax amounts from, so they show the marker.
    if (pickers().taxeID >= 0 && !m_montantTyped && !entries().montant) {
        showKept(c.field_montantHT);
        showKept(c.field_montantTaxe);
    }
}

void FenEditSaisieMultipleController::FILL_TRANS_PLACEMENT()
{
    const SaisieControls& c = controls();
    // Placement values are always kept and every placement control is disabled.
    for (QWidget* field : {static_cast<QWidget*>(c.field_quote1), static_cast<QWidget*>(c.field_quote2),
                           static_cast<QWidget*>(c.field_quote3), static_cast<QWidget*>(c.field_nTitre),
                           static_cast<QWidget*>(c.field_placement)})
        showKept(field);
    placement().setLayoutSaisiePlacement(false, false);
    c.field_placement->setEnabled(false);
    c.pop_placement->setEnabled(false);
    c.pop_placement_help->setEnabled(false);
}

QWidget* FenEditSaisieMultipleController::firstSelectedObject() const
{
    const SaisieControls& c = controls();
    // Order of choice: the date if common, else the amount unless locked, else the poste for
    // locked transactions, otherwise the debit account.
    if (entries().when)
        return c.field_jour1;
    if (!isMontantLocked())
        return c.field_montant;
    return isTransactLocked() ? static_cast<QWidget*>(c.view_poste) : static_cast<QWidget*>(c.view_compteD);
}

void FenEditSaisieMultipleController::setLayoutSaisieVariante()
{
    const SaisieControls& c = controls();
    c.pop_variante->setEnabled(false);
    c.field_variante->setEnabled(false);
    setTitleEnabled(c.titre_variante, false);
}

int FenEditSaisieMultipleController::banqueTypeToBanqueFilter(int bType)
{
    // Maps a bank type to its filter bit: user 1, cash 2, third party 4, any other type 0.
    switch (bType) {
    case kBanqueUser:
        return 1;
    case kBanqueLiquide:
        return 2;
    case kBanqueTiers:
        return 4;
    default:
        return 0;
    }
}

void FenEditSaisieMultipleController::setLayoutSaisieCompte()
{
    const SaisieControls& c = controls();
    const SaisieMultipleSelection& selection = m_multiple->selection;
    // Each account popup is filtered by the bank type its side of the selection shares.
    c.pop_compteD->setPOPcompteCFilter(banqueTypeToBanqueFilter(selection.debitBType));
    c.pop_compteC->setPOPcompteCFilter(banqueTypeToBanqueFilter(selection.creditBType));
    // Locked transactions disable both accounts, their popups and their titles.
    const bool open = !isTransactLocked();
    c.pop_compteD->setEnabled(open);
    c.pop_compteC->setEnabled(open);
    static_cast<StdTextView*>(c.view_compteD)->setEnabled(open);
    static_cast<StdTextView*>(c.view_compteC)->setEnabled(open);
    setTitleEnabled(c.titre_debit, open);
    setTitleEnabled(c.titre_credit, open);
}

// ---------------------------------------------------------------------------------------------
// Reading

bool FenEditSaisieMultipleController::readDate()
{
    const SaisieControls& c = controls();
    // A kept date has nothing to read, because its fields show "-".
    if (!entries().when)
        return true;
    double when = 0;
    // An invalid date refuses, puts focus on the day field and makes READ stop.
    if (!saisieDateFromFields(c.field_jour1->toPlainText(), c.field_mois1->toPlainText(), c.field_annee1->toPlainText(),
                              &when)) {
        dialogs().refuse(QStringLiteral("kAlerte_BadDateSaisie"), QStringLiteral("calendrier"), false);
        c.field_jour1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    entries().when = when;
    return true;
}

// Only a typed amount is given to the transactions: the amount they share is theirs already, and
// read back from the field it would lose the other currencies' values.
bool FenEditSaisieMultipleController::readMontant()
{
    TextFieldMontantSaisie* field = controls().field_montant;
    const QString text = field->toPlainText();
    // A field emptied gives no amount, as the "-" it replaced would not.
    if (!m_montantTyped || isMontantLocked() || text == kKeep || text.trimmed().isEmpty()) {
        entries().montant.reset();
        return true;
    }
    // Text that does not parse as a number refuses the whole READ, with focus sent back to the
    // amount.
    if (!saisieMontantTextIsNumber(text)) {
        dialogs().refuse(QStringLiteral("kAlerte_BadMontantSaisie"), QString(), false);
        field->setFocus(Qt::OtherFocusReason);
        return false;
    }
    entries().montant = montantOf(field);
    entries().montantDevise = devise();
    return true;
}

// One line per refused transaction, as the user finds it in the list: date, means, number, label.
static QString describeRefused(const std::vector<long>& positions, const DOCUMENT& doc)
{
    // At most ten transactions are listed, followed by "…"; twelve positions give ten lines and
    // the ellipsis.
    constexpr std::size_t kShown = 10;
    QStringList lines;
    for (std::size_t i = 0; i < positions.size() && i < kShown; ++i) {
        const TRANSACT* trans = transactAtIndex(positions[i], &doc);
        // A position with no transaction gives no line but still counts toward the ellipsis test.
        if (!trans)
            continue;
        // Each line is the date and the means name, plus the reference and label when they are not
        // blank.
        QStringList parts {dateToStringWithStyles(1, 0, trans->when), MOYEN::newMoyenName(trans->moyen)};
        for (const QString& text : {trans->ref, trans->why}) {
            if (!text.trimmed().isEmpty())
                parts << text.trimmed();
        }
        lines << parts.join(QStringLiteral(" · "));
    }
    if (positions.size() > kShown)
        lines << QStringLiteral("…");
    return lines.join(u'\n');
}

bool FenEditSaisieMultipleController::checkEntries()
{
    const SaisieMultipleData& m = *m_multiple;
    // Without a document the entries are accepted unchecked.
    if (!m.doc)
        return true;
    // Checks run in order: the model's refusal text, then transactions left without means, then
    // the statement confirmation. The first refusal stops the rest.
    const QString refusal = refuseMultipleEntries(m.selection.positions, m.entries, SystemClock::now(), *m.doc);
    if (!refusal.isEmpty()) {
        dialogs().refuse(refusal, QStringLiteral("releve"), true);
        return false;
    }
    const std::vector<long> withoutMoyen = multipleRefusedMoyens(m.selection.positions, m.entries, *m.doc);
    if (!withoutMoyen.empty()) {
        beep();
        showAlertOK(this, localizedDialogue(QStringLiteral("kAlerte_multipleSansMoyen")),
                    describeRefused(withoutMoyen, *m.doc), QStringLiteral("crayon"), 0);
        return false;
    }
    // Only a change that would take transactions out of their statement asks for confirmation,
    // with the second choice as the safe default.
    return !multipleLosesReleve(m.selection.positions, m.entries, *m.doc)
        || dialogs().ask(QStringLiteral("kConfirm_ChangeReleve"), QStringLiteral("LIB_BUTTON_OK"),
                         QStringLiteral("LIB_BUTTON_ANNULER"), QStringLiteral("releve"), SaisieDialogs::Safe::Second);
}

bool FenEditSaisieMultipleController::READ()
{
    // The date is read first, then the amount; either failing stops READ before anything else
    // changes.
    if (!readDate() || !readMontant())
        return false;
    // Locked transactions never receive accounts, whatever the pickers hold.
    if (isTransactLocked()) {
        entries().who1.reset();
        entries().who2.reset();
    }
    // Reference and information are read only when already set by an edit, so a kept one stays
    // kept even though its field shows "-".
    if (entries().ref)
        entries().ref = controls().field_reference->toPlainText();
    if (entries().why)
        entries().why = controls().field_information->toPlainText();
    return checkEntries();
}

// ---------------------------------------------------------------------------------------------
// Actions

void FenEditSaisieMultipleController::CALENDRIER1(QObject* sender)
{
    Q_UNUSED(sender);
    pickers().CALENDRIER1();
    // Only a nonzero date from the calendar becomes the entry; the refill then enables the date
    // fields.
    if (date1() != 0)
        entries().when = date1();
    FILL_TRANS_DATE();
}

void FenEditSaisieMultipleController::DEBIT(QObject* sender)
{
    FenEditSaisieController::DEBIT(sender);
    // The account picked by the base handler becomes the debit entry for every transaction.
    entries().who1 = pickers().compteDID;
}

void FenEditSaisieMultipleController::CREDIT(QObject* sender)
{
    FenEditSaisieController::CREDIT(sender);
    entries().who2 = pickers().compteCID;
}

void FenEditSaisieMultipleController::POSTE(QObject* sender)
{
    pickers().POSTE(sender);
    entries().posteID = pickers().posteID;
}

void FenEditSaisieMultipleController::TAXE(QObject* sender)
{
    FenEditSaisieController::TAXE(sender);
    // The tax choice becomes the entry, and the refill reapplies the markers for the derived
    // amounts.
    entries().taxeID = pickers().taxeID;
    FILL_TRANS_TAXE();
    updateTabView();
}

// The other currency shows the same amount; an amount left as it is stays "-".
void FenEditSaisieMultipleController::DEVISE(QObject* sender)
{
    FenEditSaisieController::DEVISE(sender);
    // After the currency change an untouched, uncommon amount shows the marker again.
    if (!m_montantTyped && !entries().montant)
        showKept(controls().field_montant);
    FILL_TRANS_TAXE();
}

void FenEditSaisieMultipleController::ANNULEE(QObject* sender)
{
    Q_UNUSED(sender);
    // Each click moves the entry through toggle, and the refill shows its new state.
    toggle(entries().annulation);
    FILL_TRANS_ANNULATION();
}

void FenEditSaisieMultipleController::DOUBLON(QObject* sender)
{
    Q_UNUSED(sender);
    toggle(entries().doublon);
    FILL_TRANS_DOUBLON();
}

// Any change counts: a text typed and OK pressed at once is the entry all the same.
void FenEditSaisieMultipleController::controlTextDidEndEditing(QObject* field)
{
    // Text set during FILL is ignored here, so the marker is never stored as a reference or label.
    if (m_filling)
        return;
    const SaisieControls& c = controls();
    if (field == c.field_reference)
        entries().ref = c.field_reference->toPlainText();
    else if (field == c.field_information)
        entries().why = c.field_information->toPlainText();
}

void FenEditSaisieMultipleController::fieldMontantDidChange(QObject* field)
{
    // Taxes are recomputed from the amount only when a common tax exists.
    if (canComputeTaxe())
        FenEditSaisieController::fieldMontantDidChange(field);
    if (field != controls().field_montant)
        return;
    // Emptying the amount field clears the amount entry and counts as untyped again.
    m_montantTyped = !controls().field_montant->toPlainText().trimmed().isEmpty();
    if (!m_montantTyped) {
        entries().montant.reset();
        return;
    }
    entries().montant = montantOf(controls().field_montant);
    entries().montantDevise = devise();
}

void FenEditSaisieMultipleController::NON(QObject* sender)
{
    // After the base handler, the amount, reference and label entries are reset to kept.
    FenEditSaisieController::NON(sender);
    entries().montant.reset();
    entries().ref.reset();
    entries().why.reset();
}

int FenEditSaisieMultipleController::numberOfRowsInTableView2(StdTableView* table)
{
    Q_UNUSED(table);
    // The second table always has zero rows in this window.
    return 0;
}
