// The document browser over a Documents folder of real packages: listing, creating, deleting,
// renaming, duplicating, copying and taking in documents, the desktop's requests, and the cloud
// half against the test container.
#include "app/FenRecentController.h"

#include "toolkit/dialogs/FenAskPoursuivreController.h"
#include "toolkit/dialogs/FenAskStringController.h"
#include "uisupport/UiTestFixture.h"
#include "uisupport/WindowDriver.h"

#include "support/FakeCloudContainer.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include "document/APPLIPARAM.h"
#include "document/DocumentMark.h"
#include "document/HelperSVLibraryFolder.h"
#include "foundation/SystemClock.h"
#include "foundation/localized.h"
#include "foundation/xmlmember.h"
#include "model/DOCUMENT.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <functional>

namespace {

// Records each call the browser makes through IDocumentOpener: the url of every openRecent in
// `opened`, and the url and file-system tag of every createDocument in `created`. Tests clear or
// read these lists to see exactly what reached the application.
struct RecordingOpener : IDocumentOpener {
    QStringList opened;
    QList<QPair<QString, int>> created;
    // Both overrides return this flag, so setting it to false makes every open and every create
    // report failure to the browser.
    bool answer = true;

    bool openRecent(const RecentDocument& document) override
    {
        opened.append(document.url());
        return answer;
    }
    bool createDocument(const QString& url, int fileSystemTag) override
    {
        created.append({url, fileSystemTag});
        return answer;
    }
};

// The fixture wipes and recreates this folder for each test, so every test starts with no
// documents. Expected urls are built from it, e.g. documentsFolder() + "/Vacances 2025.svd".
QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// A package with one member file of that many bytes.
QString makeDocument(const QString& folder, const QString& name, int bytes)
{
    // The package path is the folder, a slash, the name and ".svd", so makeDocument("/d",
    // "Budget", 10) returns "/d/Budget.svd".
    const QString url = folder + QLatin1Char('/') + name + QStringLiteral(".svd");
    // createPackageResources writes the resources folder path into `resources`. The member file
    // goes under that folder, and later checks find it at <url>/Contents/Resources/transact.xml.
    QDir().mkpath(url);
    QString resources;
    createPackageResources(url, &resources, nullptr);
    QFile member(resources + QStringLiteral("/transact.xml"));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void
    // and this helper returns the url.
    EXPECT_TRUE(member.open(QIODevice::WriteOnly));
    // The member holds `bytes` copies of 'x', so documents made with different sizes show
    // different sizes in their rows.
    member.write(QByteArray(bytes, 'x'));
    return url;
}

// Compares each popup action's selector string with `action`. When none matches, ADD_FAILURE
// records a failure that does not stop the test, and nullptr is returned.
QAction* menuItem(PopRecent* popup, const char* action)
{
    for (QAction* item : popup->stdMenu()->actions()) {
        if (StdMenu::actionOf(item) == QLatin1String(action))
            return item;
    }
    ADD_FAILURE() << "no item " << action;
    return nullptr;
}

class RecentBrowserTest : public UiTestFixture {
protected:
    // The steps run in this order. The Documents folder is emptied and recreated, and both recent
    // lists are cleared. The storage notice is marked as already shown, so it does not open a
    // modal in tests that do not expect it. The recording opener is installed before any browser
    // exists.
    RecentBrowserTest()
    {
        QDir(documentsFolder()).removeRecursively();
        QDir().mkpath(documentsFolder());
        clearLists();
        FenRecentController::setStorageNoticeShown(true);
        FenRecentController::setDocumentOpener(&opener);
    }
    // Teardown runs roughly in reverse. The window goes first; the QPointer holds null if it is
    // already gone, and deleting null does nothing. The cloud delegate says goodbye before the
    // fake container is destroyed. The opener, which dies with the fixture, is uninstalled, and
    // the test clock goes back to real time.
    ~RecentBrowserTest() override
    {
        delete browser.data();
        iCloudDelegate::sharedInstance().goodbye();
        cloud.reset();
        FenRecentController::setDocumentOpener(nullptr);
        SystemClock::setNowForTesting(std::nullopt);
        clearLists();
    }
    static void clearLists()
    {
        SVWorkspaceManager::sharedInstance().clearRecent(kFileSystemICloud);
        SVWorkspaceManager::sharedInstance().clearRecent(kFileSystemLocal);
    }

