/*
 * Basic operations on analysis cells. A cell counts as empty when its debit and credit totals are
 * both null. A list of cells can be copied with each copy's four percentages reset. One cell can
 * be reset in full: amounts, percentages and both attached lists. A cell's metadata items can be
 * logged field by field, with amounts shown in slot 0 to two decimals and dates in one fixed
 * style.
 */
#include "engines/AnalyseData.h"

#include "foundation/dateformat.h"
#include "foundation/diagnostics.h"
#include "foundation/numbers.h"

// Only the current debit and credit totals decide; the previous and difference totals and the
// attached lists are not consulted.
bool AnalyseData::isEmpty() const
{
    return totDeb.nullMontant() && totCre.nullMontant();
}

QList<AnalyseData> AnalyseData::copyOfAnalyseDataArray(const QList<AnalyseData>& cells)
{
    QList<AnalyseData> copies;
    copies.reserve(cells.size());
    for (const AnalyseData& cell : cells) {
        AnalyseData copy = cell;
        // Each copy keeps its amounts and attached lists but starts with zero percentages.
        copy.percentTotDeb = copy.percentTotCre = copy.percentDosDeb = copy.percentDosCre = 0;
        copies.append(copy);
    }
    return copies;
}

void analyseDataZero(AnalyseData& cell)
{
    // All six totals, current, previous and difference alike, are set from the zero amount.
    for (MONTANT* m :
         {&cell.totDeb, &cell.totCre, &cell.totDebPrev, &cell.totCrePrev, &cell.totDebDiff, &cell.totCreDiff})
        m->setFromMontant(MONTANT::zero());
    cell.percentTotDeb = cell.percentTotCre = cell.percentDosDeb = cell.percentDosCre = 0;
    cell.metadataArray.clear();
    cell.transArray.clear();
}

namespace {

QString amountText(const MONTANT& m)
{
    // Always slot 0, with two decimals, whatever slot is current.
    return doubleToStringWithDecimales(2, m.getValueForDevise(0));
}

QString dateText(double date)
{
    return dateToStringWithStyles(1, 2, date);
}

} // namespace

void logAnalyseMetadata(const AnalyseMetadata& item)
{
    svLog(QStringLiteral("Storage Type : %1").arg(static_cast<int>(item.storageType)));
    svLog(QStringLiteral("Storage Index: %1").arg(item.storageIndex));
    svLog(QStringLiteral("ReelD        : %1").arg(amountText(item.montantReelDebit)));
    svLog(QStringLiteral("PrevuD       : %1").arg(amountText(item.montantPrevuDebit)));
    svLog(QStringLiteral("ReelC        : %1").arg(amountText(item.montantReelCredit)));
    svLog(QStringLiteral("PrevuC       : %1").arg(amountText(item.montantPrevuCredit)));
    svLog(QStringLiteral("BudgetFirstDate : %1").arg(dateText(item.budgetFirstDate)));
    svLog(QStringLiteral("Budget shift : %1").arg(item.budgetShift));
    svLog(QStringLiteral("Budget shiftReference : %1").arg(item.budgetShiftReference));
    svLog(QStringLiteral("associatedEcheancier : %1").arg(item.associatedEcheancierIdent));
    svLog(QStringLiteral("AssociatedDate : %1").arg(dateText(item.associatedDate)));
    svLog(QStringLiteral("associatedPrevision : %1").arg(item.associatedPrevisionIdent));
    svLog(QStringLiteral("planifiedDate : %1").arg(dateText(item.planifiedDate)));
}

void logAnalyseDataMetadata(const AnalyseData& cell)
{
    // A dashed line comes before each item; a cell with no items logs nothing.
    for (const AnalyseMetadata& item : cell.metadataArray) {
        svLog(QStringLiteral("-------------------------"));
        logAnalyseMetadata(item);
    }
}
