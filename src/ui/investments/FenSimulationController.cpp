/*
 * Runs the loan simulator window, which exists at most once and is tracked through a
 * function-local QPointer; openSimulation reuses it and windowWillClose releases it. FILL copies
 * the SIMULrec held in m_simul into the input fields. READ copies the fields back into m_simul.
 * SIMULER runs READ, then computes the schedule into m_simul and MyTotaux, then refreshes the
 * foot, the table and the transform button. The table's rows come from simulationRowAtIndex and
 * are painted one at a time into the single reused m_cell. A currency change goes through DEVISE
 * and FILL_DEVISE, which convert the amounts already typed into the new currency.
 */
#include "investments/FenSimulationController.h"

#include "investments/BoxSimulationPied.h"
#include "investments/BoxSimulationTitre.h"
#include "investments/InvestmentWindows.h"
#include "investments/PopSimulation.h"
#include "investments/TemplateSimulation.h"
#include "investments/TextFieldRealSim.h"
#include "toolkit/dialogs/Dialog.h"
#include "toolkit/fields/TextFieldMontant.h"
#include "toolkit/popups/PopDevise.h"
#include "toolkit/popups/StdMenu.h"
#include "toolkit/tables/StdTableView.h"
#include "toolkit/windows/listlayout.h"

#include "document/DocContext.h"
#include "foundation/localized.h"
#include "foundation/numbers.h"
#include "model/DOCUMENT.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// QPointer clears itself when the window is deleted, and the function-local static is created on
// first use, so every caller shares one slot that never dangles.
QPointer<FenSimulationController>& openWindow()
{
    static QPointer<FenSimulationController> window;
    return window;
}

QString appl(const char* key)
{
    return localizedAppl(QString::fromLatin1(key));
}

// Null when no document is current; the callers that need the list (READ, DEVISE, paintPrintTete)
// stop or fall back on that.
const DeviseList* devises()
{
    const DOCUMENT* doc = currentDocument();
    return doc ? &doc->deviseHdl : nullptr;
}

// A field's number with at most that many decimals, trailing zeros dropped, a point.
QString trimmed(double value, long decimals)
{
    return TextFieldReal::trimmedTextOfValue(value, decimals);
}

// Parses the text as typed, not a stored value, so DEVISE converts exactly what the user sees.
double fieldValue(const TextFieldReal* field)
{
    return TextFieldReal::valueOfText(field->toPlainText());
}

// A figure of the simulation file: written with two decimals in every slot.
constexpr int kSimulationDecimales = 2;
// The rate keeps six decimals, matching the six that FILL and the print head show.
constexpr int kSimulationTauxDecimales = 6;

// Builds the amount for the slot with makeMontant, then rounds every entry of values to
// kSimulationDecimales, so the stored payment and cost carry two decimals in each currency slot.
MONTANT storedSimulationMontant(long slot, double value, const DeviseList& devises)
{
    MONTANT montant;
    montant.makeMontant(slot, value, devises);
    for (double& v : montant.values)
        v = TextFieldReal::storedValueOf(v, kSimulationDecimales);
    return montant;
}

// Every input gets the same fixed 120-pixel width and an object name, so the grid columns line up.
template <class Field> Field* inputField(QWidget* parent, const char* name)
{
    auto* field = new Field(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setFixedWidth(120);
    return field;
}

} // namespace

FenSimulationController* FenSimulationController::current()
{
    // Yields null when no window was opened, or when windowWillClose or deletion has cleared the
    // slot.
    return stillOpen(openWindow().data());
}

FenSimulationController* FenSimulationController::openSimulation(long devise)
{
    // Without a current document there are no currencies to read or fill, so no window opens.
    if (!currentDocument())
        return nullptr;
    // One window for the program: a second request only brings the open one to the front.
    if (FenSimulationController* open = current()) {
        open->orderFront();
        return open;
    }
    // The pushed controller is recorded so that later calls to current and openSimulation find it.
    openWindow() = StdWindowController::push<FenSimulationController>(nullptr, devise, true);
    return openWindow();
}

