#include "model/MONTANT.h"
#include "document/DocumentSession.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace {

MONTANT amount(double v0, double v1 = 0, double v2 = 0, double v3 = 0, double v4 = 0)
{
    MONTANT m;
    m.values = {v0, v1, v2, v3, v4};
    return m;
}

XmlDocPtr docWithRoot(pugi::xml_node* root)
{
    return xmlCreateDocument(QStringLiteral("record"), root);
}

} // namespace

TEST(Montant, NullSignAndOrderLookAtSlotZero)
{
    EXPECT_TRUE(amount(0.004).nullMontant());
    EXPECT_FALSE(amount(0.004).negativeMontant());
    EXPECT_TRUE(amount(-0.004).nullMontant());
    EXPECT_TRUE(amount(-0.004).negativeMontant());
    EXPECT_FALSE(amount(0.005).nullMontant());
    EXPECT_TRUE(amount(0, 500).nullMontant());

    EXPECT_TRUE(MONTANT::supMontant(amount(1.001), amount(1.0)));
    EXPECT_FALSE(MONTANT::infMontant(amount(1.0), amount(1.0)));
    const DeviseList devises = Devise::defaultDevises();
    EXPECT_TRUE(MONTANT::sameMontant(amount(1.001), amount(1.0), true, devises));
    // Slot 2 is not in use: a difference there does not count.
    EXPECT_TRUE(MONTANT::sameMontant(amount(1, 2, 3), amount(1, 2, 99), true, devises));
    EXPECT_FALSE(MONTANT::sameMontant(amount(1, 2), amount(1, 2.5), true, devises));
    DocumentSession::close();
    EXPECT_TRUE(MONTANT::sameMontant(amount(1, 2), amount(1, 2.5), false, devises));
}

TEST(Montant, ConversionThroughTheSlotsRates)
{
    const DeviseList devises = Devise::defaultDevises();
    MONTANT m;
    m.makeMontant(1, 100.0, devises);
    EXPECT_DOUBLE_EQ(m.values[0], 15.24490172374104);
    EXPECT_DOUBLE_EQ(m.values[1], 100.0);
    // Unused slots have a rate of 0: they get 0, never an infinity that would poison sums.
    EXPECT_EQ(m.values[2], 0.0);
    EXPECT_TRUE(std::isfinite(m.values[4]));

    MONTANT r;
    MONTANT::divMontant(m, 0.0, r);
    EXPECT_EQ(r, MONTANT());
    MONTANT::addMontant(m, m, r);
    EXPECT_DOUBLE_EQ(r.values[1], 200.0);
    MONTANT::subMontant(r, m, r);
    EXPECT_DOUBLE_EQ(r.values[1], 100.0);
    MONTANT::invertMontant(r);
    EXPECT_DOUBLE_EQ(r.values[1], -100.0);

    MONTANT c = amount(30.0, 0);
    convertMontantSlot(c, 1, devises);
    EXPECT_NEAR(c.values[1], 30.0 / 0.1524490172374104, 1e-9);
}

