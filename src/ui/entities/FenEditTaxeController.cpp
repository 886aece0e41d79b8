/*
 * Edits the TAXE held in the window data under "taxe". FILL shows its name and its rate to two
 * decimals, and records that rate against the text shown. READ writes the name and the rate back:
 * the recorded rate when the field still reads as shown, otherwise the typed text checked through
 * rateOfText. When the rate field's editing finishes, showStoredRate rewrites an over-precise
 * figure as the tax file will keep it. editTaxeModal runs the editor through editValueModal under
 * the same key.
 */
#include "entities/FenEditTaxeController.h"

#include "toolkit/dialogs/Dialog.h"
#include "toolkit/dialogs/EditorFrame.h"
#include "toolkit/windows/editvaluemodal.h"

#include "engines/SaisieInput.h"
#include "foundation/localized.h"
#include "foundation/numbers.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

const QString kTaxe = QStringLiteral("taxe");

} // namespace

void FenEditTaxeController::buildInterface(StdWindow& window)
{
    window.setObjectName(QStringLiteral("FenEditTaxe"));
    window.setWindowTitle(localizedAppl(QStringLiteral("FenEditTaxe_titre")));
    field_nom = new QLineEdit(&window);
    field_nom->setObjectName(QStringLiteral("field_nom"));
    field_nom->setMinimumWidth(240);
    field_taux = new QLineEdit(&window);
    field_taux->setObjectName(QStringLiteral("field_taux"));
    field_taux->setFixedWidth(90);
    // editingFinished comes on Return or when focus leaves the field, so the rewrite shows before
    // OK is pressed.
    connect(field_taux, &QLineEdit::editingFinished, this, &FenEditTaxeController::showStoredRate);
    auto* form = new QFormLayout;
    form->addRow(localizedAppl(QStringLiteral("FenEditTaxe_nom")), field_nom);
    form->addRow(localizedAppl(QStringLiteral("FenEditTaxe_taux")), field_taux);
    layOutEditor(*this, window, {form});
}

void FenEditTaxeController::FILL()
{
    StdWindowController::FILL();
    const TAXE taxe = getData()->value(kTaxe).value<TAXE>();
    field_nom->setText(taxe.nom);
    field_taux->setText(doubleToDisplayString(2, taxe.rate));
    // A rate with more decimals than two shows rounded; recording it here lets READ keep the full
    // value while the text is unchanged.
    m_shownRate.show(taxe.rate, field_taux->text());
}

bool FenEditTaxeController::rateOfText(const QString& text, double* rate)
{
    QString cleaned = text;
    // A typed percent sign is accepted and dropped before parsing.
    cleaned.remove(QLatin1Char('%'));
    // Taken as the tax file will hold it, so that what is checked is what is kept.
    double value = 0.0;
    if (!saisieStoredValue(cleaned, TAXE::kRateDecimals, &value) || !TAXE::isValidRate(value))
        return false;
    *rate = value;
    return true;
}

// Once left, the field reads the rate OK will save: a figure typed with more decimals than the tax
// file keeps shows as it is kept. The rate as shown, untouched, keeps its own.
void FenEditTaxeController::showStoredRate()
{
    const QString text = field_taux->text();
    if (m_shownRate.untouched(text))
        return;
    QString cleaned = text;
    cleaned.remove(QLatin1Char('%'));
    double typed = 0.0;
    double stored = 0.0;
    // Nothing is rewritten when either parse fails, since READ will refuse the text anyway, or
    // when the typed figure is already what the file keeps.
    if (!saisieMontantTextValue(cleaned, &typed) || !saisieStoredValue(cleaned, TAXE::kRateDecimals, &stored)
        || typed == stored)
        return;
    // As a typed replacement, which Ctrl+Z takes back.
    field_taux->selectAll();
    field_taux->insert(doubleToDisplayString(TAXE::kRateDecimals, stored));
}

bool FenEditTaxeController::READ()
{
    if (!StdWindowController::READ())
        return false;
    double rate = 0;
    // untouched gives back the recorded rate only while the field's text is still the one FILL
    // showed.
    if (const std::optional<double> stored = m_shownRate.untouched(field_taux->text()))
        rate = *stored;
    else if (!rateOfText(field_taux->text(), &rate)) {
        showAlertOK(this, Dialog::keyString(QStringLiteral("kAlerte_TaxeTauxInvalide")), field_taux->text(),
                    QStringLiteral("taxe"), 1);
        return false;
    }
    // The whole TAXE is read back from the window data, so anything in it other than name and rate
    // passes through unchanged.
    TAXE taxe = getData()->value(kTaxe).value<TAXE>();
    taxe.nom = field_nom->text();
    taxe.rate = rate;
    getData()->insert(kTaxe, QVariant::fromValue(taxe));
    return true;
}

bool editTaxeModal(StdWindowController* parent, TAXE& taxe)
{
    return editValueModal<FenEditTaxeController>(parent, kTaxe, taxe);
}
