#pragma once
// A field of a number of units priced by an amount: a number of securities, whose value at its
// security's quote is an amount. It takes no number beyond the bound, nor one whose value passes
// the bound in a currency in use; its alert names the currency and the largest number it takes.
#include "model/MONTANT.h"
#include "toolkit/fields/TextFieldReal.h"

class TextFieldQuantite : public TextFieldReal {
    Q_OBJECT
public:
    explicit TextFieldQuantite(QWidget* parent = nullptr);

    // The price of one unit, as the window knows it now (zero for none); set as the security
    // chosen changes. What the field already shows is not judged again.
    void setPrix(const MONTANT& prix) { m_prix = prix; }

protected:
    bool takesFigure() const override;
    QString tooLargeMessage() const override;

private:
    // The decimals the number is held with: those it is stored with, else those it shows.
    long heldDecimales() const;

    MONTANT m_prix;
};