FenSimulationController* openSimulation()
{
    return FenSimulationController::openSimulation(MONTANT::currentDeviseSlot());
}

// Returns null both when no window can open and when the index does not load; in the second case
// the window stays open.
FenSimulationController* openSimulationAtIndex(long index)
{
    FenSimulationController* window = openSimulation();
    if (!window || !window->gotoSimulationAtIndex(index))
        return nullptr;
    return window;
}

// ---------------------------------------------------------------------------------------------
// Building

void FenSimulationController::buildInterface(StdWindow& window)
{
    window.setObjectName(QStringLiteral("FenSimulation"));
    window.setWindowTitle(appl("FenSimulation_title"));
    // The template supplies the row and band heights and the widths used below, and the head and
    // foot views that didAwakeFromNib places.
    setTemplateViews(new TemplateSimulation);

    StdTableView* table = nullptr;
    QWidget* main = makeBandedList(window, 30, TemplateSimulation::kRowHeight, TemplateSimulation::kBandHeight, &table);
    // At least eight rows tall and as wide as the template's columns.
    table->setMinimumSize(TemplateSimulation::width(), TemplateSimulation::kRowHeight * 8);

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(buildToolbar(window));
    layout->addWidget(buildInputs(window));
    // Stretch factor 1 gives all the extra height to the schedule table.
    layout->addWidget(main, 1);
    window.resize(TemplateSimulation::width() + 30, 560);
}

QWidget* FenSimulationController::buildToolbar(StdWindow& window)
{
    auto* bar = new QWidget(&window);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_popConfiguration = new PopSimulation(bar);
    m_popConfiguration->setObjectName(QStringLiteral("pop_configuration"));
    m_popConfiguration->setTitle(appl("FenSimulation_configuration"));
    m_popConfiguration->setSimulation_delegate(this);
    m_fieldConfiguration = new QLabel(bar);
    m_fieldConfiguration->setObjectName(QStringLiteral("field_configuration"));
    QFont bold = m_fieldConfiguration->font();
    bold.setBold(true);
    m_fieldConfiguration->setFont(bold);
    m_buttonSimuler = new QPushButton(appl("FenSimulation_simuler"), bar);
    m_buttonSimuler->setObjectName(QStringLiteral("button_simuler"));
    // Return runs the simulation; the other buttons drop auto-default so they never take that
    // role.
    m_buttonSimuler->setDefault(true);
    connectAction(m_buttonSimuler, QStringLiteral("SIMULER:"));
    m_buttonTransform = new QPushButton(appl("FenSimulation_transformer"), bar);
    m_buttonTransform->setObjectName(QStringLiteral("button_transform"));
    m_buttonTransform->setAutoDefault(false);
    connectAction(m_buttonTransform, QStringLiteral("TRANSFORMER:"));
    auto* imprimer = new QPushButton(localizedAppl(QStringLiteral("MENU_IMPRIMER")), bar);
    imprimer->setObjectName(QStringLiteral("button_imprimer"));
    imprimer->setAutoDefault(false);
    connectAction(imprimer, QStringLiteral("IMPRIMER:"));
    row->addWidget(m_popConfiguration);
    row->addWidget(m_fieldConfiguration, 1);
    row->addWidget(m_buttonSimuler);
    row->addWidget(m_buttonTransform);
    row->addWidget(imprimer);
    return bar;
}