// A converted figure is held as its decimal value rounds, halves away from zero: the double of
// 500 × 6,55957 lies a hair below 3 279,785, and rounding its bits would put the half down.
TEST(Montant, AConvertedFigureIsHeldAsItsDecimalValueRounds)
{
    const DeviseList devises = Devise::defaultDevises(); // the franc at 6,55957 to the euro
    for (const auto& [euros, francs] :
         {std::pair {500.0, 3279.79}, std::pair {1500.0, 9839.36}, std::pair {-500.0, -3279.79}}) {
        MONTANT m;
        m.makeMontant(0, euros, devises);
        m.roundAsStored(devises);
        EXPECT_EQ(m.values[1], francs) << euros;
    }
    struct Figure {
        double value;
        long decimales;
        double held;
    };
    for (const Figure& f :
         {Figure {2.675, 2, 2.68}, Figure {12.345, 2, 12.35}, Figure {0.0049999, 2, 0}, Figure {13065.5, 0, 13066},
          Figure {0.1 + 0.2, 2, 0.3}, Figure {123456789012.345, 2, 123456789012.35},
          // A hair below a half, farther than a sum's error: it stays down at every size.
          Figure {1689850.2449999672, 2, 1689850.24}, Figure {-99999999.9949999, 2, -99999999.99}}) {
        EXPECT_EQ(storedMontantValue(f.value, f.decimales), f.held) << f.value;
    }
    // Conversions round from the figure's and the rates' decimal values: the franc, dollar and yen
    // as stored (slots 1 to 3), the franc at 1 / 6,55957 as a new document holds it (slot 4).
    DeviseList stored = Devise::defaultDevises();
    for (const auto& [slot, rate, decimales] :
         {std::tuple {1, 0.152449, 2L}, {2, 0.912345, 2L}, {3, 0.006123, 0L}, {4, 0.1524490172374104, 2L}}) {
        stored[slot].used = true;
        stored[slot].convert = rate;
        stored[slot].decimale = decimales;
    }
    for (const auto& [value, from, to, held] : {
             std::tuple {257615.98, 0L, 1L, 1689850.24}, // 1 689 850,2449999672
             {10000000370.96, 0L, 1L, 65595709850.24}, // 65 595 709 850,2449999672
             {1000000005299.51, 1L, 0L, 152449000807.9}, // 152 449 000 807,90499999
             {99999999981.46, 0L, 3L, 16331863462593.0}, // 16 331 863 462 593,4999183
             {10000000005000.0, 3L, 0L, 61230000030.62}, // 61 230 000 030,615
             {1000000788.06, 2L, 1L, 5984596284.54}, // 5 984 596 284,5449999672
             {0.01, 2L, 0L, 0.01},
             {0.01, 0L, 2L, 0.01},
             {1.0, 3L, 0L, 0.01},
             {0.01, 0L, 3L, 2.0},
             {500.0, 0L, 4L, 3279.79}, // 500 × 6,55957 = 3 279,785
             {1500.0, 0L, 4L, 9839.36},
             {-500.0, 0L, 4L, -3279.79},
             // Figures of 2^64 and more, as a file written elsewhere may hold them, are never wrapped.
             {18446744073709551616.0, 0L, 0L, 18446744073709551616.0},
             {-34351234567890124800.0, 0L, 0L, -34351234567890124800.0},
             {1e20, 0L, 3L, 1.6331863465621428e22},
             {1.7e308, 0L, 3L, HUGE_VAL}, // larger than any double: beyond every bound, never 0
         }) {
        EXPECT_EQ(MONTANT::convertMontantAsStored(value, from, to, stored, Devise::deviseDecimalesAtIndex(stored, to)),
                  held)
            << value << " from slot " << from << " to " << to;
    }
    MONTANT m;
    m.makeMontantAsStored(0, 257615.98, stored);
    EXPECT_EQ(m.values, (std::array<double, 5> {257615.98, 1689850.24, 282366.85, 42073490, 1689850.05}));
}

