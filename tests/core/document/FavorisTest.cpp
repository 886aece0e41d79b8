// The favourites file: reading tolerant files, the defaults and the forum entry, writing CDATA,
// the addresses that may be opened, and the import and export of the file.
#include "document/favoris.h"
#include "document/HelperSVLibraryFolder.h"
#include "foundation/SystemClock.h"
#include "foundation/UnreadableFiles.h"
#include "foundation/localized.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using testenv::readFile;
using testenv::writeFile;

// Asks the library folder helper for the favourites file path and returns it; the helper's result
// is not checked, so a failed lookup gives whatever it left in url.
QString favorisFile()
{
    QString url;
    HelperSVLibraryFolder::getSVLibraryFavoriFileUrl(&url, nullptr);
    return url;
}

// Looks up a miscellaneous localized string by a Latin-1 key, such as the names the default
// entries carry.
QString misc(const char* key)
{
    return localizedMisc(QString::fromLatin1(key));
}

// The forum address as a QString, which every list read back must end with under the localized
// forum name.
const QString kForum = QString::fromLatin1(kFavoriForumUrl);

class Favoris : public ::testing::Test {
protected:
    // Fixes the clock so the date in a set-aside file's name is known, then removes the favourites
    // file and reloads so each test starts from the four defaults. The fresh folder receives the
    // export and import files.
    void SetUp() override
    {
        SystemClock::setNowForTesting(QDateTime(QDate(2024, 3, 14), QTime(10, 0)).toSecsSinceEpoch()
                                      - kReferenceDateOffset);
        QFile::remove(favorisFile());
        reloadFavoris();
        dir = testenv::freshDir(QStringLiteral("favoris"));
    }
    // Removing the file and reloading again keeps one test's list out of the next test's memory
    // and disk; clearing the test clock lets the real time back in.
    void TearDown() override
    {
        QFile::remove(favorisFile());
        reloadFavoris();
        SystemClock::setNowForTesting(std::nullopt);
    }
    QString dir;
};

} // namespace

// With no file, the defaults are four entries, the official one first and the forum last, and
// every case below is compared against them when its expected list is empty.
TEST_F(Favoris, ReadingTakesEveryChildAndKeepsTheForumCurrent)
{
    const FavoriList defaults = loadFavori();
    ASSERT_EQ(defaults.size(), 4);
    EXPECT_EQ(defaults[0].nom, misc("NAME_FAVORI_OFFICIAL"));
    EXPECT_EQ(defaults[3], (Favori {misc("NAME_FORUM_URL"), kForum}));

    const QString forum = misc("NAME_FORUM_URL");
    struct Case {
        const char* name;
        QByteArray body;
        FavoriList expected; // empty: the four defaults
        bool setAside = false; // the file moved aside whole, the user to be told
    };
    const QByteArray monLien = "<record><nom>MonLien</nom><url>https://mon.example/</url></record>";
    // Traced: a record without url keeps an empty url; a record named like the forum gets the
    // current address and no second forum entry is appended; a file cut short keeps the whole
    // record read before the cut yet is still set aside.
    const Case cases[] = {
        {"no url", "<list><record><nom>Banque</nom></record></list>", {{"Banque", ""}, {forum, kForum}}},
        {"any element name",
         "<list><item><url>https://a.example/</url><nom>A</nom></item></list>",
         {{"A", "https://a.example/"}, {forum, kForum}}},
        {"forum corrected",
         "<list><record><nom>" + forum.toUtf8() + "</nom><url>http://old.example/</url></record></list>",
         {{forum, kForum}}},
        {"empty list", "<list/>", {}},
        {"not xml", "favoris", {}, true},
        {"damaged at its start", "#\x01#" + monLien + "</list>", {}, true},
        {"cut short",
         "<list>" + monLien + "<record><nom>Autre</nom><url>https://aut",
         {{"MonLien", "https://mon.example/"}, {forum, kForum}},
         true},
    };
    // Each body gets the same XML declaration, so the aside copy must equal these exact bytes.
    for (const Case& c : cases) {
        const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + c.body;
        writeFile(favorisFile(), bytes);
        EXPECT_EQ(loadFavori(), c.expected.isEmpty() ? defaults : c.expected) << c.name;
        // Every case expects zero or one entry, so taking the list must also empty it; otherwise
        // the second set-aside case would see two.
        const QList<SetAsideFile> told = takeSetAsideFiles();
        ASSERT_EQ(told.size(), c.setAside ? 1 : 0) << c.name;
        // A set-aside file leaves the original path empty and is named with the date fixed in
        // SetUp. It is removed so the next damaged case, dated the same day, finds that name free.
        if (c.setAside) {
            EXPECT_FALSE(QFile::exists(favorisFile())) << c.name;
            EXPECT_EQ(QFileInfo(told[0].aside).fileName(), QStringLiteral("Favorites (illisible 2024-03-14).xml"));
            EXPECT_EQ(readFile(told[0].aside), bytes) << c.name;
            QFile::remove(told[0].aside);
        }
    }
}

