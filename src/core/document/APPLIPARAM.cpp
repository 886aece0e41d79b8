/*
 * Reads and writes the program-wide settings through two tables that pair each XML element name
 * with a member pointer. Scalar fields go through std::visit to the FieldReader or FieldWriter
 * overload of their type, and gradients go through Colorizator. loadAppliParam fills one
 * function-local static instance once per load cycle, guarded by g_loaded; disposeAppliParam only
 * clears the flag, so the next load resets that same object to its defaults and reads the file
 * again. A file that reads with issues is moved aside, and if it can't be moved its path is kept
 * in g_unmovedFile so that saveAppliParam refuses to write there.
 */
#include "APPLIPARAM.h"

#include "HelperSVLibraryFolder.h"
#include "foundation/LoadIssues.h"
#include "foundation/UnreadableFiles.h"
#include "foundation/localized.h"

#include <algorithm>
#include <variant>

namespace {

// Decimals given to every float field when written, the print margins and scale among them.
constexpr int kFloatDecimals = 2;
// Floor for a count read from the legacy "nbSauv" element: 3 becomes 10, while 40 stays 40.
constexpr long kMinimumLegacyBackups = 10;
// What defaultSort falls back to when it lies outside 1..kLastSort, so a stored 0 or 11 becomes 2.
constexpr int kSortOfSortZero = 2;
constexpr int kLastSort = 10;
// Upper bound used by nbSauvNewRule and therefore by keepInRange.
constexpr long kMaxBackupsKept = 100;
// mnRule lifts any interval of 1..4 minutes to this value.
constexpr long kMinAutoSaveMinutes = 5;
// Highest entry options accepted; keepInRange turns anything outside 0..these into 0.
constexpr int kLastSaisieDate = 1;
constexpr int kLastSaisieRubrique = 4;

using FieldMember = std::variant<bool APPLIPARAM::*, int APPLIPARAM::*, long APPLIPARAM::*, float APPLIPARAM::*,
                                 QString APPLIPARAM::*>;

// The alternative held in member picks the FieldReader and FieldWriter overload, so the element's
// type follows from the field's C++ type.
struct ScalarField {
    const char* name;
    FieldMember member;
};

// The scalar settings in the order of the file; each element is named after its field.
const ScalarField kScalarFields[] = {
    {"doSounds", &APPLIPARAM::doSounds},
    {"doSoundsOpen", &APPLIPARAM::doSoundsOpen},
    {"doSoundsClose", &APPLIPARAM::doSoundsClose},
    {"doSoundsAlert", &APPLIPARAM::doSoundsAlert},
    {"doSoundsTransact", &APPLIPARAM::doSoundsTransact},
    {"doAnimations", &APPLIPARAM::doAnimations},
    {"doRemind", &APPLIPARAM::doRemind},
    {"doTruc", &APPLIPARAM::doTruc},
    {"helpOn", &APPLIPARAM::helpOn},
    {"reglesImport", &APPLIPARAM::reglesImport},
    {"reglesManuel", &APPLIPARAM::reglesManuel},
    {"mn", &APPLIPARAM::mn},
    {"defaultSort", &APPLIPARAM::defaultSort},
    {"nbSauvNew", &APPLIPARAM::nbSauvNew},
    {"everyDaysManualSave", &APPLIPARAM::everyDaysManualSave},
    {"notifySauv", &APPLIPARAM::notifySauv},
    {"aVenir", &APPLIPARAM::aVenir},
    {"aVenirPrev", &APPLIPARAM::aVenirPrev},
    {"palette_aimant", &APPLIPARAM::palette_aimant},
    {"autoSaveWhenQuit", &APPLIPARAM::autoSaveWhenQuit},
    {"informSynchro", &APPLIPARAM::informSynchro},
    {"acceptNotSynchro", &APPLIPARAM::acceptNotSynchro},
    {"svOptionFondsColores", &APPLIPARAM::svOptionFondsColores},
    {"svOptionTextesColores", &APPLIPARAM::svOptionTextesColores},
    {"svOptionAddBorders", &APPLIPARAM::svOptionAddBorders},
    {"svOptionPrintImages", &APPLIPARAM::svOptionPrintImages},
    {"svOptionMargeLeft", &APPLIPARAM::svOptionMargeLeft},
    {"svOptionMargeTop", &APPLIPARAM::svOptionMargeTop},
    {"svOptionMargeRight", &APPLIPARAM::svOptionMargeRight},
    {"svOptionMargeBottom", &APPLIPARAM::svOptionMargeBottom},
    {"svOptionGroupees", &APPLIPARAM::svOptionGroupees},
    {"svOptionEchelle", &APPLIPARAM::svOptionEchelle},
    {"automaticHeight", &APPLIPARAM::automaticHeight},
    {"flouter", &APPLIPARAM::flouter},
    {"lastFileSystemUsed", &APPLIPARAM::lastFileSystemUsed},
    {"optionSaisieDate", &APPLIPARAM::optionSaisieDate},
    {"optionSaisieRubrique", &APPLIPARAM::optionSaisieRubrique},
    {"optionSaisieQuick", &APPLIPARAM::optionSaisieQuick},
    {"quoteRootPath", &APPLIPARAM::quoteRootPath},
    {"quoteTableStore", &APPLIPARAM::quoteTableStore},
    {"quoteProviderPage", &APPLIPARAM::quoteProviderPage},
};

struct GradientField {
    const char* name;
    Colorizator APPLIPARAM::*member;
};

// Gradients are whole subtrees read by Colorizator::allocFromXMLTree rather than single values; an
// element the file lacks leaves the gradient at its default.
const GradientField kGradientFields[] = {
    {"colorisatorAnalyseTitre", &APPLIPARAM::colorisatorAnalyseTitre},
    {"colorisatorAnalyseDepense", &APPLIPARAM::colorisatorAnalyseDepense},
    {"colorisatorAnalyseRecette", &APPLIPARAM::colorisatorAnalyseRecette},
    {"colorisatorAnalyseSolde", &APPLIPARAM::colorisatorAnalyseSolde},
    {"colorisatorBudgetTitre", &APPLIPARAM::colorisatorBudgetTitre},
    {"colorisatorBudgetDepense", &APPLIPARAM::colorisatorBudgetDepense},
    {"colorisatorBudgetRecette", &APPLIPARAM::colorisatorBudgetRecette},
    {"colorisatorBudgetSolde", &APPLIPARAM::colorisatorBudgetSolde},
};

// Each element is read with the value already held as its default.
struct FieldReader {
    // Built per field by readScalars; the member pointer arrives through std::visit.
    pugi::xml_node record;
    APPLIPARAM& param;
    const char* name;
    void operator()(bool APPLIPARAM::*m) const { param.*m = xmlGetBool(record, name, param.*m); }
    void operator()(int APPLIPARAM::*m) const { param.*m = xmlGetInt(record, name, param.*m); }
    void operator()(long APPLIPARAM::*m) const { param.*m = xmlGetLong(record, name, param.*m); }
    void operator()(float APPLIPARAM::*m) const { param.*m = xmlGetFloat(record, name, param.*m); }
    void operator()(QString APPLIPARAM::*m) const
    {
        // A string is only assigned when xmlChildObjectValue reports the element, so a missing
        // element keeps the current value; the stored text is trimmed of surrounding spaces.
        QString value;
        if (xmlChildObjectValue(record, name, &value))
            param.*m = value.trimmed();
    }
};

// Each overload returns the append's success, which makeDocAppliParamXML folds into its error
// flag.
struct FieldWriter {
    pugi::xml_node record;
    const APPLIPARAM& param;
    const char* name;
    bool operator()(bool APPLIPARAM::*m) const { return xmlAppendBool(record, name, param.*m); }
    bool operator()(int APPLIPARAM::*m) const { return xmlAppendInt(record, name, param.*m); }
    bool operator()(long APPLIPARAM::*m) const { return xmlAppendLong(record, name, param.*m); }
    bool operator()(float APPLIPARAM::*m) const { return xmlAppendFloat(record, name, kFloatDecimals, param.*m); }
    bool operator()(QString APPLIPARAM::*m) const { return xmlAppendString(record, name, param.*m); }
};

// The order matters: the legacy count is applied after the loop so it overrides "nbSauvNew", and
// keepInRange runs last so it also bounds the legacy value, e.g. "nbSauv" 500 becomes 100.
void readScalars(pugi::xml_node record, APPLIPARAM& param)
{
    for (const ScalarField& field : kScalarFields)
        std::visit(FieldReader {record, param, field.name}, field.member);
    // Files of older versions count their backups in "nbSauv", with 10 at the least; it wins
    // over "nbSauvNew" and is never written again.
    const long legacyBackups = xmlGetLong(record, "nbSauv", -1);
    // -1 is the fallback for a missing element, so only files that carry "nbSauv" change
    // nbSauvNew.
    if (legacyBackups >= 0)
        param.nbSauvNew = std::max(legacyBackups, kMinimumLegacyBackups);
    param.keepInRange();
}

void readAppliParam(pugi::xml_node record, APPLIPARAM& param)
{
    readScalars(record, param);
    // Gradients come after the scalars; an element the file lacks leaves its gradient at the
    // default set by loadAppliParam.
    for (const GradientField& field : kGradientFields) {
        const pugi::xml_node element = xmlFirstElementNamed(record, field.name);
        if (element)
            param.*field.member = Colorizator::allocFromXMLTree(element);
    }
    // Unlike the gradients, the window list is always replaced by whatever loadFenList returns for
    // the record.
    param.applicationWindows = PARAMFEN::loadFenList(record);
}

// The file at the place of the preference file that did not read and could not be moved aside:
// nothing is written over it.
QString g_unmovedFile;

// Constructed on first use with every default and never replaced, so a reference returned by
// loadAppliParam stays valid for the whole run.
APPLIPARAM& sharedInstance()
{
    static APPLIPARAM instance;
    return instance;
}

bool g_loaded = false;

} // namespace

