/*
 * Tests the tax list model: how an amount with tax is split into the amount before tax and the
 * tax, how idents are allocated and taxes inserted in name order, lookup by name, the running
 * totals, the tax file and the replacement of a tax throughout a document. The helpers build a tax
 * from its ident, name and rate, collect names in list order, and create a package whose taxe.xml
 * is written only when text is given. The file tests save, reload and compare the result, and
 * check that empty or faulty files come back as the defaults or as repaired records.
 */
#include "model/TAXE.h"
#include "foundation/LoadIssues.h"
#include "model/DOCUMENT.h"
#include "model/ECHEANCIER.h"
#include "model/MACRO.h"
#include "model/Prevision.h"
#include "model/TOOL.h"
#include "model/TOTAUX.h"
#include "model/TRANSACT.h"
#include "model/TaxeFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testenv::amount;

// Sets only ident, name and rate. The rate defaults to 0 for taxes that are only ever listed and
// never used to split an amount.
TAXE taxe(long ident, const QString& nom, double rate = 0)
{
    TAXE t;
    t.ident = ident;
    t.nom = nom;
    t.rate = rate;
    return t;
}

// Keeps list order, so comparing the result checks the order of the taxes as well as their names.
QStringList names(const TaxeList& list)
{
    QStringList out;
    for (const TAXE& t : list)
        out << t.nom;
    return out;
}

// A package whose taxe.xml holds the text, or has no taxe.xml when the text is null.
QString package(const char* name, const QByteArray& xml = QByteArray())
{
    QString resources;
    const QString url = testenv::package(QString::fromLatin1(name), &resources);
    // A null array writes no file. An empty but non-null one still writes an empty taxe.xml.
    if (!xml.isNull())
        testenv::writeFile(resources + QStringLiteral("/taxe.xml"), xml);
    return url;
}

} // namespace

TEST(Taxe, SplitOfAnAmountByATaxOfTheList)
{
    DOCUMENT doc(QString(), kFileSystemLocal);
    // Ident 1 at 19.6 on 119.6 gives 119.6 × 19.6 / 119.6 = 19.6 of tax. Ident 7 at 0.001 on 119.6
    // gives about 0.0012, which must come out as no tax. Ident 8 at 0.0011 on 11960 gives about
    // 0.13, which must remain.
    doc.taxeHdl = {taxe(1, "a", 19.6), taxe(7, "b", 0.001), taxe(8, "c", 0.0011), taxe(-1, "d", 19.6)};
    const DeviseList defaults = Devise::defaultDevises();
    MONTANT ht, tx;
    // The second slot is split by the same rate: 239.2 leaves 200 before tax.
    TAXE::applyTaxeToMontant(1, amount(119.6, 239.2), ht, tx, doc.taxeHdl, defaults);
    EXPECT_NEAR(tx.values[0], 19.6, 1e-9);
    EXPECT_NEAR(ht.values[0], 100.0, 1e-9);
    EXPECT_NEAR(ht.values[1], 200.0, 1e-9);
    TAXE::applyTaxeToMontant(7, amount(119.6), ht, tx, doc.taxeHdl, defaults);
    EXPECT_EQ(tx, MONTANT::zero());
    EXPECT_EQ(ht, amount(119.6));
    TAXE::applyTaxeToMontant(8, amount(11960), ht, tx, doc.taxeHdl, defaults);
    EXPECT_GT(tx.values[0], 0.0);
    // -1 is "no tax", even when a tax carries it; an unknown ident is no tax either.
    for (long ident : {-1L, 42L}) {
        TAXE::applyTaxeToMontant(ident, amount(119.6), ht, tx, doc.taxeHdl, defaults);
        EXPECT_EQ(ht, amount(119.6));
        EXPECT_EQ(tx, MONTANT::zero());
        EXPECT_EQ(TAXE::getTaxeName(ident, doc), QStringLiteral("Pas de taxe"));
    }
    // One amount given as both the amount with tax and the amount before tax.
    MONTANT m = amount(119.6);
    // Passes the same object as both the input and the before-tax output, and still expects 100.
    TAXE::applyTaxeToMontant(1, m, m, tx, doc.taxeHdl, defaults);
    EXPECT_NEAR(m.values[0], 100.0, 1e-9);

    // As stored: the tax rounded exactly to each slot's decimals (the yen's none), halves away
    // from zero, and the amount before tax what is left.
    doc.taxeHdl = {taxe(1, "a", 19.6), taxe(2, "b", 20), taxe(3, "c", 5.5)};
    DeviseList devises = Devise::defaultDevises();
    // Slot 3 is switched on with no decimals, so its tax rounds to whole units.
    devises[3].used = true;
    devises[3].decimale = 0;
    struct Split {
        long ident;
        double ttc;
        double tax;
        double yens; // the tax of as many yens
    };
    // Worked cases at 20 %. 67.89 × 20 / 120 = 11.315, which gives 11.32, or -11.32 for the
    // negative amount, and 11 in slot 3. 3 gives a tax of 0.5, which slot 3 rounds to 1. 0.03
    // gives 0.005, which becomes 0.01 in slot 0 and 0 in slot 3.
    for (const Split& split : {Split {2, 67.89, 11.32, 11}, Split {2, -67.89, -11.32, -11}, Split {2, 0.03, 0.01, 0},
                               Split {2, 1234567.89, 205761.32, 205761}, Split {2, 3, 0.5, 1}, Split {3, 105.5, 5.5, 6},
                               Split {3, 57.97, 3.02, 3}, Split {1, 119.6, 19.6, 20}, Split {1, 2.99, 0.49, 0}}) {
        MONTANT ttc;
        ttc.values = {split.ttc, 0, 0, split.ttc, 0};
        TAXE::applyTaxeToMontant(split.ident, ttc, ht, tx, doc.taxeHdl, devises);
        // The tax must equal the decimal exactly. The amount before tax comes from a subtraction,
        // so it is compared within a few ulps.
        EXPECT_EQ(tx.values[0], split.tax) << split.ttc;
        EXPECT_DOUBLE_EQ(ht.values[0], split.ttc - split.tax) << split.ttc;
        EXPECT_EQ(tx.values[3], split.yens) << split.ttc;
    }
}

