/*
 * Tests drive the search window through scripts queued with ui().onModal, which stand in for the
 * user while openRechercheWindow runs. Each script sets pop-ups and fields and ends with OUI: or
 * NON:. The test then checks the criterion kept by the controller class through current(), the
 * saved-search XML files under folder, and any listing window the search opened, captured in
 * found. Alert answers and name prompts are queued before the action that raises them. The fixture
 * adopts a document whose package has its own searches folder and one synonym.
 */
#include "transactions/FenListingSearchController.h"
#include "transactions/FenRechercheController.h"
#include "transactions/PopOperateur.h"
#include "transactions/RechercheCommand.h"

#include "SaisieUiFixture.h"

#include "document/SavedSearches.h"
#include "foundation/dates.h"
#include "foundation/files.h"
#include "foundation/localized.h"
#include "model/Synonyme.h"
#include "model/montantbound.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "toolkit/dialogs/FenAskStringController.h"
#include "toolkit/fields/StdTextView.h"
#include "toolkit/fields/TextFieldMontant.h"
#include "toolkit/popups/PopCritere.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>

namespace {

using saisieui::at;
using Check = std::function<long(const Critere&)>;

// Turns a pointer to a Critere member into a Check that reads it as long, so enum and integer
// fields can sit in one table and be compared with pop-up tags. For example,
// field(&Critere::critereDate) on a criterion whose critereDate is 7 gives 7.
template <class E> Check field(E Critere::*member)
{
    return [member](const Critere& c) { return long(c.*member); };
}

class RechercheWindowTest : public saisieui::SaisieUiTest {
protected:
    RechercheWindowTest()
    {
        // The package is built inside testenv::freshDir, and the name Maison.svd gives it the
        // package form that createPackageResources works on.
        const QString package = testenv::freshDir(QStringLiteral("recherche")) + QStringLiteral("/Maison.svd");
        // The package directory has to exist before its resources are created, and that creation
        // is checked.
        QDir().mkdir(package);
        EXPECT_TRUE(createPackageResources(package, nullptr, nullptr));
        // packageResourcesURL writes the resources location into folder, and saved searches live
        // in its searches subfolder. savedAs and the exact directory listings in the tests read
        // that subfolder.
        packageResourcesURL(package, &folder);
        folder += QStringLiteral("/searches");
        doc.documentUrl = package;
        // This is the document's only synonym: ID 40, family 10. The last-search test finds it in
        // pop_moyen by the text "Paiement en ligne" and expects synonymeID 40.
        Synonyme paypal(40);
        paypal.nom = QStringLiteral("Paiement en ligne");
        paypal.family = 10;
        doc.synonymeArray = {paypal};
        // The document is adopted only after its URL and synonyms are set, so the session starts
        // from this state.
        DocumentSession::adopt(doc);
    }

