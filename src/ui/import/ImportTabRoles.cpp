/*
 * Gives each column of the grid an import role and validates every cell of that column under it.
 * Text that reads is rewritten in the document's own form (amount, date, entity name), and text
 * that does not is marked invalid. Text naming no known entity is kept on the cell as its need,
 * and the first such cell per entity goes into NeedCells. reactToNeeds then asks the Asker, and an
 * answer adds a mapping to m_replacements and revalidates, through RUBRIQUE, every column of that
 * entity. After each role change the exclusions between kinds and the implicit invalidations are
 * recomputed. m_globalStop, set by a cancelled answer, ends pending questions and loops.
 */
#include "import/ImportTabRoles.h"

#include "spreadsheet/TableurCells.h"
#include "spreadsheet/TableurProtocol.h"
#include "toolkit/drawing/figures.h"

#include "foundation/dates.h"
#include "import/ImportManager.h"
#include "import/ImportParser.h"
#include "model/DOCUMENT.h"
#include "model/Devise.h"
#include "model/MONTANT.h"
#include "model/MOYEN.h"
#include "model/POSTE.h"
#include "model/TAXE.h"
#include "model/TOOL.h"

#include <QRegularExpression>

namespace {

using R = ImportRubrique;

// Depends on the enum's order: every kind declared from MontantSeul to MontantCreditDevise counts
// as an amount.
bool isMontant(R kind)
{
    return kind >= R::MontantSeul && kind <= R::MontantCreditDevise;
}

// A file's text that is a figure alone, its digits grouped by spaces or not: "-999 999 999 999,99".
bool isWrittenFigure(const QString& text)
{
    // Asked of every cell as the columns are measured: a text is turned away at its ends first.
    if (text.isEmpty() || !text.back().isDigit()
        || !(text.front().isDigit() || text.front() == u'-' || text.front() == u'+'))
        return false;
    // Optional sign, then either a lead of one to three digits followed by groups of exactly three
    // digits after a space, no-break space or narrow no-break space, or plain digits. Then an
    // optional comma or point decimal part. "1 234,56" matches; "12 34" does not, because its
    // group has two digits. The pattern is static, so it is compiled once.
    static const QRegularExpression figure(
        QStringLiteral("^[-+]?(?:\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3})+|\\d+)(?:[,.]\\d+)?$"));
    return figure.match(text).hasMatch();
}

// Same reliance on enum order as isMontant: the date kinds lie from DateJMA to DateMJA.
bool isDate(R kind)
{
    return kind >= R::DateJMA && kind <= R::DateMJA;
}

// Whatever order the column reads dates in (JMA, AMJ, MJA), the cell then shows day/month/year,
// with day and month padded to two digits and the year to four. Every date column thus looks
// alike.
QString dateText(double date)
{
    long day = 0;
    long month = 0;
    long year = 0;
    dateToDMY(&day, &month, &year, date);
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

} // namespace

// The reader is handed the replacements. reactToChoice adds a mapping there and then revalidates
// the columns through the reader.
ImportTabRoles::ImportTabRoles(TableurCells& cells, DOCUMENT& doc, long devise)
    : m_cells(cells)
    , m_doc(doc)
    , m_devise(devise)
    , m_replacements(doc)
    , m_reader(doc, m_replacements)
{
}

// ---------------------------------------------------------------------------------------------
// Kinds and entities

std::optional<ImportNeed> ImportTabRoles::needOfRubrique(ImportRubrique kind)
{
    // The tests run in this order, so a kind both ImportManager helpers accept counts as Devise. A
    // kind no test accepts has no entity: it never raises a question and no answer revalidates it.
    if (ImportManager::isRubriqueWithDevise(kind))
        return ImportNeed::Devise;
    if (ImportManager::isRubriqueWithCompte(kind))
        return ImportNeed::Compte;
    if (kind == R::Poste)
        return ImportNeed::Poste;
    if (kind == R::Moyen)
        return ImportNeed::Moyen;
    if (kind == R::Fiscal)
        return ImportNeed::Fiscal;
    return std::nullopt;
}

bool ImportTabRoles::rubriqueConcerns(ImportRubrique kind, ImportNeed need)
{
    // A kind without an entity compares nullopt with need, so it concerns no entity.
    return needOfRubrique(kind) == need;
}

// ---------------------------------------------------------------------------------------------
// Cells

void ImportTabRoles::validateCell(CellObject& cell, bool valide)
{
    cell.setInvalidated(!valide);
}

void ImportTabRoles::validateCell(CellObject& cell, const QVariant& associatedObject)
{
    // The chosen entity's id is stored before the cell is marked valid.
    cell.setAssociatedObject(associatedObject);
    validateCell(cell, true);
}

void ImportTabRoles::changeValueOfCell(CellObject& cell, const QString& value)
{
    cell.setValue(value);
}

// Every role change starts from the file's own text: the mapping, the pending need and the
// alignment given by a previous role are dropped.
void ImportTabRoles::revertValueOfCell(CellObject& cell)
{
    cell.setValue(cell.initialValue());
    cell.setAssociatedObject(QVariant());
    cell.setAssociatedNeed(QString());
    cell.setAlignment(TableurProtocol::kAlignLeft);
}

// Only a row that may still be imported raises a question: a line of column titles, whose date
// doesn't read, asks nothing about its other titles.
void ImportTabRoles::needsCell(CellObject& cell, const QString& text, CellObject** firstNeeding)
{
    // The text stored as the need is what reactToNeeds asks about and what an answer maps.
    validateCell(cell, false);
    cell.setAssociatedNeed(text);
    if (firstNeeding && !*firstNeeding && !rowInvalidElsewhere(cell.rowIndex(), cell.columnIndex()))
        *firstNeeding = &cell;
}

// A missing row header or a row left out counts as invalid. So does any other cell of the row
// already invalidated, even one from a column not yet revalidated in this pass.
bool ImportTabRoles::rowInvalidElsewhere(long row, long column) const
{
    const RowObject* header = m_cells.rowAtIndex(row);
    if (!header || header->invalidated())
        return true;
    for (long other = 0; other < m_cells.numberOfColumns(); ++other) {
        const CellObject* cell = m_cells.cellAtRow(row, other);
        if (other != column && cell && cell->invalidated())
            return true;
    }
    return false;
}

// The decimals come from the slot's currency and the separator is always a comma. With 2 decimals,
// 12.5 ends in ",50". withUnit also writes the currency's unit.
QString ImportTabRoles::montantText(double value, long slot, bool withUnit) const
{
    const long decimals = Devise::deviseDecimalesAtIndex(m_doc.deviseHdl, slot);
    if (withUnit)
        return MONTANT::montantToStringFromDoubleWithUnit(value, decimals, QLatin1Char(','), slot, &m_doc.deviseHdl);
    return MONTANT::montantToStringFromDouble(value, decimals, QLatin1Char(','));
}

// Returns the widest text a cell of this currency may need, or empty when the cell is empty, or is
// neither a read amount nor a figure as the file wrote it.
QString ImportTabRoles::largestMontantText(const CellObject& cell, long column) const
{
    const auto kind = rubriqueOfColumn(column);
    const bool read = kind && isMontant(*kind) && !cell.invalidated() && !cell.invalidatedImplicit()
        && cell.associatedObject().isValid();
    if (cell.value().isEmpty() || (!read && !isWrittenFigure(cell.value())))
        return QString();
    // Only an amount that was read, in a kind with a currency, shows a unit. A raw figure is
    // measured in the document's currency m_devise.
    const bool withDevise = read && ImportManager::isRubriqueMontantWithDevise(*kind);
    long slot = m_devise;
    // The cell shows its figure, then its currency's unit (montantText).
    if (withDevise) {
        // The unit is the text after the last space, for example "EUR" in "1 234,56 EUR". An
        // unknown unit leaves the slot at m_devise.
        const qsizetype space = cell.value().lastIndexOf(u' ');
        if (space >= 0)
            Devise::findDeviseWithUnit(m_doc.deviseHdl, cell.value().mid(space + 1), &slot);
    }
    return largestAmountText(slot, &m_doc.deviseHdl, withDevise);
}

// ---- A cell under its column's kind

bool ImportTabRoles::validateMontantCell(CellObject& cell, ImportRubrique kind, CellObject** cellNeedingDevise)
{
    double value = 0;
    QString unit;
    // A figure the reader cannot take makes the cell invalid without raising any question.
    if (!m_reader.validateMontantForCell(cell, kind, &value, &unit)) {
        validateCell(cell, false);
        return false;
    }
    const bool withDevise = ImportManager::isRubriqueMontantWithDevise(kind);
    long slot = m_devise;
    // The currency is looked up only when the kind has one, the file's text is not blank and a
    // unit was read. Otherwise the amount is taken in the document's currency m_devise.
    if (withDevise && !cell.initialValue().trimmed().isEmpty() && !unit.isEmpty()
        && !m_reader.findDevise(unit, &slot)) {
        cell.setAssociatedObject(QVariant());
        // An unknown currency on a zero amount is not worth a question: the cell is just invalid.
        // mapCell can still map its unit from the cell menu.
        if (value != 0)
            needsCell(cell, unit, cellNeedingDevise);
        else
            validateCell(cell, false);
        return false;
    }
    // The bound is checked in the currency the amount is read in, not in the document's currency.
    if (!ImportManager::importMontantWithinBound(value, slot, m_doc.deviseHdl)) {
        cell.setAssociatedObject(QVariant());
        validateCell(cell, false);
        return false;
    }
    // A zero amount becomes an empty cell, and buildFinalImportArray hands that empty text on.
    changeValueOfCell(cell, value == 0 ? QString() : montantText(value, slot, withDevise));
    validateCell(cell, true);
    return true;
}

bool ImportTabRoles::validateDateCell(CellObject& cell, ImportRubrique kind)
{
    double date = 0;
    if (!m_reader.validateDateForCell(cell, kind, &date)) {
        validateCell(cell, false);
        return false;
    }
    changeValueOfCell(cell, dateText(date));
    validateCell(cell, true);
    return true;
}

bool ImportTabRoles::validateCompteCell(CellObject& cell, ImportRubrique, CellObject** cellNeedingCompte)
{
    // A blank account is invalid without a question. Text the reader does not resolve becomes the
    // cell's need. A resolved account shows its name in the document.
    const QString text = cell.initialValue().trimmed();
    long ident = -1;
    if (text.isEmpty()) {
        validateCell(cell, false);
        return false;
    }
    if (!m_reader.validateCompteForCell(cell, text, &ident)) {
        needsCell(cell, text, cellNeedingCompte);
        return false;
    }
    changeValueOfCell(cell, getToolNameNS(kToolCompte, ident, &m_doc));
    validateCell(cell, true);
    return true;
}

bool ImportTabRoles::validatePosteCell(CellObject& cell, ImportRubrique, CellObject** cellNeedingPoste)
{
    // Same scheme as the account: blank is invalid without a question, unknown text raises one,
    // and a known poste shows its name.
    const QString text = cell.initialValue().trimmed();
    long ident = -1;
    if (text.isEmpty()) {
        validateCell(cell, false);
        return false;
    }
    if (!m_reader.validatePosteForCell(cell, text, &ident)) {
        needsCell(cell, text, cellNeedingPoste);
        return false;
    }
    changeValueOfCell(cell, POSTE::getPosteNameNS(ident, m_doc));
    validateCell(cell, true);
    return true;
}

bool ImportTabRoles::validateReferenceCell(CellObject& cell, ImportRubrique)
{
    // Validity is recorded only on the cell. These two kinds never raise a question, and
    // validateColumn ignores the returned value.
    validateCell(cell, m_reader.validateReferenceForCell(cell, cell.initialValue()));
    return true;
}

bool ImportTabRoles::validateInformationCell(CellObject& cell, ImportRubrique)
{
    validateCell(cell, m_reader.validateInformationForCell(cell, cell.initialValue()));
    return true;
}

bool ImportTabRoles::validateMoyenCell(CellObject& cell, ImportRubrique, CellObject** cellNeedingMoyen)
{
    // There is no blank test here. If the reader refuses empty text, the cell is invalid with an
    // empty need, and reactToNeeds and reactToChoice pass such cells by.
    const QString text = cell.initialValue().trimmed();
    int family = 0;
    if (!m_reader.validateMoyenForCell(cell, text, &family)) {
        needsCell(cell, text, cellNeedingMoyen);
        return false;
    }
    changeValueOfCell(cell, moyenNameForFamily(family));
    validateCell(cell, true);
    return true;
}

bool ImportTabRoles::validateDeviseCell(CellObject& cell, ImportRubrique, CellObject** cellNeedingDevise)
{
    // A known currency is shown by its unit in the document.
    const QString text = cell.initialValue().trimmed();
    long slot = -1;
    if (text.isEmpty()) {
        validateCell(cell, false);
        return false;
    }
    if (!m_reader.validateDeviseForCell(cell, text, &slot)) {
        needsCell(cell, text, cellNeedingDevise);
        return false;
    }
    changeValueOfCell(cell, Devise::deviseUnitAtIndex(m_doc.deviseHdl, slot));
    validateCell(cell, true);
    return true;
}

bool ImportTabRoles::validateFiscalCell(CellObject& cell, ImportRubrique, CellObject** cellNeedingFiscal)
{
    // As with the payment method, empty text goes to the reader. A negative ident is accepted and
    // shown as "-".
    const QString text = cell.initialValue().trimmed();
    long ident = -1;
    if (!m_reader.validateFiscalForCell(cell, text, &ident)) {
        needsCell(cell, text, cellNeedingFiscal);
        return false;
    }
    changeValueOfCell(cell, ident < 0 ? QStringLiteral("-") : TAXE::getTaxeName(ident, m_doc));
    validateCell(cell, true);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Roles

std::optional<ImportRubrique> ImportTabRoles::rubriqueOfColumn(long column) const
{
    // The role is stored as an int in the column header's associated object. A header without one
    // has no role.
    const ColumnObject* header = m_cells.columnAtIndex(column);
    if (!header || !header->associatedObject().isValid())
        return std::nullopt;
    return importRubriqueFromInt(header->associatedObject().toLongLong());
}

bool ImportTabRoles::hasColumnOfKind(ImportRubrique kind) const
{
    for (long column = 0; column < m_cells.numberOfColumns(); ++column)
        if (rubriqueOfColumn(column) == kind)
            return true;
    return false;
}

// The header shows the role's name in place of the file's title, which revertColumn restores. The
// column must exist: there is no null test here.
void ImportTabRoles::setColumnRubrique(long column, ImportRubrique kind)
{
    ColumnObject* header = m_cells.columnAtIndex(column);
    header->setAssociatedObject(int(kind));
    header->setValue(ImportManager::rubriqueToString(long(kind), false));
}

// The order matters. The column is first reverted to the file's text, because validateColumn skips
// invalidated cells. The kind is then taken from any other column, the cells are validated, and
// questions are asked. Exclusions follow, then implicit invalidations over the whole grid.
// Example: giving Debit to column 2 while column 5 has Debit reverts column 5. Any Contre column
// is reverted by the exclusions.
void ImportTabRoles::RUBRIQUE(ImportRubrique kind, long columnIndex, bool reactToNeeds)
{
    ColumnObject* header = m_cells.columnAtIndex(columnIndex);
    if (!header)
        return;
    // A column that held Invalide counts again under its new kind.
    header->setInvalidated(false);
    if (rubriqueOfColumn(columnIndex))
        revertColumn(columnIndex);
    // Each kind is held by at most one column. NotAffected and Invalide may repeat.
    if (kind != R::NotAffected && kind != R::Invalide)
        revertColumnsDoublonWithRubrique(kind, columnIndex);
    // One slot per entity, all null until a cell needs that entity.
    NeedCells needs {};
    if (kind == R::NotAffected) {
        resetColumnValidationAtIndex(columnIndex);
    } else {
        setColumnRubrique(columnIndex, kind);
        validateColumn(columnIndex, kind, needs);
    }
    // False when roles are reapplied silently, as by the first pass of reactToChangeConfiguration
    // or by a mapping from the cell menu.
    if (reactToNeeds)
        this->reactToNeeds(needs);
    implicitInvalidationsForRubrique(kind);
    implicitInvalidations();
}

void ImportTabRoles::validateColumn(long column, ImportRubrique kind, NeedCells& needs)
{
    // Invalide marks only the header. implicitInvalidations then flags the column's cells, but its
    // rows stay importable.
    if (kind == R::Invalide) {
        m_cells.columnAtIndex(column)->setInvalidated(true);
        return;
    }
    // One slot per entity: a currency column and an amount-with-currency column both fill the
    // Devise slot. Only the first cell whose row is otherwise valid is kept.
    const auto need = [&needs](ImportNeed which) { return &needs[size_t(which)]; };
    m_cells.enumerateCellsInColumn(column, [&](CellObject& cell, bool&) {
        // Skipped cells keep their state. After a revert these are the cells of rows left out, so
        // such rows are neither converted nor asked about.
        if (cell.invalidated())
            return;
        // Filler and any other kind not listed leave the cells as the file wrote them.
        if (isMontant(kind))
            validateMontantCell(cell, kind, need(ImportNeed::Devise));
        else if (isDate(kind))
            validateDateCell(cell, kind);
        else if (ImportManager::isRubriqueWithCompte(kind))
            validateCompteCell(cell, kind, need(ImportNeed::Compte));
        else if (kind == R::Poste)
            validatePosteCell(cell, kind, need(ImportNeed::Poste));
        else if (kind == R::Reference)
            validateReferenceCell(cell, kind);
        else if (kind == R::Info)
            validateInformationCell(cell, kind);
        else if (kind == R::Moyen)
            validateMoyenCell(cell, kind, need(ImportNeed::Moyen));
        else if (kind == R::Devise)
            validateDeviseCell(cell, kind, need(ImportNeed::Devise));
        else if (kind == R::Fiscal)
            validateFiscalCell(cell, kind, need(ImportNeed::Fiscal));
    });
}

// The column loses its role and its invalid mark, and its title and cells return to the file's
// text.
void ImportTabRoles::revertColumn(long column)
{
    ColumnObject* header = m_cells.columnAtIndex(column);
    if (!header)
        return;
    header->setValue(header->initialValue());
    header->setAssociatedObject(QVariant());
    header->setInvalidated(false);
    resetColumnValidationAtIndex(column);
}

void ImportTabRoles::revertAllColumns()
{
    for (long column = 0; column < m_cells.numberOfColumns(); ++column)
        revertColumn(column);
}

// An except of -1 reverts every column of the kind.
void ImportTabRoles::revertColumnsDoublonWithRubrique(ImportRubrique kind, long except)
{
    for (long column = 0; column < m_cells.numberOfColumns(); ++column)
        if (column != except && rubriqueOfColumn(column) == kind)
            revertColumn(column);
}

// After a reset, a cell is valid exactly when its row has not been left out.
void ImportTabRoles::resetColumnValidationAtIndex(long column)
{
    m_cells.enumerateCellsInColumn(column, [this](CellObject& cell, bool&) {
        revertValueOfCell(cell);
        validateCell(cell, !m_cells.rowAtIndex(cell.rowIndex())->invalidated());
    });
}

bool ImportTabRoles::isRowValid(long row) const
{
    const RowObject* header = m_cells.rowAtIndex(row);
    // Both marks count: a row with an unread cell is implicitly invalid and is not imported.
    return header && !header->invalidated() && !header->invalidatedImplicit();
}

// Reapplies every role in column order, so that a change to rows or mappings reaches every cell.
void ImportTabRoles::reactToGlobalChangeValidation(bool reactToNeeds)
{
    // A cancel from an earlier pass must not stop this one.
    m_globalStop = false;
    // The roles are copied first because RUBRIQUE and its exclusions revert columns during the
    // loop. The later column wins: if Contre is in column 0 and Debit in column 3, Contre reverts
    // column 3. Debit, reapplied from the copy, then reverts column 0.
    std::vector<std::pair<long, ImportRubrique>> roles;
    for (long column = 0; column < m_cells.numberOfColumns(); ++column)
        if (const auto kind = rubriqueOfColumn(column))
            roles.emplace_back(column, *kind);
    for (const auto& [column, kind] : roles) {
        if (m_globalStop)
            break;
        revertColumn(column);
        RUBRIQUE(kind, column, reactToNeeds);
    }
    implicitInvalidations();
}

// ---------------------------------------------------------------------------------------------
// Questions

void ImportTabRoles::reactToNeeds(const NeedCells& needs)
{
    // At most one question per entity, in the order of ImportNeed's values. An answer revalidates
    // columns with questions, so further questions may open within this one before the loop goes
    // on.
    for (int index = 0; index < kImportNeedCount; ++index) {
        CellObject* cell = needs[size_t(index)];
        // A cancel inside a nested question stops the outer loop too.
        if (m_globalStop || !m_asker)
            return;
        // An earlier answer may have settled the cell or left its row out meanwhile.
        if (!cell || !cell->invalidated() || cell->associatedNeed().isEmpty())
            continue;
        const long column = cell->columnIndex();
        const ImportRubrique rubrique = rubriqueOfColumn(column).value_or(R::NotAffected);
        switch (ImportNeed(index)) {
        case ImportNeed::Devise:
            reactToNeedOfDevise(*cell, rubrique, column);
            break;
        case ImportNeed::Compte:
            reactToNeedOfCompte(*cell, rubrique, column);
            break;
        case ImportNeed::Poste:
            reactToNeedOfPoste(*cell, rubrique, column);
            break;
        case ImportNeed::Moyen:
            reactToNeedOfMoyen(*cell, rubrique, column);
            break;
        case ImportNeed::Fiscal:
            reactToNeedOfFiscal(*cell, rubrique, column);
            break;
        }
    }
}

void ImportTabRoles::reactToNeedOfDevise(CellObject& cell, ImportRubrique, long)
{
    // The answer comes back through the end block with a code and the chosen entity's value, and
    // reactToAnswer acts on the same cell.
    m_asker->askForDevise(cell.associatedNeed(), [this, &cell](long code, qint64 devise) {
        reactToAnswer(ImportNeed::Devise, cell, code, devise);
    });
}

void ImportTabRoles::reactToNeedOfCompte(CellObject& cell, ImportRubrique, long)
{
    m_asker->askForCompte(cell.associatedNeed(), [this, &cell](long code, qint64 compteID) {
        reactToAnswer(ImportNeed::Compte, cell, code, compteID);
    });
}

void ImportTabRoles::reactToNeedOfPoste(CellObject& cell, ImportRubrique, long)
{
    m_asker->askForPoste(cell.associatedNeed(), [this, &cell](long code, qint64 posteID) {
        reactToAnswer(ImportNeed::Poste, cell, code, posteID);
    });
}

void ImportTabRoles::reactToNeedOfMoyen(CellObject& cell, ImportRubrique, long)
{
    m_asker->askForMoyen(cell.associatedNeed(), [this, &cell](long code, qint64 family) {
        reactToAnswer(ImportNeed::Moyen, cell, code, family);
    });
}

void ImportTabRoles::reactToNeedOfFiscal(CellObject& cell, ImportRubrique, long)
{
    m_asker->askForFiscal(cell.associatedNeed(), [this, &cell](long code, qint64 fiscalID) {
        reactToAnswer(ImportNeed::Fiscal, cell, code, fiscalID);
    });
}

void ImportTabRoles::reactToAnswer(ImportNeed need, CellObject& cell, long code, qint64 value)
{
    // OK maps the cell's unmatched text and asks about what still does not match. Acceder only
    // opens the entity's window and maps nothing. Invalider leaves the row out, which revalidates
    // every column. Any other code stops the pending questions and revalidation loops.
    switch (code) {
    case kAskImportOK:
        mapText(need, cell, cell.associatedNeed(), value, true);
        return;
    case kAskImportAcceder:
        if (m_asker)
            m_asker->openEntityWindow(need);
        return;
    case kAskImportInvalider:
        ACTIVATE_ROW(false, cell.rowIndex());
        return;
    default:
        m_globalStop = true;
        return;
    }
}

// The entity's own answer, as a question or the cell menu gives it.
void ImportTabRoles::mapText(ImportNeed need, CellObject& cell, const QString& text, qint64 value, bool reactToNeeds)
{
    // Only a poste answer also writes the chosen name into the answering cell before the mapping
    // is added. The other entities reach their cells through revalidation alone.
    switch (need) {
    case ImportNeed::Devise:
        reactToChoiceOfDevise(text, value, reactToNeeds);
        return;
    case ImportNeed::Compte:
        reactToChoiceOfCompte(text, value, reactToNeeds);
        return;
    case ImportNeed::Poste:
        reactToChoiceOfPoste(cell, value, text, reactToNeeds);
        return;
    case ImportNeed::Moyen:
        reactToChoiceOfMoyen(text, value, reactToNeeds);
        return;
    case ImportNeed::Fiscal:
        reactToChoiceOfFiscal(text, value, reactToNeeds);
        return;
    }
}

void ImportTabRoles::reactToChoiceOfDevise(const QString& text, qint64 devise, bool reactToNeeds)
{
    reactToChoice(ImportNeed::Devise, text, devise, reactToNeeds);
}

void ImportTabRoles::reactToChoiceOfCompte(const QString& text, qint64 compteID, bool reactToNeeds)
{
    reactToChoice(ImportNeed::Compte, text, compteID, reactToNeeds);
}

void ImportTabRoles::reactToChoiceOfPoste(CellObject& cell, qint64 newPosteID, const QString& text, bool reactToNeeds)
{
    // A poste id the document no longer has changes neither the cell nor the mappings.
    if (!m_replacements.entityExists(ImportNeed::Poste, newPosteID))
        return;
    changeValueOfCell(cell, POSTE::getPosteNameNS(long(newPosteID), m_doc));
    validateCell(cell, QVariant(qlonglong(newPosteID)));
    reactToChoice(ImportNeed::Poste, text, newPosteID, reactToNeeds);
}

void ImportTabRoles::reactToChoiceOfMoyen(const QString& text, qint64 family, bool reactToNeeds)
{
    reactToChoice(ImportNeed::Moyen, text, family, reactToNeeds);
}

void ImportTabRoles::reactToChoiceOfFiscal(const QString& text, qint64 fiscalID, bool reactToNeeds)
{
    reactToChoice(ImportNeed::Fiscal, text, fiscalID, reactToNeeds);
}

// An answer the document doesn't have (an entity deleted meanwhile) maps nothing.
void ImportTabRoles::reactToChoice(ImportNeed need, const QString& text, qint64 value, bool reactToNeeds)
{
    // Empty text maps nothing, so a cell whose need is blank cannot be mapped.
    if (text.isEmpty() || !m_replacements.entityExists(need, value))
        return;
    m_replacements.addReplacement(need, text, value);
    // The mapping then reaches every cell with the same text, in every column of that entity.
    revalidateColumnsOf(need, reactToNeeds);
}

void ImportTabRoles::revalidateColumnsOf(ImportNeed need, bool reactToNeeds)
{
    // A currency answer revalidates both the currency columns and the amounts with a currency,
    // which needOfRubrique sends to Devise.
    for (long column = 0; column < m_cells.numberOfColumns(); ++column) {
        if (m_globalStop)
            return;
        const auto kind = rubriqueOfColumn(column);
        if (kind && rubriqueConcerns(*kind, need))
            RUBRIQUE(*kind, column, reactToNeeds);
    }
}

// A cell that raised no question says what to map all the same: an amount of 0 in an unknown
// currency maps its currency text, and an amount without one maps nothing.
void ImportTabRoles::mapCell(CellObject& cell, ImportNeed need, qint64 value)
{
    // Example: "0,00 XYZ" in an amount column with a currency is invalid with no need, because its
    // value is zero. The unit is parsed again from the file's text, and that unit is what gets
    // mapped.
    QString text = cell.associatedNeed();
    const auto kind = rubriqueOfColumn(cell.columnIndex());
    if (text.isEmpty() && need == ImportNeed::Devise && kind && isMontant(*kind)) {
        double montant = 0;
        ImportParser::parseMontantFromString(cell.initialValue(), R::MontantDevise, &montant, &text, false);
    } else if (text.isEmpty()) {
        text = cell.initialValue().trimmed();
    }
    // False: a choice from the cell menu maps silently and raises no question.
    mapText(need, cell, text, value, false);
}

// ---------------------------------------------------------------------------------------------
// Rows and what follows from the roles

void ImportTabRoles::ACTIVATE_ROW(bool activate, long rowIndex)
{
    ACTIVATE_ROWS(activate, {rowIndex});
}

// The columns are checked once for all the rows: a thousand rows left out at once cost one pass.
void ImportTabRoles::ACTIVATE_ROWS(bool activate, const QList<long>& rows)
{
    for (const long row : rows) {
        RowObject* header = m_cells.rowAtIndex(row);
        // An unknown row index is skipped.
        if (!header)
            continue;
        // Leaving a row out invalidates the header and every one of its cells. Taking it back in
        // marks them valid before the roles convert them again.
        header->setInvalidated(!activate);
        m_cells.enumerateCellsInRow(row, [this, activate](CellObject& cell, bool&) { validateCell(cell, activate); });
    }
    // One revalidation of all columns serves every row changed.
    reactToRowChangeValidation();
}

void ImportTabRoles::reactToRowChangeValidation()
{
    // Questions may follow: a row taken back in can bring text that matches nothing.
    reactToGlobalChangeValidation(true);
    implicitInvalidations();
}

void ImportTabRoles::reactToChangeConfiguration()
{
    // The first, silent pass applies the exclusions, so the second asks only about columns that
    // keep their role. With Contre in column 0 and Debit in column 3 loaded together, the first
    // pass drops Contre. The unknown accounts of column 0 are then never asked about.
    reactToGlobalChangeValidation(false);
    reactToGlobalChangeValidation(true);
}

// One counterpart account (Contre) excludes separate debit and credit accounts and split amounts.
// Split amounts exclude single amounts and Contre, and a split amount with a currency also
// excludes split amounts without one. Choosing MontantDebitDevise reverts MontantDebitSeul,
// MontantCreditSeul, MontantSeul, MontantDevise and Contre.
void ImportTabRoles::implicitInvalidationsForRubrique(ImportRubrique kind)
{
    const auto revert = [this](std::initializer_list<R> kinds) {
        for (const R other : kinds)
            revertColumnsDoublonWithRubrique(other, -1);
    };
    switch (kind) {
    case R::Debit:
    case R::Credit:
        revert({R::Contre});
        return;
    case R::Contre:
        revert({R::Debit, R::Credit, R::MontantDebitSeul, R::MontantDebitDevise, R::MontantCreditSeul,
                R::MontantCreditDevise});
        return;
    case R::MontantDebitDevise:
    case R::MontantCreditDevise:
        revert({R::MontantDebitSeul, R::MontantCreditSeul});
        // The currency variants also carry the exclusions of the split kinds below.
        [[fallthrough]];
    case R::MontantDebitSeul:
    case R::MontantCreditSeul:
        revert({R::MontantSeul, R::MontantDevise, R::Contre});
        return;
    case R::MontantSeul:
    case R::MontantDevise:
        revert({R::MontantDebitSeul, R::MontantDebitDevise, R::MontantCreditSeul, R::MontantCreditDevise});
        return;
    case R::Filler:
    case R::DateJMA:
    case R::DateAMJ:
    case R::DateMJA:
    case R::Poste:
    case R::Reference:
    case R::Info:
    case R::Moyen:
    case R::Devise:
    case R::Fiscal:
    case R::NotAffected:
    case R::Invalide:
        return;
    }
}

void ImportTabRoles::implicitInvalidations()
{
    // Implicit marks are rebuilt from scratch each time, so a row whose cells now read loses its
    // mark.
    m_cells.enumerateCells([](CellObject& cell, bool&) { cell.setInvalidatedImplicit(false); });
    m_cells.enumerateCellsInRowsHeader([](RowObject& row, bool&) { row.setInvalidatedImplicit(false); });
    for (long row = 0; row < m_cells.numberOfRows(); ++row) {
        bool invalid = false;
        // Stops at the first explicitly invalid cell. One is enough to keep the whole row from the
        // import.
        m_cells.enumerateCellsInRow(row, [&invalid](CellObject& cell, bool& stop) {
            invalid = cell.invalidated();
            stop = invalid;
        });
        if (!invalid)
            continue;
        m_cells.rowAtIndex(row)->setInvalidatedImplicit(true);
        m_cells.enumerateCellsInRow(row, [](CellObject& cell, bool&) {
            if (!cell.invalidated())
                cell.setInvalidatedImplicit(true);
        });
    }
    // A column marked Invalide greys all its cells without touching the validity of their rows.
    for (long column = 0; column < m_cells.numberOfColumns(); ++column)
        if (m_cells.columnAtIndex(column)->invalidated())
            m_cells.enumerateCellsInColumn(column, [](CellObject& cell, bool&) { cell.setInvalidatedImplicit(true); });
}

// The account imported into counts in the sign of the amounts unless the records carry their own
// debit and credit accounts or amounts: read from the roles, so a column whose role went away by
// other means (another kind given to it, the grid turned) leaves no stale state behind.
bool ImportTabRoles::comptePopUpEnabled() const
{
    for (const R kind : {R::Debit, R::Credit, R::MontantDebitSeul, R::MontantDebitDevise, R::MontantCreditSeul,
                         R::MontantCreditDevise})
        if (hasColumnOfKind(kind))
            return false;
    return true;
}

bool ImportTabRoles::canImport() const
{
    // Importable when there is a date, an amount (one single column, or a debit and a credit
    // column), and a counterpart (Contre, or both Debit and Credit). DateJMA with MontantSeul and
    // Contre qualifies. Split amounts exclude Contre, so they need Debit and Credit.
    const auto has = [this](std::initializer_list<R> kinds) {
        for (const R kind : kinds)
            if (hasColumnOfKind(kind))
                return true;
        return false;
    };
    const bool date = has({R::DateJMA, R::DateAMJ, R::DateMJA});
    const bool montant = has({R::MontantSeul, R::MontantDevise})
        || (has({R::MontantDebitSeul, R::MontantDebitDevise}) && has({R::MontantCreditSeul, R::MontantCreditDevise}));
    const bool contre = has({R::Contre}) || (has({R::Debit}) && has({R::Credit}));
    return date && montant && contre;
}

ImportRecords ImportTabRoles::buildFinalImportArray() const
{
    // The roles are taken in column order, and each record lists its fields in that same order.
    std::vector<std::pair<long, ImportRubrique>> roles;
    for (long column = 0; column < m_cells.numberOfColumns(); ++column)
        if (const auto kind = rubriqueOfColumn(column); kind && *kind != R::NotAffected)
            roles.emplace_back(column, *kind);
    ImportRecords records;
    for (long row = 0; row < m_cells.numberOfRows(); ++row) {
        // Rows left out and rows with any unread cell are skipped.
        if (!isRowValid(row))
            continue;
        ImportRecord record;
        for (const auto& [column, kind] : roles)
            record.fields.push_back({kind, m_cells.cellAtRow(row, column)->value()});
        records.push_back(std::move(record));
    }
    return records;
}

// ---------------------------------------------------------------------------------------------
// Configurations

ImportConfiguration ImportTabRoles::makeImportConfigurationDataDictionary() const
{
    // Saves the mappings per entity and the roles by column index, so a configuration fits files
    // with the same column layout.
    ImportConfiguration configuration;
    configuration.devises = m_replacements.deviseReplacementArray();
    configuration.comptes = m_replacements.compteReplacementArray();
    configuration.postes = m_replacements.posteReplacementArray();
    configuration.moyens = m_replacements.moyenReplacementArray();
    configuration.taxes = m_replacements.fiscalReplacementArray();
    for (long column = 0; column < m_cells.numberOfColumns(); ++column)
        if (const auto kind = rubriqueOfColumn(column))
            configuration.rubriques.append({column, *kind});
    return configuration;
}

void ImportTabRoles::applyConfiguration(const ImportConfiguration& configuration)
{
    // The mappings are replaced wholesale, not merged with the current ones.
    m_replacements.setReplacementArray(ImportNeed::Devise, configuration.devises);
    m_replacements.setReplacementArray(ImportNeed::Compte, configuration.comptes);
    m_replacements.setReplacementArray(ImportNeed::Poste, configuration.postes);
    m_replacements.setReplacementArray(ImportNeed::Moyen, configuration.moyens);
    m_replacements.setReplacementArray(ImportNeed::Fiscal, configuration.taxes);
    // Only roles and mappings are stored here, with no validation or exclusions. A role for a
    // column this file lacks is dropped: from an 8-column configuration on a 6-column file,
    // columns 6 and 7 are ignored.
    for (const ImportColumnRole& role : configuration.rubriques)
        if (role.column >= 0 && role.column < m_cells.numberOfColumns() && role.kind != R::NotAffected)
            setColumnRubrique(long(role.column), role.kind);
}
