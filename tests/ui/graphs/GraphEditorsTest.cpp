// The graph editors on a household's year: the format dialog, the full editor's choices and
// dates, and the saved definitions it chooses, creates, renames and deletes.
#include "../analysis/AnalyseHousehold.h"

#include "graphs/FenEditGraphiqueController.h"
#include "toolkit/dialogs/FenAskStringController.h"
#include "toolkit/popups/StdPopUp.h"

#include "uisupport/UiTestFixture.h"
#include "uisupport/WindowDriver.h"

#include "foundation/SystemClock.h"
#include "foundation/localized.h"
#include "model/DOCPARAM.h"
#include "support/OpenDocument.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using analysehousehold::at;

// findData gives -1 for a missing tag, and setCurrentIndex(-1) leaves no item selected. A wrong
// tag therefore shows up in the later checks rather than here.
void selectTag(QComboBox* box, int tag)
{
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findData(tag));
}

// The ident goes into both compteID and posteID, so the definition names it whichever mode it
// follows.
GRAPH saved(const QString& nom, int mode, long ident)
{
    GRAPH g;
    g.nom = nom;
    g.mode = mode;
    g.compteID = g.posteID = ident;
    g.modeDate = 2;
    g.forceMonth = true;
    return g;
}

class GraphEditorsTest : public UiTestFixture {
protected:
    GraphEditorsTest()
    {
        // The clock is fixed at noon (43200 s) on 15 December 2024. The computed periods below are
        // measured from that day.
        SystemClock::setNowForTesting(at(15, 12, 2024) + 43200);
        APPLIPARAM::loadAppliParam().doAnimations = false;
        analysehousehold::fill(doc);
        // Definition 0, "Loyer", follows poste 21. Definition 1, "Courant", follows account 7.
        doc.graphHdl = {saved(QStringLiteral("Loyer"), kGraphModePoste, 21),
                        saved(QStringLiteral("Courant"), kGraphModeCompte, 7)};
        session.emplace(doc);
        // The header is made after the session opens, from the document's state.
        header = GRAPH::newGraph(&doc);
    }
    ~GraphEditorsTest() override
    {
        // The session is closed while the fixed clock still holds, and only then is the clock
        // restored.
        session.reset();
        SystemClock::setNowForTesting(std::nullopt);
    }

    // Runs the full editor on the header from the saved definition at index.
    bool edit(long index, std::function<void(FenEditGraphiqueController&)> script)
    {
        ui().onModal<FenEditGraphiqueController>(std::move(script));
        return editGraphiqueParam<FenEditGraphiqueController>(nullptr, header, index, 0);
    }

    DOCUMENT doc {QString(), kFileSystemLocal};
    std::optional<testenv::OpenDocument> session;
    GRAPH header;
};

TEST_F(GraphEditorsTest, TheFormatDialogEditsTheDrawingAndTheTitle)
{
    ui().onModal<FenEditGraphiqueParamController>([](FenEditGraphiqueParamController& dialog) {
        EXPECT_EQ(dialog.outlet<QLineEdit>(QStringLiteral("field_titre"))->text(), QStringLiteral("Avant"));
        selectTag(dialog.outlet<QComboBox>(QStringLiteral("popup_type")), 3);
        selectTag(dialog.outlet<QComboBox>(QStringLiteral("popup_totaux")), 1);
        dialog.outlet<QLineEdit>(QStringLiteral("field_titre"))->setText(QStringLiteral("Après"));
        WindowDriver(dialog).grab(QStringLiteral("graph-format.png"));
        dialog.perform(QStringLiteral("OUI:"));
    });
    header.titre = QStringLiteral("Avant");
    // Index -1 edits only the header, which the dialog's OK updates in place.
    ASSERT_TRUE(editGraphiqueParam<FenEditGraphiqueParamController>(nullptr, header, -1, 0));
    EXPECT_EQ(header.plotKind, 3);
    EXPECT_EQ(header.totalKind, 1);
    EXPECT_EQ(header.titre, QStringLiteral("Après"));
}