// Zero or negative means off: -5 gives 0, while 15 stays 15.
long APPLIPARAM::aVenirRule(long value)
{
    return value >= 1 ? value : 0;
}

long APPLIPARAM::nbSauvNewRule(long value)
{
    // e.g. 250 gives 100 and -3 gives 0.
    return std::clamp(value, 0L, kMaxBackupsKept);
}

// e.g. -2 and 0 give 0 (never), 3 gives 5 and 12 stays 12.
long APPLIPARAM::mnRule(long value)
{
    if (value < 1)
        return 0;
    return std::max(value, kMinAutoSaveMinutes);
}

long APPLIPARAM::everyDaysManualSaveRule(long value)
{
    return value >= 1 ? value : 0;
}

// Looser than the window rules: mn and the day counts only lose negative values here, so an mn of
// 3 read from a file stays 3.
void APPLIPARAM::keepInRange()
{
    aVenir = std::max(aVenir, 0L);
    nbSauvNew = nbSauvNewRule(nbSauvNew);
    mn = std::max(mn, 0L);
    everyDaysManualSave = std::max(everyDaysManualSave, 0L);
    if (defaultSort < 1 || defaultSort > kLastSort)
        defaultSort = kSortOfSortZero;
    if (optionSaisieDate < 0 || optionSaisieDate > kLastSaisieDate)
        optionSaisieDate = 0;
    if (optionSaisieRubrique < 0 || optionSaisieRubrique > kLastSaisieRubrique)
        optionSaisieRubrique = 0;
}

