// The filtered entry fields, typed into with real key events: what each kind lets through, how it
// cleans its content, where the focus goes once a day or year is complete, what leaving a field
// puts back, pasting from the clipboard, and the amount field's slots.
#include "toolkit/fields/TextFieldAnnee.h"
#include "toolkit/fields/TextFieldIntegerNStar.h"
#include "toolkit/fields/TextFieldJour.h"
#include "toolkit/fields/TextFieldMois.h"
#include "toolkit/fields/TextFieldMontant.h"
#include "toolkit/fields/TextFieldSingleChar.h"

#include "document/DocumentSession.h"
#include "model/DOCUMENT.h"
#include "model/montantbound.h"
#include "toolkit/windows/StdWindow.h"
#include "uisupport/UiTestFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// The window's controller, asked for the fields' font size.
class SizeProbe : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QVariant defaultFontSize() const { return QVariant(QStringLiteral("11")); }
};

class FieldsTest : public UiTestFixture {
protected:
    FieldsTest()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* field :
             std::initializer_list<QWidget*> {jour, mois, annee, entier, etoile, reel, montant, lettre, fin})
            layout->addWidget(field);
        window.setController(&probe);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~FieldsTest() override
    {
        setKeyDownInterceptor({});
        DocumentSession::close();
    }

    // Focuses the field, selects all of it and types the text.
    static void typeInto(StdTextView* field, const QString& text)
    {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    static void pasteInto(StdTextView* field, const QString& clipboard)
    {
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keySequence(field, QKeySequence(QKeySequence::Paste));
    }
    static void leave(StdTextView* field)
    {
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    SizeProbe probe;
    StdWindow window;
    TextFieldJour* jour = new TextFieldJour(&window);
    TextFieldMois* mois = new TextFieldMois(&window);
    TextFieldAnnee* annee = new TextFieldAnnee(&window);
    TextFieldIntegerN* entier = new TextFieldIntegerN(&window);
    TextFieldIntegerNStar* etoile = new TextFieldIntegerNStar(&window);
    TextFieldReal* reel = new TextFieldReal(&window);
    TextFieldMontant* montant = new TextFieldMontant(&window);
    TextFieldSingleChar* lettre = new TextFieldSingleChar(&window);
    StdTextView* fin = new StdTextView(&window);
};

TEST_F(FieldsTest, DatePartsAreBoundedMoveTheFocusOnAndAreCompletedWhenLeft)
{
    typeInto(jour, "45");
    EXPECT_EQ(jour->toPlainText(), "31");
    EXPECT_EQ(QApplication::focusWidget(), mois);
    typeInto(mois, "13");
    EXPECT_EQ(mois->toPlainText(), "12");
    EXPECT_EQ(QApplication::focusWidget(), annee);
    // A single digit waits; a digit typed before it still makes a complete day.
    typeInto(jour, "7");
    EXPECT_EQ(QApplication::focusWidget(), jour);
    jour->moveCursor(QTextCursor::Start);
    QTest::keyClicks(jour, "9");
    EXPECT_EQ(jour->toPlainText(), "31");
    EXPECT_EQ(jour->font().pixelSize(), 11); // the size the window asks for

    typeInto(annee, "98");
    leave(annee);
    EXPECT_EQ(annee->toPlainText(), "1998");
    typeInto(annee, "5");
    leave(annee);
    EXPECT_EQ(annee->toPlainText(), "2005");
    typeInto(annee, "2024");
    EXPECT_EQ(QApplication::focusWidget(), entier);
    typeInto(jour, "0");
    leave(jour);
    EXPECT_EQ(jour->toPlainText(), "1");
}

TEST_F(FieldsTest, FieldsTakeOnlyTheirCharactersTypedOrPasted)
{
    typeInto(entier, "1a2-");
    QTest::keyClick(entier, Qt::Key_Left);
    QTest::keyClicks(entier, "3");
    EXPECT_EQ(entier->toPlainText(), "123");
    entier->clear();
    leave(entier);
    EXPECT_EQ(entier->toPlainText(), "0");
    typeInto(etoile, "000");
    leave(etoile);
    EXPECT_EQ(etoile->toPlainText(), "1");

    typeInto(reel, "12");
    QTest::keyClick(reel, Qt::Key_Left);
    QTest::keyClicks(reel, "3");
    EXPECT_EQ(reel->toPlainText(), "132");
    typeInto(reel, "5-.2,"); // either separator shows as the decimal comma
    EXPECT_EQ(reel->toPlainText(), "5,2");
    reel->selectAll();
    pasteInto(reel, "-12.3.4");
    EXPECT_EQ(reel->toPlainText(), "-12,34");
    EXPECT_EQ(reel->textCursor().selectedText(), "-12,34");
    reel->moveCursor(QTextCursor::End);
    pasteInto(reel, "abc");
    EXPECT_EQ(reel->toPlainText(), "-12,34");

    typeInto(jour, "");
    pasteInto(jour, "j 4\n5");
    EXPECT_EQ(jour->toPlainText(), "31");
    EXPECT_EQ(QApplication::focusWidget(), mois);

    typeInto(lettre, "x");
    EXPECT_EQ(QApplication::focusWidget(), fin);
    QTest::keyClicks(lettre, "yz");
    EXPECT_EQ(lettre->toPlainText(), "z");
}

TEST_F(FieldsTest, TheAmountFollowsTheTextInEverySlot)
{
    DOCUMENT doc(QString(), kFileSystemLocal);
    doc.deviseHdl = Devise::defaultDevises();
    doc.deviseHdl[2].convert = 2.0;
    doc.deviseHdl[2].decimale = 0;
    DocumentSession::adopt(doc);

    MONTANT amount;
    amount.makeMontant(0, 12.5, doc.deviseHdl);
    montant->fillMontant(amount, 0, 4);
    EXPECT_EQ(montant->toPlainText(), "12,50");
    montant->SET_DEVISE(2);
    EXPECT_EQ(montant->toPlainText(), "6");

    typeInto(montant, "10");
    MONTANT read;
    montant->readMontant(read);
    EXPECT_DOUBLE_EQ(read.values[2], 10.0);
    EXPECT_DOUBLE_EQ(read.values[0], 20.0);
    EXPECT_DOUBLE_EQ(read.values[1], storedMontantValue(20.0 / doc.deviseHdl[1].convert, 2)); // as stored
    // Held as stored: slot 2's currency has no decimals.
    montant->selectAll();
    pasteInto(montant, "1.234,5");
    EXPECT_DOUBLE_EQ(montant->montant().values[2], 1.0);
    EXPECT_DOUBLE_EQ(montant->montant().values[0], 2.0);
    montant->moveCursor(QTextCursor::End);
    QTest::keyClick(montant, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(montant->montant().values[2], 1.0);

    // A macro key is the application's alone.
    int offered = 0;
    setKeyDownInterceptor([&offered](QKeyEvent* event) {
        offered += event->key() == Qt::Key_5;
        return event->modifiers() == Qt::AltModifier;
    });
    QTest::keyClick(montant, Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(montant->toPlainText(), "1,234");

    // A text without digits before the point, and a value no double holds, which the field refuses.
    EXPECT_EQ(TextFieldMontant::valueOfText("-.5"), -0.5);
    montant->selectAll();
    ui().answerAlert(montantTooLargeMessage(2, doc.deviseHdl), kAlertFirstButton);
    pasteInto(montant, QString(400, u'9'));
    EXPECT_EQ(montant->toPlainText(), "1,234");
    EXPECT_DOUBLE_EQ(montant->montant().values[2], 1.0);
}

// An edit that would leave a figure beyond the largest the program holds, typed or converted into
// another slot in use, is not taken, whatever brings it (the Edit menu's delete here; the keys, a
// paste and the calculator in the entry window's tests): the field keeps its text, caret and
// selection, leaves nothing to redo, and says why. The figure given, stored beyond it, stays.
TEST_F(FieldsTest, AnEditCarryingTheFigurePastTheBoundIsNotTaken)
{
    DOCUMENT doc(QString(), kFileSystemLocal);
    doc.deviseHdl = Devise::defaultDevises();
    doc.deviseHdl[1].used = false;
    doc.deviseHdl[2].used = true;
    doc.deviseHdl[2].convert = 1.5;
    DocumentSession::adopt(doc);
    const QString bound = QStringLiteral("999999999999,99");
    const struct {
        const char* name;
        qint64 slot;
        std::function<void()> edit;
        QString shown;
        double euros;
        bool refused;
    } edits[] = {
        {"the bound typed", 0, [&] { QTest::keyClicks(montant, bound); }, bound, 999999999999.99, false},
        {"converted past it", 2, [&] { typeInto(montant, "700000000000"); }, "70000000000", 105000000000, true},
        {"converted onto the half cent past it", 2, // 434 782 608 695,65 × 2,3 = 999 999 999 999,995
         [&] {
             doc.deviseHdl[2].convert = 2.3;
             typeInto(montant, "434782608695,65");
         },
         "434782608695,6", 999999999999.88, true},
        {"the separator deleted from the Edit menu", 0,
         [&] {
             typeInto(montant, "12345678901,23");
             QTextCursor comma = montant->textCursor();
             comma.setPosition(11);
             comma.setPosition(12, QTextCursor::KeepAnchor);
             montant->setTextCursor(comma);
             montant->textCursor().removeSelectedText();
         },
         "12345678901,23", 12345678901.23, true},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        if (montant->devise() != edit.slot)
            montant->SET_DEVISE(edit.slot);
        montant->setFocus(Qt::OtherFocusReason);
        const qsizetype alerts = ui().alertsShown().size();
        if (edit.refused)
            ui().answerAlert(kAlertFirstButton);
        edit.edit();
        EXPECT_EQ(montant->toPlainText(), edit.shown);
        EXPECT_DOUBLE_EQ(montant->montant().values[0], edit.euros);
        // Told once, naming the slot that passes and the largest figure of the field's.
        ASSERT_EQ(ui().alertsShown().size(), alerts + (edit.refused ? 1 : 0));
        if (edit.refused) {
            EXPECT_EQ(ui().alertsShown().last().request.message, montantTooLargeMessage(edit.slot, doc.deviseHdl));
        }
    }
    EXPECT_EQ(montant->textCursor().selectedText(), ",") << "the selection as it was";
    EXPECT_TRUE(montant->document()->isUndoAvailable());
    EXPECT_FALSE(montant->document()->isRedoAvailable()) << "the refused edit is not there to redo";

    MONTANT stored;
    stored.values = {5e15, 0.0, 3e15, 0.0, 0.0};
    montant->fillMontant(stored, 0);
    montant->moveCursor(QTextCursor::End);
    QTest::keyClicks(montant, "0");
    EXPECT_EQ(montant->montant().values, stored.values);
    EXPECT_EQ(ui().alertsShown().size(), 3);
}

// A figure is read at the precision it is stored with, and shown so once the field is left; a
// field of a figure kept as typed, or of a text that is no number, is left as it is.
TEST_F(FieldsTest, AFigureIsReadAsStoredAndShownSoOnceLeft)
{
    DOCUMENT doc(QString(), kFileSystemLocal);
    doc.deviseHdl = Devise::defaultDevises();
    DocumentSession::adopt(doc);
    struct Row {
        TextFieldReal* field;
        int storedDecimales; // -1: the amount's currency, or as typed
        const char* typed;
        double read;
        const char* shownWhenLeft;
    };
    const Row rows[] = {
        {montant, -1, "12,345", 12.35, "12,35"},
        {montant, -1, "2,675", 2.68, "2,68"},
        {montant, -1, "-0,125", -0.13, "-0,13"},
        {montant, 6, "2,0000025", 2.000003, "2,000003"},
        {montant, -1, "0,0012", 0.0, "0,00"},
        {montant, -1, "-0,004", 0.0, "0,00"},
        {montant, 6, "1,23456789", 1.234568, "1,234568"},
        {montant, -1, "-", 0.0, "-"},
        {reel, 6, "0,0000004", 0.0, "0,000000"},
        {reel, 6, "1,23456789", 1.234568, "1,234568"},
        {reel, 2, "500,5", 500.5, "500,5"},
        {reel, 2, "1,005", 1.01, "1,01"},
        {reel, -1, "1,23456789", 1.23456789, "1,23456789"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        if (row.field == montant)
            montant->setStoredDecimales(row.storedDecimales);
        else
            reel->setStoredDecimales(row.storedDecimales);
        typeInto(row.field, QString::fromLatin1(row.typed));
        const double read = row.field == montant ? montant->montant().values[0] : reel->storedValue();
        EXPECT_DOUBLE_EQ(read, row.read);
        leave(row.field);
        EXPECT_EQ(row.field->toPlainText(), QString::fromLatin1(row.shownWhenLeft));
        EXPECT_DOUBLE_EQ(row.field == montant ? montant->montant().values[0] : reel->storedValue(), row.read);
    }
}

// A figure that comes back to the one the field was given, whatever keys led there, is the amount
// given, every slot as stored at the rates of its day; only a changed figure is converted again.
TEST_F(FieldsTest, AFigureTypedBackIsTheAmountGivenEverySlotAsStored)
{
    DOCUMENT doc(QString(), kFileSystemLocal);
    doc.deviseHdl = Devise::defaultDevises();
    doc.deviseHdl[2].used = true;
    doc.deviseHdl[2].convert = 1.234567; // a quote changed the rate since the amount was stored
    DocumentSession::adopt(doc);
    MONTANT given;
    given.values = {47.65, 312.58, 52.23, 0.0, 0.0};

    const auto keys = [this](std::initializer_list<Qt::Key> typed) {
        for (const Qt::Key k : typed)
            QTest::keyClick(montant, k);
    };
    const struct {
        const char* name;
        std::function<void()> keys;
        bool kept;
    } edits[] = {
        {"a digit typed and erased",
         [&] {
             keys({Qt::Key_1, Qt::Key_Backspace});
         },
         true},
        {"a digit typed and undone",
         [&] {
             keys({Qt::Key_1});
             QTest::keySequence(montant, QKeySequence::Undo);
         },
         true},
        {"a digit below the cent", [&] { keys({Qt::Key_1}); }, true},
        {"the figure changed",
         [&] {
             keys({Qt::Key_Backspace, Qt::Key_4});
         },
         false},
        {"the figure changed and typed back",
         [&] {
             keys({Qt::Key_Backspace, Qt::Key_4, Qt::Key_Backspace, Qt::Key_3});
         },
         true},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        montant->setStoredDecimales(-1);
        montant->fillMontant(given, 2);
        montant->setFocus(Qt::OtherFocusReason);
        montant->moveCursor(QTextCursor::End);
        edit.keys();
        leave(montant);
        if (edit.kept) {
            EXPECT_EQ(montant->montant().values, given.values);
            EXPECT_EQ(montant->toPlainText(), "52,23");
        } else {
            EXPECT_DOUBLE_EQ(montant->montant().values[2], 52.24);
            EXPECT_DOUBLE_EQ(montant->montant().values[0], storedMontantValue(52.24 * 1.234567, 2));
        }
    }
}

} // namespace

#include "FieldsTest.moc"
