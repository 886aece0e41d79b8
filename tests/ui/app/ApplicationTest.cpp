// The whole life of a document, headless: start-up, creation, opening (password, version gate,
// unreadable member), the main timer's automatic save and new day, closing, quitting, and the
// windows kept with the document.
#include "app/ApplicationDelegate.h"
#include "app/FenNotifySauvegardeController.h"
#include "app/FenPasswordController.h"
#include "app/SorvApplication.h"
#include "app/WindowMemory.h"
#include "entities/FenFavoriController.h"
#include "graphs/FenBilanController.h"
#include "schedules/FenAwakeController.h"
#include "schedules/FenEcheancierController.h"
#include "schedules/FenEditEcheancierController.h"
#include "toolkit/dialogs/FenAskPoursuivreController.h"
#include "toolkit/palettes/FenPaletteToolController.h"
#include "transactions/FenEditSaisieController.h"
#include "transactions/TransactPasteboard.h"
#include "uisupport/UiTestFixture.h"
#include "uisupport/WindowDriver.h"

#include "document/APPLIPARAM.h"
#include "document/BEFOREPARAM.h"
#include "document/DocContext.h"
#include "document/FileSystemOps.h"
#include "document/HelperSVLibraryFolder.h"
#include "document/SVDocumentManager.h"
#include "document/favoris.h"
#include "engines/ChronoManager.h"
#include "engines/TransactClipboard.h"
#include "foundation/ISounds.h"
#include "foundation/SystemClock.h"
#include "foundation/broadcast.h"
#include "foundation/files.h"
#include "foundation/localized.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"
#include "model/ECHEANCIER.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "sync/ServerAppDelegate.h"
#include "uisupport/AlertGrab.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QTextBrowser>

#include <climits>
#include <string>
#include <vector>

namespace {

// Stands in for the document browser: counts what the application asks of it.
class FakeBrowser : public StdWindowController {
    Q_OBJECT
public:
    // Static and inline, so the counters and the request list are shared by the factory registered
    // in the fixture and by the tests. The fixture constructor resets them, because they outlive
    // each test.
    static inline int opened = 0;
    static inline int started = 0;
    // Each path handed to the browser, in the order it was handed over. A path requested before
    // the start is expected here only once the start has run.
    static inline QStringList requests;
    FakeBrowser() { ++opened; }
    // Q_INVOKABLE makes start and requestForPath callable by name through Qt's meta-object system;
    // each call only counts or records.
    Q_INVOKABLE void start() { ++started; }
    Q_INVOKABLE void requestForPath(const QString& path) { requests << path; }
};

// A window kept with the document, opened again by its class name.
class KeptWindow : public StdWindowController {
    Q_OBJECT
protected:
    // Gives every kept window a known size before a test sets its own geometry.
    void buildInterface(StdWindow& window) override { window.resize(300, 200); }
};

// An empty controller. Its class name is what onModal matches, so pushing it modally holds a modal
// run open while the handler moves time on.
class ModalProbe : public StdWindowController {
    Q_OBJECT
};

// Hears the broadcasts of the main timer.
class Listener : public QObject {
    Q_OBJECT
public:
    // Holds the first argument of each new-day broadcast, the start of the day that just ended.
    // Tests compare it with the previous startedTime.
    QList<double> newDays;
    int periodic = 0;
    // Registers on construction and unregisters on destruction, so a Listener on the stack hears
    // broadcasts only while it is in scope.
    Listener() { registerWindowController(this); }
    ~Listener() override { unregisterWindowController(this); }
    // The second argument of the broadcast is ignored; only the previous day is kept.
    Q_INVOKABLE void notifyNewDay(const QVariant& previous, const QVariant&) { newDays << previous.toDouble(); }
    Q_INVOKABLE void periodicAction() { ++periodic; }
    // Counts didVerifyDocument broadcasts; a check the user declines must leave it unchanged.
    int verified = 0;
    Q_INVOKABLE void didVerifyDocument() { ++verified; }
};

// Saves fail while failing is set: the staging package can't be made. A package named in
// readOnly can't be written, as for a user without the right (the tests run as root).
class FailingSaves : public FileSystemOps {
public:
    // Off by default, so saves go through the real file operations until a test turns it on.
    bool failing = false;
    // A path prefix. Empty means that no path is refused on this ground.
    QString readOnly;
    bool isWritable(const QString& path) override
    {
        // A path is writable only when it is not under readOnly and the real check also agrees.
        // Because the match is on a prefix, files inside the package are refused as well as the
        // package itself.
        return (readOnly.isEmpty() || !path.startsWith(readOnly)) && FileSystemOps::isWritable(path);
    }
    bool makeFolder(const QString& path, int* error) override
    {
        // Only the folder whose path ends with kSavingPackageName fails. Every other folder is
        // still made, so the work before the staging step goes on as usual.
        if (failing && path.endsWith(QLatin1String(kSavingPackageName))) {
            // The error pointer may be null; EIO is written only when there is somewhere to write
            // it.
            if (error)
                *error = EIO;
            return false;
        }
        return FileSystemOps::makeFolder(path, error);
    }
};

// Builds a QDateTime with no time zone given, so the wall time is read in the process's local
// zone. It returns whole seconds counted from the reference date rather than from the Unix epoch.
// The day-length rows below depend on that local reading.
double paris(int year, int month, int day, int hour, int minute)
{
    const QDateTime time(QDate(year, month, day), QTime(hour, minute));
    return double(time.toSecsSinceEpoch()) - kReferenceDateOffset;
}

// The tick count pinned at the start of every test. Save tests add multiples of 3600 to it, one
// minute here, as their own comments state.
constexpr uint64_t kStartTicks = 1'000'000;

class ApplicationTest : public UiTestFixture {
protected:
    // The order matters: the clock, the ticks and the file operations are pinned before the
    // delegate exists, so nothing it does at construction sees the real clock or disk. Ten digest
    // iterations mean less work for each password test.
    ApplicationTest()
    {
        BEFOREPARAM::setDigestIterationsForTesting(10);
        SystemClock::setNowForTesting(paris(2024, 3, 14, 10, 0));
        SystemClock::setTicksForTesting(kStartTicks);
        FileSystemOps::install(&saves);
        // The parameters are changed in memory and then saved, so the delegate reads the same
        // values whether it takes them from memory or from disk.
        APPLIPARAM& parameters = APPLIPARAM::loadAppliParam();
        parameters.nbSauvNew = 0;
        parameters.everyDaysManualSave = 100000; // no reminder to copy the document
        parameters.doAnimations = false;
        parameters.autoSaveWhenQuit = false;
        APPLIPARAM::saveAppliParam();
        // The browser counters are static and would otherwise carry over from the previous test.
        FakeBrowser::opened = FakeBrowser::started = 0;
        FakeBrowser::requests.clear();
        // A browser restored or opened under the class name FenRecentController becomes a
        // FakeBrowser, with the record's devise passed through, so the tests can count openings
        // without a real browser.
        WindowMemory::registerWindowClass(QStringLiteral("FenRecentController"), [](const PARAMFEN& record, bool) {
            return StdWindowController::push<FakeBrowser>(nullptr, record.devise, true);
        });
        // Lets a saved record of class KeptWindow be opened again, visible or not as appear says.
        // The window-restoring test relies on this.
        WindowMemory::registerWindowClass(QStringLiteral("KeptWindow"), [](const PARAMFEN& record, bool appear) {
            return StdWindowController::push<KeptWindow>(nullptr, record.devise, appear);
        });
        // A fresh folder for each test, so packages from earlier tests never collide by name.
        folder = testenv::freshDir(QStringLiteral("documents"));
        // Made last, once every fake and pinned value is in place.
        delegate = std::make_unique<ApplicationDelegate>();
    }
    ~ApplicationTest() override
    {
        // Teardown runs in the reverse order of set-up. AFTER runs while the delegate still
        // exists. Deferred deletions are flushed next, so windows closed with deleteLater are gone
        // before their factories are unregistered and the fakes are removed.
        delegate->AFTER();
        delegate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowMemory::unregisterWindowClass(QStringLiteral("FenRecentController"));
        WindowMemory::unregisterWindowClass(QStringLiteral("KeptWindow"));
        // Passing null removes FailingSaves before the member is destroyed with the fixture.
        FileSystemOps::install(nullptr);
        SystemClock::setNowForTesting(std::nullopt);
        SystemClock::setTicksForTesting(std::nullopt);
        BEFOREPARAM::setDigestIterationsForTesting(std::nullopt);
    }

