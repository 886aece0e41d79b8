/*
 * Unit tests for the foundation helpers: amount comparison and formatting, file size text,
 * division that tolerates zero and overflow, character helpers, bounded random numbers, file
 * naming, removal, copying and main-thread dispatch. Each test that touches the disk works in a
 * folder from testenv::freshDir and builds its files with touch. The removal test swaps the delete
 * primitive through setRemoveItemForTesting and puts nullptr back right after each call, so later
 * code sees the normal primitive.
 */
#include "foundation/files.h"
#include "foundation/mainthread.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
// Creates or truncates the file and writes the bytes. ASSERT_TRUE in a void helper returns only
// from touch on failure, so the caller carries on and its own checks are the ones that fail.
void touch(const QString& path, const QByteArray& data = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

TEST(Numbers, AmountToleranceAndFormatting)
{
    // The tolerance is below half a cent: amounts 0.004 apart count as the same, 0.005 apart do
    // not. NaN and infinity compare unequal even to themselves.
    EXPECT_TRUE(sameDoubleMontant(1.0, 1.004));
    EXPECT_FALSE(sameDoubleMontant(1.0, 1.005));
    EXPECT_FALSE(sameDoubleMontant(NAN, NAN));
    EXPECT_FALSE(sameDoubleMontant(INFINITY, INFINITY));

    // At zero decimals halves round to even, so 2.5 gives 2 and 3.5 gives 4. At two decimals
    // -0.004 keeps its sign as -0.00, and NaN or infinity print as 0.
    EXPECT_EQ(doubleToStringWithDecimales(0, 2.5), "2");
    EXPECT_EQ(doubleToStringWithDecimales(0, 3.5), "4");
    EXPECT_EQ(doubleToStringWithDecimales(2, 1234.5), "1234.50");
    EXPECT_EQ(doubleToStringWithDecimales(2, -0.004), "-0.00");
    EXPECT_EQ(doubleToStringWithDecimales(2, NAN), "0");
    EXPECT_EQ(doubleToStringWithDecimales(0, INFINITY), "0");
    // Large magnitudes are written in full without an exponent, so 1e300 is a 1 followed by 300
    // zeros. 999999999999.99 at six decimals keeps its two decimals, padded with zeros.
    EXPECT_EQ(doubleToStringWithDecimales(0, -1e20), "-100000000000000000000");
    EXPECT_EQ(doubleToStringWithDecimales(0, 1e300), u'1' + QString(300, u'0'));
    EXPECT_EQ(doubleToStringWithDecimales(6, 999999999999.99), "999999999999.990000");

    // The trimmed form uses the separator passed in and drops only fraction zeros, so 3.0 gives 3
    // while 120.0 keeps 120.
    EXPECT_EQ(doubleToStringTrimmed(2, u',', 1.5), "1,5");
    EXPECT_EQ(doubleToStringTrimmed(2, u',', 3.0), "3");
    EXPECT_EQ(doubleToStringTrimmed(2, u',', 120.0), "120");

    // 0.004 is zero at two decimals and is skipped. -12.5 is appended right after the existing
    // text, trimmed and with a comma.
    QString s = QStringLiteral("a");
    appendAmountIfNotZero(s, 2, 0.004);
    appendAmountIfNotZero(s, 2, -12.5);
    EXPECT_EQ(s, "a-12,5");
}

TEST(Numbers, FileSizes)
{
    // Below 1000 the unit is octets, singular for 0 and 1. From 1000 up the units step by 1000,
    // not 1024, with one decimal after a comma, so 2500000 gives 2,5 Mo.
    EXPECT_EQ(fileSizeToString(0), "0 octet");
    EXPECT_EQ(fileSizeToString(1), "1 octet");
    EXPECT_EQ(fileSizeToString(999), "999 octets");
    EXPECT_EQ(fileSizeToString(1000), "1,0 Ko");
    EXPECT_EQ(fileSizeToString(2500000), "2,5 Mo");
    EXPECT_EQ(fileSizeToString(3000000000ULL), "3,0 Go");
    EXPECT_EQ(fileSizeToString(4000000000000ULL), "4,0 To");
}

TEST(Numbers, IntegerDivisionNeverCrashes)
{
    // Quotients truncate toward zero, so -7/2 gives -3 with remainder -1. A zero divisor yields 0
    // for both, and LONG_MIN / -1, which overflows in plain C++, saturates to LONG_MAX with
    // remainder 0.
    EXPECT_EQ(integerQuotient(-7, 2), -3);
    EXPECT_EQ(integerRemainder(-7, 2), -1);
    EXPECT_EQ(integerQuotient(7, 0), 0);
    EXPECT_EQ(integerRemainder(7, 0), 0);
    EXPECT_EQ(integerQuotient(std::numeric_limits<long>::min(), -1), std::numeric_limits<long>::max());
    EXPECT_EQ(integerRemainder(std::numeric_limits<long>::min(), -1), 0);
    // q and r start at 9, which shows that the zero-divisor call writes 0 into both instead of
    // leaving them untouched.
    int32_t q = 9, r = 9;
    divWithRemainder(5, 0, &q, &r);
    EXPECT_EQ(q, 0);
    EXPECT_EQ(r, 0);
    divWithRemainder(17, 5, &q, &r);
    EXPECT_EQ(q, 3);
    EXPECT_EQ(r, 2);
}

TEST(Numbers, CharactersAndControlText)
{
    // An index past the end or a negative one gives character 0 instead of failing.
    EXPECT_EQ(safeCharacterAtIndex(QStringLiteral("ab"), 5), 0);
    EXPECT_EQ(safeCharacterAtIndex(QStringLiteral("ab"), -1), 0);
    // Each \r counts, including the one in the final \r\n, which makes 2.
    EXPECT_EQ(countCarriageReturns(QStringLiteral("a\rb\r\n")), 2);
    // Tab, LF and CR each become a single space, so the length is unchanged.
    QString t = QStringLiteral("a\tb\nc\rd");
    replaceControlCharsBySpace(t);
    EXPECT_EQ(t, "a b c d");
    EXPECT_TRUE(isSpecialEditingChar(25));
    EXPECT_FALSE(isSpecialEditingChar(u'a'));
}

TEST(Random, StaysWithinOneToN)
{
    // With a bound of 1 the only result is 1, and a bound of 0 also returns 1 rather than 0. 2000
    // draws with bound 32767 must all fall in 1..32767.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(randomInRange(1), 1);
    for (int i = 0; i < 2000; ++i) {
        const long v = randomInRange(32767);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 32767);
    }
    EXPECT_EQ(randomInRange(0), 1);
}

