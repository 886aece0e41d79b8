/*
 * Exercises the saved-search files kept in a "searches" folder under a package's resources:
 * listing them, refusing names that would leave the folder, saving and loading a Critere,
 * restoring the search the document parameters name, and renaming and removing files. Each test
 * gets a fresh package with its resources, and a DOCUMENT holding default document parameters and
 * currencies. The search list, the selected search and the current criterion live in the shared
 * DocContext, so DocumentSession::close runs before and after every test to keep one test's state
 * out of the next.
 */
#include "document/SavedSearches.h"

#include "document/DocContext.h"
#include "document/DocumentSession.h"
#include "engines/Critere.h"
#include "foundation/SystemClock.h"
#include "foundation/files.h"
#include "foundation/xmlmember.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Installed as the test clock in SetUp and cleared in TearDown.
constexpr double kNow = 732000000.0;

class SavedSearchesTest : public ::testing::Test {
protected:
    // Owned by the fixture; only the opening test makes it the session's current document through
    // adopt.
    std::unique_ptr<DOCUMENT> doc;
    // The searches folder path, derived from the package resources path; SetUp does not create it.
    QString folder;

    // Closing first drops any document and search list another test left current. Creating the
    // resources must succeed, or the folder path below is meaningless.
    void SetUp() override
    {
        DocumentSession::close();
        SystemClock::setNowForTesting(kNow);
        const QString package = testenv::freshDir(QStringLiteral("searches")) + QStringLiteral("/Compte.svd");
        QDir().mkdir(package);
        ASSERT_TRUE(createPackageResources(package, nullptr, nullptr));
        doc = std::make_unique<DOCUMENT>(package, kFileSystemLocal);
        testenv::addDefaultDocParam(*doc);
        doc->deviseHdl = Devise::defaultDevises();
        packageResourcesURL(package, &folder);
        folder += QStringLiteral("/searches");
    }
    void TearDown() override
    {
        SystemClock::setNowForTesting(std::nullopt);
        DocumentSession::close();
    }

    // A failed ASSERT here ends only this helper, not the test. WriteOnly truncates, so an
    // existing file is replaced.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns an empty array when the file can't be opened, so an absent file and an empty one
    // compare alike.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The reason holds &, so saving must escape it, and the tool criterion sets the debit account
    // the loading test reads back as 7.
    Critere loyer() const
    {
        Critere c(doc.get(), false);
        c.setWhyCritere(QStringLiteral("Loyer & charges"));
        c.setToolCritere(true, 7, 0);
        return c;
    }
};

} // namespace

// Removing a folder that isn't there still succeeds, and scanning replaces a stale entry. Of the
// six files written, only three are listed, sorted: the .xml match is case-sensitive, hidden names
// are skipped and inner dots are kept. A document whose package doesn't exist lists nothing.
TEST_F(SavedSearchesTest, ScanListsOnlyVisibleXmlFilesAndRemoveAnswersForAMissingFolder)
{
    EXPECT_TRUE(removeSearchesFolder(doc->documentUrl)) << "no folder to remove";
    EXPECT_FALSE(QFileInfo::exists(folder));
    DocContext::instance().savedSearchList = {QStringLiteral("/elsewhere/old.xml")};
    scanSavedSearches(doc.get());
    EXPECT_TRUE(DocContext::instance().savedSearchList.isEmpty());

    for (const char* name : {"b.xml", "a.xml", "C.XML", ".cache.xml", "notes.txt", "v.1.xml"})
        write(folder + QLatin1Char('/') + QLatin1String(name), "<CRITERE/>");
    scanSavedSearches(doc.get());
    EXPECT_EQ(DocContext::instance().savedSearchList,
              (QStringList {folder + QStringLiteral("/a.xml"), folder + QStringLiteral("/b.xml"),
                            folder + QStringLiteral("/v.1.xml")}));

    EXPECT_TRUE(removeSearchesFolder(doc->documentUrl));
    EXPECT_FALSE(QFileInfo::exists(folder));
    DOCUMENT none {testenv::freshDir(QStringLiteral("not-a-package")) + QStringLiteral("/x.svd"), kFileSystemLocal};
    scanSavedSearches(&none);
    EXPECT_TRUE(DocContext::instance().savedSearchList.isEmpty());
}

TEST_F(SavedSearchesTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    for (const QString& bad :
         {QString(), QStringLiteral("../evil.xml"), QStringLiteral(".."), QStringLiteral(".hidden.xml"),
          QStringLiteral("a/b.xml"), QStringLiteral("a") + QChar(0) + QStringLiteral(".xml")}) {
        // Starting from a non-empty value shows that a refused name clears the output.
        QString url = QStringLiteral("stale");
        EXPECT_FALSE(savedSearchURL(bad, &url, doc.get()));
        EXPECT_TRUE(url.isEmpty());
        EXPECT_FALSE(saveCritereToSearches(loyer(), bad, doc.get(), &url));
    }
    // Two dots inside a name are accepted; only a name that is itself ".." is refused.
    EXPECT_TRUE(isSafeSearchFileName(QStringLiteral("Loyers 2024..xml")));
    // Nothing named by a refused path appears beside the package.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(doc->documentUrl).path() + QStringLiteral("/evil.xml")));
}

