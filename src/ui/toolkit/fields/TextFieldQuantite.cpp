#include "toolkit/fields/TextFieldQuantite.h"

#include "model/montantbound.h"
#include "toolkit/fields/TextFieldMontant.h"

TextFieldQuantite::TextFieldQuantite(QWidget* parent)
    : TextFieldReal(parent)
{
}

// The number judged is the one the window reads: held as stored, the digits typed beyond its
// decimals rounded.
bool TextFieldQuantite::takesFigure() const
{
    if (!hasDigit(toPlainText()))
        return true;
    double value = 0.0;
    return readStoredValue(&value)
        && quantiteWithinBound(value, m_prix, TextFieldMontant::openDocumentDevises(), heldDecimales());
}

QString TextFieldQuantite::tooLargeMessage() const
{
    return quantiteTooLargeMessage(m_prix, TextFieldMontant::openDocumentDevises(), heldDecimales());
}

long TextFieldQuantite::heldDecimales() const
{
    return storedDecimales() >= 0 ? storedDecimales() : decimales();
}