// A currency made the reference leaves the former one at the reciprocal of its rate, a double whose
// own reciprocal is not always the rate's: 0,50 through 1 ÷ 118,61 is 59,305 and goes up all the
// same, as it does through 118,61 written plainly, for every rate of two decimals.
TEST(Montant, AHalfThroughAReciprocalRateRoundsUp)
{
    DeviseList devises = Devise::defaultDevises();
    devises[2].used = true;
    devises[2].decimale = 2;
    int wrong = 0;
    for (long cents = 1; cents < 20000; cents += 2) {
        const double expected = static_cast<double>((cents + 1) / 2) / 100.0;
        devises[1].convert = 1.0 / (static_cast<double>(cents) / 100.0);
        devises[2].convert = static_cast<double>(cents) / 100.0;
        const double throughReciprocal = MONTANT::convertMontantAsStored(0.5, 0, 1, devises, 2);
        const double throughPlain = MONTANT::convertMontantAsStored(0.5, 2, 0, devises, 2);
        if (throughReciprocal != expected || throughPlain != expected) {
            ADD_FAILURE() << "0,50 at " << cents << " cents: " << throughReciprocal << " and " << throughPlain;
            if (++wrong == 5)
                break;
        }
    }
    // A rate that is a short decimal itself is read as that decimal, not as a reciprocal near it.
    devises[1].convert = 0.125;
    EXPECT_EQ(MONTANT::convertMontantAsStored(0.1, 1, 0, devises, 2), 0.01); // 0,0125
    devises[1].convert = 0.11;
    EXPECT_EQ(MONTANT::convertMontantAsStored(0.5, 1, 0, devises, 2), 0.06); // 0,055
}

TEST(Montant, FormattingGroupsDigitsByThree)
{
    EXPECT_EQ(MONTANT::formatMontant(QStringLiteral("123"), 0, u','), "123");
    EXPECT_EQ(MONTANT::formatMontant(QStringLiteral("123456"), 0, u','), "123 456");
    EXPECT_EQ(MONTANT::formatMontant(QStringLiteral("-12.30"), 2, u','), "-12,30");
    EXPECT_EQ(MONTANT::formatMontant(QStringLiteral("-1234"), 0, u','), "-1 234");
    EXPECT_EQ(MONTANT::montantToStringFromDouble(1234567.891, 2, u','), "1 234 567,89");
    EXPECT_EQ(MONTANT::montantToStringFromDouble(NAN, 3, u','), "0");
    EXPECT_EQ(MONTANT::formatMontant(QStringLiteral("5"), 3, u','), "5");

    const DeviseList devises = Devise::defaultDevises();
    EXPECT_EQ(montantToStringForDevise(amount(0.004), 0, &devises, true), "-");
    EXPECT_EQ(montantToStringForDevise(amount(-1234.5), 0, &devises, true), QStringLiteral("-1 234,50 €"));
    EXPECT_EQ(montantToStringForDevise(amount(12), 0, nullptr, true), "12,00");

    EXPECT_EQ(trimMontantZeros(QStringLiteral("12,5000"), 0, devises), "12,50");
    EXPECT_EQ(trimMontantZeros(QStringLiteral("12,50"), 0, devises), "12,50");
    EXPECT_EQ(trimMontantZeros(QStringLiteral("1200"), 0, devises), "1200");
}

TEST(Montant, XmlFormHasFiveValuesAndUnusedSlotsAreZero)
{
    const DeviseList devises = Devise::defaultDevises();
    pugi::xml_node root;
    XmlDocPtr doc = docWithRoot(&root);
    ASSERT_TRUE(amount(12.5, 82, 7, 9, 0).XML_append_montant(root, "montant", devises));
    const pugi::xml_node el = root.child("montant");
    QStringList texts;
    for (pugi::xml_node v : el.children("v"))
        texts << QString::fromUtf8(v.text().get());
    EXPECT_EQ(texts, (QStringList {"12.50", "82.00", "0", "0", "0"}));

    MONTANT back = amount(1, 1, 1, 1, 1);
    EXPECT_TRUE(loadMontantFromXML(root, "montant", back));
    EXPECT_EQ(back, amount(12.5, 82));

    pugi::xml_node one = root.append_child("single");
    one.append_child("whatever").text().set("12.5");
    EXPECT_TRUE(loadMontantFromXML(root, "single", back));
    EXPECT_EQ(back, amount(12.5));

    root.append_child("empty");
    EXPECT_FALSE(loadMontantFromXML(root, "empty", back));
    EXPECT_EQ(back, MONTANT());
    back = amount(3);
    EXPECT_FALSE(loadMontantFromXML(root, "absent", back));
    EXPECT_EQ(back, MONTANT());
}