    // Runs the search command with the script standing for the user in the window; the result's
    // list, when one opened, is looked at and closed.
    long search(std::function<void(FenRechercheController&)> user)
    {
        // The script is queued before the window opens, so it runs while the window is up.
        // openRechercheWindow's return value comes back to the caller unchanged.
        ui().onModal<FenRechercheController>(std::move(user));
        const long result = openRechercheWindow(doc);
        // found is reset first, so a search that opens no list leaves it empty, which the cancel
        // case checks.
        found.reset();
        // Every listing window still open after the search is read and closed. Closing each one
        // lets the loop end, and a second one fails the one-list rule.
        while (auto* list = findOpenWindowController<FenListingSearchController>(-1, -1, -1, -1, -1, -1, -1, -1)) {
            EXPECT_FALSE(found) << "one list per search";
            const LISTING* listing = list->listing();
            // The count, the two flags and the title are copied before the window is closed. The
            // tests use only this copy afterwards.
            found = Found {listingCount(listing), listing->doEcheanciers, listing->doPrevisions,
                           list->window()->windowTitle()};
            list->close();
        }
        // In these tests OK returns 1 and cancel returns 0.
        return result;
    }
    // Sets an operator pop-up to a tag. A missing outlet stops only this helper, through the gtest
    // ASSERT. A tag the pop-up refuses is reported together with the pop-up's name.
    static void choose(FenRechercheController& w, const char* pop, long tag)
    {
        auto* operateur = w.outlet<PopOperateur>(QString::fromLatin1(pop));
        ASSERT_NE(operateur, nullptr) << pop;
        EXPECT_TRUE(operateur->choose(tag)) << pop << " " << tag;
    }
    // The pop-up is rebuilt before activateTag, so its menu holds the document's current items,
    // such as account 22 in pop_compteD.
    static void pick(FenRechercheController& w, const char* name, qint64 tag)
    {
        auto* pop = w.outlet<StdPopUp>(QString::fromLatin1(name));
        ASSERT_NE(pop, nullptr) << name;
        pop->rebuild();
        EXPECT_TRUE(pop->activateTag(tag)) << name << " " << tag;
    }
    // Returns -100 when the outlet is missing. The comparison with an expected tag then fails
    // instead of dereferencing null.
    static long shown(FenRechercheController& w, const char* pop)
    {
        auto* operateur = w.outlet<PopOperateur>(QString::fromLatin1(pop));
        return operateur ? operateur->selectedTag() : -100;
    }
    // Selects a saved search in pop_critere. Tag 0 gives the first saved search, Alpha when Alpha
    // and Beta exist, and -1 gives the empty search, which shows "-".
    static void pickConfiguration(FenRechercheController& w, long tag)
    {
        auto* pop = w.outlet<PopCritere>(QStringLiteral("pop_critere"));
        pop->rebuild();
        EXPECT_TRUE(pop->activateTag(tag)) << tag;
    }
    // Queues the answer for the next name prompt: it types the name into field_texte and clicks
    // OUI:. It must be called before the action that asks for the name.
    void answerName(const QString& name)
    {
        ui().onModal<FenAskStringController>([name](FenAskStringController& question) {
            question.outlet<QLineEdit>(QStringLiteral("field_texte"))->setText(name);
            question.perform(QStringLiteral("OUI:"));
        });
    }
    // Saves the window's criterion under the name, as the user does with "Enregistrer sous…".
    void create(FenRechercheController& w, const QString& name, const QString& why)
    {
        // Gives the information operator the value 3, the same one the listing test uses with a
        // text, so the text in field_information is part of the saved criterion.
        choose(w, "popup_information", 3);
        fill(w, "field_information", why);
        answerName(name);
        // CREER: asks for the name, answered by the queued answerName, and on success the window
        // then shows the new search.
        w.perform(QStringLiteral("CREER:"));
    }
    static void fill(FenRechercheController& w, const char* name, const QString& text)
    {
        w.outlet<StdTextView>(QString::fromLatin1(name))->setPlainText(text);
    }
    // Loads folder/name.xml into a fresh criterion and reports a load failure with the name. Even
    // after a failure it still returns whatever was loaded.
    Critere savedAs(const QString& name) const
    {
        Critere c(&doc, true);
        EXPECT_TRUE(loadCritereFromURL(c, folder + QLatin1Char('/') + name + QStringLiteral(".xml"), &doc))
            << name.toStdString();
        return c;
    }
    // The criterion held by the controller class is what OK leaves behind, so tests read it after
    // the window has closed.
    static const Critere& current() { return FenRechercheController::critere(); }
    // Lists the saved-search paths held in the document context, in full with the folder.
    static const QStringList& list() { return DocContext::instance().savedSearchList; }

    QString folder;
    struct Found {
        long count = 0;
        bool echeanciers = false;
        bool previsions = false;
        QString title;
    };
    // Filled only by search, and empty when the last search opened no list.
    std::optional<Found> found; // the list of the last search
};

} // namespace