    // Pushes a FenRecentController window, starts it, and keeps it in a QPointer. If the window is
    // destroyed elsewhere, the QPointer becomes null and the destructor stays harmless.
    FenRecentController* openBrowser()
    {
        browser = StdWindowController::push<FenRecentController>(nullptr, 0, true);
        browser->start();
        return browser;
    }
    // The first column's text packs several fields, joined by StdTableModel::kTextSeparator.
    // section(…, 0, 0) keeps only the part before the first separator, which is the document name
    // the tests compare.
    QStringList rowNames() const
    {
        QStringList names;
        const StdTableModel* model = browser->table1()->tableModel();
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(
                model->index(row, 0).data().toString().section(StdTableModel::kTextSeparator.toString(), 0, 0));
        return names;
    }
    // Returns the whole first-column text of a row, all fields and separators included.
    std::string rowText(int row) const
    {
        return browser->table1()->tableModel()->index(row, 0).data().toString().toStdString();
    }
    // GOTO_NAME reports whether a row with that name was found. A failing ASSERT inside this void
    // helper returns only from the helper, so the calling test goes on.
    void select(const QString& name) { ASSERT_TRUE(browser->GOTO_NAME(name)) << name.toStdString(); }
    // Queues a handler for the next FenAskStringController modal: it fills field_texte with the
    // name and performs OUI:. It must be called before the action that asks the question.
    void answerName(const QString& name)
    {
        ui().onModal<FenAskStringController>([name](FenAskStringController& question) {
            question.outlet<QLineEdit>(QStringLiteral("field_texte"))->setText(name);
            question.perform(QStringLiteral("OUI:"));
        });
    }
    // The three documents are 48 KiB, 9 KiB and 2600 KiB, so their rows carry different sizes.
    void threeDocuments()
    {
        makeDocument(documentsFolder(), QStringLiteral("Comptes de la maison"), 48 * 1024);
        makeDocument(documentsFolder(), QStringLiteral("Association sportive"), 9 * 1024);
        makeDocument(documentsFolder(), QStringLiteral("Épargne des enfants"), 2600 * 1024);
    }

    // The browser is given a pointer to this object in the constructor, so it must outlive the
    // window, which the destructor deletes first.
    RecordingOpener opener;
    QPointer<FenRecentController> browser;
    // Set only by the cloud tests; reset in the destructor after the delegate says goodbye.
    std::unique_ptr<FakeCloudContainer> cloud;
};

} // namespace

TEST_F(RecentBrowserTest, ListsTheLocalDocumentsAndSaysNoCloudIsAvailable)
{
    threeDocuments();
    // Asks for the cloud segment, but with no cloud container the browser has to fall back to the
    // local list.
    APPLIPARAM::loadAppliParam().lastFileSystemUsed = kFileSystemICloud;
    openBrowser();
    WindowDriver window(*browser);

    EXPECT_FALSE(browser->isSegmentICloudEnabled());
    EXPECT_EQ(browser->selectedFileSystemTag(), kFileSystemLocal);
    EXPECT_TRUE(window.widget(QStringLiteral("text_no_cloud"))->isVisible());
    // Rows come in name order, so the É name comes after both C names.
    EXPECT_EQ(rowNames(),
              QStringList({"Association sportive", "Comptes de la maison", QStringLiteral("Épargne des enfants")}));
    // The new-name field starts empty, and an empty name cannot be created (see the next test).
    EXPECT_FALSE(window.widget(QStringLiteral("button_creer"))->isEnabled());

    select(QStringLiteral("Comptes de la maison"));
    EXPECT_TRUE(window.widget(QStringLiteral("button_ouvrir"))->isEnabled());
    // Row 1 is "Comptes de la maison", the second name in the sorted list.
    PopRecent* menu = browser->popupForRow(1);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menuItem(menu, "OUVRIR:")->isEnabled());
    EXPECT_TRUE(menuItem(menu, "SUPPRIMER:")->isEnabled());
    EXPECT_FALSE(menuItem(menu, "DEPLACER:")->isEnabled()) << "no cloud to move it to";
    EXPECT_FALSE(menuItem(menu, "SYNCHRONISER:")->isEnabled());
    // Saves a picture of the window under that file name.
    window.grab(QStringLiteral("recent-browser.png"));
}

TEST_F(RecentBrowserTest, TheNewNameLosesSlashesAndLeadingDotsWithABeep)
{
    openBrowser();
    WindowDriver window(*browser);
    // Typing a slash removes it and beeps. The beep counter goes up by one and keeps counting
    // across the later edits.
    window.type(QStringLiteral("text_nouveau"), QStringLiteral("Mes/comptes"));
    EXPECT_EQ(window.text(QStringLiteral("text_nouveau")), QStringLiteral("Mescomptes"));
    EXPECT_EQ(ui().desktopRequests().beeps, 1);
    EXPECT_TRUE(window.widget(QStringLiteral("button_creer"))->isEnabled());

    // A leading dot is dropped the same way, so the beep count reaches 2.
    window.type(QStringLiteral("text_nouveau"), QStringLiteral(".x"));
    EXPECT_EQ(window.text(QStringLiteral("text_nouveau")), QStringLiteral("x"));
    EXPECT_EQ(ui().desktopRequests().beeps, 2);
    // A field that held only a slash ends up empty, which disables the create button again.
    window.type(QStringLiteral("text_nouveau"), QStringLiteral("/"));
    EXPECT_EQ(window.text(QStringLiteral("text_nouveau")), QString());
    EXPECT_FALSE(window.widget(QStringLiteral("button_creer"))->isEnabled());
}

