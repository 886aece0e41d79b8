// An editor opened as the user opens it and closed by Return without a change leaves what the
// document saves as it was: a rate shown with two decimals keeps all of its own, a text keeps its
// carriage returns and its non-breaking spaces, an amount typed back keeps every currency's value.
// A rate typed is kept as the tax file holds it.
#include "../transactions/SaisieUiFixture.h"

#include "entities/FenBanqueController.h"
#include "entities/FenEditBanqueController.h"
#include "entities/FenEditCompteController.h"
#include "entities/FenEditRegleController.h"
#include "entities/FenEditTaxeController.h"
#include "entities/FenReglesController.h"
#include "entities/FenTaxeController.h"
#include "toolkit/tables/StdTableView.h"

#include "document/SVDocumentManager.h"
#include "model/REGLE.h"
#include "model/TransactOps.h"

#include <QApplication>

namespace {

// The constructor stores values an untouched editor could alter. The bank and account infos hold
// carriage returns, and the first tax holds a rate with three decimals. A transaction holds a note
// with "\r\n" and "\r" and a label with non-breaking spaces.
class UntouchedEditorsTest : public saisieui::SaisieUiTest {
protected:
    UntouchedEditorsTest()
    {
        getTool(kToolBanque, 10, &doc)->infos = QStringLiteral("12 rue des Lilas\r75000 Paris\r");
        getTool(kToolCompte, 7, &doc)->infos = QStringLiteral("Agence Centre\rGuichet 4");
        // At two decimals 8.125 would show as "8,13"; reading that back would lose the last digit,
        // which the "taux intouché" row rules out.
        doc.taxeHdl[0].rate = 8.125;
        TRANSACT noted = withNote(QStringLiteral("Ligne A\r\nLigne B\rfin"));
        noted.why = QStringLiteral("Facture\u00a0n°\u00a012");
        makeTransact(noted, nullptr, &doc, false, false);
    }
    // The editor's answer: what the user types first (may be empty), then Return.
    template <class Editor> void answerByReturn(const char* field = nullptr, const char* typed = nullptr)
    {
        ui().onModal<Editor>([field, typed](Editor& editor) {
            WindowDriver window(editor);
            if (field)
                window.type(QString::fromLatin1(field), QString::fromUtf8(typed));
            ASSERT_TRUE(window.takeKeyboard());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    }
    // The editor's answer must be queued before this runs, since MODIFIER: opens it modally on row
    // 0.
    void editTaxe()
    {
        FenTaxeController* taxes = FenTaxeController::openTaxes(0);
        taxes->table1()->GO(0);
        taxes->perform(QStringLiteral("MODIFIER:"));
        taxes->window()->close();
    }
    // The bank's row is looked up in the tool tree. When compte is 0 or more, the account is also
    // selected in the second table and VOIRC: opens the account editor; otherwise VOIRB: opens the
    // bank's.
    void editTool(long banque, long compte)
    {
        FenBanqueController* banques = showBanques(true);
        long row = -1;
        ASSERT_TRUE(findTool(&toolTree(&doc), banque, &row));
        banques->table1()->GO(int(row));
        if (compte >= 0) {
            ASSERT_TRUE(findTool(banques->arrayOfComptes(), compte, &row));
            banques->table2()->GO(int(row));
        }
        banques->perform(QString::fromLatin1(compte >= 0 ? "VOIRC:" : "VOIRB:"));
        banques->window()->close();
    }
    // The member file as the document's save writes it.
    QByteArray saved(const QString& package, const char* member)
    {
        const QString url = testenv::package(package);
        EXPECT_EQ(SVDocumentManager::defaultManager().saveDocumentInternal(url, doc), DocError::None);
        return testenv::readFile(url + QStringLiteral("/Contents/Resources/") + QString::fromLatin1(member));
    }
};

TEST_F(UntouchedEditorsTest, ReturnWithoutAChangeSavesWhatWasStored)
{
    const struct {
        const char* name;
        std::function<void()> edit;
        const char* member;
        QStringList stored;
    } rows[] = {
        {"montant en francs retapé après un changement de cours",
         [this] {
             // This transaction's amounts were stored at its day's rate. Setting currency 1's rate
             // to 0.2 afterwards means any recomputation at the new rate would change the saved
             // solde.
             TRANSACT francs = withNote(QString());
             francs.devise = 1;
             francs.solde.values = {47.65, 312.58, 0.0, 0.0, 0.0}; // at the rate of its day
             makeTransact(francs, nullptr, &doc, false, false);
             doc.deviseHdl[1].convert = 0.2;
             ui().onModal<FenEditSaisieController>([](FenEditSaisieController& editor) {
                 ASSERT_TRUE(WindowDriver(editor).takeKeyboard());
                 auto* amount = editor.outlet<QPlainTextEdit>(QStringLiteral("field_montant"));
                 amount->setFocus(Qt::MouseFocusReason);
                 amount->moveCursor(QTextCursor::End);
                 // Typing 1 and then Backspace leaves the amount text as it was, so the editor
                 // sees a retyped but unchanged amount. The first Return is followed by a second
                 // one.
                 for (const Qt::Key key : {Qt::Key_1, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Return})
                     QTest::keyClick(QApplication::focusWidget(), key);
             });
             // This edits the transaction just appended, the last in transact_array.
             EXPECT_EQ(openSaisieTransact(nullptr, editOf(long(doc.transact_array.size()) - 1)), kSaisieOK);
         },
         "transact.xml",
         {"<solde><v>47.65</v><v>312.58</v>"}},
        {"taux intouché",
         [this] {
             answerByReturn<FenEditTaxeController>();
             editTaxe();
         },
         "taxe.xml",
         {"<rate>8.125000</rate>"}},
        {"taux retapé",
         [this] {
             // "8,1254567" is kept at six decimals, 8.125457, both in the document and in the
             // file.
             answerByReturn<FenEditTaxeController>("field_taux", "8,1254567");
             editTaxe();
             EXPECT_EQ(doc.taxeHdl[0].rate, 8.125457) << "the rate the file holds";
         },
         "taxe.xml",
         {"<rate>8.125457</rate>"}},
        {"infos d'une banque",
         [this] {
             answerByReturn<FenEditBanqueController>();
             editTool(10, -1);
         },
         "banque.xml",
         {"<infos>12 rue des Lilas&#13;75000 Paris&#13;</infos>"}},
        {"infos d'un compte",
         [this] {
             answerByReturn<FenEditCompteController>();
             editTool(10, 7);
         },
         "compte.xml",
         {"<infos>Agence Centre&#13;Guichet 4</infos>"}},
        {"note et libellé d'une opération",
         [this] {
             answerByReturn<FenEditSaisieController>();
             // Transaction 0 is the one made in the constructor. Its carriage returns must come
             // out as &#13; and its non-breaking spaces unchanged.
             EXPECT_EQ(openSaisieTransact(nullptr, editOf(0)), kSaisieOK);
         },
         "transact.xml",
         {"Ligne A&#13;__BR__Ligne B&#13;fin", "Facture\u00a0n°\u00a012"}},
        {"mots d'une règle",
         [this] {
             REGLE regle;
             // The leading, trailing and doubled spaces are the point: the saved words must keep
             // them exactly.
             regle.mots = {QStringLiteral(" CARTE  BLEUE "), QStringLiteral("SNCF")};
             doc.reglesArray = {regle};
             answerByReturn<FenEditRegleController>();
             FenReglesController* regles = showRegles(true);
             regles->table1()->GO(0);
             regles->perform(QStringLiteral("MODIFIER:"));
             regles->window()->close();
         },
         "regles.xml",
         {"<mots><mot><mot> CARTE  BLEUE </mot></mot><mot><mot>SNCF</mot></mot></mots>"}},
    };
    // The rows share one document, so each row's changes stay in place for the rows after it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.edit();
        const QByteArray file = saved(QString::fromUtf8(row.name), row.member);
        for (const QString& stored : row.stored)
            EXPECT_TRUE(file.contains(stored.toUtf8())) << stored.toStdString() << "\n" << file.toStdString();
    }
}

} // namespace