// Each operator pop-up writes its own field, and a criterion read back shows the same choices.
TEST_F(RechercheWindowTest, OperatorsWriteTheirFieldAndComeBackFromTheCriterion)
{
    // Each row sets one pop-up to a tag, and its check reads the matching criterion field, which
    // must end up equal to that tag.
    struct Row {
        const char* pop;
        long tag;
        Check check;
    };
    // A side set to any value makes both sides count: the combinations come after their sides.
    const std::vector<Row> rows = {
        {"popup_date", 7, field(&Critere::critereDate)},
        {"popup_montant", 3, field(&Critere::critereMontant)},
        {"popup_compteD", 2, field(&Critere::critereCompteDebit)},
        {"popup_compteC", 2, field(&Critere::critereCompteCredit)},
        {"popup_compteBool", 1, field(&Critere::critereBoolCompte)},
        {"popup_banqueD", 2, field(&Critere::critereBanqueDebit)},
        {"popup_banqueC", 1, field(&Critere::critereBanqueCredit)},
        {"popup_banqueBool", 1, field(&Critere::critereBoolBanque)},
        {"popup_categorieD", 1, field(&Critere::critereCategorieDebit)},
        {"popup_categorieC", 2, field(&Critere::critereCategorieCredit)},
        {"popup_poste", 2, field(&Critere::criterePoste)},
        {"popup_dossier", 2, field(&Critere::critereDossier)},
        {"popup_taxe", 2, field(&Critere::critereTaxe)},
        {"popup_placement", 2, field(&Critere::criterePlacement)},
        {"popup_moyen", 2, field(&Critere::critereMoyen)},
        {"popup_echeancier", 2, field(&Critere::critereChrono)},
        {"popup_pointe", 3, field(&Critere::criterePointe)},
        {"popup_import", 5, field(&Critere::critereImport)},
        {"popup_reference", 3, field(&Critere::critereReference)},
        {"popup_information", 4, field(&Critere::critereWhy)},
    };
    // OK must return 1 with every operator set in table order.
    EXPECT_EQ(search([&](FenRechercheController& w) {
                  for (const Row& row : rows)
                      choose(w, row.pop, row.tag);
                  w.perform(QStringLiteral("OUI:"));
              }),
              1);
    // Each field must hold exactly the tag its pop-up was given.
    for (const Row& row : rows)
        EXPECT_EQ(row.check(current()), row.tag) << row.pop;
    // critereBoolCategorie gets no row. Setting popup_categorieD to 1 and popup_categorieC to 2
    // alone must leave it at And.
    EXPECT_EQ(current().critereBoolCategorie, CritereBool::And) << "a side left on any value";

    // A second opening loads the stored criterion back into the pop-ups. NON: then closes without
    // changing it.
    search([&](FenRechercheController& w) {
        for (const Row& row : rows)
            EXPECT_EQ(shown(w, row.pop), row.tag) << row.pop;
        w.perform(QStringLiteral("NON:"));
    });
}

TEST_F(RechercheWindowTest, ValuesAndIdentifiersRoundTrip)
{
    search([&](FenRechercheController& w) {
        choose(w, "popup_date", 7);
        // WindowDriver types into named fields the way a user would, so the window's own parsing
        // and checks run.
        WindowDriver driver(w);
        driver.type(QStringLiteral("field_jour2"), QStringLiteral("30"));
        driver.type(QStringLiteral("field_mois2"), QStringLiteral("06"));
        driver.type(QStringLiteral("field_annee2"), QStringLiteral("2024"));
        choose(w, "popup_montant", 7);
        driver.type(QStringLiteral("field_montant2"), QStringLiteral("99.5"));
        choose(w, "popup_compteD", 2);
        // Account 22 and poste 8 come from the document the base fixture provides, and the
        // reopened window shows them as "Boulangerie" and "Santé".
        pick(w, "pop_compteD", 22);
        pick(w, "pop_poste", 8);
        fill(w, "field_reference", QStringLiteral("Chèque 1240"));
        w.outlet<QCheckBox>(QStringLiteral("button_prevision"))->setChecked(true);
        w.perform(QStringLiteral("OUI:"));
    });
    const Critere& c = current();
    // The upper date is kept as the end of the typed day, so operations later on 30 June still
    // fall inside the range.
    EXPECT_EQ(c.date2, endOfDay(at(30, 6, 2024)));
    // The tolerance of 0.005 allows for float rounding below half a cent.
    EXPECT_NEAR(c.montant2.values[0], 99.5, 0.005);
    EXPECT_EQ(c.compteIDDebit, 22);
    EXPECT_EQ(c.posteID, 8);
    EXPECT_EQ(c.reference, QStringLiteral("Chèque 1240"));
    EXPECT_TRUE(c.includesPrevisions);
    // After OK the criterion's evaluation list must hold at least one used criterion.
    EXPECT_GT(c.nbUsedCritere, 0) << "the evaluation list is built";

    // The reopened window must show each typed value, the chosen names and the ticked checkbox
    // again.
    search([](FenRechercheController& w) {
        WindowDriver driver(w);
        EXPECT_EQ(driver.text(QStringLiteral("field_jour2")), QStringLiteral("30"));
        EXPECT_EQ(driver.text(QStringLiteral("view_compteD")), QStringLiteral("Boulangerie"));
        EXPECT_EQ(driver.text(QStringLiteral("view_poste")), QStringLiteral("Santé"));
        EXPECT_EQ(driver.text(QStringLiteral("field_reference")), QStringLiteral("Chèque 1240"));
        EXPECT_NEAR(w.outlet<TextFieldMontant>(QStringLiteral("field_montant2"))->montant().values[0], 99.5, 0.005);
        EXPECT_TRUE(w.outlet<QCheckBox>(QStringLiteral("button_prevision"))->isChecked());
        w.perform(QStringLiteral("NON:"));
    });
}