TEST_F(RecentBrowserTest, CreatingMakesThePackageThenHandsItToTheApplication)
{
    makeDocument(documentsFolder(), QStringLiteral("Budget"), 10);
    openBrowser();
    WindowDriver window(*browser);

    window.type(QStringLiteral("text_nouveau"), QStringLiteral("budget"));
    // Alert answers are queued before the action that raises the alert. "budget" clashes with the
    // existing "Budget" only by letter case.
    ui().answerAlert(QStringLiteral("kAlerte_NameAlreadyExist"), kAlertFirstButton);
    window.click(QStringLiteral("CREER:"));
    EXPECT_TRUE(opener.created.isEmpty()) << "a name differing only in case is taken";
    // After the refusal, the typed name is left selected, so the user can type over it.
    EXPECT_EQ(static_cast<QLineEdit*>(window.widget(QStringLiteral("text_nouveau")))->selectedText(),
              QStringLiteral("budget"));

    window.type(QStringLiteral("text_nouveau"), QStringLiteral("Vacances 2025"));
    window.click(QStringLiteral("CREER:"));
    const QString expected = documentsFolder() + QStringLiteral("/Vacances 2025.svd");
    ASSERT_EQ(opener.created.size(), 1);
    // The opener gets the full package path with ".svd" added, and the local tag.
    EXPECT_EQ(opener.created.first(), qMakePair(expected, kFileSystemLocal));
    EXPECT_TRUE(QFileInfo(expected + QStringLiteral("/Contents/Resources")).isDir());
    EXPECT_EQ(rowNames(), QStringList({"Budget", "Vacances 2025"}));
}

TEST_F(RecentBrowserTest, TheFirstDocumentOfANewAccountMakesTheDocumentsFolder)
{
    // Removes the Documents folder entirely, so the first creation must make it.
    QDir(documentsFolder()).removeRecursively();
    openBrowser();
    WindowDriver window(*browser);
    window.type(QStringLiteral("text_nouveau"), QStringLiteral("Budget"));
    window.click(QStringLiteral("CREER:"));
    ASSERT_EQ(opener.created.size(), 1);
    EXPECT_TRUE(QFileInfo(documentsFolder() + QStringLiteral("/Budget.svd/Contents/Resources")).isDir());

    // A failure names the document and says why in words.
    QDir(documentsFolder()).removeRecursively();
    // Puts a plain file where the Documents folder should be, so creating a package inside it
    // fails.
    testenv::writeFile(documentsFolder(), "un fichier à la place du dossier");
    window.type(QStringLiteral("text_nouveau"), QStringLiteral("Épargne"));
    ui().answerAlert(QStringLiteral("kAlerte_PbCreerDoc"), kAlertFirstButton);
    window.click(QStringLiteral("CREER:"));
    // Still 1: the count is the successful "Budget" creation from earlier, and the failed one
    // added nothing.
    EXPECT_EQ(opener.created.size(), 1);
    ASSERT_FALSE(ui().alertsShown().isEmpty());
    const QString information = ui().alertsShown().last().request.information;
    EXPECT_TRUE(information.startsWith(QStringLiteral("« "))) << information.toStdString();
    // Checks that the information text has no number in parentheses, so no bare error code reaches
    // the user.
    EXPECT_FALSE(information.contains(QRegularExpression(QStringLiteral("\\(\\d+\\)"))));
    // The next fixture's constructor recreates the folder with mkpath, which a file at that path
    // would block.
    QFile::remove(documentsFolder());
}

