/*
 * Reads transactions sent from the phone, as a binary, XML or text property list, into
 * PhoneTransaction records, and checks each record against a document. readPhoneTransactions
 * parses the data, requires an array of dictionaries, and fills each record through readRecord,
 * which turns numbers, dates, booleans and texts into fields the way the phone reads them. The
 * first fault stops the reading, empties the list and gives the one-based position of the faulty
 * operation. phoneTransactionFault then gives, for one record, the first reason the document
 * cannot take it, or an empty text when it can.
 */
#include "PhoneTransactions.h"

#include "sync/PlistText.h"

#include "model/DOCUMENT.h"
#include "model/MONTANT.h"
#include "model/MOYEN.h"
#include "model/POSTE.h"
#include "model/TOOL.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using PlistPtr = std::unique_ptr<void, void (*)(plist_t)>;

// 1901-01-01 and 2101-01-01, in seconds from 2001-01-01.
constexpr double kEarliestWhen = -3155760000.0;
// The latest moment is excluded, while the earliest is allowed.
constexpr double kLatestWhen = 3155760000.0;
// Transactions name a currency slot from 0 to 4.
constexpr long kDeviseSlots = 5;

// A binary list is known by its "bplist" prefix. XML is known by a declaration, doctype or plist
// tag at the start of the first 64 bytes, once blanks and a UTF-8 byte order mark are passed.
// Anything else goes to the text reader.
bool isBinaryOrXml(const QByteArray& data)
{
    if (data.startsWith("bplist"))
        return true;
    const QByteArray head = data.left(64).trimmed();
    const qsizetype start = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray rest = head.mid(start).trimmed();
    return rest.startsWith("<?xml") || rest.startsWith("<!DOCTYPE") || rest.startsWith("<plist");
}

PlistPtr parse(const QByteArray& data, QString* reason)
{
    plist_t root = nullptr;
    if (!isBinaryOrXml(data))
        root = plistFromText(data, reason);
    else if (data.startsWith("bplist"))
        plist_from_bin(data.constData(), uint32_t(data.size()), &root);
    else
        plist_from_xml(data.constData(), uint32_t(data.size()), &root);
    // When the reader leaves a failure unexplained, a general reason is given instead.
    if (!root && reason && reason->isEmpty())
        *reason = QStringLiteral("pas une liste de propriétés");
    // When the list is freed, plist_free releases it; a null root is never passed to it.
    return PlistPtr(root, plist_free);
}

QString stringValue(plist_t node)
{
    char* text = nullptr;
    plist_get_string_val(node, &text);
    // The library hands back its own copy of the text, which is freed here; a missing text reads
    // as empty.
    QString value = QString::fromUtf8(text ? text : "");
    std::free(text);
    return value;
}

// The leading number of a text, as the phone's own text-to-number conversion reads it: 0 when
// the text begins with none.
double leadingNumber(const QString& text)
{
    // The text is read in the C locale, so only a point is taken as the decimal separator. For
    // example, "  12.5abc" gives 12.5, "1e3x" gives 1000, ".5" gives 0.5, and "-" or "abc" gives
    // 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(0).trimmed()) : 0.0;
}

// A number of the record; false when the value is of another kind.
bool realValue(plist_t node, double* value)
{
    switch (plist_get_node_type(node)) {
    case PLIST_UINT: {
        // The 64 raw bits are read as signed, so a negative integer comes back negative.
        uint64_t raw = 0;
        plist_get_uint_val(node, &raw);
        *value = double(int64_t(raw));
        return true;
    }
    case PLIST_REAL:
        plist_get_real_val(node, value);
        return true;
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        *value = flag ? 1 : 0;
        return true;
    }
    case PLIST_DATE: {
        // Dates give whole seconds and microseconds, which are summed into fractional seconds.
        int32_t sec = 0;
        int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        *value = sec + usec / 1e6;
        return true;
    }
    // A string always counts as a number, so a text without leading digits reads as 0 rather than
    // failing.
    case PLIST_STRING:
        *value = leadingNumber(stringValue(node));
        return true;
    default:
        return false;
    }
}

bool integerValue(plist_t node, long* value)
{
    // An integer is taken directly, so large values do not lose precision going through a double.
    if (plist_get_node_type(node) == PLIST_UINT) {
        uint64_t raw = 0;
        plist_get_uint_val(node, &raw);
        *value = long(int64_t(raw));
        return true;
    }
    // Other kinds are read as reals and truncated toward zero. For example, 3.9 gives 3, -2.7
    // gives -2, and NaN or 1e19 gives -1.
    double real = 0;
    if (!realValue(node, &real))
        return false;
    // Out of range reads as a value no check lets through.
    *value = std::isfinite(real) && std::fabs(real) < 9e18 ? long(std::trunc(real)) : -1;
    return true;
}