// An amount range below zero keeps its signs, and no bound beyond the largest figure; a day its
// month lacks keeps the window open.
TEST_F(RechercheWindowTest, ANegativeRangeKeepsItsSignsAndAnImpossibleDayIsRefused)
{
    // Both alerts are answered in advance. The first is for the amount that is too large. The
    // second uses the date text exactly as typed, so its expected message is built with
    // "31/04/2024".
    ui().answerAlert(montantTooLargeMessage(0, doc.deviseHdl), kAlertFirstButton);
    ui().answerAlert(localizedDialogue(QStringLiteral("kAlerte_DateInexistante")).arg(QStringLiteral("31/04/2024")),
                     kAlertFirstButton);
    search([&](FenRechercheController& w) {
        choose(w, "popup_date", 7);
        choose(w, "popup_montant", 7);
        WindowDriver driver(w);
        driver.type(QStringLiteral("field_montant1"), QStringLiteral("-250"));
        // A figure beyond the largest allowed raises the queued alert, and the field then holds
        // -100000000000, as the next line checks.
        driver.type(QStringLiteral("field_montant2"), QStringLiteral("-1000000000000"));
        EXPECT_EQ(driver.text(QStringLiteral("field_montant2")), QStringLiteral("-100000000000"));
        // A comma as decimal separator is accepted, so the upper bound becomes -10.5 with its sign
        // kept.
        driver.type(QStringLiteral("field_montant2"), QStringLiteral("-10,5"));
        driver.type(QStringLiteral("field_jour2"), QStringLiteral("31"));
        driver.type(QStringLiteral("field_mois2"), QStringLiteral("04"));
        driver.type(QStringLiteral("field_annee2"), QStringLiteral("2024"));
        // 31 April does not exist, so this OK raises the date alert and the window stays open with
        // the typed day. The second OK, after the day is changed to 30, closes it.
        w.perform(QStringLiteral("OUI:"));
        EXPECT_EQ(driver.text(QStringLiteral("field_jour2")), QStringLiteral("31")) << "still open, as typed";
        driver.type(QStringLiteral("field_jour2"), QStringLiteral("30"));
        w.perform(QStringLiteral("OUI:"));
    });
    const Critere& c = current();
    EXPECT_NEAR(c.montant1.values[0], -250, 0.005);
    // The bounds stay as typed, with the lower one at -250 and the upper one at -10.5.
    EXPECT_NEAR(c.montant2.values[0], -10.5, 0.005);
    // Only the accepted day, 30 April, reaches the criterion.
    EXPECT_EQ(c.date2, endOfDay(at(30, 4, 2024)));
}

TEST_F(RechercheWindowTest, ValueControlsFollowTheirOperators)
{
    struct Row {
        const char* pop;
        long tag;
        std::function<bool(const FenRechercheController&)> can;
        bool expected;
    };
    using W = FenRechercheController;
    // Order matters: compteD at 2 alone leaves the account combination disabled, and compteC at 2
    // then enables it. compteC back at 1 disables it again, and that is the state checked after
    // the loop.
    const Row rows[] = {
        {"popup_date", 1, &W::canSetDate1, false},         {"popup_date", 3, &W::canSetDate1, true},
        {"popup_date", 6, &W::canSetDate2, false},         {"popup_date", 7, &W::canSetDate2, true},
        {"popup_montant", 2, &W::canSetMontant2, false},   {"popup_montant", 7, &W::canSetMontant2, true},
        {"popup_compteD", 2, &W::canSetCompteBool, false}, {"popup_compteC", 2, &W::canSetCompteBool, true},
        {"popup_compteC", 1, &W::canSetCompteBool, false}, {"popup_reference", 1, &W::canSetReference, false},
        {"popup_reference", 2, &W::canSetReference, true}, {"popup_echeancier", 2, &W::canSetEcheancier, true},
    };
    search([&](FenRechercheController& w) {
        for (const Row& row : rows) {
            choose(w, row.pop, row.tag);
            EXPECT_EQ(row.can(w), row.expected) << row.pop << " " << row.tag;
        }
        // With the credit account back at 1, the combination pop-up shows 2 even though it is
        // disabled.
        EXPECT_EQ(shown(w, "popup_compteBool"), 2) << "any credit account: both sides count";
        EXPECT_TRUE(w.outlet<StdTextView>(QStringLiteral("field_jour2"))->isEnabled());
        EXPECT_FALSE(w.outlet<QWidget>(QStringLiteral("popup_compteBool"))->isEnabled());
        // The delete button stays disabled while no saved search is selected.
        EXPECT_FALSE(w.outlet<QWidget>(QStringLiteral("button_supprimer"))->isEnabled()) << "no saved search";
        w.perform(QStringLiteral("NON:"));
    });
}