// A name holding & is written inside CDATA while a plain name is not. Read back, the two saved
// entries come first and the forum is appended as the third.
TEST_F(Favoris, SavedListReadsBackWithSpecialCharactersInCdata)
{
    favoris() = {{"Impôts & taxes", "https://impots.example/?a=1&b=2"}, {"Simple", "file:///tmp/notes.txt"}};
    ASSERT_TRUE(saveFavoris());
    const QByteArray file = readFile(favorisFile());
    EXPECT_TRUE(file.contains("<nom><![CDATA[Impôts & taxes]]></nom>"));
    EXPECT_TRUE(file.contains("<nom>Simple</nom>"));
    reloadFavoris();
    ASSERT_EQ(nbFavoris(), 3);
    EXPECT_EQ(favoris()[0], (Favori {"Impôts & taxes", "https://impots.example/?a=1&b=2"}));
    EXPECT_EQ(favoris()[2].url, kForum);
}

// Only http, https (in any case) and file addresses open. A scheme with nothing after it, other
// schemes, a bare path and the empty string are refused, and spaces around an address are
// accepted.
TEST_F(Favoris, OnlyWebPagesAndFilesAreOpened)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://www.example.org/", true},
        {"HTTP://example.org/a", true},
        {"file:///home/me/a.pdf", true},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"mailto:a@example.org", false},
        {"/home/me/a.pdf", false},
        {"", false},
        {"smb://server/share", false},
        {"  https://example.org/ ", true},
    };
    for (const auto& [url, openable] : cases)
        EXPECT_EQ(favoriUrlIsOpenable(QString::fromUtf8(url)), openable) << url;
}

// Without a favourites file both directions report it missing. Export copies the file's bytes and
// refuses an existing target. An import that is not a list leaves both file and memory as they
// were. A valid one replaces the list, to which the forum is appended.
TEST_F(Favoris, ImportAndExportNeedTheFileAndNeverLoseTheList)
{
    const QString exported = dir + "/Favorites.xml";
    EXPECT_EQ(exportFavorisTo(exported).alertKey, "kAlerte_CantFindFavoriFile");
    EXPECT_EQ(importFavorisFrom(exported).alertKey, "kAlerte_CantFindFavoriFile");

    favoris() = {{"Mine", "https://mine.example/"}};
    ASSERT_TRUE(saveFavoris());
    FavorisTransferResult r = exportFavorisTo(exported);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.alertKey, "kAlerte_ExportFavorisSuccess");
    EXPECT_EQ(readFile(exported), readFile(favorisFile()));
    EXPECT_EQ(exportFavorisTo(exported).alertKey, "kAlerte_CantExportFavoris") << "never over an existing file";

    const QString notAList = dir + "/other.xml";
    writeFile(notAList, "<?xml version=\"1.0\"?><record><mn>5</mn></record>");
    const QByteArray before = readFile(favorisFile());
    EXPECT_EQ(importFavorisFrom(notAList).alertKey, "kAlerte_CantImportFavoris");
    EXPECT_EQ(readFile(favorisFile()), before);
    EXPECT_EQ(favoris()[0].nom, "Mine");

    const QString other = dir + "/friend.xml";
    writeFile(other,
              "<?xml version=\"1.0\"?><list><record><nom>Ami</nom><url>https://ami.example/</url></record></list>");
    r = importFavorisFrom(other);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.alertKey, "kAlerte_ImportFavorisSuccess");
    ASSERT_EQ(nbFavoris(), 2);
    EXPECT_EQ(favoris()[0].nom, "Ami");
}