    // Only an empty folder: nouveauDocument fills it, and a test can check that transact.xml
    // appears in it.
    QString newPackage(const QString& name)
    {
        const QString url = folder + QLatin1Char('/') + name;
        QDir().mkpath(url);
        return url;
    }
    // Its schedules came due long ago: unless asked, their due pass stays silent (as in an
    // archived year), so that opening it shows no due-occurrences window.
    QString completePackage(const QString& name, const QString& password = QString(), long version = 31,
                            bool dueSchedules = false)
    {
        // Copies the sample package to a new name in the test folder. Its access settings are then
        // rewritten: the password, and the version, where 30 is refused and the default 31 opens.
        const QString url = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(copyItemAtPath(QStringLiteral(SORV_TEST_DATA_DIR "/packages/complete.svd"), url));
        BEFOREPARAM before;
        before.version = version;
        // An empty QString is passed as the password when none is wanted; what setPassword does
        // with it is left to BEFOREPARAM.
        before.setPassword(password);
        EXPECT_TRUE(BEFOREPARAM::saveBeforeParam(url, before));
        // Its windows are of a class these tests don't have: it keeps none, nor its analyses and
        // budgets.
        QDir(url + QStringLiteral("/Contents/Resources/analyse")).removeRecursively();
        QDir(url + QStringLiteral("/Contents/Resources/budget")).removeRecursively();
        // The error flag is not inspected; the test relies on the sample's parameters loading.
        bool error = false;
        const std::unique_ptr<DOCPARAM> param = DOCPARAM::loadDocParam(url, &error);
        param->documentWindows.clear();
        // Zero leaves the due pass active; one keeps it silent, so opening shows no
        // due-occurrences window.
        param->echInactive = dueSchedules ? 0 : 1;
        EXPECT_TRUE(param->saveDocParam(url));
        return url;
    }
    // Loads the shared parameters, applies the change, and saves them to disk, so the delegate
    // sees the change wherever it reads the value.
    void setParameter(const std::function<void(APPLIPARAM&)>& change)
    {
        change(APPLIPARAM::loadAppliParam());
        APPLIPARAM::saveAppliParam();
    }
    // Advances the test clock by n seconds in milliseconds. The main timer fires once per advanced
    // second; the new-day test sees three periodic actions after seconds(3).
    void seconds(int n) { ui().advance(qint64(n) * 1000); }
    // The next due window must list exactly what the schedules' walk finds due; all of it is
    // written, and its dates are kept in written.
    void expectDueWindow(QList<double>& written)
    {
        // The prediction is made only when the due window opens, from the schedules as they are at
        // that moment. An ASSERT inside the lambda therefore returns from the lambda and not from
        // the test.
        ui().onModal<FenAwakeController>([this, &written](FenAwakeController& window) {
            AwakeList predicted;
            for (const ECHEANCIER& each : delegate->document()->echeancierHdl)
                collectAwakeForEcheancier(each, predicted);
            ASSERT_EQ(window.items().size(), predicted.size());
            ASSERT_FALSE(predicted.isEmpty());
            // Compares item by item in the window's order, then appends each due date to written
            // so the caller can find the same dates among the document's transactions.
            for (qsizetype i = 0; i < predicted.size(); ++i) {
                EXPECT_EQ(window.items().at(i).transact.when, predicted.at(i).transact.when) << i;
                written << predicted.at(i).transact.when;
            }
            // Waits half a second before OUI: and then answers the "all done" alert in advance. It
            // then waits 100 ms per occurrence plus two more: three occurrences give 500 ms.
            ui().advance(500);
            window.perform(QStringLiteral("OUI:"));
            ui().answerAlert(QStringLiteral("kAlerte_AwakeDoneAll"), kAlertFirstButton);
            ui().advance(qint64(predicted.size() + 2) * 100);
        });
    }
    // The localized text of a dialogue key. Alerts are matched by that text, so a test answers
    // only the alert it means.
    static QString dialogue(const char* key) { return localizedDialogue(QString::fromLatin1(key)); }

    // FailingSaves is installed by address, so it must outlive every file operation the delegate
    // runs; the destructor uninstalls it first.
    FailingSaves saves;
    QString folder;
    std::unique_ptr<ApplicationDelegate> delegate;
};

} // namespace