TEST_F(GraphEditorsTest, TheEditorReadsWhatTheGraphFollowsAndItsPeriods)
{
    ASSERT_TRUE(edit(-1, [](FenEditGraphiqueController& e) {
        EXPECT_EQ(WindowDriver(e).text(QStringLiteral("field_configuration")),
                  localizedAppl(QStringLiteral("POPUP_GRAPH_EMPTY")));
        // A new header follows an account, and its dates come from the current year, so the date
        // fields are disabled.
        EXPECT_TRUE(e.onCompte());
        EXPECT_FALSE(e.canDate()) << "this year's dates are computed";
        EXPECT_FALSE(e.outlet(QStringLiteral("field_jour1"))->isEnabled());
        e.perform(QStringLiteral("POSTECB:"));
        EXPECT_TRUE(e.onPoste());
        EXPECT_TRUE(e.outlet<QCheckBox>(QStringLiteral("cb_poste"))->isChecked());
        EXPECT_FALSE(e.outlet<QCheckBox>(QStringLiteral("cb_compte"))->isChecked());
        e.pickers().posteID = 32;
        selectTag(e.outlet<QComboBox>(QStringLiteral("popup_grouper")), 1);
        e.outlet<QCheckBox>(QStringLiteral("cb_prevision"))->setChecked(false);
        e.windowIfLoaded()->resize(760, 360);
        WindowDriver(e).grab(QStringLiteral("graph-editor.png"));
        e.perform(QStringLiteral("OUI:"));
    }));
    EXPECT_EQ(header.mode, kGraphModePoste);
    EXPECT_EQ(header.posteID, 32);
    EXPECT_EQ(header.timeKind, 1);
    EXPECT_FALSE(header.simul);
    // The period runs from 1 January of the fixed year to the last second of the fixed day: 86399
    // s after midnight is 23:59:59.
    EXPECT_DOUBLE_EQ(header.graph_date1, at(1, 1, 2024));
    EXPECT_DOUBLE_EQ(header.graph_date2, at(15, 12, 2024) + 86399);
}

TEST_F(GraphEditorsTest, DateModeZeroOpensTheDatesAndASecondDateNotAfterTheFirstIsRefused)
{
    const bool ok = edit(-1, [this](FenEditGraphiqueController& e) {
        selectTag(e.outlet<QComboBox>(QStringLiteral("popup_modedate")), 0);
        // Mode 0 is chosen by tag and then applied by MODEDATE:, which enables the date fields.
        e.perform(QStringLiteral("MODEDATE:"));
        EXPECT_TRUE(e.canDate());
        EXPECT_TRUE(e.outlet(QStringLiteral("field_annee2"))->isEnabled());
        WindowDriver driver(e);
        // Month 1 of 2023 falls before the first date, so OK raises kAlerte_WrongDate. The dialog
        // stays open for NON:.
        driver.type(QStringLiteral("field_mois2"), QStringLiteral("1"));
        driver.type(QStringLiteral("field_annee2"), QStringLiteral("2023"));
        ui().answerAlert(localizedDialogue(QStringLiteral("kAlerte_WrongDate")), 1000);
        e.perform(QStringLiteral("OUI:"));
        e.perform(QStringLiteral("NON:"));
    });
    EXPECT_FALSE(ok) << "the refused OK left the editor open for Cancel";
    EXPECT_EQ(header.modeDate, 0);
}

// A day its month lacks is refused by name, not rolled over into the next month.
TEST_F(GraphEditorsTest, ADayItsMonthLacksIsRefusedByName)
{
    const bool ok = edit(-1, [this](FenEditGraphiqueController& e) {
        selectTag(e.outlet<QComboBox>(QStringLiteral("popup_modedate")), 0);
        e.perform(QStringLiteral("MODEDATE:"));
        WindowDriver driver(e);
        driver.type(QStringLiteral("field_jour2"), QStringLiteral("31"));
        driver.type(QStringLiteral("field_mois2"), QStringLiteral("2"));
        driver.type(QStringLiteral("field_annee2"), QStringLiteral("2030"));
        // The alert names the date as the user typed it, "31/02/2030", and the field keeps 31.
        ui().answerAlert(localizedDialogue(QStringLiteral("kAlerte_DateInexistante")).arg(QStringLiteral("31/02/2030")),
                         1000);
        e.perform(QStringLiteral("OUI:"));
        EXPECT_EQ(driver.text(QStringLiteral("field_jour2")), QStringLiteral("31")) << "kept to correct";
        e.perform(QStringLiteral("NON:"));
    });
    EXPECT_FALSE(ok);
}