// A missing key leaves its field unchanged. A present key of the wrong kind stops the reading with
// a reason that names the key.
bool readRecord(plist_t dict, PhoneTransaction* trans, QString* reason)
{
    const struct {
        const char* key;
        long* target;
    } integers[] = {{"debitID", &trans->debitID}, {"creditID", &trans->creditID}, {"posteID", &trans->posteID},
                    {"kind", &trans->kind},       {"variante", &trans->variante}, {"devise", &trans->devise}};
    for (const auto& field : integers) {
        plist_t node = plist_dict_get_item(dict, field.key);
        if (node && !integerValue(node, field.target)) {
            *reason = QStringLiteral("« %1 » n'est pas un nombre").arg(QString::fromLatin1(field.key));
            return false;
        }
    }
    for (const auto& [key, target] : {std::pair {"when", &trans->when}, std::pair {"montant", &trans->montant}}) {
        plist_t node = plist_dict_get_item(dict, key);
        if (node && !realValue(node, target)) {
            *reason = QStringLiteral("« %1 » n'est pas un nombre").arg(QString::fromLatin1(key));
            return false;
        }
    }
    for (const auto& [key, target] : {std::pair {"reference", &trans->reference}, std::pair {"info", &trans->info}}) {
        plist_t node = plist_dict_get_item(dict, key);
        // Unlike numbers, texts accept only string nodes and are never converted.
        if (node && plist_get_node_type(node) != PLIST_STRING) {
            *reason = QStringLiteral("« %1 » n'est pas un texte").arg(QString::fromLatin1(key));
            return false;
        }
        if (node)
            *target = stringValue(node);
    }
    return true;
}

} // namespace

bool readPhoneTransactions(const QByteArray& data, PhoneTransactionList* list, QString* reason)
{
    QString why;
    list->clear();
    // A failed parse leaves its reason in why, so no element is read.
    const PlistPtr root = parse(data, &why);
    if (root && plist_get_node_type(root.get()) != PLIST_ARRAY)
        why = QStringLiteral("la liste n'est pas un tableau");
    // The count is zero when there is no root or when the root is not an array.
    const uint32_t count = root && why.isEmpty() ? plist_array_get_size(root.get()) : 0;
    for (uint32_t i = 0; i < count && why.isEmpty(); ++i) {
        plist_t item = plist_array_get_item(root.get(), i);
        PhoneTransaction trans;
        if (plist_get_node_type(item) != PLIST_DICT)
            why = QStringLiteral("l'élément n'est pas un dictionnaire");
        else if (readRecord(item, &trans, &why))
            list->append(trans);
        // A fault in the third element reads "opération 3 : …".
        if (!why.isEmpty())
            why = QStringLiteral("opération %1 : %2").arg(i + 1).arg(why);
    }
    if (!why.isEmpty()) {
        // Reading is all or nothing: records appended before the fault are dropped.
        list->clear();
        if (reason)
            *reason = why;
        return false;
    }
    return true;
}

QString phoneTransactionFault(const PhoneTransaction& trans, const DOCUMENT& doc)
{
    // Checks run in order and return the first fault. The slot is checked before
    // makeMontantAsStored uses it as an index.
    if (trans.devise < 0 || trans.devise >= kDeviseSlots)
        return QStringLiteral("devise %1 hors des emplacements 0 à 4").arg(trans.devise);
    if (!TOOL::getTool(kToolCompte, trans.debitID, &doc))
        return QStringLiteral("compte débité %1 inconnu").arg(trans.debitID);
    if (!TOOL::getTool(kToolCompte, trans.creditID, &doc))
        return QStringLiteral("compte crédité %1 inconnu").arg(trans.creditID);
    if (!POSTE::posteWithIdent(trans.posteID, doc))
        return QStringLiteral("catégorie %1 inconnue").arg(trans.posteID);
    if (trans.kind < 0 || trans.kind >= kFamilyCount)
        return QStringLiteral("moyen de paiement %1 inconnu").arg(trans.kind);
    if (!std::isfinite(trans.montant))
        return QStringLiteral("montant invalide");
    // The amount must be finite before it is stored. It is then bounded both as received and as a
    // MONTANT in its slot with the document's currencies.
    MONTANT montant;
    montant.makeMontantAsStored(trans.devise, trans.montant, doc.deviseHdl);
    if (!montantWithinBound(trans.montant) || !montantWithinBound(montant, doc.deviseHdl))
        return QStringLiteral("montant au-delà de %1").arg(largestMontantText());
    // The date is in seconds from 2001-01-01 and must fall from 1901 up to, but not including,
    // 2101.
    if (!std::isfinite(trans.when) || trans.when < kEarliestWhen || trans.when >= kLatestWhen)
        return QStringLiteral("date invalide");
    return QString();
}