TEST_F(ApplicationTest, StartsInOrderShowsTheBrowserAndHandsOverARequestedFile)
{
    // Before the launch nothing can open. The path is kept as the requested path and reaches the
    // browser only after the start, as its last step.
    EXPECT_FALSE(delegate->openFile(QStringLiteral("/tmp/Famille.svd")));
    EXPECT_EQ(FakeBrowser::opened, 0);
    // The trace records each start-up step by name. The expected list fixes their order:
    // parameters are read before the sync server and the timer start, and the browser opens before
    // the requested path is handed over.
    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(
        delegate->lifeCycleTrace(),
        QStringList({"setBankIsOpen", "initClassState", "initListFonts", "initConstants", "initListingLib",
                     "installSoundManager", "initLibCompte", "createSavedSearchList", "duringPointe", "loadAppliParam",
                     "syncServerCreate", "startMainTimer", "openRecentWindow", "requestedPath"}));
    EXPECT_EQ(FakeBrowser::opened, 1);
    EXPECT_EQ(FakeBrowser::started, 1);
    EXPECT_EQ(FakeBrowser::requests, QStringList {"/tmp/Famille.svd"});
    // Handing the path over clears it, so it cannot be handed over twice.
    EXPECT_TRUE(delegate->requestedPath().isEmpty());
    EXPECT_FALSE(delegate->bankIsOpen());
    // With help on, the initial tooltip delay stored in the settings is 1000.
    EXPECT_EQ(QSettings().value(QStringLiteral("NSInitialToolTipDelay")).toInt(), 1000);

    // With help off, the delay becomes INT_MAX, both in the settings and in the application.
    setParameter([](APPLIPARAM& p) { p.helpOn = false; });
    delegate->setToolTipDelay();
    EXPECT_EQ(QSettings().value(QStringLiteral("NSInitialToolTipDelay")).toInt(), INT_MAX);
    EXPECT_EQ(toolTipDelay(), INT_MAX);

    // With no document the timer does nothing; a later request goes straight to the browser.
    seconds(5);
    EXPECT_TRUE(ui().alertsShown().isEmpty());
    delegate->openFile(QStringLiteral("/tmp/Autre.svd"));
    // After the start a request goes straight to the browser, making two requests in all.
    EXPECT_EQ(FakeBrowser::requests.size(), 2);
    // With no document open, quitting is allowed at once (1); the quitting test below shows 0 as a
    // refusal.
    EXPECT_EQ(delegate->applicationShouldTerminate(), 1);
    delegate->applicationWillTerminate();
    // Disposing of the class state is the last step of termination.
    EXPECT_EQ(delegate->lifeCycleTrace().last(), QStringLiteral("disposeClassState"));
}

// The favourites cut short, the preferences damaged at their start: the start goes on, then one
// alert, once, names both and where each is kept.
TEST_F(ApplicationTest, LibraryFilesThatDoNotReadAreSetAsideAndToldOnceAfterTheStart)
{
    // Drops the loaded favourites, so the start reads the damaged file again instead of keeping
    // what is in memory.
    disposeFavoris();
    QString favorites;
    QString preferences;
    ASSERT_TRUE(HelperSVLibraryFolder::getSVLibraryFavoriFileUrl(&favorites, nullptr));
    ASSERT_TRUE(HelperSVLibraryFolder::getSVLibraryPreferenceFileUrl(&preferences, nullptr));
    // An XML document cut off inside a record, so it cannot be parsed.
    testenv::writeFile(favorites, "<?xml version=\"1.0\"?><list><record><nom>MonLien</nom><url>https://mon");
    // The first 60 bytes of the preferences are overwritten with '#' and the rest is kept, so only
    // the start of the file is damaged.
    testenv::writeFile(preferences, QByteArray(60, '#') + testenv::readFile(preferences).mid(60));
    // Forgets the loaded parameters, so BEFORE reads the damaged file from disk.
    APPLIPARAM::disposeAppliParam();

    delegate->BEFORE();
    EXPECT_EQ(FakeBrowser::opened, 1);
    EXPECT_TRUE(ui().alertsShown().isEmpty()) << "nothing holds up the start";
    // The answer is registered ahead of time; the alert comes only later, from the timer.
    ui().answerAlert(dialogue("kAlerte_FichiersMisAPart"), kAlertFirstButton);
    seconds(3);
    // Exactly one alert for both files, within three seconds of the start.
    ASSERT_EQ(ui().alertsShown().size(), 1);
    const QString told = ui().alertsShown().first().request.information;
    for (const QString& file : {favorites, preferences}) {
        // The set-aside name is the file's base name with a suffix holding the pinned clock's day,
        // which is why the expected text can be built here.
        const QString aside = QFileInfo(file).completeBaseName() + QStringLiteral(" (illisible 2024-03-14).xml");
        EXPECT_TRUE(
            told.contains(QStringLiteral("« %1 » est gardé sous le nom « %2 »").arg(QFileInfo(file).fileName(), aside)))
            << told.toStdString();
        // The removal must succeed, which shows the set-aside copy exists; it also leaves the
        // library folder as it was for the next test.
        EXPECT_TRUE(QFile::remove(QFileInfo(file).path() + u'/' + aside));
    }
    // A picture of the alert is saved only when SORV_GRAB_DIR is set and not empty.
    if (const QByteArray out = qgetenv("SORV_GRAB_DIR"); !out.isEmpty())
        grabAlert(ui().alertsShown().first().request).save(QString::fromLocal8Bit(out) + "/fichiers-illisibles.png");
}

TEST_F(ApplicationTest, CreatesADocumentOnDiskAndClosesItWithoutSaving)
{
    delegate->BEFORE();
    const QString url = newPackage(QStringLiteral("Nouveau.svd"));
    // The first-run assistant, left at once.
    for (const char* action : {"NON:", "OUI:"})
        ui().onModal<FenAskPoursuivreController>(
            [action](FenAskPoursuivreController& w) { w.perform(QString::fromLatin1(action)); });
    // Creation writes the package at once, since transact.xml is on disk straight after it.
    ASSERT_TRUE(delegate->nouveauDocument(url, kFileSystemLocal));
    EXPECT_TRUE(delegate->bankIsOpen());
    EXPECT_EQ(currentDocument(), delegate->document());
    EXPECT_TRUE(QFileInfo::exists(url + QStringLiteral("/Contents/Resources/transact.xml")));
    // Opening a document closes the browser.
    EXPECT_EQ(delegate->recentWindow(), nullptr);
    EXPECT_NE(FenPaletteToolController::paletteOutils(), nullptr); // no windows kept: the standard ones
    ASSERT_NE(syncServer(), nullptr);
    EXPECT_EQ(syncServer()->document(), delegate->document()); // served to the phone while open
    // One document at a time; only ".svd", exactly, opens.
    EXPECT_FALSE(delegate->openSorvFile(url, kFileSystemLocal));
    // The extension test is case-sensitive: ".SVD" is refused.
    EXPECT_FALSE(delegate->openSorvFile(folder + QStringLiteral("/Autre.SVD"), kFileSystemLocal));

    // Here the second button closes without saving.
    ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertSecondButton);
    delegate->FERMER_DOCUMENT();
    EXPECT_FALSE(delegate->bankIsOpen());
    EXPECT_EQ(delegate->document(), nullptr);
    EXPECT_EQ(currentDocument(), nullptr);
    // Closing shows the browser again as a new FakeBrowser, which makes two constructions.
    EXPECT_EQ(FakeBrowser::opened, 2); // shown again
    EXPECT_EQ(FenPaletteToolController::paletteOutils(), nullptr);
    // The sync server object stays; only its serving stops.
    EXPECT_FALSE(syncServer()->isRunning());
}