TEST(Taxe, IdentsSortedInsertionAndTotals)
{
    // An empty list still yields 2, and the four defaults yield 5. allocNewTaxe takes the same
    // ident.
    EXPECT_EQ(TAXE::newTaxeID(TaxeList()), 2);
    EXPECT_EQ(TAXE::newTaxeID(defaultTaxes()), 5);
    EXPECT_EQ(TAXE::allocNewTaxe(defaultTaxes()).ident, 5);

    TaxeList list {taxe(2, "b"), taxe(3, "d")};
    // Each insertion returns where the tax landed, in case-insensitive name order. "C" goes
    // between "b" and "d", and "B" goes before the existing "b".
    EXPECT_EQ(TAXE::insertTaxe(taxe(4, "C"), list), 1);
    EXPECT_EQ(TAXE::insertTaxe(taxe(5, "B"), list), 0);
    EXPECT_EQ(TAXE::insertTaxe(taxe(6, "z"), list), 4);
    EXPECT_EQ(names(list), QStringList({"B", "b", "C", "d", "z"}));
    DOCUMENT doc(QString(), kFileSystemLocal);
    doc.taxeHdl = list;
    long ident = 0;
    // Matching ignores case, so "D" finds "d" (ident 3). A failed search writes -1 into the ident.
    EXPECT_TRUE(TAXE::findTaxeWithName("D", &ident, doc) && ident == 3);
    EXPECT_FALSE(TAXE::findTaxeWithName("e", &ident, doc));
    EXPECT_EQ(ident, -1);

    TOTAUX totaux;
    // The two flags pick which totals receive the split. (true, false) adds the tax 19.6 to total1
    // and 119.6 − 19.6 = 100 to total2. (false, true) adds 100 to total3 and 5.5 to total4.
    TAXE::computeTotauxLTaxe(true, false, amount(19.6), amount(119.6), totaux);
    TAXE::computeTotauxLTaxe(false, true, amount(5.5), amount(105.5), totaux);
    EXPECT_NEAR(totaux.total1.values[0], 19.6, 1e-9);
    EXPECT_NEAR(totaux.total2.values[0], 100.0, 1e-9);
    EXPECT_NEAR(totaux.total3.values[0], 100.0, 1e-9);
    EXPECT_NEAR(totaux.total4.values[0], 5.5, 1e-9);
}