TEST_F(GraphEditorsTest, ChoosingNoneCommitsTheEditsToTheDefinitionLeft)
{
    // The header is a copy of "Loyer", so the editor opens on definition 0 following a poste.
    header = doc.graphHdl.at(0);
    edit(0, [](FenEditGraphiqueController& e) {
        EXPECT_EQ(WindowDriver(e).text(QStringLiteral("field_configuration")), QStringLiteral("Loyer"));
        EXPECT_TRUE(e.onPoste());
        selectTag(e.outlet<QComboBox>(QStringLiteral("popup_grouper")), 1);
        // Choosing -1 first writes the grouping change (timeKind 1) into Loyer, then resets the
        // editor to the defaults. Cancelling afterwards does not undo that write, and no last
        // definition is recorded.
        e.PBCONFIGURATION_WITH_INDEX(-1);
        EXPECT_TRUE(e.onCompte()) << "the defaults follow an account";
        EXPECT_EQ(e.configuration(), -1);
        e.perform(QStringLiteral("NON:"));
    });
    EXPECT_EQ(doc.graphHdl.at(0).timeKind, 1);
    EXPECT_EQ(doc.docParam->lastGraphique, QString());
}

TEST_F(GraphEditorsTest, ANewDefinitionTakesTheEditsAndLeavesTheOtherAsSavedEvenOnCancel)
{
    header = doc.graphHdl.at(1);
    edit(1, [this](FenEditGraphiqueController& e) {
        selectTag(e.outlet<QComboBox>(QStringLiteral("popup_grouper")), 1);
        // NOUVEAU: asks for the name through this queued dialog, then creates definition 2 holding
        // the edits.
        ui().onModal<FenAskStringController>([](FenAskStringController& ask) {
            ask.outlet<QLineEdit>(QStringLiteral("field_texte"))->setText(QStringLiteral("Par jour"));
            ask.perform(QStringLiteral("OUI:"));
        });
        e.perform(QStringLiteral("NOUVEAU:"));
        EXPECT_EQ(e.configuration(), 2);
        EXPECT_EQ(WindowDriver(e).text(QStringLiteral("field_configuration")), QStringLiteral("Par jour"));
        e.perform(QStringLiteral("NON:"));
    });
    // The new definition takes the grouping and Courant's account 7. Courant keeps timeKind 0
    // although the editor was cancelled.
    ASSERT_EQ(doc.graphHdl.size(), 3);
    EXPECT_EQ(doc.graphHdl.at(1).timeKind, 0);
    EXPECT_EQ(doc.graphHdl.at(2).timeKind, 1);
    EXPECT_EQ(doc.graphHdl.at(2).compteID, 7);
    EXPECT_EQ(doc.docParam->lastGraphique, QStringLiteral("Par jour"));
}

