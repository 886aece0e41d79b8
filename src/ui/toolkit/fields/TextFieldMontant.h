#pragma once
// The amount field: a decimal field bound to an amount (one value per currency slot) and to the
// slot it is typed in. Whatever changes the text (a key, a paste, a drop, the context menu's cut,
// delete, undo and redo) changes the amount with it: the typed value in the field's slot,
// converted into every other slot with the open document's rates, each value held at the
// precision it is stored with, so what the field shows is what every check reads and what is
// saved. The amount the program gives the field (fillMontant) is kept as it was given, all its
// slots untouched, while the text shows its figure, untouched or typed back.
//
// An edit that leaves an amount beyond the largest the program holds in any slot in use (the
// figure typed, or its conversion at a currency's rate), other than the amount given, is refused
// as the decimal field refuses it.
#include "model/MONTANT.h"
#include "toolkit/fields/TextFieldReal.h"

#include <QPointer>

#include <optional>

class ButtonCalculette;

class TextFieldMontant : public TextFieldReal {
    Q_OBJECT
public:
    explicit TextFieldMontant(QWidget* parent = nullptr);

    // Shows the amount in the slot with that currency's decimals.
    void fillMontant(const MONTANT& amount, qint64 slot);
    // Shows the slot's value with that many decimals, trailing zeros beyond the currency's own
    // decimals dropped.
    void fillMontant(const MONTANT& amount, qint64 slot, qint64 decimales);
    void readMontant(MONTANT& amount) const { amount.setFromMontant(m_montant); }
    // The amount from the text: its value in the field's slot, converted into every slot, as stored.
    void synchronizeMontant();
    // Shows the same amount in another slot; an empty field stays empty, what is typed next read in
    // that slot.
    void SET_DEVISE(qint64 slot);
    // An amount computed for the user (the calculator's result) goes in as its figure in the
    // field's slot would be typed: held as stored, converted, and refused beyond the bound, the
    // field then unchanged. False when refused.
    bool takeComputedMontant(const MONTANT& amount);

    const MONTANT& montant() const { return m_montant; }
    qint64 devise() const { return m_devise; }

    // The calculator button beside the field, when it has one; it follows the field's state.
    ButtonCalculette* button_calculette() const;
    void setButtonCalculette(ButtonCalculette* button);
    void setEnabled(bool flag) override;

    // The open document's currencies, those amounts are shown in; none without a document, where
    // every slot counts the same.
    static const DeviseList& openDocumentDevises();

    // Once the field is left, a figure typed with more decimals than it is stored with shows the
    // value it was read as.
    bool shouldResignFistResponder() override;

protected:
    // The user changed the text, and with it the amount; once per edit (a key, a paste, a drop, a
    // menu's command), whatever it did.
    virtual void montantEdited() { }

    bool takesFigure() const override;
    // Names the currency whose slot the amount would pass the bound in and the largest amount the
    // field's slot takes.
    QString tooLargeMessage() const override;
    void followText() override;
    void figureEdited() override { montantEdited(); }
    void keepShown() override { m_shownMontant = m_montant; }
    void putBackShown() override { m_montant = m_shownMontant; }

private:
    // The text showing a figure of the slot with that many decimals.
    QString textOfFigure(double value, qint64 slot, qint64 decimales) const;
    // The decimals a figure of the slot is stored with: those given to the field (a figure its
    // record writes with a fixed precision, a quote), else the slot currency's.
    long slotDecimales(long slot) const;
    // Shows the amount as fillMontant does, as the amount read from the text, not one given.
    void showMontant(const MONTANT& amount, qint64 slot, qint64 decimales);

    MONTANT m_montant;
    std::optional<MONTANT> m_given;
    bool m_showsGiven = false; // the text is the figure of the amount given
    MONTANT m_shownMontant; // the amount as the user left it between edits
    qint64 m_devise = 0;
    bool m_filling = false;
    QPointer<ButtonCalculette> m_buttonCalculette;
};