TEST_F(RechercheWindowTest, NamesThatCantBeSavedAreRefusedWithoutWriting)
{
    struct Row {
        QString name;
        QString alertKey;
    };
    // The refused names are the empty name, a name with a slash, one starting with "..", one
    // starting with a dot, and the name of a search that already exists.
    const Row rows[] = {{QString(), QStringLiteral("kRechercheBadName")},
                        {QStringLiteral("Loyers/2024"), QStringLiteral("kRechercheBadName")},
                        {QStringLiteral("../Loyers"), QStringLiteral("kRechercheBadName")},
                        {QStringLiteral(".cache"), QStringLiteral("kRechercheBadName")},
                        {QStringLiteral("Loyers"), QStringLiteral("kRechercheAlreadyExists")}};
    search([&](FenRechercheController& w) {
        // Loyers is saved first so that the last row meets an existing name.
        create(w, QStringLiteral("Loyers"), QStringLiteral("Loyer"));
        for (const Row& row : rows) {
            // Each alert answer is queued before its create. The alert's information must be the
            // refused name, so every row is checked to have raised its own alert.
            ui().answerAlert(row.alertKey, kAlertFirstButton);
            create(w, row.name, QStringLiteral("Autre"));
            EXPECT_EQ(ui().alertsShown().last().request.information, row.name);
        }
        w.perform(QStringLiteral("NON:"));
    });
    // The listing includes hidden files, so a file written for ".cache" would show up here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("Loyers.xml")});
    EXPECT_EQ(savedAs(QStringLiteral("Loyers")).why, QStringLiteral("Loyer"));
    // Nothing may land in the directory that holds the package either.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(doc.documentUrl).path() + QStringLiteral("/Loyers.xml")));
}

TEST_F(RechercheWindowTest, SwitchingSavesTheEditsFirstAndTheEmptySearchResets)
{
    search([&](FenRechercheController& w) {
        create(w, QStringLiteral("Alpha"), QStringLiteral("Loyer"));
        create(w, QStringLiteral("Beta"), QStringLiteral("Salaire"));
        // After CREER: the window is on the new search, so deleting becomes possible.
        EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_critere")), QStringLiteral("Beta"));
        EXPECT_TRUE(w.outlet<QWidget>(QStringLiteral("button_supprimer"))->isEnabled());
        // Beta's information is edited, and then switching to Alpha must write those edits into
        // Beta before loading Alpha's "Loyer".
        fill(w, "field_information", QStringLiteral("Prime"));
        pickConfiguration(w, 0);
        EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_information")), QStringLiteral("Loyer"));
        // The empty search shows "-", information operator 1 and an empty text.
        pickConfiguration(w, -1);
        EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_critere")), QStringLiteral("-"));
        EXPECT_EQ(shown(w, "popup_information"), 1);
        EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_information")), QString());
        w.perform(QStringLiteral("NON:"));
    });
    // Beta.xml holds "Prime", which proves the switch saved first.
    EXPECT_EQ(savedAs(QStringLiteral("Beta")).why, QStringLiteral("Prime")) << "the edits went into Beta first";
    EXPECT_EQ(savedAs(QStringLiteral("Alpha")).why, QStringLiteral("Loyer"));
    // Closing on the empty search leaves no last search recorded in the document parameters.
    EXPECT_TRUE(doc.docParam->lastConfRecherche.isEmpty());
}

