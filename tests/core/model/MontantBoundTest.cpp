// The largest figure a field takes once the document's currencies are counted, and what its alert
// says: an amount is limited by the currency it converts highest into, a number of securities by
// its value at the quote.
#include "model/montantbound.h"

#include <gtest/gtest.h>

namespace {

// The euro alone, or with the yen at 0,006123 € (no decimals) in use beside it.
DeviseList euros(bool withYen)
{
    DeviseList devises = Devise::defaultDevises();
    devises[1].used = false;
    devises[3].fullName = QStringLiteral("Yen");
    devises[3].unit = QStringLiteral("¥");
    devises[3].convert = 0.006123;
    devises[3].decimale = 0;
    devises[3].used = withYen;
    return devises;
}

} // namespace

TEST(MontantBound, TheLargestFigureAFieldTakesAndWhatItsAlertSays)
{
    const struct {
        const char* name;
        bool withYen;
        bool shares;
        double yen; // a share's quote in yen; 1 000 € in euros
        double largest;
        long slot;
        QString message;
    } cases[] = {
        {"euros alone", false, false, 0, 999999999999.99, 0,
         QStringLiteral("Ce montant est trop grand : en Euro (€), aucun montant ne peut dépasser "
                        "999 999 999 999,99 €, en plus ou en moins.")},
        {"euros with the yen in use", true, false, 0, 6122999999.99, 3,
         QStringLiteral("Ce montant est trop grand : converti en Yen (¥), il dépasserait 999 999 999 999 ¥, le plus "
                        "grand montant que tient une devise du document. En Euro (€), aucun montant ne peut "
                        "dépasser 6 122 999 999,99 €, en plus ou en moins.")},
        {"shares at 1 000 €", false, true, 163318.63, 999999999.999994, 0,
         QStringLiteral("Ce nombre de titres est trop grand : au cours du titre, sa valeur en Euro (€) dépasserait "
                        "999 999 999 999,99 €, le plus grand montant que tient une devise du document. Aucun nombre "
                        "de titres de ce titre ne peut dépasser 999 999 999,999994, en plus ou en moins.")},
        {"shares at 163 318,63 ¥", true, true, 163318.63, 6123000.174563, 3, QString()},
        {"shares at 8 549,730524 ¥", true, true, 8549.730524, 116962750.719732, 3, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DeviseList devises = euros(c.withYen);
        MONTANT quote;
        quote.values = {1000.0, 0.0, 0.0, c.yen, 0.0};
        const MontantLimit limit = c.shares ? largestQuantite(quote, devises, 6) : largestMontantInSlot(0, devises);
        EXPECT_EQ(limit.largest, c.largest);
        EXPECT_EQ(limit.slot, c.slot);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(c.shares ? quantiteTooLargeMessage(quote, devises, 6) : montantTooLargeMessage(0, devises),
                      c.message);
        }
        if (!c.shares)
            continue;
        // The largest number is taken, the next one a millionth up is not, nor 25 digits pasted.
        EXPECT_TRUE(quantiteWithinBound(limit.largest, quote, devises, 6));
        EXPECT_FALSE(quantiteWithinBound(limit.largest + 1e-6, quote, devises, 6));
        EXPECT_FALSE(quantiteWithinBound(-(limit.largest + 1e-6), quote, devises, 6));
        EXPECT_FALSE(quantiteWithinBound(1234567890123456789012345.0, MONTANT(), devises, 6));
    }
    // Without a quote the number is held to the bound itself.
    EXPECT_EQ(largestQuantite(MONTANT(), euros(true), 6).slot, -1);
    EXPECT_TRUE(quantiteWithinBound(kLargestMontant, MONTANT(), euros(true), 6));
    EXPECT_FALSE(quantiteWithinBound(1000000000000.0, MONTANT(), euros(true), 6));
}
