#pragma once
// A field of a decimal number: digits, one decimal separator (typed as "." or ",", shown as the
// program's decimal comma, as the amount fields show it) and a leading minus sign; the left and
// right arrows move the caret.
//
// A field of an amount takes no figure larger than the program holds (kLargestMontant). Every edit
// the user makes (a key, a paste, a drop, the context menu's or the Edit menu's commands) is taken
// whole or not at all: once it is done, the figure it leaves is judged (takesFigure), and an edit
// whose figure is not taken puts the field back as it was before it (text, caret, selection) and
// says why in an alert (tooLargeMessage), after which the keyboard is back in the field. What the program shows in
// the field is never judged: a figure stored beyond the bound is shown as it is.
#include "toolkit/fields/TextFieldWithFilter.h"

class TextFieldReal : public TextFieldWithFilter {
    Q_OBJECT
public:
    explicit TextFieldReal(QWidget* parent = nullptr);

    bool allowCharacter(char16_t c) const override;
    QString createCleanValueFromDirtyValue(const QString& text) override;

    // The decimals the field is meant to show.
    qint64 decimales() const { return m_decimales; }
    void setDecimales(qint64 decimales) { m_decimales = decimales; }

    // A field of a figure stored with that many decimals: it is read as stored (storedValue), and
    // once the field is left a text with more decimals shows that value. Without it (-1) the
    // figure is read as typed.
    void setStoredDecimales(long decimales) { m_storedDecimales = decimales; }
    // The text's number as stored; false (and 0) as readValue.
    bool readStoredValue(double* value) const;
    double storedValue() const;
    // The value as a figure written with that many decimals reads back, never "-0".
    static double storedValueOf(double value, long decimales);

    // A field of an amount held with that many decimals: a figure beyond the bound, held so, is
    // not taken. Without it (-1) the field takes any number.
    void setMontantDecimales(long decimales) { m_montantDecimales = decimales; }

    bool shouldResignFistResponder() override;

    // The number a text stands for, with a decimal comma or point; false (and 0) for a text
    // without digits ("", "-") and for a value too large for a double.
    static bool readValue(const QString& text, double* value);
    // The same, 0 when there is no number.
    static double valueOfText(const QString& text);
    // The text of a value as the field shows it: with the program's decimal comma.
    static QString textOfValue(double value, int decimales);
    // The same without trailing zeros, nor the separator for a whole number.
    static QString trimmedTextOfValue(double value, long decimales);
    // Whether a text holds a digit: one without ("", "-") is a figure still being typed.
    static bool hasDigit(const QString& text);

    // The alert that refuses a figure beyond the bound, on the window given (a controller or a
    // widget).
    static void alertMontantTooLarge(QObject* window);
    // This field's alert that refuses a figure beyond the bound, on its window.
    void alertTooLarge();

protected:
    long storedDecimales() const { return m_storedDecimales; }

    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    // Whether the figure the text holds now may stay once the user's edit is done. The base: any
    // figure of a field that holds no amount, a text without digits, and a figure within the bound.
    virtual bool takesFigure() const;
    // The text changed, whoever changed it; called before the change is judged.
    virtual void followText() { }
    // What the alert that refuses a figure says. The base: the bound, the same in every currency.
    virtual QString tooLargeMessage() const;
    // An edit of the user's was taken; once per edit, however many changes it made.
    virtual void figureEdited() { }
    // The field as the user sees it between two edits is kept (keepShown), to be put back after a
    // refused edit (putBackShown), once its text, caret and selection are back.
    virtual void keepShown() { }
    virtual void putBackShown() { }
    // What the field shows now is what a refused edit puts back: the program has shown a figure.
    void rememberShown();

    // Puts the text in the field for the user (the calculator's result), judged as the user's
    // edit; figureEdited is not called for it. False when it was refused.
    bool replaceTextForUser(const QString& text);

private:
    struct Shown {
        QString text;
        int anchor = 0;
        int position = 0;
        int undoSteps = 0;
    };

    void textDidChange();
    void cursorDidMove();
    void beginEdit();
    // True unless the edit was refused.
    bool endEdit();
    template <class Edit> void asOneEdit(Edit&& edit)
    {
        beginEdit();
        edit();
        endEdit();
    }
    // Judges an edit whose changes are all made: takes it or puts the field back as it was shown.
    bool judgeEdit();
    void putBack();

    qint64 m_decimales = 2;
    long m_storedDecimales = -1;
    long m_montantDecimales = -1;
    Shown m_shown;
    int m_editDepth = 0;
    bool m_changedDuringEdit = false;
    bool m_quietEdit = false; // the edit is the program's for the user: figureEdited is not called
    bool m_puttingBack = false;
};