TEST_F(ApplicationTest, ANewDocumentThatCantBeSavedIsTornDown)
{
    delegate->BEFORE();
    // Only the staging package fails, so the package folder itself exists while the save is
    // refused.
    saves.failing = true;
    ui().answerAlert(dialogue("kAlerte_CannotSaveDoc"), kAlertFirstButton);
    EXPECT_FALSE(delegate->nouveauDocument(newPackage(QStringLiteral("Perdu.svd")), kFileSystemLocal));
    EXPECT_FALSE(delegate->bankIsOpen());
    EXPECT_EQ(currentDocument(), nullptr);
    // The browser is neither closed nor made again: it is still there, with a single construction.
    EXPECT_NE(delegate->recentWindow(), nullptr);
    EXPECT_EQ(FakeBrowser::opened, 1);
}

TEST_F(ApplicationTest, OpensAProtectedDocumentWithItsPasswordOnly)
{
    delegate->BEFORE();
    const QString url = completePackage(QStringLiteral("Secret.svd"), QStringLiteral("Sesame"));
    ui().onModal<FenPasswordController>([this](FenPasswordController& window) {
        WindowDriver driver(window);
        // A password differing only in case is wrong: the alert is answered and the window stays
        // open for a second try.
        driver.type(QStringLiteral("field_password0"), QStringLiteral("sesame"));
        ui().answerAlert(dialogue("kAlert_wrong_password"), kAlertFirstButton);
        driver.click(QStringLiteral("OUI:"));
        driver.type(QStringLiteral("field_password0"), QStringLiteral("Sesame"));
        driver.click(QStringLiteral("OUI:"));
    });
    ASSERT_TRUE(delegate->openSorvFile(url, kFileSystemLocal));
    // The wrong try and the right one share one modal run of the password window.
    EXPECT_EQ(ui().modalRuns().size(), 1);
    EXPECT_TRUE(delegate->bankIsOpen());
    EXPECT_EQ(delegate->recentWindow(), nullptr);

    // Giving up at the password opens nothing, and the browser stays.
    ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertSecondButton);
    delegate->FERMER_DOCUMENT();
    // NON: leaves the password window and gives up the opening.
    ui().onModal<FenPasswordController>([](FenPasswordController& window) { WindowDriver(window).click("NON:"); });
    EXPECT_FALSE(delegate->openSorvFile(url, kFileSystemLocal));
    EXPECT_FALSE(delegate->bankIsOpen());
    EXPECT_NE(delegate->recentWindow(), nullptr);
}

TEST_F(ApplicationTest, AnotherVersionOrAnUnreadableMemberLeavesNoDocument)
{
    delegate->BEFORE();
    // Version 30 is refused with the update alert, and no document opens.
    const QString old = completePackage(QStringLiteral("Ancien.svd"), QString(), 30);
    ui().answerAlert(dialogue("kAlerte_CannotMAJDocument"), kAlertFirstButton);
    EXPECT_FALSE(delegate->openSorvFile(old, kFileSystemLocal));
    EXPECT_FALSE(delegate->bankIsOpen());

    const QString broken = completePackage(QStringLiteral("Abime.svd"));
    // transact.xml is cut short after an opening tag, so that member of an otherwise valid package
    // does not read.
    QFile transactions(broken + QStringLiteral("/Contents/Resources/transact.xml"));
    ASSERT_TRUE(transactions.open(QIODevice::WriteOnly | QIODevice::Truncate));
    transactions.write("<list><transact>");
    transactions.close();
    ui().answerAlert(kAlertFirstButton); // do not open it
    EXPECT_FALSE(delegate->openSorvFile(broken, kFileSystemLocal));
    EXPECT_FALSE(delegate->bankIsOpen());
    EXPECT_EQ(delegate->document(), nullptr);
    EXPECT_EQ(currentDocument(), nullptr);
    EXPECT_NE(delegate->recentWindow(), nullptr);
}

TEST_F(ApplicationTest, SavesEveryMnMinutesButNeverDuringAModalRun)
{
    setParameter([](APPLIPARAM& p) { p.mn = 1; });
    delegate->BEFORE();
    ASSERT_TRUE(delegate->openSorvFile(completePackage(QStringLiteral("Famille.svd")), kFileSystemLocal));
    DOCUMENT* doc = delegate->document();
    // Opening counts as a save: lastSave starts at the pinned tick count.
    EXPECT_EQ(doc->lastSave, kStartTicks);
    const size_t animations = ui().animations().recorded.size();

    // The save is due only once more than one period has passed; exactly one period is not enough.
    SystemClock::setTicksForTesting(kStartTicks + 3600); // one minute exactly: not yet
    seconds(1);
    EXPECT_EQ(doc->lastSave, kStartTicks);
    SystemClock::setTicksForTesting(kStartTicks + 3601);
    seconds(1);
    EXPECT_EQ(doc->lastSave, kStartTicks + 3601);
    // At least two animations were recorded for the notice after the save.
    EXPECT_GE(ui().animations().recorded.size(), animations + 2); // the notice slid in and out
    EXPECT_EQ(findOpenWindowController(FenNotifySauvegardeController::staticMetaObject, -1, -1, -1, -1, -1, -1, -1, -1),
              nullptr);

    // Due during a modal run: the save waits for its end.
    ui().onModal(QStringLiteral("ModalProbe"), [this, doc](const ModalRequest& request) {
        SystemClock::setTicksForTesting(kStartTicks + 3 * 3600);
        seconds(10);
        EXPECT_EQ(doc->lastSave, kStartTicks + 3601);
        UiHost::instance().modal().endModal(request.window, 0);
    });
    StdWindowController::pushModal<ModalProbe>(nullptr, nullptr, 0);
    seconds(1);
    EXPECT_EQ(doc->lastSave, kStartTicks + 3 * 3600);

    // A save that fails is tried again a whole period later, not every second.
    saves.failing = true;
    SystemClock::setTicksForTesting(kStartTicks + 5 * 3600);
    const qsizetype alerts = ui().alertsShown().size();
    ui().answerAlert(dialogue("kAlerte_CannotSaveDoc"), kAlertFirstButton);
    seconds(30);
    EXPECT_EQ(ui().alertsShown().size(), alerts + 1);
    EXPECT_EQ(doc->lastSave, kStartTicks + 3 * 3600);
}