TEST_F(RecentBrowserTest, DeletingMovesThePackageToTheDeletedDocuments)
{
    makeDocument(documentsFolder(), QStringLiteral("Ancien"), 10);
    makeDocument(documentsFolder(), QStringLiteral("Courant"), 10);
    QString deleted;
    int error = 0;
    // Asks for the folder where deleted documents go; error receives the failure code if the
    // lookup fails.
    ASSERT_TRUE(HelperSVLibraryFolder::getSVLibraryDeletedFolderUrl(&deleted, &error));
    QDir(deleted).removeRecursively();
    // An "Ancien.svd" already waiting in the deleted folder forces the moved package to take the
    // name "Ancien-1.svd".
    QDir().mkpath(deleted + QStringLiteral("/Ancien.svd"));
    openBrowser();

    select(QStringLiteral("Ancien"));
    ui().answerAlert(QStringLiteral("kConfirm_SuppDocument"), kAlertFirstButton);
    // SUPPRIMER_WITH_CONFIRM returns whether the document was removed. Answering the confirmation
    // with the first button leaves both rows in place.
    EXPECT_FALSE(browser->SUPPRIMER_WITH_CONFIRM(true)) << "the first button keeps the document";
    EXPECT_EQ(rowNames().size(), 2);

    ui().answerAlert(QStringLiteral("kConfirm_SuppDocument"), kAlertSecondButton);
    EXPECT_TRUE(browser->SUPPRIMER_WITH_CONFIRM(true));
    EXPECT_EQ(rowNames(), QStringList({"Courant"}));
    EXPECT_FALSE(QFileInfo::exists(documentsFolder() + QStringLiteral("/Ancien.svd")));
    // The package moved with its member file inside, under the suffixed name.
    EXPECT_TRUE(QFileInfo(deleted + QStringLiteral("/Ancien-1.svd/Contents/Resources/transact.xml")).exists());
}

TEST_F(RecentBrowserTest, RenamingAndDuplicatingSelectTheDocumentWhereverItIsListed)
{
    makeDocument(documentsFolder(), QStringLiteral("Budget"), 10);
    makeDocument(documentsFolder(), QStringLiteral("Maison"), 10);
    openBrowser();

    select(QStringLiteral("Budget"));
    // Queued before RENOMMER:, which asks for the new name.
    answerName(QStringLiteral("Zoo"));
    browser->perform(QStringLiteral("RENOMMER:"));
    // "Zoo" now sorts after "Maison", and the selection follows the renamed document to its new
    // row.
    EXPECT_EQ(rowNames(), QStringList({"Maison", "Zoo"}));
    EXPECT_EQ(browser->selectedDocument()->name(), QStringLiteral("Zoo"));
    EXPECT_TRUE(QFileInfo(documentsFolder() + QStringLiteral("/Zoo.svd")).isDir());

    // The duplicate sorts before the last row: it is the one selected.
    select(QStringLiteral("Maison"));
    ui().onModal<FenAskStringController>([](FenAskStringController& question) {
        // The proposed name for the copy is the original name with "_2" added.
        EXPECT_EQ(question.outlet<QLineEdit>(QStringLiteral("field_texte"))->text(), QStringLiteral("Maison_2"));
        question.perform(QStringLiteral("OUI:"));
    });
    browser->perform(QStringLiteral("DUPLIQUER:"));
    EXPECT_EQ(rowNames(), QStringList({"Maison", "Maison_2", "Zoo"}));
    EXPECT_EQ(browser->selectedDocument()->name(), QStringLiteral("Maison_2"));
    EXPECT_TRUE(
        QFileInfo(documentsFolder() + QStringLiteral("/Maison_2.svd/Contents/Resources/transact.xml")).exists());
}

// A document that a running copy of the program holds open stays where it is: renaming or
// deleting it is refused with the reason, naming the document and the process.
TEST_F(RecentBrowserTest, RenamingOrDeletingADocumentHeldOpenIsRefusedNamingIt)
{
    makeDocument(documentsFolder(), QStringLiteral("Budget"), 10);
    openBrowser();
    // Marks the package as held open. take() reports whether the mark was taken.
    DocumentMark heldElsewhere(documentsFolder() + QStringLiteral("/Budget.svd"));
    ASSERT_TRUE(heldElsewhere.take());
    // Each case pairs an action with the alert expected to refuse it. Both actions run against the
    // same held document.
    const struct {
        const char* action;
        const char* message;
    } cases[] = {{"RENOMMER:", "kAlerte_DocumentOpen_CantRename"}, {"SUPPRIMER:", "kAlerte_DocumentOpen_CantDelete"}};
    for (const auto& each : cases) {
        select(QStringLiteral("Budget"));
        // Renaming first asks for a name. Deleting first asks for confirmation, and the second
        // button confirms it, so the refusal comes only after the user has agreed.
        if (QLatin1String(each.action) == QLatin1String("RENOMMER:"))
            answerName(QStringLiteral("Zoo"));
        else
            ui().answerAlert(QStringLiteral("kConfirm_SuppDocument"), kAlertSecondButton);
        ui().answerAlert(QString::fromLatin1(each.message), kAlertFirstButton);
        browser->perform(QString::fromLatin1(each.action));
        ASSERT_FALSE(ui().alertsShown().isEmpty());
        const AlertRequest& shown = ui().alertsShown().last().request;
        EXPECT_EQ(shown.message, localizedDialogue(QString::fromLatin1(each.message))) << each.action;
        EXPECT_EQ(shown.information,
                  QStringLiteral("« Budget », ouvert par le processus %1").arg(QCoreApplication::applicationPid()));
        // After each refused action the row and the member file are unchanged.
        EXPECT_EQ(rowNames(), QStringList {"Budget"});
        EXPECT_TRUE(
            QFileInfo(documentsFolder() + QStringLiteral("/Budget.svd/Contents/Resources/transact.xml")).exists());
    }
}

