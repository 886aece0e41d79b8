#include "toolkit/fields/TextFieldReal.h"

#include "toolkit/dialogs/Dialog.h"
#include "toolkit/windows/StdWindow.h"

#include "engines/SaisieInput.h"
#include "foundation/numbers.h"
#include "model/MONTANT.h"

#include <QLocale>
#include <QTextDocument>

#include <algorithm>
#include <utility>

TextFieldReal::TextFieldReal(QWidget* parent)
    : TextFieldWithFilter(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &TextFieldReal::textDidChange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TextFieldReal::cursorDidMove);
    connect(this, &QPlainTextEdit::selectionChanged, this, &TextFieldReal::cursorDidMove);
}

bool TextFieldReal::allowCharacter(char16_t c) const
{
    return (c >= u'0' && c <= u'9') || c == u',' || c == u'-' || c == u'.' || c == kKeyLeftArrow || c == kKeyRightArrow;
}

QString TextFieldReal::createCleanValueFromDirtyValue(const QString& text)
{
    QString clean;
    bool hasSeparator = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c >= u'0' && c <= u'9') || (c == u'-' && i == 0)) {
            clean.append(c);
        } else if ((c == u'.' || c == u',') && !hasSeparator) {
            hasSeparator = true;
            clean.append(QLocale().decimalPoint());
        }
    }
    return clean;
}

bool TextFieldReal::readValue(const QString& text, double* value)
{
    return saisieMontantTextValue(text, value);
}

double TextFieldReal::valueOfText(const QString& text)
{
    double value = 0.0;
    readValue(text, &value);
    return value;
}

bool TextFieldReal::readStoredValue(double* value) const
{
    if (m_storedDecimales < 0)
        return readValue(toPlainText(), value);
    return saisieStoredValue(toPlainText(), m_storedDecimales, value);
}

double TextFieldReal::storedValueOf(double value, long decimales)
{
    const double stored = storedMontantValue(value, decimales);
    return stored == 0.0 ? 0.0 : stored;
}

double TextFieldReal::storedValue() const
{
    double value = 0.0;
    readStoredValue(&value);
    return value;
}

bool TextFieldReal::shouldResignFistResponder()
{
    double typed = 0.0;
    double stored = 0.0;
    if (m_storedDecimales >= 0 && readValue(toPlainText(), &typed) && readStoredValue(&stored) && stored != typed)
        replaceText(textOfValue(stored, int(m_storedDecimales)));
    return TextFieldWithFilter::shouldResignFistResponder();
}

QString TextFieldReal::textOfValue(double value, int decimales)
{
    return doubleToStringWithDecimales(decimales, value).replace(u'.', QLocale().decimalPoint());
}

QString TextFieldReal::trimmedTextOfValue(double value, long decimales)
{
    return doubleToStringTrimmed(decimales, QLocale().decimalPoint().front(), value);
}

bool TextFieldReal::hasDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void TextFieldReal::alertMontantTooLarge(QObject* window)
{
    showAlertOK(window, montantTooLargeMessage(), QString(), QString(), 1);
}

void TextFieldReal::alertTooLarge()
{
    showAlertOK(window(), tooLargeMessage(), QString(), QString(), 1);
}

QString TextFieldReal::tooLargeMessage() const
{
    return montantTooLargeMessage();
}

bool TextFieldReal::takesFigure() const
{
    const QString text = toPlainText();
    if (m_montantDecimales < 0 || !hasDigit(text))
        return true;
    double value = 0.0;
    return saisieStoredValue(text, m_montantDecimales, &value) && montantWithinBound(value);
}

// ---------------------------------------------------------------------------------------------
// The user's edits, taken whole or not at all

void TextFieldReal::keyPressEvent(QKeyEvent* event)
{
    if (interceptKeyDownEvent(event)) {
        event->accept();
        return;
    }
    asOneEdit([&] { filterKeyDown(event); });
}

void TextFieldReal::insertFromMimeData(const QMimeData* source)
{
    asOneEdit([&] { TextFieldWithFilter::insertFromMimeData(source); });
}

void TextFieldReal::contextMenuEvent(QContextMenuEvent* event)
{
    asOneEdit([&] { TextFieldWithFilter::contextMenuEvent(event); });
}

// The drop moves the caret to where it lands: what a refused drop puts back is the caret before.
void TextFieldReal::dropEvent(QDropEvent* event)
{
    asOneEdit([&] { TextFieldWithFilter::dropEvent(event); });
}

void TextFieldReal::inputMethodEvent(QInputMethodEvent* event)
{
    asOneEdit([&] { TextFieldWithFilter::inputMethodEvent(event); });
}

bool TextFieldReal::replaceTextForUser(const QString& text)
{
    beginEdit();
    replaceText(text);
    m_quietEdit = true;
    return endEdit();
}

// A change the program makes (setPlainText, clear) replaces the document with its undo stack off:
// it is what the field shows. Every change the user makes is undoable; one that came through none
// of the edits above (the Edit menu's cut and delete) is judged at once.
void TextFieldReal::textDidChange()
{
    followText();
    if (m_puttingBack)
        return;
    if (!document()->isUndoRedoEnabled()) {
        rememberShown();
        return;
    }
    if (m_editDepth > 0) {
        m_changedDuringEdit = true;
        return;
    }
    judgeEdit();
}

// Between edits the caret and the selection are the user's; during one, they are the edit's.
void TextFieldReal::cursorDidMove()
{
    if (m_editDepth > 0 || m_puttingBack || toPlainText() != m_shown.text)
        return;
    m_shown.anchor = textCursor().anchor();
    m_shown.position = textCursor().position();
}

void TextFieldReal::beginEdit()
{
    if (m_editDepth++ > 0)
        return;
    m_changedDuringEdit = false;
    m_quietEdit = false;
    if (toPlainText() != m_shown.text)
        rememberShown();
    m_shown.anchor = textCursor().anchor();
    m_shown.position = textCursor().position();
}

bool TextFieldReal::endEdit()
{
    if (--m_editDepth > 0)
        return true;
    if (!std::exchange(m_changedDuringEdit, false)) {
        m_quietEdit = false;
        cursorDidMove();
        return true;
    }
    return judgeEdit();
}

bool TextFieldReal::judgeEdit()
{
    const bool quiet = std::exchange(m_quietEdit, false);
    if (takesFigure()) {
        rememberShown();
        if (!quiet)
            figureEdited();
        return true;
    }
    putBack();
    alertTooLarge();
    return false;
}

void TextFieldReal::rememberShown()
{
    const QTextCursor cursor = textCursor();
    m_shown = {toPlainText(), cursor.anchor(), cursor.position(), document()->availableUndoSteps()};
    keepShown();
}

// The edit is undone step by step, so the history before it stays; a key that ran on the typing
// before it merged into that step, and is put back by replacing the text, the history going with
// it. The refused edit is never there to redo.
void TextFieldReal::putBack()
{
    m_puttingBack = true;
    QTextDocument* doc = document();
    for (int steps = doc->availableUndoSteps() - m_shown.undoSteps; steps > 0; --steps)
        doc->undo();
    if (toPlainText() != m_shown.text)
        setPlainText(m_shown.text);
    doc->clearUndoRedoStacks(QTextDocument::RedoStack);
    m_shown.undoSteps = doc->availableUndoSteps();
    selectRange(m_shown.anchor, 0);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(m_shown.position, 0, int(m_shown.text.size())), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    m_puttingBack = false;
    putBackShown();
}