TEST_F(ApplicationTest, ANewDayRecomputesOnceAndIsBroadcastWithTheDayBefore)
{
    delegate->BEFORE();
    ASSERT_TRUE(delegate->openSorvFile(completePackage(QStringLiteral("Famille.svd")), kFileSystemLocal));
    // Made after the opening, so it hears only the broadcasts that follow.
    Listener listener;
    const double opened = delegate->startedTime();
    seconds(3);
    EXPECT_TRUE(listener.newDays.isEmpty());
    // One periodic action per tick: three for three seconds.
    EXPECT_EQ(listener.periodic, 3);
    SystemClock::setNowForTesting(paris(2024, 3, 15, 0, 0));
    seconds(5);
    // The broadcast carries the opening time, the start of the day that ended.
    EXPECT_EQ(listener.newDays, QList<double> {opened});
    // The new now becomes the start of the day seen.
    EXPECT_EQ(delegate->startedTime(), paris(2024, 3, 15, 0, 0));
}

// The timer looks for a new day only once the time leaves the bounds of the day last seen: the
// day is found at local midnight whatever the day's length, and once the clock is set back into
// the day before, as every change of calendar day is, once each.
TEST_F(ApplicationTest, ANewDayIsFoundAtLocalMidnightOnceWhateverTheDaysLengthOrAClockSetBack)
{
    // Each step sets the clock and says whether that step alone must broadcast a new day.
    struct Step {
        double now;
        bool newDay;
    };
    struct Row {
        const char* name;
        double start;
        QList<Step> steps;
    };
    // Thirty seconds into the new day, so the set-back steps start from a time after midnight.
    const double justAfterMidnight = 30;
    // A worked trace of the first row: from 10:00 the clock moves past midnight and a day is
    // found. It is set back to 23:50 the day before and another is found, carrying 00:00:30. At
    // 23:55 there is none, at midnight one more, and none at 00:10 or 00:05.
    const Row rows[] = {
        {"the clock set back across midnight",
         paris(2024, 3, 14, 10, 0),
         {{paris(2024, 3, 15, 0, 0) + justAfterMidnight, true},
          {paris(2024, 3, 14, 23, 50), true},
          {paris(2024, 3, 14, 23, 55), false},
          {paris(2024, 3, 15, 0, 0), true},
          {paris(2024, 3, 15, 0, 10), false},
          {paris(2024, 3, 15, 0, 5), false}}}, // set back within the day
        {"a 23-hour day",
         paris(2024, 3, 31, 9, 0),
         {{paris(2024, 3, 31, 23, 59), false},
          {paris(2024, 4, 1, 0, 0), true}, // 23 hours after the day began
          {paris(2024, 4, 1, 1, 0), false}}},
        {"the clock set back across the start of a 23-hour day",
         paris(2024, 3, 30, 20, 0),
         {{paris(2024, 3, 31, 0, 0) + justAfterMidnight, true},
          {paris(2024, 3, 30, 23, 50), true},
          {paris(2024, 3, 31, 0, 0), true},
          {paris(2024, 3, 31, 23, 59), false}}},
        {"a 25-hour day",
         paris(2024, 10, 27, 9, 0),
         {{paris(2024, 10, 27, 23, 0), false}, // 24 hours after the day began
          {paris(2024, 10, 27, 23, 59), false},
          {paris(2024, 10, 28, 0, 0), true},
          {paris(2024, 10, 28, 1, 0), false}}},
    };
    // Local wall-clock times, offset included, read better than seconds in a failure.
    const auto local = [](const QList<double>& times) {
        std::vector<std::string> out;
        for (const double time : times) {
            // Adds kReferenceDateOffset back to reverse paris, then prints in ISO form with the
            // local offset, so failures show wall times.
            const QDateTime wall = QDateTime::fromSecsSinceEpoch(qint64(time + kReferenceDateOffset));
            out.push_back(wall.toOffsetFromUtc(wall.offsetFromUtc()).toString(Qt::ISODate).toStdString());
        }
        return out;
    };
    delegate->BEFORE();
    const QString url = completePackage(QStringLiteral("Famille.svd"));
    Listener listener;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row opens the document on its own first day: the bounds are worked out afresh.
        SystemClock::setNowForTesting(row.start);
        ASSERT_TRUE(delegate->openSorvFile(url, kFileSystemLocal));
        listener.newDays.clear();
        QList<double> expected;
        // seen follows the value startedTime should hold: it changes only on steps that find a new
        // day.
        double seen = row.start;
        for (const Step& step : row.steps) {
            SCOPED_TRACE(local({step.now}).front());
            SystemClock::setNowForTesting(step.now);
            // Two ticks per step, so a second broadcast for the same step would show up as an
            // extra entry.
            seconds(2);
            if (step.newDay) {
                // The expected broadcast carries the start of the day last seen, then that start
                // moves to this step's time.
                expected << seen;
                seen = step.now;
            }
            EXPECT_EQ(local(listener.newDays), local(expected));
            EXPECT_EQ(local({delegate->startedTime()}), local({seen}));
        }
        // Closing without saving, so each row opens the same unchanged package.
        ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertSecondButton);
        delegate->FERMER_DOCUMENT();
    }
}

// At the opening, then on new days past a month end and a year end, the due window opens by
// itself on exactly the occurrences the schedules' walk finds due, and writing them all stores
// those occurrences.
TEST_F(ApplicationTest, TheDueWindowOpensByItselfAtOpeningAndOnANewDay)
{
    delegate->BEFORE();
    QList<double> written;
    // Registered before the opening, because the due window runs during openSorvFile.
    expectDueWindow(written);
    ASSERT_TRUE(
        delegate->openSorvFile(completePackage(QStringLiteral("Famille.svd"), QString(), 31, true), kFileSystemLocal));
    EXPECT_EQ(ui().modalRuns().size(), 1);
    // The position of the first written occurrence: written ones are appended after the
    // transactions already there.
    const long before = long(delegate->document()->transact_array.size()) - long(written.size());
    // Two new days: one at a month's end, one at a year's end. Each is expected to run the due
    // window once, which with the opening makes three runs.
    for (const double now : {paris(2024, 3, 31, 23, 0), paris(2024, 12, 31, 23, 0)}) {
        SystemClock::setNowForTesting(now);
        expectDueWindow(written);
        seconds(2);
    }
    EXPECT_EQ(ui().modalRuns().size(), 3);
    const DOCUMENT& doc = *delegate->document();
    ASSERT_EQ(doc.transact_array.size(), before + written.size());
    for (qsizetype i = 0; i < written.size(); ++i)
        EXPECT_EQ(doc.transact_array.at(before + i).when, written.at(i)) << i;
    AwakeList left;
    for (const ECHEANCIER& each : doc.echeancierHdl)
        collectAwakeForEcheancier(each, left);
    // Once all is written, the walk finds nothing still due.
    EXPECT_TRUE(left.isEmpty());
}

