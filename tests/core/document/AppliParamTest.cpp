/*
 * Tests the preferences singleton APPLIPARAM against its XML file in a test preference folder.
 * Before each test the fixture empties that folder, and after each test it disposes the shared
 * instance, so every load reads the file again. The tests cover first-start defaults, partial
 * files, the legacy backup count, saving and reloading, setting an unreadable file aside under a
 * dated name, and the rules that bring read values into range. writeRecord lets a test give only
 * the child elements of the root record.
 */
#include "document/APPLIPARAM.h"
#include "foundation/SystemClock.h"
#include "foundation/UnreadableFiles.h"
#include "support/TestFiles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using testenv::preferenceFile;
using testenv::readFile;
using testenv::writeFile;

void writeRecord(const QByteArray& children)
{
    // Adds the XML declaration and the record root around the given elements.
    writeFile(preferenceFile(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><record>" + children + "</record>");
}

// Every test starts from an empty preference folder and a stale shared instance.
class AppliParam : public ::testing::Test {
protected:
    void SetUp() override { testenv::removePreferences(); }
    // Without this dispose, the next loadAppliParam would return the instance already in memory
    // instead of reading the file.
    void TearDown() override { APPLIPARAM::disposeAppliParam(); }
};

} // namespace

TEST_F(AppliParam, FirstStartTakesTheDefaultsAndWritesTheFile)
{
    const APPLIPARAM& p = APPLIPARAM::loadAppliParam();
    EXPECT_EQ(p.nbSauvNew, 10);
    EXPECT_TRUE(p.autoSaveWhenQuit);
    EXPECT_TRUE(p.applicationWindows.isEmpty());

    const QByteArray file = readFile(preferenceFile());
    ASSERT_FALSE(file.isEmpty());
    // The file opens with doSounds as the first child of record, and floats are written with two
    // decimals.
    EXPECT_TRUE(file.contains("<record><doSounds>1</doSounds>"));
    EXPECT_TRUE(file.contains("<svOptionMargeTop>50.00</svOptionMargeTop>"));
    // Scalars, then the eight gradients, then the windows.
    EXPECT_LT(file.indexOf("<optionSaisieQuick>"), file.indexOf("<colorisatorAnalyseTitre><nb>4</nb>"));
    EXPECT_LT(file.indexOf("<colorisatorBudgetSolde>"), file.indexOf("<documentWindows"));
}

TEST_F(AppliParam, MissingElementsTakeTheirDefaultsWithoutRewritingTheFile)
{
    // A file that exists but omits autoSaveWhenQuit reads it as false, although a first start
    // gives true; defaultSort 0 is read as 2 and mn 15 is kept.
    writeRecord("<defaultSort>0</defaultSort><mn>15</mn>");
    const QByteArray before = readFile(preferenceFile());
    const APPLIPARAM& p = APPLIPARAM::loadAppliParam();
    EXPECT_FALSE(p.autoSaveWhenQuit);
    EXPECT_EQ(p.defaultSort, 2);
    EXPECT_EQ(p.mn, 15);
    EXPECT_EQ(p.nbSauvNew, 10);
    EXPECT_EQ(p.colorisatorAnalyseTitre, Colorizator::defaultColorisatorAnalyseTitre());
    // Values defaulted or corrected while reading do not cause the file to be rewritten.
    EXPECT_EQ(readFile(preferenceFile()), before);
}

TEST_F(AppliParam, LegacyBackupCountWinsAndIsNeverWritten)
{
    // Three cases: nbSauv 3 written first yields 10, nbSauv 25 written last yields 25, and nbSauv
    // -1 leaves nbSauvNew's 4.
    writeRecord("<nbSauv>3</nbSauv><nbSauvNew>40</nbSauvNew>");
    EXPECT_EQ(APPLIPARAM::loadAppliParam().nbSauvNew, 10);
    APPLIPARAM::disposeAppliParam();
    writeRecord("<nbSauvNew>40</nbSauvNew><nbSauv>25</nbSauv>");
    EXPECT_EQ(APPLIPARAM::loadAppliParam().nbSauvNew, 25);
    ASSERT_TRUE(APPLIPARAM::saveAppliParam());
    const QByteArray file = readFile(preferenceFile());
    EXPECT_TRUE(file.contains("<nbSauvNew>25</nbSauvNew>"));
    // A save writes only nbSauvNew, never the legacy element.
    EXPECT_FALSE(file.contains("<nbSauv>"));
    APPLIPARAM::disposeAppliParam();
    writeRecord("<nbSauv>-1</nbSauv><nbSauvNew>4</nbSauvNew>");
    EXPECT_EQ(APPLIPARAM::loadAppliParam().nbSauvNew, 4);
}

TEST_F(AppliParam, SavedSettingsReadBackIntoTheSameInstance)
{
    APPLIPARAM& p = APPLIPARAM::loadAppliParam();
    p.svOptionMargeLeft = 72.5f;
    p.colorisatorAnalyseSolde.setFirstColor(SVColor {0, 0.5, 1, 1});
    PARAMFEN window;
    window.fenclass = QStringLiteral("FenCalculetteController");
    window.width = 320.25f;
    p.applicationWindows = {window};
    ASSERT_TRUE(APPLIPARAM::saveAppliParam());
    EXPECT_TRUE(readFile(preferenceFile()).contains("<svOptionMargeLeft>72.50</svOptionMargeLeft>"));

    // Unsaved changes are dropped by a dispose; references kept meanwhile see the file's values.
    p.svOptionMargeLeft = 10;
    p.mn = 99;
    APPLIPARAM::disposeAppliParam();
    APPLIPARAM& again = APPLIPARAM::loadAppliParam();
    // Dispose followed by load reuses the same object, so p stays valid and now shows the file's
    // values.
    EXPECT_EQ(&again, &p);
    EXPECT_FLOAT_EQ(p.svOptionMargeLeft, 72.5f);
    // The unsaved 99 is dropped and mn reads back as the 0 that was saved.
    EXPECT_EQ(p.mn, 0);
    EXPECT_EQ(p.colorisatorAnalyseSolde.firstColor(), (SVColor {0, 0.5, 1, 1}));
    ASSERT_EQ(p.applicationWindows.size(), 1);
    EXPECT_EQ(p.applicationWindows[0].fenclass, QStringLiteral("FenCalculetteController"));
    EXPECT_FLOAT_EQ(p.applicationWindows[0].width, 320.25f);
}

TEST_F(AppliParam, UnreadableFileIsKeptAsideBeforeTheDefaultsAreWritten)
{
    // The clock is fixed so the set-aside name carries the date 2024-03-14.
    SystemClock::setNowForTesting(QDateTime(QDate(2024, 3, 14), QTime(10, 0)).toSecsSinceEpoch()
                                  - kReferenceDateOffset);
    const QString folder = QFileInfo(preferenceFile()).path();
    // A file of that name already exists, so the unreadable file must go to the "-1" name and
    // leave this one unchanged.
    const QString aside = folder + QStringLiteral("/Preferences (illisible 2024-03-14).xml");
    const struct {
        const char* name;
        QByteArray bytes;
        long mn; // read before the damage, or the default
        bool autoSaveWhenQuit; // the first start's when nothing could be read
    } cases[] = {
        {"not xml", "settings of a newer version, not XML", 0, true},
        {"damaged at its start", "<?xml version=\"1.0\"?>#####<mn>7</mn><nbSauvNew>2</nbSauvNew></record>", 0, true},
        {"cut short", "<?xml version=\"1.0\"?><record><mn>7</mn><nbSauvNew>2", 7, false},
    };
    for (const auto& c : cases) {
        testenv::removePreferences();
        writeFile(preferenceFile(), c.bytes);
        writeFile(aside, "an older casualty");
        const APPLIPARAM& p = APPLIPARAM::loadAppliParam();
        EXPECT_EQ(p.autoSaveWhenQuit, c.autoSaveWhenQuit) << c.name;
        EXPECT_EQ(p.mn, c.mn) << c.name;
        EXPECT_EQ(p.nbSauvNew, 10) << c.name << ": a setting cut short is not taken";
        EXPECT_EQ(readFile(folder + QStringLiteral("/Preferences (illisible 2024-03-14)-1.xml")), c.bytes) << c.name;
        EXPECT_EQ(readFile(aside), "an older casualty");
        EXPECT_TRUE(readFile(preferenceFile()).contains("<record>"));
        // takeSetAsideFiles reports exactly one file and empties the list, as hasSetAsideFiles
        // then shows.
        EXPECT_EQ(takeSetAsideFiles().size(), 1) << c.name;
        APPLIPARAM::disposeAppliParam();
        // The rewritten file already holds what was read, so a fresh load gives the same mn.
        EXPECT_EQ(APPLIPARAM::loadAppliParam().mn, c.mn) << c.name << ": what was read is written at once";
        EXPECT_FALSE(hasSetAsideFiles()) << c.name;
    }
    // The clock is released so later tests see real time.
    SystemClock::setNowForTesting(std::nullopt);
}

TEST_F(AppliParam, ReadBackRulesBringEveryValueIntoRange)
{
    struct Case {
        long typed, aVenir, nbSauvNew, mn, everyDays;
    };
    // Each row gives a typed value and what each rule makes of it; for example, 3 stays 3 except
    // for mn, which rises to 5, and 250 stays 250 except for nbSauvNew, which is capped at 100;
    // negatives become 0.
    const Case cases[] = {
        {-4, 0, 0, 0, 0}, {0, 0, 0, 0, 0},           {1, 1, 1, 5, 1},           {3, 3, 3, 5, 3},
        {5, 5, 5, 5, 5},  {100, 100, 100, 100, 100}, {250, 250, 100, 250, 250},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(APPLIPARAM::aVenirRule(c.typed), c.aVenir) << c.typed;
        EXPECT_EQ(APPLIPARAM::nbSauvNewRule(c.typed), c.nbSauvNew) << c.typed;
        EXPECT_EQ(APPLIPARAM::mnRule(c.typed), c.mn) << c.typed;
        EXPECT_EQ(APPLIPARAM::everyDaysManualSaveRule(c.typed), c.everyDays) << c.typed;
    }
    // A file written by hand keeps what a window could not set, but nothing out of range.
    writeRecord("<mn>3</mn><nbSauvNew>250</nbSauvNew><aVenir>-7</aVenir><everyDaysManualSave>-1</everyDaysManualSave>"
                "<defaultSort>42</defaultSort><optionSaisieDate>9</optionSaisieDate>"
                "<optionSaisieRubrique>-2</optionSaisieRubrique>");
    APPLIPARAM& p = APPLIPARAM::loadAppliParam();
    EXPECT_EQ(p.mn, 3);
    EXPECT_EQ(p.nbSauvNew, 100);
    EXPECT_EQ(p.aVenir, 0);
    EXPECT_EQ(p.everyDaysManualSave, 0);
    EXPECT_EQ(p.defaultSort, 2);
    EXPECT_EQ(p.optionSaisieDate, 0);
    EXPECT_EQ(p.optionSaisieRubrique, 0);
    // applyReadBackRules returns true when it changes a value, here mn from 3 to 5, and false on a
    // second pass with nothing left to change.
    EXPECT_TRUE(p.applyReadBackRules());
    EXPECT_EQ(p.mn, 5);
    EXPECT_FALSE(p.applyReadBackRules());
}