QWidget* FenSimulationController::buildInputs(StdWindow& window)
{
    auto* box = new QWidget(&window);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    m_fieldMontant = inputField<TextFieldMontant>(box, "field_montant");
    m_popDevise = new PopDevise(box);
    m_popDevise->setObjectName(QStringLiteral("pop_devise"));
    m_popDevise->setAssociatedMontant(m_fieldMontant);
    m_fieldTaux = inputField<TextFieldReal>(box, "field_taux");
    m_fieldTaux->setStoredDecimales(kSimulationTauxDecimales);
    m_popupKind = new QComboBox(box);
    m_popupKind->setObjectName(QStringLiteral("popup_kind"));
    // Each item's data is the count taken before the item is added, so the tags 0, 1 and 2 equal
    // the indexes. FILL selects by index from kind and READ reads the data back, so both depend on
    // this match.
    for (const char* key : {"FenSimulation_kind0", "FenSimulation_kind1", "FenSimulation_kind2"})
        m_popupKind->addItem(appl(key), QVariant::fromValue<qint64>(m_popupKind->count()));
    // activated fires only on user choice, so FILL's setCurrentIndex does not reset the payment
    // field through POPUP_MENSUALITE.
    connect(m_popupKind, &QComboBox::activated, this, [this] { POPUP_MENSUALITE(m_popupKind); });
    m_fieldMensualite = inputField<TextFieldRealSim>(box, "field_mensualite");
    // The field consults this pop-up to refuse decimal separators while a number of months is
    // asked.
    m_fieldMensualite->setPopup_kind_sim(m_popupKind);
    m_fieldCout = inputField<TextFieldReal>(box, "field_cout");
    // Payment and cost are held and shown with two decimals, the same precision
    // storedSimulationMontant writes.
    for (TextFieldReal* field : {static_cast<TextFieldReal*>(m_fieldMensualite), m_fieldCout}) {
        field->setStoredDecimales(kSimulationDecimales);
        field->setMontantDecimales(kSimulationDecimales);
    }
    grid->addWidget(new QLabel(appl("FenSimulation_montant"), box), 0, 0);
    grid->addWidget(m_fieldMontant, 0, 1);
    grid->addWidget(m_popDevise, 0, 2);
    grid->addWidget(new QLabel(appl("FenSimulation_taux"), box), 0, 3);
    grid->addWidget(m_fieldTaux, 0, 4);
    grid->addWidget(m_popupKind, 1, 0);
    grid->addWidget(m_fieldMensualite, 1, 1);
    grid->addWidget(new QLabel(appl("FenSimulation_cout"), box), 1, 3);
    grid->addWidget(m_fieldCout, 1, 4);
    // Stretching the empty sixth column keeps the inputs packed to the left.
    grid->setColumnStretch(5, 1);
    return box;
}

BoxSimulationPied* FenSimulationController::box_pied() const
{
    // Null when no template is set or when its foot is not a BoxSimulationPied; PRINT_PIED then
    // does nothing.
    return templateViews() ? qobject_cast<BoxSimulationPied*>(templateViews()->template_view_pied()) : nullptr;
}

void FenSimulationController::didAwakeFromNib()
{
    // The base class runs first, then the template's head and foot are placed. Resetting the
    // totals to an empty TOTAUX starts the foot blank.
    StdWindowWithTableController::didAwakeFromNib();
    if (StdTemplate* templ = templateViews()) {
        placeViewTete(templ->template_view_tete());
        placeViewPied(templ->template_view_pied());
    }
    MyTotaux() = TOTAUX();
}