// A monthly schedule made in the schedules window, through its editor, on the 14th of March:
// its first occurrence is offered at once, the next ones on the new days past the month's end and
// the year's end, each time exactly as the walk predicts, and written as it predicts.
TEST_F(ApplicationTest, AScheduleMadeInItsWindowFallsDueOverAMonthAndAYearEnd)
{
    delegate->BEFORE();
    ASSERT_TRUE(delegate->openSorvFile(completePackage(QStringLiteral("Famille.svd")), kFileSystemLocal));
    DOCUMENT& doc = *delegate->document();
    // Turns the due pass on and empties the schedules, so only the schedule made below is walked.
    doc.docParam->echInactive = 0;
    doc.echeancierHdl.clear();
    doc.echeancierIndex.clear();
    delegate->ECHEANCIERS();
    FenEcheancierController* window = FenEcheancierController::current();
    ASSERT_NE(window, nullptr);
    // The entry and editor answers are queued before the command that runs them.
    ui().onModal<FenEditSaisieController>([](FenEditSaisieController& entry) {
        WindowDriver(entry).type(QStringLiteral("field_montant"), QStringLiteral("45"));
        entry.perform(QStringLiteral("OUI:"));
    });
    ui().onModal<FenEditEcheancierController>([](FenEditEcheancierController& editor) {
        WindowDriver(editor).type(QStringLiteral("field_nom"), QStringLiteral("Cantine"));
        editor.perform(QStringLiteral("MODIFIER:"));
        editor.perform(QStringLiteral("OUI:"));
    });
    QList<double> written;
    expectDueWindow(written);
    // Starts creating a schedule. The entry, the editor and then the due window are answered by
    // the handlers queued above.
    window->perform(QStringLiteral("didChooseChrono:"), nullptr);
    ASSERT_EQ(doc.echeancierHdl.size(), 1);
    // One occurrence is due on the day of creation.
    ASSERT_EQ(written.size(), 1);
    const long before = long(doc.transact_array.size()) - 1;
    // The first new day brings April; the second brings May through January, nine more, for eleven
    // in all.
    for (const double now : {paris(2024, 4, 15, 9, 0), paris(2025, 1, 15, 9, 0)}) {
        SystemClock::setNowForTesting(now);
        expectDueWindow(written);
        seconds(2);
    }
    EXPECT_EQ(written.size(), 11) << "March, April, then May to January";
    ASSERT_EQ(doc.transact_array.size(), before + written.size());
    for (qsizetype i = 0; i < written.size(); ++i)
        EXPECT_EQ(doc.transact_array.at(before + i).when, written.at(i)) << i;
    window->close();
}

TEST_F(ApplicationTest, KeepsAWindowOnScreen)
{
    int banks = 0;
    // The factory only counts and returns null, so the banks window is asked for without ever
    // opening.
    WindowMemory::registerWindowClass(QStringLiteral("FenBanqueController"), [&banks](const PARAMFEN&, bool) {
        ++banks;
        return nullptr;
    });
    delegate->BEFORE();
    ASSERT_TRUE(delegate->openSorvFile(completePackage(QStringLiteral("Famille.svd")), kFileSystemLocal));
    // The document keeps no windows, so the standard set is opened, and the banks window is asked
    // for once.
    EXPECT_EQ(banks, 1); // a standard window of a document that keeps none
    seconds(2);
    EXPECT_TRUE(ui().alertsShown().isEmpty()); // the tool palette is on screen
    // All three open standard windows are closed, leaving none on screen.
    FenPaletteToolController::paletteOutils()->close();
    EntityWindowRegistry::find(FenFavoriController::staticMetaObject)->close();
    FenBilanController::current()->close();
    ui().answerAlert(dialogue("kAlerte_NoWindow"), kAlertFirstButton);
    // Within one tick the timer finds no window, raises the alert, and opens the standard set
    // again. The banks window is asked for a second time.
    seconds(1);
    EXPECT_NE(FenPaletteToolController::paletteOutils(), nullptr);
    EXPECT_EQ(banks, 2);
    WindowMemory::unregisterWindowClass(QStringLiteral("FenBanqueController"));
}

TEST_F(ApplicationTest, QuittingClosesTheDocumentOrIsCancelled)
{
    delegate->BEFORE();
    const QString url = completePackage(QStringLiteral("Famille.svd"));
    ASSERT_TRUE(delegate->openSorvFile(url, kFileSystemLocal));
    // The third button cancels: quitting is refused (0) and the document stays open.
    ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertThirdButton);
    EXPECT_EQ(delegate->applicationShouldTerminate(), 0);
    EXPECT_TRUE(delegate->bankIsOpen());

    // A save that fails cancels the quit: nothing is lost.
    saves.failing = true;
    ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertFirstButton);
    ui().answerAlert(dialogue("kAlerte_CannotSaveDoc"), kAlertFirstButton);
    ui().answerAlert(dialogue("kConfirm_CloseWithoutSaving"), kAlertFirstButton);
    EXPECT_EQ(delegate->applicationShouldTerminate(), 0);
    EXPECT_TRUE(delegate->bankIsOpen());

    saves.failing = false;
    setParameter([](APPLIPARAM& p) { p.autoSaveWhenQuit = true; });
    // A change that only a save can carry to disk, read back after the quit.
    delegate->document()->docParam->lastGraphique = QStringLiteral("Dépenses 2024");
    // With saving on quit set, no question is asked and the quit is allowed.
    EXPECT_EQ(delegate->applicationShouldTerminate(), 1); // saved without asking
    EXPECT_FALSE(delegate->bankIsOpen());
    // Quitting closes the document without showing the browser again.
    EXPECT_EQ(FakeBrowser::opened, 1); // quitting shows no browser
    bool error = false;
    EXPECT_EQ(DOCPARAM::loadDocParam(url, &error)->lastGraphique, QStringLiteral("Dépenses 2024"));
}