TEST_F(RechercheWindowTest, RenameAndDelete)
{
    search([&](FenRechercheController& w) {
        create(w, QStringLiteral("Alpha"), QStringLiteral("Loyer"));
        create(w, QStringLiteral("Beta"), QStringLiteral("Salaire"));
        // BETA differs from Beta only in letter case. It raises no alert and changes nothing,
        // since no alert is queued for it.
        answerName(QStringLiteral("BETA"));
        w.perform(QStringLiteral("RENOMMER:")); // the same name in other letters: nothing
        // Renaming to Alpha, which already exists, is refused with the queued alert.
        ui().answerAlert(QStringLiteral("kRechercheAlreadyExists"), kAlertFirstButton);
        answerName(QStringLiteral("Alpha"));
        w.perform(QStringLiteral("RENOMMER:"));
        answerName(QStringLiteral("Salaires"));
        w.perform(QStringLiteral("RENOMMER:"));
        EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_critere")), QStringLiteral("Salaires"));

        // Answered with the first button, this deletion does not happen, as the final file listing
        // still holds Alpha.xml and no Salaires.xml. Answered with the second button, the next one
        // deletes the search.
        ui().answerAlert(QStringLiteral("kConfirm_suppRecherche"), kAlertFirstButton);
        w.perform(QStringLiteral("SUPPRIMER:"));
        ui().answerAlert(QStringLiteral("kConfirm_suppRecherche"), kAlertSecondButton);
        w.perform(QStringLiteral("SUPPRIMER:"));
        // After deleting, the window is on the empty search but keeps Beta's information text in
        // the field.
        EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_critere")), QStringLiteral("-"));
        EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_information")), QStringLiteral("Salaire"));
        w.perform(QStringLiteral("NON:"));
    });
    // Only Alpha survives on disk and in the document's list, and no saved search stays selected.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {QStringLiteral("Alpha.xml")});
    EXPECT_EQ(list(), QStringList {folder + QStringLiteral("/Alpha.xml")});
    EXPECT_EQ(selectedSavedSearchIndex(), -1);
}

// A damaged file is left alone: choosing it says so and shows the defaults under its name, nothing
// saves over it afterwards, and it can be renamed and deleted.
TEST_F(RechercheWindowTest, AnUnreadableSearchIsNeverWrittenOver)
{
    // The searches folder is created by hand, since no search has been saved through the window
    // yet.
    QDir().mkpath(folder);
    Critere saved(&doc, true);
    saved.why = QStringLiteral("Loyer");
    ASSERT_TRUE(saveCritereToSearches(saved, QStringLiteral("Abîmée.xml"), &doc, nullptr));
    const QByteArray whole = testenv::readFile(folder + QStringLiteral("/Abîmée.xml"));
    // Two kinds of damage are tried in turn: the first 60 bytes replaced by '#', and the file cut
    // to half its size.
    for (const QByteArray& damaged : {QByteArray(60, '#') + whole.mid(60), whole.left(whole.size() / 2)}) {
        testenv::writeFile(folder + QStringLiteral("/Abîmée.xml"), damaged);
        ui().answerAlert(QStringLiteral("kRechercheIllisible"), kAlertFirstButton);
        // The count taken before the search is the index where the unreadable-file alert must
        // appear.
        const qsizetype told = ui().alertsShown().size();
        search([&](FenRechercheController& w) {
            pickConfiguration(w, 0);
            EXPECT_EQ(ui().alertsShown().value(told).request.information, QStringLiteral("Abîmée"));
            EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_critere")), QStringLiteral("Abîmée"));
            // The defaults are shown, so the information is empty rather than the saved "Loyer".
            EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_information")), QString());
            WindowDriver(w).grab(QStringLiteral("recherche_illisible.png")); // looked at by a person
            choose(w, "popup_pointe", 2);
            w.perform(QStringLiteral("OUI:"));
        });
        EXPECT_EQ(testenv::readFile(folder + QStringLiteral("/Abîmée.xml")), damaged);
        EXPECT_EQ(current().criterePointe, CriterePointe::Ticked);

        answerName(QStringLiteral("Gardée"));
        ui().answerAlert(QStringLiteral("kConfirm_suppRecherche"), kAlertSecondButton);
        search([&](FenRechercheController& w) {
            // Renaming moves the damaged bytes to Gardée.xml unchanged, and deleting, confirmed
            // with the second button, removes them.
            w.perform(QStringLiteral("RENOMMER:"));
            EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_critere")), QStringLiteral("Gardée"));
            EXPECT_EQ(testenv::readFile(folder + QStringLiteral("/Gardée.xml")), damaged);
            w.perform(QStringLiteral("SUPPRIMER:"));
            w.perform(QStringLiteral("OUI:"));
        });
        // No file is left, and no beep was raised along the way.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(ui().desktopRequests().beeps, 0);
    }
}