TEST_F(RecentBrowserTest, ASavedCopyIsMadeOrRefusedButNeverIntoItself)
{
    const QString url = makeDocument(documentsFolder(), QStringLiteral("Budget"), 10);
    const QString elsewhere = testenv::freshDir(QStringLiteral("copies"));
    openBrowser();
    select(QStringLiteral("Budget"));

    // The chosen name has no ".svd"; the copy is written with the extension added.
    ui().answerSavePanel(elsewhere + QStringLiteral("/Budget copie"));
    ui().answerAlert(QStringLiteral("kAlerte_SaveCopyOK"), kAlertFirstButton);
    browser->perform(QStringLiteral("ENREGISTRER_COPIE:"));
    EXPECT_TRUE(QFileInfo(elsewhere + QStringLiteral("/Budget copie.svd/Contents/Resources/transact.xml")).exists());

    makeDocument(elsewhere, QStringLiteral("Vieux"), 3);
    // Removing the old member file means that finding transact.xml again later proves the copy
    // replaced the package.
    QFile(elsewhere + QStringLiteral("/Vieux.svd/Contents/Resources/transact.xml")).remove();
    ui().answerSavePanel(elsewhere + QStringLiteral("/Vieux.svd"));
    // The replace question is the localized format with %1 set to "Vieux". The second button
    // replaces.
    ui().answerAlert(localizedDialogue(QStringLiteral("kConfirm_ReplaceExisting")).arg(QStringLiteral("Vieux")),
                     kAlertSecondButton);
    ui().answerAlert(QStringLiteral("kAlerte_SaveCopyOK"), kAlertFirstButton);
    browser->perform(QStringLiteral("ENREGISTRER_COPIE:"));
    EXPECT_TRUE(QFileInfo(elsewhere + QStringLiteral("/Vieux.svd/Contents/Resources/transact.xml")).exists());

    // The chosen target lies inside the package being copied. The copy is refused and nothing is
    // written there.
    ui().answerSavePanel(url + QStringLiteral("/Contents/Budget.svd"));
    ui().answerAlert(QStringLiteral("kAlerte_CantSaveCopy"), kAlertFirstButton);
    browser->perform(QStringLiteral("ENREGISTRER_COPIE:"));
    EXPECT_FALSE(QFileInfo::exists(url + QStringLiteral("/Contents/Budget.svd")));
}

TEST_F(RecentBrowserTest, TheDesktopsRequestOpensAListedDocumentOrOffersToTakeItIn)
{
    const QString local = makeDocument(documentsFolder(), QStringLiteral("Budget"), 10);
    const QString outside = makeDocument(testenv::freshDir(QStringLiteral("usb")), QStringLiteral("Club"), 10);
    openBrowser();

    // No cloud list will ever come: the request is handled at once.
    ui().answerAlert(QStringLiteral("kConfirm_openDocFromFinder"), kAlertFirstButton);
    // A path under the home folder named like a listed document. The opener receives the listed
    // local url, not the path that was asked for.
    browser->requestForPath(testenv::homeDir() + QStringLiteral("/Budget.svd"));
    EXPECT_EQ(opener.opened, QStringList({local}));
    EXPECT_TRUE(FenRecentController::storageNoticeShown());

    ui().answerAlert(QStringLiteral("kConfirm_importDocFromFinder"), kAlertFirstButton);
    ui().answerAlert(QStringLiteral("kAlerte_RecentNoErr"), kAlertFirstButton);
    browser->requestForPath(outside);
    // Delivers queued method calls, so the import finishes before the rows are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(rowNames(), QStringList({"Budget", "Club"}));
    // The document taken in becomes the selected row.
    EXPECT_EQ(browser->selectedDocument()->name(), QStringLiteral("Club"));

    // Gone from the place named: the opening, not the import, tells the user.
    const QString gone = testenv::homeDir() + QStringLiteral("/ailleurs/Parti.svd");
    browser->requestForPath(gone);
    // An unknown path goes to the opener exactly as given.
    EXPECT_EQ(opener.opened.last(), gone);

    // The panel chooses folders (a document is one), half a second after the command.
    ui().answerOpenPanel(testenv::freshDir(QStringLiteral("pas un document")));
    ui().answerAlert(QStringLiteral("kAlerte_RecentNotDocument"), kAlertFirstButton);
    browser->perform(QStringLiteral("CHERCHER:"));
    // No panel yet: it appears only once the 500 ms have been advanced.
    EXPECT_TRUE(ui().panelsShown().opens.isEmpty());
    // Moves the test clock on by 500 ms.
    ui().advance(500);
    ASSERT_EQ(ui().panelsShown().opens.size(), 1);
    EXPECT_TRUE(ui().panelsShown().opens.first().folders);
    // The chosen folder is not a document, so after the alert the list still has its two rows.
    EXPECT_EQ(rowNames().size(), 2);
}