void FenSimulationController::windowWillClose()
{
    StdWindowWithTableController::windowWillClose();
    // A fresh simulation and empty names leave nothing of the closed session, and the slot is
    // cleared only when it still points at this window.
    m_simul = newSimulation();
    m_configuration.clear();
    m_configurationFile.clear();
    if (openWindow() == this)
        openWindow() = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Filling and reading

void FenSimulationController::FILL()
{
    m_fieldConfiguration->setText(m_configuration);
    m_fieldMontant->fillMontant(m_simul->montant, devise());
    m_fieldTaux->setPlainText(trimmed(m_simul->taux, 6));
    m_popupKind->setCurrentIndex(int(m_simul->kind));
    fillMensualite();
    m_fieldCout->setPlainText(trimmed(m_simul->cout.getValueForDevise(devise()), 2));
    updateButtonTranformer();
    PRINT_PIED();
    // A name in m_configuration means a saved simulation is shown. All inputs then go read-only,
    // so a change has to start from a copy.
    const bool editable = m_configuration.isEmpty();
    m_fieldMontant->setEnabled(editable);
    for (StdTextView* field : {static_cast<StdTextView*>(m_fieldTaux), static_cast<StdTextView*>(m_fieldMensualite),
                               static_cast<StdTextView*>(m_fieldCout)})
        field->setEnabled(editable);
    m_popupKind->setEnabled(editable);
    // The base FILL runs after the enabling, and the amount is selected last so it is ready to
    // retype.
    StdWindowWithTableController::FILL();
    if (editable)
        m_fieldMontant->selectAll();
}

// A simulation shown from a stored configuration is read only: the order's first field then.
QWidget* FenSimulationController::initialFirstResponder() const
{
    return m_fieldMontant->isEnabled() ? m_fieldMontant : nullptr;
}

void FenSimulationController::fillMensualite()
{
    // In constant-payment mode the field holds the month count nbMensu. Otherwise it holds the
    // payment in the current currency, with two decimals.
    if (m_simul->kind == kSimulationConstantPayment)
        m_fieldMensualite->setPlainText(QString::number(m_simul->nbMensu));
    else
        m_fieldMensualite->setPlainText(trimmed(m_simul->mensu.getValueForDevise(devise()), 2));
}

bool FenSimulationController::READ()
{
    // Fails without touching m_simul when the base READ refuses or no document is current.
    if (!StdWindowWithTableController::READ())
        return false;
    const DeviseList* list = devises();
    if (!list)
        return false;
    m_fieldMontant->readMontant(m_simul->montant);
    m_simul->taux = m_fieldTaux->storedValue();
    m_simul->kind = m_popupKind->currentData().toLongLong();
    if (m_simul->kind == kSimulationConstantPayment)
        m_simul->nbMensu = long(std::llround(fieldValue(m_fieldMensualite)));
    else
        m_simul->mensu = storedSimulationMontant(devise(), m_fieldMensualite->storedValue(), *list);
    m_simul->cout = storedSimulationMontant(devise(), m_fieldCout->storedValue(), *list);
    return true;
}

void FenSimulationController::PRINT_PIED()
{
    BoxSimulationPied* pied = box_pied();
    if (!pied)
        return;
    // Fills the foot with the current totals, shown in the window's currency.
    pied->fill(MyTotaux(), devise());
    // The totals are the widest figures of the schedule: every view of the table takes their room,
    // on paper as on screen.
    const int amount = TemplateSimulation::amountWidth(pied->texts());
    // The reused row cell, the template views and the table's minimum width all take the same
    // amount width, so rows, head and foot stay aligned.
    TemplateSimulation::setAmountWidth(&m_cell, amount);
    if (auto* templ = qobject_cast<TemplateSimulation*>(templateViews()))
        templ->setViewsAmountWidth(amount);
    if (table1())
        table1()->setMinimumWidth(TemplateSimulation::width(amount));
}

void FenSimulationController::paintSimulListe(CellSimulation& cell, int row)
{
    // A row past the schedule returns no line and leaves the cell as it was.
    if (const TOTAUX* line = simulationRowAtIndex(m_simul.get(), row))
        cell.fill(*line, devise());
}

void FenSimulationController::paintPrintTete()
{
    StdWindowWithTableController::paintPrintTete();
    auto* titre = templateViews() ? qobject_cast<BoxSimulationTitre*>(templateViews()->template_view_titre()) : nullptr;
    if (!titre)
        return;
    const long slot = devise();
    titre->field_print_montant()->setText(montantToStringForDevise(m_simul->montant, slot, devises(), true));
    titre->field_print_taux()->setText(
        QStringLiteral("%1 %").arg(doubleToStringTrimmed(6, QLatin1Char(','), m_simul->taux)));
    titre->field_print_kind()->setText(QStringLiteral("%1 :").arg(m_popupKind->itemText(int(m_simul->kind))));
    const DeviseList* list = devises();
    // The unit is left empty when there is no list or the slot is out of range.
    const QString unit = list && slot >= 0 && slot < list->size() ? list->at(slot).unit : QString();
    if (m_simul->kind == kSimulationConstantPayment)
        titre->field_print_mensualite()->setText(QString::number(m_simul->nbMensu));
    else
        titre->field_print_mensualite()->setText(
            QStringLiteral("%1 %2").arg(doubleToDisplayString(2, m_simul->mensu.getValueForDevise(slot)), unit));
    titre->field_print_cout()->setText(montantToStringForDevise(m_simul->cout, slot, devises(), true));
}

void FenSimulationController::updateButtonTranformer()
{
    // Enabled only while the schedule has rows; a refused simulation clears them, which disables
    // it.
    m_buttonTransform->setEnabled(simulationNbRows(m_simul.get()) > 0);
}

int FenSimulationController::numberOfRowsInTableView1(StdTableView*)
{
    return int(simulationNbRows(m_simul.get()));
}

StdCell* FenSimulationController::viewForTableColumn1(StdTableView*, int row)
{
    // Returns null for a row outside the schedule. Otherwise the single m_cell is repainted for
    // that row, so each returned cell is only valid until the next request.
    if (!simulationRowAtIndex(m_simul.get(), row))
        return nullptr;
    paintSimulListe(m_cell, row);
    return &m_cell;
}

QColor FenSimulationController::getPatColor1(int)
{
    return Qt::white;
}

// ---------------------------------------------------------------------------------------------
// Computing

void FenSimulationController::SIMULER(QObject*)
{
    // A refused READ leaves the schedule, totals and table as they were.
    if (!READ())
        return;
    const bool computed = computeSimulation(*m_simul, MyTotaux());
    if (!computed) {
        // A schedule cut short by a month that repays nothing is no loan: none of it is shown.
        clearSimulationRows(m_simul.get());
        MyTotaux() = TOTAUX();
    }
    PRINT_PIED();
    table1()->reloadData();
    if (computed) {
        // Fitted to the rows the table now shows; a refused schedule leaves the height as it was.
        adjustHeight(false);
        // Moves to the first month of the new schedule.
        table1()->GO(0);
    } else {
        // The alert comes after the reload, so the emptied table already shows behind it.
        alert("kAlerte_BadSimul", QString(), "simulateur");
    }
    updateButtonTranformer();
}

void FenSimulationController::POPUP_MENSUALITE(QObject*)
{
    // Choosing the months mode puts 1 as a starting count; the other modes keep the text. Focus
    // and selection go to the field in every case.
    if (m_popupKind->currentData().toLongLong() == kSimulationConstantPayment)
        m_fieldMensualite->setPlainText(QStringLiteral("1"));
    m_fieldMensualite->setFocus();
    m_fieldMensualite->selectAll();
}

void FenSimulationController::DEVISE(QObject* item)
{
    // The former currency is taken before FILL_DEVISE switches, so the typed figures convert from
    // it.
    const long old = devise();
    const long slot = long(StdMenu::tagOf(item));
    FILL_DEVISE(slot);
    const DeviseList* list = devises();
    // In months mode the payment field holds a count, so nothing is converted.
    if (!list || m_simul->kind == kSimulationConstantPayment)
        return;
    for (TextFieldReal* field : {static_cast<TextFieldReal*>(m_fieldMensualite), m_fieldCout}) {
        // Converts the visible text from the old slot to the new one, then shows the result with
        // at most two decimals.
        const double converted = MONTANT::convertMontant(fieldValue(field), old, slot, *list);
        field->setPlainText(trimmed(converted, 2));
    }
}

void FenSimulationController::FILL_DEVISE(long slot)
{
    pickers().FILL_DEVISE(slot);
    m_fieldMontant->SET_DEVISE(slot);
    // The selection is saved before the reload, and the first selected row is shown again
    // afterwards.
    const IndexSet selection = table1() ? table1()->selectedRowIndexes() : IndexSet();
    if (table1()) {
        table1()->reloadData();
        if (!selection.empty())
            table1()->GO(int(*selection.begin()));
    }
    PRINT_PIED();
}

void FenSimulationController::alert(const char* key, const QString& information, const char* imageName, int style)
{
    // The key is resolved to its text through Dialog::keyString before the alert is shown.
    showAlertOK(this, Dialog::keyString(QString::fromLatin1(key)), information, QString::fromLatin1(imageName), style);
}