// A document the user can't write where it is: said at opening, never saved behind the user's
// back, the save command refused naming it, and the program quits without asking again what the
// user answered at opening.
TEST_F(ApplicationTest, ADocumentThatCantBeSavedIsSaidSoAndStillLetsTheProgramQuit)
{
    setParameter([](APPLIPARAM& p) { p.mn = 1; });
    delegate->BEFORE();
    const QString url = completePackage(QStringLiteral("Famille.svd"));
    // Every path under the package is refused as unwritable.
    saves.readOnly = url;
    // The read-only question at opening is answered with the second button, and the opening goes
    // on.
    ui().answerAlert(dialogue("kConfirm_ReadOnlyDocument"), kAlertSecondButton);
    ASSERT_TRUE(delegate->openSorvFile(url, kFileSystemLocal));
    // Ten periods of ticks have passed, yet the automatic save does not run for an unwritable
    // document.
    SystemClock::setTicksForTesting(kStartTicks + 10 * 3600);
    seconds(2); // no automatic save: no alert
    ui().answerAlert(dialogue("kAlerte_CannotSaveDoc_ReadOnly"), kAlertFirstButton);
    // The save command raises the read-only alert instead of saving.
    delegate->ENREGISTRER_DOCUMENT();

    // Quitting asks nothing and closes the document.
    EXPECT_EQ(delegate->applicationShouldTerminate(), 1);
    EXPECT_FALSE(delegate->bankIsOpen());
    // Only the package is in the folder: no staging package or copy was left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("Famille.svd")});
    // Two alerts: the read-only question at opening and the refused save command.
    ASSERT_EQ(ui().alertsShown().size(), 2);
    if (const QByteArray out = qgetenv("SORV_GRAB_DIR"); !out.isEmpty()) {
        for (const int shown : {0, 1})
            grabAlert(ui().alertsShown().at(shown).request)
                .save(QString::fromLocal8Bit(out) + QStringLiteral("/read-only-%1.png").arg(shown));
    }
}

// Transactions copied belong to the document they came from: opening or closing one empties the
// program's clipboard, whatever the desktop's clipboard holds.
TEST_F(ApplicationTest, TheTransactionClipboardEmptiesWhenADocumentOpensOrCloses)
{
    delegate->BEFORE();
    ASSERT_NE(transactClipboard(), nullptr);
    TRANSACT copied;
    copied.why = QStringLiteral("Pain");
    // The copy is made before any document is open and can be pasted.
    copyTransactsToPasteboard({copied});
    EXPECT_TRUE(canPasteTransactFromPasteboard());
    // The first-run assistant, left at once.
    for (const char* action : {"NON:", "OUI:"})
        ui().onModal<FenAskPoursuivreController>(
            [action](FenAskPoursuivreController& w) { w.perform(QString::fromLatin1(action)); });
    ASSERT_TRUE(delegate->nouveauDocument(newPackage(QStringLiteral("Nouveau.svd")), kFileSystemLocal));
    // Opening a new document empties the copy made before it.
    EXPECT_FALSE(canPasteTransactFromPasteboard());
    copyTransactsToPasteboard({copied});
    EXPECT_TRUE(canPasteTransactFromPasteboard());
    ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertSecondButton);
    delegate->FERMER_DOCUMENT();
    // Closing empties the copy made while it was open.
    EXPECT_FALSE(canPasteTransactFromPasteboard());
    if (StdWindowController* browser = delegate->recentWindow())
        browser->close(); // shown again by the close: no window of the next document
}

TEST_F(ApplicationTest, WindowsOpenAgainWhereTheyWereAfterASavingClose)
{
    delegate->BEFORE();
    const QString url = completePackage(QStringLiteral("Famille.svd"));
    ASSERT_TRUE(delegate->openSorvFile(url, kFileSystemLocal));
    // Devise 2, shown at once; the restored window must bring the same devise back.
    KeptWindow* kept = StdWindowController::push<KeptWindow>(nullptr, 2, true);
    kept->window()->setGeometry(100, 150, 300, 200);
    ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertFirstButton);
    delegate->FERMER_DOCUMENT();
    // Deferred deletions are flushed, so the closed windows are gone before the document opens
    // again and restores them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    bool error = false;
    const ParamFenList records = DOCPARAM::loadDocParam(url, &error)->documentWindows;
    // The tool palette, the favourites, the balance sheet and the banks window, opened as standard
    // windows, and the kept window.
    QStringList classes;
    for (const PARAMFEN& each : records)
        classes << each.fenclass;
    // Five records: the four standard windows and the kept window.
    ASSERT_EQ(classes.size(), 5);
    EXPECT_TRUE(classes.contains(QStringLiteral("FenBanqueController")));
    EXPECT_TRUE(classes.contains(QStringLiteral("FenBilanController")));
    EXPECT_TRUE(classes.contains(QStringLiteral("FenFavoriController")));
    // The kept window's record is found by its class name among the five.
    const PARAMFEN& record = records.at(int(classes.indexOf(QStringLiteral("KeptWindow"))));
    EXPECT_EQ(record.devise, 2);
    // Stored from the screen's bottom edge: 900 - 150 - 200.
    EXPECT_EQ(QRectF(record.x, record.y, record.width, record.height), QRectF(100, 550, 300, 200));

    ASSERT_TRUE(delegate->openSorvFile(url, kFileSystemLocal));
    // Restoring made a KeptWindow through the factory registered in the fixture.
    auto* again = findOpenWindowController(KeptWindow::staticMetaObject, -1, -1, -1, -1, -1, -1, -1, -1);
    ASSERT_NE(again, nullptr);
    // The stored bottom-edge position is turned back into the top-left geometry that was set
    // before the close.
    EXPECT_EQ(again->window()->geometry(), QRect(100, 150, 300, 200));
    EXPECT_EQ(again->devise(), 2);
}

TEST_F(ApplicationTest, TheCheckRunsOnlyWhenTheUserGoesOnAndIsBroadcast)
{
    delegate->BEFORE();
    ASSERT_TRUE(delegate->openSorvFile(completePackage(QStringLiteral("Famille.svd")), kFileSystemLocal));
    Listener listener;
    // NON: declines the check: nothing runs and nothing is broadcast. OUI: runs it, and the
    // no-problem alert is answered.
    for (const char* answer : {"NON:", "OUI:"}) {
        ui().onModal<FenAskPoursuivreController>([answer](FenAskPoursuivreController& question) {
            EXPECT_FALSE(question.outlet<QTextBrowser>(QStringLiteral("content"))->toPlainText().isEmpty());
            WindowDriver(question).click(QString::fromLatin1(answer));
        });
        // Only the OUI: answer starts with 'O', so only then is a check run and the no-problem
        // alert expected.
        if (answer[0] == 'O')
            ui().answerAlert(dialogue("kAlerte_noProblem"), kAlertFirstButton);
        delegate->VERIFIER();
    }
    EXPECT_EQ(listener.verified, 1);

    // A document opened with a transaction whose account is gone is offered the check at once.
    delegate->document()->transact_array[0].who1 = 999999;
    // Saving on close writes the broken transaction, so the next opening reads it.
    ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertFirstButton);
    delegate->FERMER_DOCUMENT();
    // The second button declines the offered check. The first accepts it, and the check's question
    // is then left with NON:.
    for (const int answer : {kAlertSecondButton, kAlertFirstButton}) {
        ui().answerAlert(dialogue("kConfirm_BadTrans"), answer);
        if (answer == kAlertFirstButton)
            ui().onModal<FenAskPoursuivreController>(
                [](FenAskPoursuivreController& q) { WindowDriver(q).click("NON:"); });
        ASSERT_TRUE(delegate->openSorvFile(folder + QStringLiteral("/Famille.svd"), kFileSystemLocal));
        ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertSecondButton);
        delegate->FERMER_DOCUMENT();
    }
    EXPECT_EQ(ui().modalRuns().size(), 3); // the two checks asked for above, and the one at the second opening
}