TEST(TaxeFile, RoundTripKeepsFileOrderAndEmptyFilesGiveTheDefaults)
{
    // With no taxe.xml, the four defaults load in this order.
    const QString url = package("taxe-roundtrip");
    LoadIssues issues;
    EXPECT_EQ(names(loadTaxe(url, &issues)), QStringList({"Revenus sans TVA", "TVA 19,6 %", "TVA 5,5 %", "TVA 7 %"}));
    // The accent, ampersand and angle brackets test escaping on save, and the six-decimal rate
    // tests precision. Ident 9 before ident 2 shows that file order is kept, not sorted.
    const TaxeList list {taxe(9, "Zèle & <co>", 12.345678), taxe(2, "alpha")};
    ASSERT_TRUE(saveTaxe(url, list));
    issues = LoadIssues();
    const TaxeList back = loadTaxe(url, &issues);
    EXPECT_EQ(names(back), names(list));
    EXPECT_EQ(back[0].ident, 9);
    EXPECT_DOUBLE_EQ(back[0].rate, 12.345678);

    // An empty list element, or one holding only whitespace, gives the defaults. In these
    // defaults, entry 1 is ident 1 at 19.6.
    for (const char* xml : {"<list/>", "<list>\n  \n</list>"}) {
        issues = LoadIssues();
        const TaxeList defaults = loadTaxe(package("taxe-empty", xml), &issues);
        ASSERT_EQ(defaults.size(), 4);
        EXPECT_EQ(defaults[1].ident, 1);
        EXPECT_DOUBLE_EQ(defaults[1].rate, 19.6);
    }
    // issues was reset before each load, so only the last load must have reported nothing.
    EXPECT_TRUE(issues.isEmpty());
}

TEST(TaxeFile, RecordsWithoutIdentOrNameAreRepaired)
{
    // The first record lacks an ident, the second a name, and the third both. A processing
    // instruction sits between records.
    const QByteArray xml = "<list><record><nom>A</nom><rate>5</rate></record>"
                           "<record><ident>1</ident></record><record/><?stray?>"
                           "<record><ident>7</ident><nom>B</nom></record></list>";
    LoadIssues issues;
    const TaxeList list = loadTaxe(package("taxe-repair", xml), &issues);
    EXPECT_FALSE(issues.isEmpty());
    // The nameless record with ident 1 takes "TVA 19,6 %", the record with neither field becomes
    // "?", and the issues must say that something was repaired.
    EXPECT_EQ(names(list), QStringList({"A", "TVA 19,6 %", "?", "B"}));
    // Fresh idents come after every ident of the file.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].ident, 8);
    EXPECT_EQ(list[2].ident, 9);
}

TEST(TaxeTest, ADeletedTaxIsReplacedWhereverTheDocumentNamesIt)
{
    DOCUMENT doc {QString(), kFileSystemLocal};
    TRANSACT t;
    t.taxeID = 3;
    doc.transact_array = {t};
    TOOL compte;
    compte.taxeID = 3;
    doc.compteHdl = {compte};
    MACRO macro;
    macro.transact = t;
    doc.macroHdl = {macro, MACRO()};
    ECHEANCIER echeancier;
    echeancier.transact = t;
    echeancier.perso = {PECHEANCIER(t, true)};
    doc.echeancierHdl = {echeancier};
    Prevision prevision;
    prevision.transact = t;
    doc.previsionsArray = {prevision};
    // Reads the tax ident from each of the six places where the document keeps one: the
    // transaction, the account, the macro, the schedule, the schedule's own entry and the
    // forecast.
    const auto idents = [&doc] {
        return QList<long> {doc.transact_array[0].taxeID,
                            doc.compteHdl[0].taxeID,
                            doc.macroHdl[0].transact->taxeID,
                            doc.echeancierHdl[0].transact.taxeID,
                            doc.echeancierHdl[0].perso[0].transact.taxeID,
                            doc.previsionsArray[0].transact.taxeID};
    };
    // An old ident of -1 matches nothing, so all six keep 3.
    TAXE::changeTaxeInDocument(-1, 9, doc);
    EXPECT_EQ(idents(), QList<long>(6, 3));
    TAXE::changeTaxeInDocument(3, 9, doc);
    EXPECT_EQ(idents(), QList<long>(6, 9));
    // A macro without a transaction stays without one.
    EXPECT_FALSE(doc.macroHdl[1].transact.has_value());
    // A rate is valid only if it is finite and above -100. Negative rates down to -99.99 are
    // accepted.
    for (const auto& [rate, valid] : {std::pair {19.6, true},
                                      {-99.99, true},
                                      {-100.0, false},
                                      {-1e9, false},
                                      {std::nan(""), false},
                                      {INFINITY, false}})
        EXPECT_EQ(TAXE::isValidRate(rate), valid) << rate;
}
