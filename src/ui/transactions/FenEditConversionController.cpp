/*
 * Runs a modal window that shows one amount field's value in every currency slot, lets the user
 * edit those values, and writes the result back into the field. buildInterface lays out one row
 * per slot: a real-number field and a unit label, each named by its slot. FILL builds a
 * ConversionEditor from the field's amount and the document's currency list, then copies the
 * editor's text, decimals and editability into each row. READ copies every row's text back into
 * the editor, asks it for the resulting amount, checks it, stores it in the field and notifies the
 * field's delegate. editConversionDialog opens the window with the field stored in the window
 * data.
 */
#include "transactions/FenEditConversionController.h"

#include "toolkit/drawing/SaisieImages.h"

#include "toolkit/dialogs/CancelOkButtons.h"
#include "toolkit/dialogs/Dialog.h"
#include "toolkit/fields/TextFieldMontant.h"
#include "toolkit/popups/StdPopUp.h"
#include "toolkit/windows/StdWindow.h"

#include "document/DocContext.h"
#include "foundation/localized.h"
#include "model/DOCUMENT.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kField = QStringLiteral("field");

// Builds object names such as "field_devise0" or "unit3". FILL and READ_AUX find the rows again
// through these names, so the prefixes must stay the same as in buildInterface.
QString slotName(const char* prefix, long slot)
{
    return QString::fromLatin1(prefix) + QString::number(slot);
}

} // namespace

FenEditConversionController::FenEditConversionController() = default;
FenEditConversionController::~FenEditConversionController() = default;

// editConversionDialog stores the field in the window data under kField. The result is null when
// there is no data or the stored object is not a TextFieldMontant, and callers then treat the
// window as having nothing to edit.
TextFieldMontant* FenEditConversionController::field() const
{
    const WindowDataPtr data = getData();
    return data ? qobject_cast<TextFieldMontant*>(data->value(kField).value<QObject*>()) : nullptr;
}

void FenEditConversionController::buildInterface(StdWindow& window)
{
    window.setObjectName(QStringLiteral("FenEditConversion"));
    window.setWindowTitle(localizedAppl(QStringLiteral("FenEditConversion_titre")));
    auto* image = new QLabel(&window);
    image->setObjectName(QStringLiteral("image"));
    image->setPixmap(saisieImage(QStringLiteral("devise"), 40));
    auto* explain = new QLabel(localizedAppl(QStringLiteral("FenEditConversion_texte")), &window);
    explain->setWordWrap(true);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    for (long slot = 0; slot < kDeviseSlotCount; ++slot) {
        auto* value = new TextFieldReal(&window);
        value->setObjectName(slotName("field_devise", slot));
        value->setFixedWidth(150);
        auto* unit = new QLabel(&window);
        unit->setObjectName(slotName("unit", slot));
        unit->setMinimumWidth(40);
        grid->addWidget(value, int(slot), 0);
        grid->addWidget(unit, int(slot), 1);
    }
    grid->setColumnStretch(2, 1);
    // Keeps OK at least as wide as Cancel's preferred width, so the two buttons line up.
    const CancelOkRow closing = cancelOkRow(*this, window);
    closing.ok->setMinimumWidth(closing.cancel->sizeHint().width());
    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(image, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(explain);
    right->addLayout(grid);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(14);
    layout->addLayout(top);
    layout->addLayout(closing.row);
    window.setFixedWidth(380);
}

void FenEditConversionController::FILL()
{
    StdWindowController::FILL();
    TextFieldMontant* amount = field();
    const DOCUMENT* doc = currentDocument();
    // Without a document the list is empty, and the editor is built over no currencies.
    m_devises = doc ? doc->deviseHdl : DeviseList();
    // The converted values are read-only when there is no field or the field itself is disabled.
    // The cast makes the call use StdTextView's isEnabled.
    const bool readOnly = !amount || !static_cast<StdTextView*>(amount)->isEnabled();
    // The editor is rebuilt on every FILL, so it always starts from the field's current amount.
    m_editor = std::make_unique<ConversionEditor>(amount ? amount->montant() : MONTANT(), m_devises, readOnly);
    for (long slot = 0; slot < kDeviseSlotCount; ++slot)
        FILL_AUX(outlet<TextFieldReal>(slotName("field_devise", slot)), outlet<QLabel>(slotName("unit", slot)), slot);
}

void FenEditConversionController::FILL_AUX(TextFieldReal* fieldDevise, QLabel* unit, long index)
{
    fieldDevise->setMontantDecimales(Devise::deviseDecimalesAtIndex(m_devises, index));
    // The editor keeps '.' as its decimal mark, and the display uses the locale's mark. For
    // example, "12.50" shows as "12,50" under a comma locale, and READ_AUX swaps it back.
    fieldDevise->setPlainText(QString(m_editor->text(index)).replace(u'.', QLocale().decimalPoint()));
    fieldDevise->setEnabled(m_editor->editable(index));
    unit->setText(m_editor->unit(index));
    unit->setEnabled(m_editor->editable(index));
}

bool FenEditConversionController::READ()
{
    TextFieldMontant* amount = field();
    // With nothing to write back, true lets the window close as if confirmed.
    if (!amount || !m_editor)
        return true;
    // Every slot's text must reach the editor before its READ converts them.
    for (long slot = 0; slot < kDeviseSlotCount; ++slot)
        READ_AUX(slot);
    MONTANT montant = amount->montant();
    // When conversion fails, an alert is shown and false keeps the window open.
    if (!m_editor->READ(montant)) {
        showAlertOK(this, Dialog::keyString(QStringLiteral("kAlerte_BadMontantSaisie")), QString(), QString(), 1);
        return false;
    }
    // The bound is checked only for a changed amount, so leaving the amount as it was never fails
    // here.
    if (montant != amount->montant() && !montantWithinBound(montant, m_devises)) {
        TextFieldReal::alertMontantTooLarge(this);
        return false;
    }
    // The field keeps its own currency; only the amount changes.
    amount->fillMontant(montant, amount->devise());
    // The window of the field takes the new amount as a typed one (the tax split follows).
    QObject* owner = amount->delegate();
    // The call is made only when the delegate declares this method. DirectConnection runs it
    // before READ returns.
    if (owner && owner->metaObject()->indexOfMethod("fieldMontantDidChange(QObject*)") >= 0)
        QMetaObject::invokeMethod(owner, "fieldMontantDidChange", Qt::DirectConnection, Q_ARG(QObject*, amount));
    return true;
}

void FenEditConversionController::READ_AUX(long index)
{
    // A slot without its field leaves that slot's editor text unchanged.
    if (TextFieldReal* value = outlet<TextFieldReal>(slotName("field_devise", index)))
        m_editor->setText(index, value->toPlainText().replace(QLocale().decimalPoint(), QStringLiteral(".")));
}

bool editConversionDialog(StdWindowController* parent, QObject* item)
{
    QObject* fieldObject = StdMenu::representedObject(item).value<QObject*>();
    // A menu item whose represented object is not an amount field opens nothing but still reports
    // success.
    if (!qobject_cast<TextFieldMontant*>(fieldObject))
        return true;
    WindowDataPtr data = makeWindowData({{kField, QVariant::fromValue(fieldObject)}});
    // The current currency slot is passed along with the field when the modal run is pushed.
    StdWindowController::pushModal<FenEditConversionController>(parent, data, MONTANT::currentDeviseSlot());
    return true;
}
