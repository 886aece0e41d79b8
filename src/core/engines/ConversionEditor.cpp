/*
 * Implements the conversion editor. The constructor fills every slot's text once from the amount,
 * and setText records what the user typed. edited compares that text with the one recomputed from
 * the amount. READ writes back only the slots that are both editable and edited, parsing each one
 * at its currency's decimals.
 */
#include "engines/ConversionEditor.h"

#include "engines/SaisieInput.h"
#include "foundation/numbers.h"

ConversionEditor::ConversionEditor(const MONTANT& montant, const DeviseList& devises, bool readOnly)
    : m_montant(montant)
    , m_devises(devises)
    , m_readOnly(readOnly)
{
    // Every slot starts with the text it shows, so a slot the user never touched is not reported
    // as edited.
    for (long slot = 0; slot < kDeviseSlotCount; ++slot)
        m_texts[size_t(slot)] = text(slot);
}

bool ConversionEditor::used(long slot) const
{
    return Devise::deviseUsedAtIndex(m_devises, slot);
}

QString ConversionEditor::text(long slot) const
{
    if (!used(slot))
        return QStringLiteral("-");
    return doubleToStringWithDecimales(2, m_montant.getValueForDevise(slot));
}

QString ConversionEditor::unit(long slot) const
{
    return used(slot) ? Devise::deviseUnitAtIndex(m_devises, slot) : QString();
}

void ConversionEditor::setText(long slot, const QString& value)
{
    if (slot >= 0 && slot < kDeviseSlotCount)
        m_texts[size_t(slot)] = value;
}

bool ConversionEditor::edited(long slot) const
{
    // An out-of-range slot is never edited, and the reference text is recomputed from the amount
    // rather than taken from a stored copy.
    return slot >= 0 && slot < kDeviseSlotCount && m_texts[size_t(slot)] != text(slot);
}

bool ConversionEditor::READ(MONTANT& montant) const
{
    // Slots are written into a copy that is assigned back only after every edited text has parsed,
    // so a failure on a later slot leaves the amount untouched.
    MONTANT result = montant;
    for (long slot = 0; slot < kDeviseSlotCount; ++slot) {
        if (!editable(slot) || !edited(slot))
            continue;
        double value = 0.0;
        if (!saisieStoredValue(m_texts[size_t(slot)], Devise::deviseDecimalesAtIndex(m_devises, slot), &value))
            return false;
        result.setValueForDevise(slot, value);
    }
    montant = result;
    return true;
}
