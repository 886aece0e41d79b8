#include "toolkit/fields/TextFieldMontant.h"

#include "document/DocContext.h"
#include "engines/SaisieInput.h"
#include "model/DOCUMENT.h"
#include "model/montantbound.h"
#include "toolkit/fields/ButtonCalculette.h"
#include "toolkit/windows/StdWindow.h"

#include <QTextDocument>

#include <algorithm>

TextFieldMontant::TextFieldMontant(QWidget* parent)
    : TextFieldReal(parent)
{
}

const DeviseList& TextFieldMontant::openDocumentDevises()
{
    static const DeviseList none;
    const DOCUMENT* doc = currentDocument();
    return doc ? doc->deviseHdl : none;
}

void TextFieldMontant::fillMontant(const MONTANT& amount, qint64 slot)
{
    fillMontant(amount, slot, Devise::deviseDecimalesAtIndex(openDocumentDevises(), long(slot)));
}

void TextFieldMontant::fillMontant(const MONTANT& amount, qint64 slot, qint64 decimales)
{
    const MONTANT given = amount; // the amount may be this field's own
    showMontant(given, slot, decimales);
    m_given = given;
}

void TextFieldMontant::showMontant(const MONTANT& amount, qint64 slot, qint64 decimales)
{
    const MONTANT shown = amount; // the amount may be this field's own
    m_devise = slot;
    m_filling = true;
    setPlainText(textOfFigure(shown.getValueForDevise(long(slot)), slot, decimales));
    m_filling = false;
    m_montant.setFromMontant(shown);
    setFont(systemFontOfSize(defaultFontSize()));
    rememberShown();
}

QString TextFieldMontant::textOfFigure(double value, qint64 slot, qint64 decimales) const
{
    const int digits = int(std::clamp<qint64>(decimales, 0, 15));
    return trimMontantZeros(textOfValue(value, digits), long(slot), openDocumentDevises());
}

// The amount given stays as it was given: shown in another slot, it is the same amount.
void TextFieldMontant::SET_DEVISE(qint64 slot)
{
    if (toPlainText().isEmpty())
        m_devise = slot;
    else
        showMontant(m_montant, slot, Devise::deviseDecimalesAtIndex(openDocumentDevises(), long(slot)));
}

long TextFieldMontant::slotDecimales(long slot) const
{
    return storedDecimales() >= 0 ? storedDecimales() : Devise::deviseDecimalesAtIndex(openDocumentDevises(), slot);
}

// The typed figure is rounded from its digits first, so the other slots are converted from the
// figure the user sees, not from digits that will never be stored. A figure that comes back to the
// one given, whatever keys led there, is the amount given, every slot as it was stored: converting
// it again would move its other slots to today's rates although the user changed nothing.
void TextFieldMontant::synchronizeMontant()
{
    const DeviseList& devises = openDocumentDevises();
    const long slot = long(m_devise);
    double typed = 0.0;
    saisieStoredValue(toPlainText(), slotDecimales(slot), &typed);
    m_showsGiven = m_given && storedValueOf(m_given->getValueForDevise(slot), slotDecimales(slot)) == typed;
    if (m_showsGiven) {
        m_montant.setFromMontant(*m_given);
        return;
    }
    for (long other = 0; other < kDeviseSlotCount; ++other) {
        m_montant.setValueForDevise(
            other,
            other == slot ? typed : MONTANT::convertMontantAsStored(typed, slot, other, devises, slotDecimales(other)));
    }
}

void TextFieldMontant::followText()
{
    if (!m_filling)
        synchronizeMontant();
}

// The amount given stays whatever it holds: nothing already stored changes unless the user
// changes it. A text without digits is a figure still being typed, read as none.
bool TextFieldMontant::takesFigure() const
{
    const QString text = toPlainText();
    if (m_showsGiven || !hasDigit(text))
        return true;
    double typed = 0.0;
    return saisieMontantTextValue(text, &typed) && montantWithinBound(m_montant, openDocumentDevises());
}

QString TextFieldMontant::tooLargeMessage() const
{
    return montantTooLargeMessage(long(m_devise), openDocumentDevises());
}

bool TextFieldMontant::takeComputedMontant(const MONTANT& amount)
{
    const long slot = long(m_devise);
    const double value = amount.getValueForDevise(slot);
    // Checked before its text is made: a figure far beyond would run to hundreds of digits.
    if (!montantWithinBound(value)) {
        alertTooLarge();
        return false;
    }
    return replaceTextForUser(textOfFigure(storedValueOf(value, slotDecimales(slot)), slot, slotDecimales(slot)));
}

bool TextFieldMontant::shouldResignFistResponder()
{
    double typed = 0;
    const long slot = long(m_devise);
    if (readValue(toPlainText(), &typed) && typed != m_montant.getValueForDevise(slot))
        showMontant(m_montant, slot, slotDecimales(slot));
    return TextFieldReal::shouldResignFistResponder();
}

ButtonCalculette* TextFieldMontant::button_calculette() const
{
    return m_buttonCalculette;
}

void TextFieldMontant::setButtonCalculette(ButtonCalculette* button)
{
    m_buttonCalculette = button;
}

void TextFieldMontant::setEnabled(bool flag)
{
    TextFieldReal::setEnabled(flag);
    if (m_buttonCalculette)
        m_buttonCalculette->setEnabled(flag && ButtonCalculette::hasCalculetteRunner());
}