bool APPLIPARAM::applyReadBackRules()
{
    // keepInRange runs first, so mnRule only sees a non-negative mn; an mn of 3 then becomes 5.
    keepInRange();
    const long before = mn;
    mn = mnRule(mn);
    return mn != before;
}

void APPLIPARAM::initAppliParam()
{
    loadAppliParam();
}

// Every later call returns the same instance untouched until disposeAppliParam clears g_loaded.
APPLIPARAM& APPLIPARAM::loadAppliParam()
{
    APPLIPARAM& param = sharedInstance();
    if (g_loaded)
        return param;
    // Set before reading, because saveAppliParam below calls loadAppliParam, which must then
    // return the instance rather than start another load.
    g_loaded = true;
    // Back to defaults, so a reload after a dispose keeps nothing a previous read set for an
    // element the file now lacks.
    param = APPLIPARAM();
    // Forgets an earlier unmovable file, so the path may be written again if it now reads or moves
    // aside.
    g_unmovedFile.clear();
    QString url;
    XmlDocPtr document;
    LoadIssues issues;
    pugi::xml_node record;
    // Without a preference URL the record stays null: defaults are used, and the save below also
    // finds no URL and writes nothing.
    if (HelperSVLibraryFolder::getSVLibraryPreferenceFileUrl(&url, nullptr))
        record = loadRecordsReadWhole(url, "record", &document, &issues);
    if (record)
        readAppliParam(record, param);
    else // as at a first start: the one setting whose first value differs from that of a missing element
        param.autoSaveWhenQuit = true;
    // A file that does not read whole may still be the user's only copy of the settings (a newer
    // version's file, a damaged disk block): it is moved aside, never written over.
    if (!issues.isEmpty()) {
        // The message tells whether part of the file was taken (a record was found) or only
        // defaults.
        const QString outcome = localizedDialogue(record ? QStringLiteral("kMisAPart_preferencesReprises")
                                                         : QStringLiteral("kMisAPart_preferencesDefaut"));
        // An empty answer is taken as not moved; the path is then barred from saveAppliParam, so
        // the damaged file is kept.
        if (setUnreadableFileAside(url, issues, outcome).isEmpty())
            g_unmovedFile = url;
    }
    // A file read whole and cleanly is not rewritten at load; only a missing or damaged one is.
    if (!record || !issues.isEmpty())
        saveAppliParam();
    return param;
}