TEST_F(SavedSearchesTest, SavingReplacesTheFileAndLoadingRestoresTheCriterion)
{
    QString url;
    // A file not yet present makes savedSearchURL return false while still filling in its path;
    // after saving it returns true.
    EXPECT_FALSE(savedSearchURL(QStringLiteral("Loyers.xml"), &url, doc.get()));
    EXPECT_EQ(url, folder + QStringLiteral("/Loyers.xml"));
    write(url, QByteArray(5000, 'x'));
    QString saved;
    ASSERT_TRUE(saveCritereToSearches(loyer(), QStringLiteral("Loyers.xml"), doc.get(), &saved));
    EXPECT_EQ(saved, url);
    EXPECT_TRUE(savedSearchURL(QStringLiteral("Loyers.xml"), &url, doc.get()));
    const QByteArray bytes = read(url);
    EXPECT_TRUE(bytes.contains("<CRITERE>"));
    EXPECT_FALSE(bytes.contains("xxxxx")) << "the old content is replaced whole";
    // Hidden is included so a leftover temporary file starting with a dot is counted too.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";

    // This local shadows the fixture's read helper, which is why the calls below use this->read.
    Critere read(doc.get(), true);
    ASSERT_TRUE(loadCritereFromURL(read, url, doc.get()));
    EXPECT_EQ(read.why, QStringLiteral("Loyer & charges"));
    EXPECT_EQ(read.criterePointe, CriterePointe::NotTicked);
    EXPECT_EQ(read.compteIDDebit, 7);
    EXPECT_EQ(read.nbUsedCritere, 0);

    // Saved again as it was read, a search laid out otherwise keeps its bytes; changed, it is written.
    const QByteArray laidOut = QByteArray(bytes).replace("><", ">\n  <");
    // The same criterion with newlines between its elements: reloading and saving it unchanged
    // must leave these bytes, while changing the reason must rewrite them.
    write(url, laidOut);
    ASSERT_TRUE(loadCritereFromURL(read, url, doc.get()));
    ASSERT_TRUE(saveCritereToSearches(read, QStringLiteral("Loyers.xml"), doc.get(), nullptr));
    EXPECT_EQ(this->read(url), laidOut);
    read.setWhyCritere(QStringLiteral("Loyer"));
    ASSERT_TRUE(saveCritereToSearches(read, QStringLiteral("Loyers.xml"), doc.get(), nullptr));
    EXPECT_NE(this->read(url), laidOut);
    ASSERT_TRUE(loadCritereFromURL(read, url, doc.get()));
    EXPECT_EQ(read.why, QStringLiteral("Loyer"));
}

TEST_F(SavedSearchesTest, AnUnreadableSearchLeavesTheCriterionAndItsFileAlone)
{
    const QString damaged = folder + QStringLiteral("/Abimée.xml");
    QDir().mkpath(folder);
    // Cut short before its amounts: the tolerant reader gets the operators only.
    const QByteArray bytes = "<?xml version=\"1.0\"?><CRITERE><critereDate>2</critereDate><critereWhy>3";
    write(damaged, bytes);
    Critere c = loyer();
    // The failed load leaves c as loyer() made it, so its date operator stays Off although the
    // file holds 2.
    EXPECT_FALSE(loadCritereFromURL(c, damaged, doc.get()));
    EXPECT_EQ(c.critereDate, CritereCompare::Off);
    EXPECT_EQ(c.why, QStringLiteral("Loyer & charges"));
    EXPECT_FALSE(loadCritereFromURL(c, folder + QStringLiteral("/absent.xml"), doc.get()));

    // Restoring a search whose file is damaged selects nothing yet still leaves a current
    // criterion with its date operator Off, and the damaged file keeps its bytes.
    doc->docParam->lastConfRecherche = QStringLiteral("Abimée");
    DocContext::instance().selectedSavedSearch = QStringLiteral("Abimée.xml");
    scanSavedSearches(doc.get());
    restoreLastSearch(doc.get());
    EXPECT_EQ(selectedSavedSearchIndex(), -1);
    ASSERT_TRUE(DocContext::instance().currentSearchCritere.has_value());
    EXPECT_EQ(DocContext::instance().currentSearchCritere->critereDate, CritereCompare::Off);
    EXPECT_EQ(read(damaged), bytes);
}