// A document taken in twice gets a free name the second time, and its alert names it so: the user
// looks for "B-1" in the list, not for a second "B".
TEST_F(RecentBrowserTest, ADocumentTakenInTwiceIsNamedInItsAlertAsItIsListed)
{
    const QString outside = makeDocument(testenv::freshDir(QStringLiteral("usb")), QStringLiteral("B"), 10);
    openBrowser();
    // Two passes over the same package. Each pass answers the panel and the success alert, waits
    // out the panel's delay, and runs the queued import.
    for (int time = 0; time < 2; ++time) {
        ui().answerOpenPanel(outside);
        ui().answerAlert(QStringLiteral("kAlerte_RecentNoErr"), kAlertFirstButton);
        browser->perform(QStringLiteral("CHERCHER:"));
        ui().advance(500);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    QStringList named;
    // Collects the information text of every alert shown. Expecting exactly two entries also shows
    // that no other alert came up.
    for (const TestAlertPresenter::Record& alert : ui().alertsShown())
        named.append(alert.request.information);
    EXPECT_EQ(named, QStringList({"B", "B-1"}));
    EXPECT_EQ(rowNames(), QStringList({"B", "B-1"}));
    EXPECT_EQ(browser->selectedDocument()->name(), QStringLiteral("B-1"));
}

TEST_F(RecentBrowserTest, TheEmptyStorageNoticeShowsOnceAndNeverAfterAnOpen)
{
    // Undoes the constructor's setting so the notice can appear.
    FenRecentController::setStorageNoticeShown(false);
    openBrowser();
    QString page;
    // Records which assistant page the notice shows, saves a picture of it, and dismisses it with
    // OUI:.
    ui().onModal<FenAskPoursuivreController>([&page](FenAskPoursuivreController& notice) {
        page = notice.getData()->value(QStringLiteral("resName")).toString();
        WindowDriver(notice).grab(QStringLiteral("recent-empty-notice.png"));
        notice.perform(QStringLiteral("OUI:"));
    });
    browser->changeFileSystemTagTo(kFileSystemLocal);
    EXPECT_EQ(page, QStringLiteral("ASSIST042"));
    // The page name must resolve to an existing assistant page.
    EXPECT_FALSE(FenAskPoursuivreController::assistantPagePath(page).isEmpty());
    browser->changeFileSystemTagTo(kFileSystemLocal);
    // The second switch to the local list opens no further modal, so the notice ran once.
    EXPECT_EQ(ui().modalRuns().size(), 1);
    // Switching file systems also records the choice in the application parameters.
    EXPECT_EQ(APPLIPARAM::loadAppliParam().lastFileSystemUsed, kFileSystemLocal);
}

TEST_F(RecentBrowserTest, OnlyADocumentAtRestAndUpToDateCanBeOpened)
{
    openBrowser();
    RecentDocument local;
    // A local document can be opened unless it is busy.
    local.setFileSystemTag(kFileSystemLocal);
    EXPECT_TRUE(browser->canOpenDocument(local));
    local.setBuzy(true);
    EXPECT_TRUE(browser->isDocumentBuzy(local));
    EXPECT_FALSE(browser->canOpenDocument(local));

    RecentDocument online;
    online.setFileSystemTag(kFileSystemICloud);
    // A cloud document can be opened when it is both downloaded and uploaded.
    online.setDownloaded(true);
    online.setUploaded(true);
    EXPECT_TRUE(browser->canOpenDocument(online));
    online.setUploading(true);
    EXPECT_FALSE(browser->canOpenDocument(online)) << "busy while it uploads";
    online.setUploading(false);
    online.setUploaded(false);
    EXPECT_FALSE(browser->canOpenDocument(online));
    // This parameter lets a downloaded but not uploaded document open. Without a download the
    // document still cannot open.
    APPLIPARAM::loadAppliParam().acceptNotSynchro = true;
    EXPECT_TRUE(browser->canOpenDocument(online));
    online.setDownloaded(false);
    EXPECT_FALSE(browser->canOpenDocument(online));
}

TEST_F(RecentBrowserTest, TheCloudListArrivesAfterTheSignInAndGoesAtTheSignOut)
{
    const QString root = testenv::freshDir(QStringLiteral("cloud"));
    cloud = std::make_unique<FakeCloudContainer>(root);
    const QString waiting = makeDocument(root + QStringLiteral("/Documents"), QStringLiteral("Partagé"), 10);
    openBrowser();
    // Gives the browser to the cloud delegate as its delegate, before signing in.
    iCloudDelegate::sharedInstance().startWithDelegate(browser);

    // A file handed over before the cloud list came waits for it.
    ui().answerAlert(QStringLiteral("kAlerte_kIdentityFirstConnexion"), kAlertFirstButton);
    cloud->signIn(QStringLiteral("moi"));
    // Waits for the delegate's background work, so the segment state is settled before it is
    // checked.
    iCloudDelegate::waitForBackgroundWork();
    EXPECT_TRUE(browser->isSegmentICloudEnabled());
    // The cloud list has not been gathered yet, so the request is kept in requestedPath instead of
    // being handled.
    browser->requestForPath(QStringLiteral("/ailleurs/Partagé.svd"));
    EXPECT_EQ(browser->requestedPath(), QStringLiteral("/ailleurs/Partagé.svd"));

    ui().answerAlert(QStringLiteral("kConfirm_openDocFromFinder"), kAlertFirstButton);
    ASSERT_TRUE(cloud->lastQuery());
    // Ending the gathering handles the stored request. The "Partagé" package in the cloud
    // Documents folder is opened, and the browser switches to the cloud segment.
    cloud->lastQuery()->finishGathering();
    EXPECT_TRUE(browser->requestedPath().isEmpty());
    EXPECT_EQ(browser->selectedFileSystemTag(), kFileSystemICloud);
    EXPECT_EQ(opener.opened, QStringList({waiting}));
    EXPECT_EQ(rowNames(), QStringList({QStringLiteral("Partagé")}));

    ui().answerAlert(QStringLiteral("kAlerte_IdentityDropConnexion"), kAlertFirstButton);
    // Signing out disables the cloud segment and moves the browser back to the local list.
    cloud->signOut();
    EXPECT_FALSE(browser->isSegmentICloudEnabled());
    EXPECT_EQ(browser->selectedFileSystemTag(), kFileSystemLocal);
}

TEST_F(RecentBrowserTest, TheRefreshAsksForALateDownloadOnceEveryTenSecondsWhileKey)
{
    const QString root = testenv::freshDir(QStringLiteral("cloud"));
    cloud = std::make_unique<FakeCloudContainer>(root);
    const QString waiting = makeDocument(root + QStringLiteral("/Documents"), QStringLiteral("Partagé"), 10);
    // Marks the package as not downloaded, so the refresh has a late download to ask for.
    UbiquitousItemStates pending;
    pending.downloaded = false;
    cloud->states.insert(waiting, pending);
    SystemClock::setNowForTesting(1000.0);
    openBrowser();
    iCloudDelegate::sharedInstance().startWithDelegate(browser);
    ui().answerAlert(QStringLiteral("kAlerte_kIdentityFirstConnexion"), kAlertFirstButton);
    cloud->signIn(QStringLiteral("moi"));
    iCloudDelegate::waitForBackgroundWork();
    cloud->lastQuery()->finishGathering();
    browser->changeFileSystemTagTo(kFileSystemICloud);
    ASSERT_EQ(rowNames().size(), 1);

    // Leaves no window active, so the browser window is not key.
    QApplication::setActiveWindow(nullptr);
    SystemClock::setNowForTesting(1011.0);
    ui().advance(1000);
    // At 1011, eleven seconds after the start, nothing has been asked while the window is not key.
    EXPECT_TRUE(cloud->downloads.isEmpty()) << "the refresh waits while the window is not key";

    browser->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser->window()));
    // Each advance of 1000 ms is one refresh tick.
    ui().advance(1000);
    SystemClock::setNowForTesting(1012.0);
    ui().advance(1000);
    // By 1012 exactly one download has been asked for.
    EXPECT_EQ(cloud->downloads, QStringList({waiting}));
    // Ten seconds after 1012, the next tick may ask again, so the count reaches 2.
    SystemClock::setNowForTesting(1022.0);
    ui().advance(1000);
    EXPECT_EQ(cloud->downloads.size(), 2);
}