TEST_F(RechercheWindowTest, TheLastSearchAndPageComeBackWhenTheDocumentReopens)
{
    search([&](FenRechercheController& w) {
        create(w, QStringLiteral("Loyers"), QStringLiteral("Loyer"));
        w.outlet<QTabBar>(QStringLiteral("segmented_control"))->setCurrentIndex(kPageClassement);
        EXPECT_EQ(w.outlet<QStackedWidget>(QStringLiteral("tab_view"))->currentIndex(), kPageClassement);
        // Moyen operator 2 allows a specific means, and the synonym is picked from pop_moyen's
        // rebuilt menu by its text.
        choose(w, "popup_moyen", 2);
        QAction* paypal = nullptr;
        auto* moyens = w.outlet<StdPopUp>(QStringLiteral("pop_moyen"));
        moyens->rebuild();
        for (QAction* item : moyens->stdMenu()->actions())
            paypal = item->text() == QStringLiteral("Paiement en ligne") ? item : paypal;
        ASSERT_NE(paypal, nullptr);
        // Triggering the menu action selects the synonym the same way a user's click would.
        paypal->trigger();
        w.perform(QStringLiteral("OUI:"));
    });
    // Picking the synonym stores its ID 40 and turns the synonym switch on.
    EXPECT_EQ(current().synonymeID, 40);
    EXPECT_EQ(current().critereSynonyme, CritereSwitch::On);
    // The page shown is stored in the document parameters.
    EXPECT_EQ(doc.docParam->currentRechercheTab, kPageClassement);

    // Closing and adopting the same document again must restore the last search: its information
    // and its synonym.
    DocumentSession::close();
    DocumentSession::adopt(doc);
    EXPECT_EQ(current().why, QStringLiteral("Loyer"));
    EXPECT_EQ(current().synonymeID, 40);
    search([](FenRechercheController& w) {
        EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_critere")), QStringLiteral("Loyers"));
        EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_moyen")), QStringLiteral("Paiement en ligne"));
        EXPECT_EQ(w.outlet<QStackedWidget>(QStringLiteral("tab_view"))->currentIndex(), kPageClassement);
        // Setting moyen back to 1 turns the synonym off. OK writes this into Loyers.xml, because
        // the window is still on that search.
        choose(w, "popup_moyen", 1);
        w.perform(QStringLiteral("OUI:"));
    });
    EXPECT_EQ(current().critereSynonyme, CritereSwitch::Off) << "no synonym once the means is any";
    EXPECT_EQ(savedAs(QStringLiteral("Loyers")).critereSynonyme, CritereSwitch::Off);
}

// A saved search whose file went away keeps the edits made on OK.
TEST_F(RechercheWindowTest, OkKeepsTheEditsWhenTheSavedFileIsGone)
{
    search([&](FenRechercheController& w) {
        create(w, QStringLiteral("Loyers"), QStringLiteral("Loyer"));
        // The file is deleted while the window is on Loyers, and OK must still apply the edited
        // information.
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Loyers.xml")));
        fill(w, "field_information", QStringLiteral("Charges"));
        w.perform(QStringLiteral("OUI:"));
    });
    EXPECT_EQ(current().why, QStringLiteral("Charges"));
}

TEST_F(RechercheWindowTest, EveryPageLaidOut)
{
    search([&](FenRechercheController& w) {
        create(w, QStringLiteral("Loyers"), QStringLiteral("Loyer"));
        choose(w, "popup_date", 7);
        choose(w, "popup_montant", 2);
        // Each page is shown in turn and grabbed. The grab must be at least 700 pixels wide.
        for (int page : {kPageOperation, kPageComptes, kPageClassement}) {
            w.outlet<QTabBar>(QStringLiteral("segmented_control"))->setCurrentIndex(page);
            const QImage image
                = WindowDriver(w).grab(QStringLiteral("recherche_page%1.png").arg(page)); // looked at by a person
            EXPECT_GE(image.width(), 700);
        }
        w.perform(QStringLiteral("NON:"));
    });
}

