#include "engines/SplitEditor.h"

#include "engines/SaisieChecks.h"

#include <cmath>

SplitEditor::SplitEditor(TRANSACT& rec, const DeviseList& devises, SaisieDialogs& dialogs)
    : m_rec(rec)
    , m_devises(devises)
    , m_dialogs(dialogs)
{
}

MONTANT SplitEditor::lineMontant(double typed) const
{
    MONTANT line;
    line.makeMontantAsStored(m_rec.devise, typed, m_devises);
    return line;
}

// Each slot of both amounts is held as stored, so each slot of the result is their exact decimal
// sum or difference once rounded as stored.
MONTANT SplitEditor::slotBySlot(const MONTANT& a, const MONTANT& b, int sign) const
{
    MONTANT result;
    if (sign < 0)
        MONTANT::subMontant(a, b, result);
    else
        MONTANT::addMontant(a, b, result);
    result.roundAsStored(m_devises);
    return result;
}

// Both figures are held as stored, so the two can only be equal or at least a unit of the last
// decimal apart; half a unit tells them apart whatever the binary values.
SplitEditor::Share SplitEditor::shareOfRest(const MONTANT& line, const MONTANT& rest) const
{
    const double halfUnit = 0.5 * std::pow(10.0, -double(Devise::deviseDecimalesAtIndex(m_devises, m_rec.devise)));
    const double typed = typedValue(line);
    const double left = typedValue(rest);
    if (std::abs(typed - left) < halfUnit)
        return Share::Rest;
    return typed < left ? Share::Within : Share::Beyond;
}

void SplitEditor::transformGroupee(bool on, long posteID, const MONTANT& montant)
{
    m_rec.deleteMulti();
    m_hasMontantReference = on;
    if (!on)
        return;
    // The amount as it stands, only rounded as stored: turning the split on leaves it unchanged.
    MONTANT reference = montant;
    reference.roundAsStored(m_devises);
    m_rec.addMultiWithPosteID(posteID, reference, QString());
    COMPUTE_TOTAUX_DETAIL();
}

bool SplitEditor::askTransformOff()
{
    if (!m_dialogs.ask(QStringLiteral("kConfirm_DeleteDetail"), QStringLiteral("LIB_BUTTON_OK"),
                       QStringLiteral("LIB_BUTTON_ANNULER"), QStringLiteral("groupee"), SaisieDialogs::Safe::Second))
        return false;
    m_rec.deleteMulti();
    m_hasMontantReference = false;
    return true;
}

bool SplitEditor::askDropReference()
{
    return m_dialogs.ask(QStringLiteral("kConfirm_SuppMontantReference"), QStringLiteral("LIB_BUTTON_OK"),
                         QStringLiteral("LIB_BUTTON_ANNULER"), QStringLiteral("plus"), SaisieDialogs::Safe::Second);
}

void SplitEditor::dropReference()
{
    m_rec.multis.removeFirst();
    m_hasMontantReference = false;
}

// The line is compared with the remainder in the currency typed in (a line of 999 yen leaves 1 yen
// of a reference line of 1000 though both read 6.12 in euros), and taken out of it slot by slot:
// the total keeps every slot it had, a figure the user set in another currency included. The line
// that takes exactly what is left takes it as it stands, every slot, for the same reason; only a
// line beyond it changes the total, once the user agreed.
SplitEditor::Result SplitEditor::ADD_DETAIL(long posteID, const MONTANT& montant)
{
    MONTANT line = lineMontant(typedValue(montant));
    if (line.nullMontant())
        return Result::Refused;
    if (m_hasMontantReference && !m_rec.multis.isEmpty()) {
        const Share share = shareOfRest(line, reference().montant);
        if (share == Share::Within) {
            reference().montant = slotBySlot(reference().montant, line, -1);
        } else if (askDropReference()) {
            if (share == Share::Rest)
                line = reference().montant;
            dropReference();
        } else {
            return Result::Cancelled;
        }
    }
    m_rec.addMultiWithPosteID(posteID, line, QString());
    COMPUTE_TOTAUX_DETAIL();
    return Result::Done;
}

// A line whose figure is the one it holds keeps every slot as stored, and so does the reference
// line: converted again, they would move to today's rates although the user changed no figure. A
// changed line gives its old slots back to the reference line and takes its new ones out of it; a
// line changed to exactly what the two hold takes all of it, as ADD_DETAIL's last line does.
SplitEditor::Result SplitEditor::MODIFIER_DETAIL(long row, long posteID, const MONTANT& montant)
{
    const MONTANT line = lineMontant(typedValue(montant));
    if (row < 0 || row >= m_rec.nbMultis() || line.nullMontant() || (m_hasMontantReference && row == 0))
        return Result::Refused;
    if (typedValue(line) == typedValue(m_rec.multis[row].montant)) {
        m_rec.multis[row].posteID = posteID;
        COMPUTE_TOTAUX_DETAIL();
        return Result::Done;
    }
    if (m_hasMontantReference) {
        const MONTANT available = slotBySlot(reference().montant, m_rec.multis[row].montant, +1);
        const Share share = shareOfRest(line, available);
        if (share != Share::Within) {
            if (!askDropReference())
                return Result::Cancelled;
            dropReference();
            if (share == Share::Rest) {
                MULTI& completing = m_rec.multis[row - 1];
                completing.posteID = posteID;
                completing.montant = available;
            }
            COMPUTE_TOTAUX_DETAIL();
            return Result::ReferenceDropped;
        }
        reference().montant = slotBySlot(available, line, -1);
    }
    MULTI& changed = m_rec.multis[row];
    changed.posteID = posteID;
    changed.montant = line;
    COMPUTE_TOTAUX_DETAIL();
    return Result::Done;
}

SplitEditor::Result SplitEditor::SUPPRIMER_DETAIL(long row)
{
    if (row < 0 || row >= m_rec.nbMultis())
        return Result::Refused;
    if (m_hasMontantReference) {
        if (row == 0) {
            if (!m_dialogs.ask(QStringLiteral("kConfirm_DeleteMontantReference"), QStringLiteral("LIB_BUTTON_OK"),
                               QStringLiteral("LIB_BUTTON_ANNULER"), QStringLiteral("plus"),
                               SaisieDialogs::Safe::Second))
                return Result::Cancelled;
            m_hasMontantReference = false;
        } else {
            reference().montant = slotBySlot(reference().montant, m_rec.multis[row].montant, +1);
        }
    }
    m_rec.multis.removeAt(row);
    COMPUTE_TOTAUX_DETAIL();
    return Result::Done;
}

bool SplitEditor::canChangeDetail(long selectedRow) const
{
    if (selectedRow < 0 || selectedRow >= m_rec.nbMultis())
        return false;
    return m_hasMontantReference ? selectedRow > 0 : true;
}

void SplitEditor::COMPUTE_TOTAUX_DETAIL()
{
    MONTANT total;
    for (const MULTI& line : m_rec.multis)
        MONTANT::addMontant(total, line.montant, total);
    // Rounded as stored, the sum of stored lines is their exact decimal sum.
    total.roundAsStored(m_devises);
    m_rec.solde.setFromMontant(total);
}