TEST(Files, UniqueNamesKeepTheExtension)
{
    // A free name comes back unchanged. Once b.xml and b-1.xml exist, the next free suffix is -2,
    // placed before the extension. A name without an extension gets the suffix at its end, and a
    // folder named Doc.svd counts as taken just like a file.
    const QString dir = testenv::freshDir(QStringLiteral("unique"));
    EXPECT_EQ(uniqueFileURL(dir + "/b.xml"), dir + "/b.xml");
    touch(dir + "/b.xml");
    touch(dir + "/b-1.xml");
    EXPECT_EQ(uniqueFileURL(dir + "/b.xml"), dir + "/b-2.xml");
    touch(dir + "/plain");
    EXPECT_EQ(uniqueFileURL(dir + "/plain"), dir + "/plain-1");
    QDir().mkdir(dir + "/Doc.svd");
    EXPECT_EQ(uniqueFileURL(dir + "/Doc.svd"), dir + "/Doc-1.svd");

    // The name is the last path component without its extension. A trailing slash is ignored, and
    // a null path gives a null string.
    EXPECT_EQ(documentNameFromURL(dir + "/Mes comptes.svd"), "Mes comptes");
    EXPECT_EQ(documentNameFromURL(dir + "/Doc.svd/"), "Doc");
    EXPECT_TRUE(documentNameFromURL(QString()).isNull());
}

TEST(Files, RemoveFallsBackToTheTrash)
{
    // A plain file is removed outright and err is 0. When the remove primitive is then made to
    // fail with EPERM, the call still succeeds and the folder disappears, but err keeps the EPERM
    // of the failed removal.
    const QString dir = testenv::freshDir(QStringLiteral("trash"));
    touch(dir + "/gone.txt");
    int err = -1;
    EXPECT_TRUE(removeOrTrashItemAtURL(dir + "/gone.txt", &err));
    EXPECT_EQ(err, 0);
    EXPECT_FALSE(QFile::exists(dir + "/gone.txt"));

    QDir().mkpath(dir + "/folder/inner");
    touch(dir + "/folder/inner/f");
    setRemoveItemForTesting([](const QString&) {
        errno = EPERM;
        return false;
    });
    EXPECT_TRUE(removeOrTrashItemAtURL(dir + "/folder", &err));
    setRemoveItemForTesting(nullptr);
    EXPECT_EQ(err, EPERM);
    EXPECT_FALSE(QFile::exists(dir + "/folder"));

    // A path that never existed cannot be removed by any route, so the call fails with a nonzero
    // err.
    setRemoveItemForTesting([](const QString&) { return false; });
    EXPECT_FALSE(removeOrTrashItemAtURL(dir + "/never-was", &err));
    setRemoveItemForTesting(nullptr);
    EXPECT_NE(err, 0);
}