// Goes through loadAppliParam, so a save after a dispose first reads the file back, and unsaved
// changes are not written.
bool APPLIPARAM::saveAppliParam()
{
    bool error = false;
    const XmlDocPtr document = loadAppliParam().makeDocAppliParamXML(&error);
    if (!document || error)
        return false;
    QString url;
    // Refuses the path of a damaged file that could not be moved aside.
    if (!HelperSVLibraryFolder::getSVLibraryPreferenceFileUrl(&url, nullptr) || url == g_unmovedFile)
        return false;
    return writeXMLToURL(url, document.get());
}

// The instance keeps its values until the next loadAppliParam resets them.
void APPLIPARAM::disposeAppliParam()
{
    g_loaded = false;
}

XmlDocPtr APPLIPARAM::makeDocAppliParamXML(bool* error) const
{
    if (error)
        *error = false;
    pugi::xml_node record;
    XmlDocPtr document = xmlCreateDocument(QStringLiteral("record"), &record);
    // A null document comes back with error set and nothing appended.
    if (!document) {
        if (error)
            *error = true;
        return document;
    }
    bool ok = true;
    for (const ScalarField& field : kScalarFields)
        ok = std::visit(FieldWriter {record, *this, field.name}, field.member) && ok;
    for (const GradientField& field : kGradientFields)
        ok = (this->*field.member).appendXMLToTree(record, QString::fromLatin1(field.name)) && ok;
    ok = PARAMFEN::appendFenList(record, applicationWindows) && ok;
    if (error)
        *error = !ok;
    return document;
}