TEST_F(SavedSearchesTest, RestoreLoadsTheLastSearchByNameOrKeepsTheDefaults)
{
    ASSERT_TRUE(saveCritereToSearches(loyer(), QStringLiteral("Autre.xml"), doc.get(), nullptr));
    ASSERT_TRUE(saveCritereToSearches(loyer(), QStringLiteral("Loyers.2024.xml"), doc.get(), nullptr));

    // The last search is named without its .xml suffix; sorted, Autre.xml comes first, so
    // Loyers.2024.xml is index 1.
    doc->docParam->lastConfRecherche = QStringLiteral("Loyers.2024");
    scanSavedSearches(doc.get());
    restoreLastSearch(doc.get());
    const DocContext& context = DocContext::instance();
    ASSERT_TRUE(context.currentSearchCritere.has_value());
    EXPECT_EQ(selectedSavedSearchIndex(), 1);
    EXPECT_EQ(context.currentSearchCritere->why, QStringLiteral("Loyer & charges"));

    // An unknown name selects nothing and gives a fresh criterion: an empty reason and the
    // document's default account.
    doc->docParam->lastConfRecherche = QStringLiteral("Supprimée");
    restoreLastSearch(doc.get());
    EXPECT_EQ(selectedSavedSearchIndex(), -1);
    EXPECT_TRUE(context.currentSearchCritere->why.isEmpty());
    EXPECT_EQ(context.currentSearchCritere->compteIDDebit, DOCPARAM::getDefaultCompte(doc.get()));

    doc->docParam->lastConfRecherche.clear();
    restoreLastSearch(doc.get());
    EXPECT_EQ(selectedSavedSearchIndex(), -1);
}

// The list is the open document's own: read when it opens, whether or not it names a last search,
// and gone when it closes, so another document never sees (or writes into) these files.
TEST_F(SavedSearchesTest, OpeningListsTheDocumentsSearchesAndClosingForgetsThem)
{
    ASSERT_TRUE(saveCritereToSearches(loyer(), QStringLiteral("Loyers.xml"), doc.get(), nullptr));
    ASSERT_TRUE(saveCritereToSearches(loyer(), QStringLiteral("Autre.xml"), doc.get(), nullptr));
    // A stale entry from another document, which adopt must replace with this package's own two
    // files.
    DocContext::instance().savedSearchList = {QStringLiteral("/autre/document/x.xml")};
    for (const QString& last : {QString(), QStringLiteral("Loyers")}) {
        doc->docParam->lastConfRecherche = last;
        DocumentSession::adopt(*doc);
        const DocContext& context = DocContext::instance();
        EXPECT_EQ(context.savedSearchList,
                  (QStringList {folder + QStringLiteral("/Autre.xml"), folder + QStringLiteral("/Loyers.xml")}));
        // Index 1 because Autre.xml sorts before Loyers.xml.
        EXPECT_EQ(selectedSavedSearchIndex(), last.isEmpty() ? -1 : 1);
        DocumentSession::close();
        EXPECT_TRUE(DocContext::instance().savedSearchList.isEmpty());
        EXPECT_FALSE(DocContext::instance().currentSearchCritere.has_value());
    }
}

TEST_F(SavedSearchesTest, NamesRenamesAndRemovals)
{
    struct Case {
        QString name;
        QString fileName;
    };
    // A display name gets .xml appended; empty, blank, slashed, hidden and ".." names give an
    // empty file name.
    for (const Case& c : {Case {QStringLiteral("Loyers"), QStringLiteral("Loyers.xml")},
                          Case {QStringLiteral("Été 2024"), QStringLiteral("Été 2024.xml")}, Case {QString(), {}},
                          Case {QStringLiteral("  "), {}}, Case {QStringLiteral("a/b"), {}},
                          Case {QStringLiteral(".cache"), {}}, Case {QStringLiteral(".."), {}}})
        EXPECT_EQ(savedSearchFileName(c.name), c.fileName) << c.name.toStdString();
    // Only the last .xml is stripped, so the inner dot stays.
    EXPECT_EQ(savedSearchName(folder + QStringLiteral("/Loyers.2024.xml")), QStringLiteral("Loyers.2024"));

    QString loyers;
    QString autre;
    ASSERT_TRUE(saveCritereToSearches(loyer(), QStringLiteral("Loyers.xml"), doc.get(), &loyers));
    ASSERT_TRUE(saveCritereToSearches(loyer(), QStringLiteral("Autre.xml"), doc.get(), &autre));
    const QByteArray before = read(autre);
    QString moved = QStringLiteral("stale");
    // An existing target, a name leaving the folder and an empty name are each refused, and each
    // clears the output path.
    for (const QString& refused : {QStringLiteral("Autre.xml"), QStringLiteral("../Evadée.xml"), QString()}) {
        EXPECT_FALSE(renameSavedSearch(loyers, refused, &moved)) << refused.toStdString();
        EXPECT_TRUE(moved.isEmpty());
    }
    EXPECT_EQ(read(autre), before) << "another search is never written over";
    ASSERT_TRUE(renameSavedSearch(loyers, QStringLiteral("Logement.xml"), &moved));
    EXPECT_EQ(moved, folder + QStringLiteral("/Logement.xml"));
    EXPECT_FALSE(QFileInfo::exists(loyers));
    // The source was moved by the successful rename above, so renaming it again fails.
    EXPECT_FALSE(renameSavedSearch(loyers, QStringLiteral("Encore.xml"), nullptr)) << "the file is gone";

    // Removing one search leaves the other file in place.
    EXPECT_TRUE(removeSavedSearch(moved));
    EXPECT_FALSE(QFileInfo::exists(moved));
    EXPECT_TRUE(QFileInfo::exists(autre));
}