TEST(Files, CopyFolderContentsStopsAtTheFirstFailure)
{
    // Copies what is in src, subfolders included, into dst. A second copy into the same dst fails
    // with EEXIST because the files are already there. A missing source gives a nonzero err, and
    // an empty source succeeds with nothing to copy.
    const QString src = testenv::freshDir(QStringLiteral("src"));
    const QString dst = testenv::freshDir(QStringLiteral("dst"));
    touch(src + "/a.txt", "A");
    QDir().mkpath(src + "/sub");
    touch(src + "/sub/b.txt", "B");
    int err = -1;
    EXPECT_TRUE(copyFolderContents(src, dst, &err));
    EXPECT_EQ(err, 0);
    QFile b(dst + "/sub/b.txt");
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), "B");

    EXPECT_FALSE(copyFolderContents(src, dst, &err));
    EXPECT_EQ(err, EEXIST);
    EXPECT_FALSE(copyFolderContents(src + "/missing", dst, &err));
    EXPECT_NE(err, 0);
    EXPECT_TRUE(copyFolderContents(testenv::freshDir(QStringLiteral("empty")), dst, &err));
}

// A folder copied into itself, by its own name, through a link or as a sub-folder yet to be made,
// is refused before anything is written; beside it the copy goes ahead.
TEST(Files, AFolderIsNeverCopiedIntoItself)
{
    // Each destination resolves inside the package: the package itself, a direct child, a deep
    // child whose parents don't exist yet, a path through the symbolic link Lien.svd, and one with
    // a .. segment. All three copy functions must refuse every one of them.
    const QString root = testenv::freshDir(QStringLiteral("self"));
    const QString package = root + "/Famille.svd";
    QDir().mkpath(package + "/Contents");
    touch(package + "/Contents/a.txt");
    ASSERT_TRUE(QFile::link(package, root + "/Lien.svd"));
    const CloneOptions options;
    const QString inside[] = {package, package + "/Copie", package + "/Contents/x/Copie.svd", root + "/Lien.svd/Copie",
                              root + "/autre/../Famille.svd/Copie"};
    for (const QString& destination : inside) {
        int err = 0;
        EXPECT_FALSE(copyItemAtPath(package, destination, &err)) << qPrintable(destination);
        EXPECT_EQ(err, EINVAL) << qPrintable(destination);
        EXPECT_FALSE(cloneItemAtPath(package, destination, options, &err)) << qPrintable(destination);
        EXPECT_FALSE(copyFolderContents(package, destination, &err)) << qPrintable(destination);
    }
    // The listings are unchanged, so no refused call created a folder or a file.
    EXPECT_EQ(QDir(package).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {"Contents"});
    EXPECT_EQ(QDir(package + "/Contents").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList {"a.txt"});
    // A sibling name outside the package copies normally. isSameOrInsideFolder sees through the
    // link, and Famille.svd2, which only shares a prefix with the package, is not inside.
    EXPECT_TRUE(copyItemAtPath(package, root + "/Famille copie.svd"));
    EXPECT_TRUE(isSameOrInsideFolder(root + "/Lien.svd", package));
    EXPECT_FALSE(isSameOrInsideFolder(root + "/Famille.svd2", package));
}

TEST(MainThread, RunsDirectlyOnTheMainThreadAndWaitsFromAnother)
{
    // Called on the main thread, the block runs before performOnMainThread returns.
    int runs = 0;
    performOnMainThread([&] { ++runs; });
    EXPECT_EQ(runs, 1);

    Qt::HANDLE ranOn = nullptr;
    // The worker's block must run on the main thread. The main thread therefore keeps processing
    // events while it waits for the worker, so the block sent to it gets a chance to run.
    QThread* worker = QThread::create([&] { performOnMainThread([&] { ranOn = QThread::currentThreadId(); }); });
    worker->start();
    while (!worker->wait(10))
        QCoreApplication::processEvents();
    delete worker;
    // ranOn holds the id of the thread the block ran on, which must be this test's main thread.
    EXPECT_EQ(ranOn, QThread::currentThreadId());
}