TEST_F(RechercheWindowTest, OkListsWhatTheCriterionPassesAndCancelListsNothing)
{
    // Three operations share accounts 7 and 22 and 10 euros each. Only their why texts differ.
    for (const char* why : {"Loyer de juin", "Pain", "loyer de juillet"}) {
        TRANSACT trans;
        trans.defaultTransact(&doc);
        trans.who1 = 7;
        trans.who2 = 22;
        trans.why = QString::fromUtf8(why);
        trans.solde = euros(10);
        doc.transact_array.append(trans);
    }
    for (const bool previsions : {false, true}) {
        EXPECT_EQ(search([previsions](FenRechercheController& w) {
                      choose(w, "popup_information", 3);
                      // "LOYER" matches "Loyer de juin" and "loyer de juillet" but not "Pain", so
                      // the list holds 2 operations in either letter case.
                      fill(w, "field_information", QStringLiteral("LOYER"));
                      // The forecast checkbox sets both the forecast and schedule flags of the
                      // listing.
                      w.outlet<QCheckBox>(QStringLiteral("button_prevision"))->setChecked(previsions);
                      w.perform(QStringLiteral("OUI:"));
                  }),
                  1);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->count, 2) << previsions;
        EXPECT_EQ(found->previsions, previsions);
        EXPECT_EQ(found->echeanciers, previsions);
        EXPECT_EQ(found->title, QStringLiteral("2 opération(s) trouvée(s)"));
    }
    // Cancel returns 0 and opens no list, so found stays empty.
    EXPECT_EQ(search([](FenRechercheController& w) { w.perform(QStringLiteral("NON:")); }), 0);
    EXPECT_FALSE(found.has_value());
}

// The window stays on the file saved after "Maison", wherever the name order puts it on reopening;
// after a deletion or a renaming it shows the search it is on, and OK saves into that file.
TEST_F(RechercheWindowTest, TheCurrentSearchStaysItsFileBesideAnother)
{
    // Each row gives the second name saved after Maison, the button clicked on reopening (or
    // none), the expected files in listing order, and the search shown afterwards.
    const char* const rows[][4] = {{"Bornes", "", "Bornes.xml Maison.xml", "Bornes"},
                                   {"Zinc", "", "Maison.xml Zinc.xml", "Zinc"},
                                   {"Bornes", "SUPPRIMER:", "Maison.xml", "-"},
                                   {"Bornes", "RENOMMER:", "Maison.xml Zinc.xml", "Zinc"}};
    // The folder is cleared for each row. The first window saves Maison and then the named search,
    // and closes with NON:.
    for (const auto& [name, button, filesLeft, shown] : rows) { // button: clicked before "Rechercher"
        QDir(folder).removeRecursively();
        search([&](FenRechercheController& w) {
            create(w, QStringLiteral("Maison"), QStringLiteral("MAISON"));
            create(w, QString::fromLatin1(name), QStringLiteral("AUTRE"));
            w.perform(QStringLiteral("NON:"));
        });
        // The delete confirmation or the rename answer is queued before the window that will need
        // it opens.
        if (QLatin1String(button) == QLatin1String("SUPPRIMER:"))
            ui().answerAlert(QStringLiteral("kConfirm_suppRecherche"), kAlertSecondButton);
        else if (*button)
            answerName(QStringLiteral("Zinc"));
        search([&](FenRechercheController& w) {
            // On reopening, the window is on the last saved search, whether Bornes sorts before
            // Maison or Zinc after it.
            EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_critere")), QString::fromLatin1(name));
            if (*button)
                WindowDriver(w).click(QString::fromLatin1(button));
            EXPECT_EQ(WindowDriver(w).text(QStringLiteral("field_critere")), QString::fromLatin1(shown));
            fill(w, "field_information", QStringLiteral("OK"));
            // OK writes "OK" into the file of the search shown. Maison must keep "MAISON", and
            // after a deletion there is no search to write into.
            WindowDriver(w).click(QStringLiteral("OUI:"));
        });
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(), filesLeft);
        EXPECT_EQ(savedAs(QStringLiteral("Maison")).why, QStringLiteral("MAISON"));
        if (QLatin1String(shown) != QLatin1String("-")) {
            EXPECT_EQ(savedAs(QString::fromLatin1(shown)).why, QStringLiteral("OK")) << shown;
        }
    }
}