TEST_F(GraphEditorsTest, RenameAndDeleteChangeTheList)
{
    header = doc.graphHdl.at(0);
    edit(0, [this](FenEditGraphiqueController& e) {
        ui().onModal<FenAskStringController>([](FenAskStringController& ask) {
            ask.outlet<QLineEdit>(QStringLiteral("field_texte"))->setText(QStringLiteral("Logement"));
            ask.perform(QStringLiteral("OUI:"));
        });
        // The rename reaches the list and lastGraphique at once, before OK.
        e.perform(QStringLiteral("RENOMMER:"));
        EXPECT_EQ(doc.graphHdl.at(0).nom, QStringLiteral("Logement"));
        EXPECT_EQ(doc.docParam->lastGraphique, QStringLiteral("Logement"));
        // The confirmation is answered 1001 so EFFACER: deletes Loyer. This leaves nothing chosen
        // and EFFACER disabled, and only Courant remains after OK.
        ui().answerAlert(localizedDialogue(QStringLiteral("kConfirm_SuppGraphique")), 1001);
        e.perform(QStringLiteral("EFFACER:"));
        EXPECT_EQ(e.configuration(), -1);
        EXPECT_FALSE(e.outlet<QPushButton>(QStringLiteral("EFFACER"))->isEnabled()) << "nothing chosen to delete";
        e.perform(QStringLiteral("OUI:"));
    });
    ASSERT_EQ(doc.graphHdl.size(), 1);
    EXPECT_EQ(doc.graphHdl.at(0).nom, QStringLiteral("Courant"));
}

TEST_F(GraphEditorsTest, AChangeOfTitleAloneIsNotCommitted)
{
    header = doc.graphHdl.at(1);
    header.titre = QStringLiteral("Autre titre");
    // OK with no change other than the header's title writes nothing into definition 1. The header
    // keeps its own title.
    edit(1, [](FenEditGraphiqueController& e) { e.perform(QStringLiteral("OUI:")); });
    EXPECT_EQ(doc.graphHdl.at(1).titre, QString());
    EXPECT_EQ(header.titre, QStringLiteral("Autre titre"));
}

// Another editor, run meanwhile from another graph window, deletes or adds a definition before the
// one edited here, or deletes that one: OK saves the edits into the definition edited, wherever
// it now stands, and never over another.
TEST_F(GraphEditorsTest, OkSavesIntoTheDefinitionEditedWhateverAnotherEditorDidMeanwhile)
{
    // Each case changes the list while the editor is open on Courant at index 1. expected lists
    // each definition's name and timeKind after OK, for example "Épargne 0, Loyer 0, Courant 1"
    // when Courant has moved to index 2.
    const struct {
        const char* meanwhile;
        void (*change)(GraphList&);
        const char* expected; // name and grouping of each saved definition
    } cases[] = {
        {"the one before deleted", [](GraphList& list) { list.removeAt(0); }, "Courant 1"},
        {"one added before",
         [](GraphList& list) { list.prepend(saved(QStringLiteral("Épargne"), kGraphModeCompte, 8)); },
         "Épargne 0, Loyer 0, Courant 1"},
        {"the one edited deleted", [](GraphList& list) { list.removeAt(1); }, "Loyer 0"},
    };
    // The list is restored before each case, so every case starts from Loyer and Courant.
    const GraphList before = doc.graphHdl;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        doc.graphHdl = before;
        header = doc.graphHdl.at(1);
        edit(1, [&c, this](FenEditGraphiqueController& e) {
            selectTag(e.outlet<QComboBox>(QStringLiteral("popup_grouper")), 1);
            // Removing index 0 leaves Courant at 0, and OK must still write timeKind 1 there, not
            // into index 1.
            c.change(doc.graphHdl);
            e.perform(QStringLiteral("OUI:"));
        });
        QStringList shown;
        for (const GRAPH& g : doc.graphHdl)
            shown << QStringLiteral("%1 %2").arg(g.nom).arg(g.timeKind);
        EXPECT_EQ(shown.join(QStringLiteral(", ")).toStdString(), c.expected);
    }
}