// The list refreshes every second while the window is key: a double-click whose clicks fall on
// either side of a refresh still opens the document, after a click that selected it.
TEST_F(RecentBrowserTest, ADoubleClickOpensTheDocumentWhateverRefreshFallsBetweenItsClicks)
{
    const QString menage = makeDocument(documentsFolder(), QStringLiteral("Menage"), 4096);
    openBrowser();
    browser->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser->window()));
    StdTableView* table = browser->table1();
    QWidget* rows = table->viewport();
    // The centre of row 0, the only row at this point. The later cases keep "Menage" at row 0, so
    // this point stays on it.
    const QPoint point = table->visualRect(table->tableModel()->index(0, 0)).center();
    // A first click selects the row before any double-click.
    QTest::mouseClick(rows, Qt::LeftButton, {}, point);

    struct Case {
        const char* name;
        std::function<void()> between; // between the press and the release of the first click
    };
    const auto refresh = [this] { ui().advance(1000); };
    const Case cases[] = {
        {"no refresh", [] {}},
        {"a refresh that changes nothing", refresh},
        {"a refresh after the document grew",
         [&] {
             // Adds a 2048-byte file inside the package, so the refresh sees a larger document and
             // changes the row text.
             QFile grown(menage + QStringLiteral("/notes.txt"));
             EXPECT_TRUE(grown.open(QIODevice::WriteOnly) && grown.write(QByteArray(2048, 'x')) == 2048);
             grown.close();
             refresh();
         }},
        {"a refresh that lists another document after it",
         [&] {
             const QString other = makeDocument(documentsFolder(), QStringLiteral("Vacances"), 10);
             // Listing "Vacances" in the local recent list makes the refresh add a row. It sorts
             // after "Menage", so row 0 does not move.
             SVWorkspaceManager::sharedInstance().addRecentUrl(other, kFileSystemLocal, 10);
             refresh();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so each case must open the document exactly once.
        opener.opened.clear();
        // Press, the case's step, release, then a double-click and its release: the refresh lands
        // inside the first click of the pair.
        QTest::mousePress(rows, Qt::LeftButton, {}, point);
        c.between();
        QTest::mouseRelease(rows, Qt::LeftButton, {}, point);
        QTest::mouseDClick(rows, Qt::LeftButton, {}, point);
        QTest::mouseRelease(rows, Qt::LeftButton, {}, point);
        EXPECT_EQ(opener.opened, QStringList({menage}));
    }
    EXPECT_EQ(rowNames(), QStringList({QStringLiteral("Menage"), QStringLiteral("Vacances")}));
}

TEST_F(RecentBrowserTest, ACloudDeletionShowsTheDocumentBusyUntilItEnds)
{
    const QString root = testenv::freshDir(QStringLiteral("cloud"));
    cloud = std::make_unique<FakeCloudContainer>(root);
    makeDocument(root + QStringLiteral("/Documents"), QStringLiteral("Partagé"), 10);
    openBrowser();
    iCloudDelegate::sharedInstance().startWithDelegate(browser);
    ui().answerAlert(QStringLiteral("kAlerte_kIdentityFirstConnexion"), kAlertFirstButton);
    cloud->signIn(QStringLiteral("moi"));
    iCloudDelegate::waitForBackgroundWork();
    cloud->lastQuery()->finishGathering();
    browser->changeFileSystemTagTo(kFileSystemICloud);
    select(QStringLiteral("Partagé"));

    // Kept so its state can still be read after its row is gone.
    const RecentDocumentPtr document = browser->selectedDocument();
    // With false, no confirmation is asked; no alert answer is queued here, and the call still
    // reports the deletion.
    EXPECT_TRUE(browser->SUPPRIMER_WITH_CONFIRM(false));
    // While the deletion runs in the background, the document counts as busy and cannot be opened.
    EXPECT_TRUE(browser->isDocumentBuzy(*document));
    EXPECT_FALSE(browser->canOpenDocument(*document));
    iCloudDelegate::waitForBackgroundWork();
    EXPECT_FALSE(document->buzy());
    EXPECT_TRUE(rowNames().isEmpty());
}

TEST_F(RecentBrowserTest, AnEmptyFolderNamedLikeADocumentIsRefusedWithItsReason)
{
    // A folder named like a package but with nothing inside.
    const QString empty = testenv::freshDir(QStringLiteral("usb-vide")) + QStringLiteral("/x.svd");
    ASSERT_TRUE(QDir().mkpath(empty));
    openBrowser();
    ui().answerAlert(QStringLiteral("kConfirm_importDocFromFinder"), kAlertFirstButton);
    ui().answerAlert(QStringLiteral("kAlerte_NotADocument"), kAlertFirstButton);
    browser->requestForPath(empty);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const AlertRequest& refused = ui().alertsShown().last().request;
    // The information names the folder in « », then gives the localized reason that the package
    // has no members.
    EXPECT_EQ(refused.information, "« x.svd » : " + localizedDialogue(QStringLiteral("kPackage_noMembers")));
    EXPECT_TRUE(rowNames().isEmpty());
    // The refused folder was not copied into Documents.
    EXPECT_FALSE(QFileInfo::exists(documentsFolder() + QStringLiteral("/x.svd")));
}