TEST_F(ApplicationTest, TheTransactionSoundPlaysOnlyWhenTheUserHasItOn)
{
    delegate->BEFORE();
    ASSERT_NE(sounds(), nullptr);
    setParameter([](APPLIPARAM& p) { p.doSoundsTransact = false; });
    sounds()->playSoundTransact();
    EXPECT_EQ(ui().sounds().playedNames().count(QStringLiteral("Transact")), 0);
    setParameter([](APPLIPARAM& p) { p.doSoundsTransact = true; });
    sounds()->playSoundTransact();
    EXPECT_EQ(ui().sounds().playedNames().count(QStringLiteral("Transact")), 1);
}

// Without a document no macro has a key: Alt and a key goes on to the field that has the keyboard.
TEST_F(ApplicationTest, AltKeysAreMacroKeysOnlyWithADocument)
{
    // Four key presses: Alt with a letter, Alt with Return, Control and Alt together, and a plain
    // letter. None is intercepted without a document.
    QKeyEvent altA(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    QKeyEvent altReturn(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier, QStringLiteral("\r"));
    QKeyEvent controlAltA(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier | Qt::ControlModifier, QStringLiteral("a"));
    QKeyEvent plainA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(delegate->interceptKeyDownEvent(&altA));
    EXPECT_FALSE(delegate->interceptKeyDownEvent(&altReturn));
    EXPECT_FALSE(delegate->interceptKeyDownEvent(&controlAltA));
    EXPECT_FALSE(delegate->interceptKeyDownEvent(&plainA));
    EXPECT_FALSE(delegate->MACRO_FROM_KEY(u'a', true)); // no document
}

TEST_F(ApplicationTest, ALeftMouseUpEndsTheDragOfItsWindowFirst)
{
    StdWindow window;
    auto* child = new QWidget(&window);
    // The dragging flag is set by hand, with no mouse press, so only the release is tested.
    window.setIsDragging(true);
    const QMouseEvent right(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
    // The event is dispatched to a child; the drag it ends belongs to the child's window.
    SorvApplication::willDispatch(child, &right);
    // A right release leaves the drag going.
    EXPECT_TRUE(window.isDragging());
    const QMouseEvent left(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
    SorvApplication::willDispatch(child, &left);
    // A left release ends it.
    EXPECT_FALSE(window.isDragging());
}

// Creating, closing, opening and quitting run their steps in their documented order.
TEST_F(ApplicationTest, OpeningClosingAndQuittingRunTheirStepsInOrder)
{
    delegate->BEFORE();
    // Turned off before the steps are traced, so the traces below hold only the steps they list.
    setParameter([](APPLIPARAM& p) { p.doTruc = false; });
    qsizetype mark = delegate->lifeCycleTrace().size();
    // Returns the steps recorded since the last call and moves the mark to the end, so each check
    // sees only one operation.
    const auto stepsSinceMark = [this, &mark] {
        const QStringList steps = delegate->lifeCycleTrace().mid(mark);
        mark = delegate->lifeCycleTrace().size();
        return steps;
    };
    for (const char* action : {"NON:", "OUI:"})
        ui().onModal<FenAskPoursuivreController>(
            [action](FenAskPoursuivreController& w) { w.perform(QString::fromLatin1(action)); });
    ASSERT_TRUE(delegate->nouveauDocument(newPackage(QStringLiteral("Exercice.svd")), kFileSystemLocal));
    // Creation closes the browser, runs the first-run assistant, recomputes, restores windows,
    // opens, and only then starts serving the document.
    EXPECT_EQ(stepsSinceMark(),
              QStringList({"closeRecentWindow", "firstRunAssistant", "recomputeAllReleves", "restoreDocumentWindows",
                           "openDocument", "syncServerStart"}));

    // The tear-down shared by closing and quitting.
    const QStringList tearDown {"closeDocumentWindows", "syncServerStop",   "clearTransactClipboard",
                                "closePaletteOutils",   "portfolioGoodbye", "importGoodbye",
                                "disposeDocument"};
    ui().answerAlert(dialogue("kConfirm_SaveDoc"), kAlertFirstButton);
    delegate->FERMER_DOCUMENT();
    // A saving close asks first, stores the windows, saves, then tears down and shows the browser
    // again.
    EXPECT_EQ(stepsSinceMark(),
              QStringList({"askSaveDocument", "memoriseDocumentWindows", "saveDocument", "alertForManualSave"})
                  + tearDown + QStringList {"openRecentWindow"});

    // The default version opens despite the name. Opening an existing package offers the check and
    // refreshes external data, which creation does not.
    ASSERT_TRUE(delegate->openSorvFile(completePackage(QStringLiteral("Ancien.svd")), kFileSystemLocal));
    EXPECT_EQ(stepsSinceMark(),
              QStringList({"closeRecentWindow", "restoreDocumentWindows", "openDocument", "offerDocumentCheck",
                           "actualizeExternalData", "syncServerStart"}));

    setParameter([](APPLIPARAM& p) { p.autoSaveWhenQuit = true; });
    EXPECT_EQ(delegate->applicationShouldTerminate(), 1);
    delegate->applicationWillTerminate();
    // Quitting saves without asking, because saving on quit is set. It then tears down the
    // document and releases the application's own services, ending with the class state.
    EXPECT_EQ(
        stepsSinceMark(),
        QStringList({"applicationShouldTerminate", "memoriseDocumentWindows", "saveDocument", "alertForManualSave"})
            + tearDown
            + QStringList({"memoriseApplicationWindows", "stopMainTimer", "syncServerRelease", "iCloudGoodbye",
                           "releaseSavedSearchList", "disposeLibCompte", "disposeListingLib", "uninstallSounds",
                           "disposeClassState"}));
}

#include "ApplicationTest.moc"