// Two definitions of one name and the same data (only their frames differ), the second chosen:
// what this editor or another does to it reaches that one, never its twin; this editor shows it
// where it now is, or none, OK never writes it back once gone, and the editor opens next on the
// one chosen last.
TEST_F(GraphEditorsTest, OfTwoDefinitionsOfOneNameEveryEditorActsOnTheOneChosen)
{
    // Both definitions are named "D" and follow account 7. Only left (1 or 2) tells them apart,
    // and simul starts true on both.
    const struct {
        const char* action; // none: schedules left out, then the first chosen and the second again
        bool elsewhere; // by another editor while this one leaves schedules out
        const char* expected; // name, frame's left and whether schedules count, of each
        const char* shown; // none when null
        long chosen;
    } cases[] = {{nullptr, false, "D 1 1, D 2 0", "D", 1},
                 {"RENOMMER:", false, "D 1 1, E 2 1", "E", 1},
                 {"EFFACER:", false, "D 1 1", nullptr, -1},
                 {"RENOMMER:", true, "D 1 1, E 2 0", "E", 1},
                 {"EFFACER:", true, "D 1 1", nullptr, -1}};
    for (const auto& c : cases) {
        const QString action = QString::fromLatin1(c.action);
        SCOPED_TRACE(action.toStdString() + (c.elsewhere ? " elsewhere" : ""));
        doc.graphHdl
            = {saved(QStringLiteral("D"), kGraphModeCompte, 7), saved(QStringLiteral("D"), kGraphModeCompte, 7)};
        for (long n : {0, 1}) {
            doc.graphHdl[n].left = n + 1;
            doc.graphHdl[n].simul = true;
        }
        header = doc.graphHdl.at(1);
        // The answer is queued before the editor opens, so it serves whichever editor asks: this
        // one or the nested one.
        if (action == QStringLiteral("EFFACER:"))
            ui().answerAlert(localizedDialogue(QStringLiteral("kConfirm_SuppGraphique")), 1001);
        else if (!action.isEmpty())
            ui().onModal<FenAskStringController>([](FenAskStringController& ask) {
                ask.outlet<QLineEdit>(QStringLiteral("field_texte"))->setText(QStringLiteral("E"));
                ask.perform(QStringLiteral("OUI:"));
            });
        edit(1, [&c, &action, this](FenEditGraphiqueController& e) {
            // The box stays checked only when this editor renames or deletes. In every other case
            // it is cleared, so the expected result shows whether the cleared flag reached the
            // definition.
            e.outlet<QCheckBox>(QStringLiteral("cb_prevision"))->setChecked(!action.isEmpty() && !c.elsewhere);
            if (action.isEmpty()) {
                // Moving from 1 to 0 writes the cleared box into the second "D" (left 2). Coming
                // back to 1 shows it again, giving "D 1 1, D 2 0".
                e.PBCONFIGURATION_WITH_INDEX(0);
                e.PBCONFIGURATION_WITH_INDEX(1);
            } else if (!c.elsewhere) {
                e.perform(action);
            } else {
                // A second editor opens on a copy of definition 1, renames or deletes it, and
                // cancels. This editor then has to find the definition it chose, renamed or gone.
                ui().onModal<FenEditGraphiqueController>([&action](FenEditGraphiqueController& other) {
                    other.perform(action);
                    other.perform(QStringLiteral("NON:"));
                });
                GRAPH other = doc.graphHdl.at(1);
                editGraphiqueParam<FenEditGraphiqueController>(nullptr, other, 1, 0);
                WindowDriver(e).grab(QStringLiteral("graph-editor-elsewhere.png"));
            }
            EXPECT_EQ(WindowDriver(e).text(QStringLiteral("field_configuration")),
                      c.shown ? QString::fromLatin1(c.shown) : localizedAppl(QStringLiteral("POPUP_GRAPH_EMPTY")));
            EXPECT_EQ(e.outlet<StdPopUp>(QStringLiteral("pop_configuration"))->getSelectedTag(), c.chosen);
            e.perform(QStringLiteral("OUI:"));
        });
        QStringList shown;
        for (const GRAPH& g : doc.graphHdl)
            shown << QStringLiteral("%1 %2 %3").arg(g.nom).arg(g.left).arg(int(g.simul));
        EXPECT_EQ(shown.join(QStringLiteral(", ")).toStdString(), c.expected);
        // The editor opens next on the index chosen last, or on none (-1) once that definition is
        // deleted.
        EXPECT_EQ(lastGraphIndex(&doc), c.chosen);
    }
}

} // namespace
