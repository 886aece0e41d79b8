/*
 * Keeps the tax tab's before-tax and tax fields in step with the window's record and its main
 * amount. FILL_TRANS_TAXE shows the tax stored in the record. COMPUTE_TAXE recomputes both parts
 * from the tax chosen in the pickers and the typed total. fieldMontantDidChange sends each edit to
 * the right place: the total recomputes, and either part fills the other with what remains. Every
 * method works through the controls, record and pickers that the FenEditSaisieController owns.
 */
#include "transactions/SaisieTaxePanel.h"

#include "transactions/FenEditSaisieController.h"
#include "transactions/TextFieldMontantSaisie.h"

#include "document/DocContext.h"
#include "model/DOCUMENT.h"
#include "model/TAXE.h"

#include <QLabel>

SaisieTaxePanel::SaisieTaxePanel(FenEditSaisieController& window)
    : m_window(window)
{
}

void SaisieTaxePanel::FILL_TRANS_TAXE()
{
    const TRANSACT& rec = m_window.rec();
    const SaisieControls& c = m_window.controls();
    // The record's tax id goes into the pickers because COMPUTE_TAXE reads it from there, not from
    // the record.
    m_window.pickers().taxeID = rec.taxeID;
    // A negative id means no tax applies, so both parts are emptied and later shown greyed.
    if (rec.taxeID < 0) {
        c.field_montantTaxe->setPlainText(QString());
        c.field_montantHT->setPlainText(QString());
    } else {
        MONTANT ht;
        // The before-tax part is the record's balance less its tax; for example, a balance of 120
        // with a tax of 20 gives 100.
        MONTANT::subMontant(rec.solde, rec.taxe, ht);
        c.field_montantTaxe->fillMontant(rec.taxe, rec.devise);
        c.field_montantHT->fillMontant(ht, rec.devise);
    }
    setLayoutSaisieTaxe(rec.taxeID >= 0);
}

void SaisieTaxePanel::COMPUTE_TAXE()
{
    const SaisieControls& c = m_window.controls();
    const long taxeID = m_window.pickers().taxeID;
    if (taxeID < 0) {
        c.field_montantTaxe->setPlainText(QString());
        c.field_montantHT->setPlainText(QString());
        setLayoutSaisieTaxe(false);
        return;
    }
    const DOCUMENT* doc = currentDocument();
    MONTANT ht;
    MONTANT tx;
    // Without a current document, empty tax and currency lists are passed rather than skipping the
    // split.
    TAXE::applyTaxeToMontant(taxeID, FenEditSaisieController::montantOf(c.field_montant), ht, tx,
                             doc ? doc->taxeHdl : TaxeList(), doc ? doc->deviseHdl : DeviseList());
    c.field_montantHT->fillMontant(ht, m_window.rec().devise);
    c.field_montantTaxe->fillMontant(tx, m_window.rec().devise);
    setLayoutSaisieTaxe(true);
}

void SaisieTaxePanel::fieldMontantDidChange(QObject* field)
{
    const SaisieControls& c = m_window.controls();
    if (field == c.field_montant) {
        COMPUTE_TAXE();
        return;
    }
    TextFieldMontant* changed = qobject_cast<TextFieldMontant*>(field);
    // Only the before-tax and tax fields pair up; any other field leaves other null and nothing
    // changes.
    TextFieldMontant* other = changed == c.field_montantHT ? c.field_montantTaxe
        : changed == c.field_montantTaxe                   ? c.field_montantHT
                                                           : nullptr;
    if (!other)
        return;
    MONTANT rest;
    // The other part becomes the total less the edited part; for example, a total of 120 with 30
    // typed as tax puts 90 in the before-tax field.
    MONTANT::subMontant(FenEditSaisieController::montantOf(c.field_montant),
                        FenEditSaisieController::montantOf(changed), rest);
    other->fillMontant(rest, m_window.rec().devise);
}

void SaisieTaxePanel::setLayoutSaisieTaxe(bool hasTaxe)
{
    const SaisieControls& c = m_window.controls();
    for (TextFieldMontantSaisie* field : {c.field_montantHT, c.field_montantTaxe}) {
        // Both fields stay disabled either way; only the text colour and the titles show whether a
        // tax applies.
        field->setEnabled(false);
        QPalette colours = field->palette();
        colours.setColor(QPalette::Text, hasTaxe ? QColor(Qt::black) : FenEditSaisieController::disabledTitleColor());
        field->setPalette(colours);
    }
    FenEditSaisieController::setTitleEnabled(c.titre_montantHT, hasTaxe);
    FenEditSaisieController::setTitleEnabled(c.titre_montantTaxe, hasTaxe);
}
