/*
 * Reads and writes a document's own parameters as one XML record inside its package, and answers
 * the document's default idents. loadDocParam first applies defaultDocParam, then overlays
 * whatever elements the file holds through three readers, so a missing file or element keeps the
 * new-document value. makeDocParamXML writes the stored fields in a fixed order followed by the
 * window list, and saveDocParam writes that record into the package. The default accessors fall
 * back to fixed values when there is no document or no parameters, and the history account is
 * created on first request with its ident kept in the parameters.
 */
#include "DOCPARAM.h"

#include "foundation/SystemClock.h"
#include "foundation/broadcast.h"
#include "foundation/diagnostics.h"
#include "foundation/random.h"
#include "foundation/selectors.h"
#include "model/DOCUMENT.h"
#include "model/TOOL.h"

namespace {

// Digits kept after the decimal point when lastSynchro and lastManualSave are written.
constexpr int kDateDecimals = 6;
// chronoFilter of a new document, and so also of a file that lacks the element, since the reader
// falls back to the held value.
constexpr int kDefaultChronoFilter = 307;

// Every element is read with the value already held as its default, so a missing one keeps
// the setting of a new document.
void readIdents(pugi::xml_node r, DOCPARAM& p)
{
    // Some settings have always been read as 32-bit values; the file holds them in full.
    p.echInactive = xmlGetInt32(r, "echInactive", p.echInactive);
    p.defaultDevise = xmlGetInt32(r, "defaultDevise", p.defaultDevise);
    // From here the idents are read at the full width of long.
    p.defaultDossier = xmlGetLong(r, "defaultDossier", p.defaultDossier);
    p.defaultPoste = xmlGetLong(r, "defaultPoste", p.defaultPoste);
    p.defaultCompte = xmlGetLong(r, "defaultCompte", p.defaultCompte);
    p.defaultCompteUser = xmlGetLong(r, "defaultCompteUser", p.defaultCompteUser);
    p.defaultCompteHistorique = xmlGetLong(r, "defaultCompteHistorique", p.defaultCompteHistorique);
}

void readWindowsState(pugi::xml_node r, DOCPARAM& p)
{
    // Unlike the other reads, the three last-used names take no fallback argument.
    p.lastConfAnalyse = xmlGetMutableString(r, "lastConfAnalyse");
    p.lastConfRecherche = xmlGetMutableString(r, "lastConfRecherche");
    p.lastGraphique = xmlGetMutableString(r, "lastGraphique");
    p.lastAnalyseAnalyseMonth = xmlGetInt32(r, "lastAnalyseAnalyseMonth", p.lastAnalyseAnalyseMonth);
    p.multidevise = xmlGetBool(r, "multidevise", p.multidevise);
    p.chronoFilter = xmlGetInt(r, "chronoFilter", p.chronoFilter);
    p.autoComputeAnalyse = xmlGetBool(r, "autoComputeAnalyse", p.autoComputeAnalyse);
    p.autoComputeBudget = xmlGetBool(r, "autoComputeBudget", p.autoComputeBudget);
    p.autoComputeGraphique = xmlGetBool(r, "autoComputeGraphique", p.autoComputeGraphique);
    p.lastAnalyseDevise = xmlGetLong(r, "lastAnalyseDevise", p.lastAnalyseDevise);
    p.analyseShowEmpty = xmlGetBool(r, "analyseShowEmpty", p.analyseShowEmpty);
    p.budgetShowEmpty = xmlGetBool(r, "budgetShowEmpty", p.budgetShowEmpty);
    // The window list replaces documentWindows as a whole; defaultDocParam has already cleared it.
    p.documentWindows = PARAMFEN::loadFenList(r);
}

void readSyncAndCopies(pugi::xml_node r, DOCPARAM& p, LoadIssues* issues)
{
    // The defaults already hold a fresh signature for a file without one.
    p.docSignature = xmlGetInt32(r, "docSignature", p.docSignature);
    p.docSignatureIsNew = xmlGetBool(r, "docSignatureIsNew", p.docSignatureIsNew);
    // The two dates pass different UnreadDate choices, None for the synchronisation and Today for
    // the manual copy; either failure is noted on issues when it is given.
    p.lastSynchro = xmlGetDate(r, "lastSynchro", p.lastSynchro, UnreadDate::None, issues);
    p.lastManualSave = xmlGetDate(r, "lastManualSave", p.lastManualSave, UnreadDate::Today, issues);
    p.lastManualSaveStarted = xmlGetBool(r, "lastManualSaveStarted", p.lastManualSaveStarted);
}

// The stored fields in the file's order, up to the window list.
bool appendFields(pugi::xml_node r, const DOCPARAM& p)
{
    // Each append is evaluated before "&& ok", so one failed element does not stop the later ones
    // from being written; ok only records whether any failed. echInactive and defaultDevise are
    // written as long although they are read as 32-bit values.
    bool ok = static_cast<bool>(xmlAppendLong(r, "echInactive", p.echInactive));
    ok = xmlAppendLong(r, "defaultDevise", p.defaultDevise) && ok;
    ok = xmlAppendLong(r, "defaultDossier", p.defaultDossier) && ok;
    ok = xmlAppendLong(r, "defaultPoste", p.defaultPoste) && ok;
    ok = xmlAppendLong(r, "defaultCompte", p.defaultCompte) && ok;
    ok = xmlAppendLong(r, "defaultCompteUser", p.defaultCompteUser) && ok;
    ok = xmlAppendLong(r, "defaultCompteHistorique", p.defaultCompteHistorique) && ok;
    ok = xmlAppendString(r, "lastConfAnalyse", p.lastConfAnalyse) && ok;
    ok = xmlAppendString(r, "lastConfRecherche", p.lastConfRecherche) && ok;
    ok = xmlAppendString(r, "lastGraphique", p.lastGraphique) && ok;
    ok = xmlAppendLong(r, "lastAnalyseAnalyseMonth", p.lastAnalyseAnalyseMonth) && ok;
    // The written order is the file's own and differs from the grouping of the three readers.
    ok = xmlAppendLong(r, "docSignature", p.docSignature) && ok;
    ok = xmlAppendBool(r, "docSignatureIsNew", p.docSignatureIsNew) && ok;
    ok = xmlAppendDouble(r, "lastSynchro", kDateDecimals, p.lastSynchro) && ok;
    ok = xmlAppendBool(r, "multidevise", p.multidevise) && ok;
    ok = xmlAppendInt(r, "chronoFilter", p.chronoFilter) && ok;
    ok = xmlAppendBool(r, "autoComputeAnalyse", p.autoComputeAnalyse) && ok;
    ok = xmlAppendBool(r, "autoComputeBudget", p.autoComputeBudget) && ok;
    ok = xmlAppendBool(r, "autoComputeGraphique", p.autoComputeGraphique) && ok;
    ok = xmlAppendDouble(r, "lastManualSave", kDateDecimals, p.lastManualSave) && ok;
    ok = xmlAppendBool(r, "lastManualSaveStarted", p.lastManualSaveStarted) && ok;
    ok = xmlAppendLong(r, "lastAnalyseDevise", p.lastAnalyseDevise) && ok;
    ok = xmlAppendBool(r, "analyseShowEmpty", p.analyseShowEmpty) && ok;
    ok = xmlAppendBool(r, "budgetShowEmpty", p.budgetShowEmpty) && ok;
    return ok;
}

} // namespace

void DOCPARAM::defaultDocParam()
{
    echInactive = 0;
    defaultDevise = 0;
    defaultDossier = 1;
    defaultPoste = 1;
    defaultCompte = 3;
    // -1 marks that no user account has been chosen yet.
    defaultCompteUser = -1;
    // -1 makes getDefaultCompteHistorique create the account on its first call.
    defaultCompteHistorique = -1;
    lastConfAnalyse.clear();
    lastConfRecherche.clear();
    lastGraphique.clear();
    lastGraphiqueIdentity = 0;
    lastAnalyseAnalyseMonth = 0;
    // Each call draws a new random signature, so every new document gets its own.
    docSignature = libraryRandom();
    docSignatureIsNew = false;
    lastSynchro = 0;
    multidevise = false;
    chronoFilter = kDefaultChronoFilter;
    currentRechercheTab = 0;
    autoComputeAnalyse = true;
    autoComputeBudget = true;
    autoComputeGraphique = true;
    // A new document starts as if a manual copy had just been made.
    lastManualSave = SystemClock::now();
    lastManualSaveStarted = false;
    // Takes the currency slot current at the moment of the call.
    lastAnalyseDevise = MONTANT::currentDeviseSlot();
    analyseShowEmpty = true;
    budgetShowEmpty = true;
    documentWindows.clear();
}

std::unique_ptr<DOCPARAM> DOCPARAM::loadDocParam(const QString& package, bool* error, LoadIssues* issues)
{
    if (error)
        *error = false;
    auto param = std::make_unique<DOCPARAM>();
    // Needed before reading: every reader falls back to the value already held, so without this
    // step a missing element would leave the zero of a plain instance.
    param->defaultDocParam();
    XmlDocPtr document;
    const pugi::xml_node root = loadXMLFromPackage(package, QString::fromLatin1(kDocParamFileName), &document);
    // Without a root the defaults are returned as they stand and error stays false.
    if (root) {
        readIdents(root, *param);
        readWindowsState(root, *param);
        readSyncAndCopies(root, *param, issues);
    }
    return param;
}

XmlDocPtr DOCPARAM::makeDocParamXML(bool* error) const
{
    if (error)
        *error = false;
    pugi::xml_node root;
    XmlDocPtr document = xmlCreateDocument(QStringLiteral("record"), &root);
    // A failed creation sets error and returns the null document.
    if (!document) {
        if (error)
            *error = true;
        return document;
    }
    // Both appends always run, so the window list is written even when a field failed; error
    // reports a failure of either.
    const bool fieldsOk = appendFields(root, *this);
    const bool windowsOk = PARAMFEN::appendFenList(root, documentWindows);
    if (error)
        *error = !fieldsOk || !windowsOk;
    return document;
}

bool DOCPARAM::saveDocParam(const QString& package) const
{
    bool error = false;
    const XmlDocPtr document = makeDocParamXML(&error);
    // Without a document no write is attempted and the answer is false.
    return document && saveXMLInPackage(package, document.get(), QString::fromLatin1(kDocParamFileName));
}

void DOCPARAM::updateSignatureIfNecessary(const QString& package)
{
    // Once the signature has been redrawn the flag stays set and is stored with the parameters, so
    // later calls, in this run or after reopening, do nothing.
    if (docSignatureIsNew)
        return;
    docSignature = libraryRandom();
    docSignatureIsNew = true;
    // An empty package skips the write; a failed write is only logged, and the new signature stays
    // in memory.
    if (!package.isEmpty() && !saveDocParam(package))
        svLog(QStringLiteral("updateSignatureIfNecessary fail !"));
}

long DOCPARAM::getDefaultDossier(const DOCUMENT* doc)
{
    return doc && doc->docParam ? doc->docParam->defaultDossier : 1;
}

long DOCPARAM::getDefaultPoste(const DOCUMENT* doc)
{
    return doc && doc->docParam ? doc->docParam->defaultPoste : 1;
}

long DOCPARAM::getDefaultCompte(const DOCUMENT* doc)
{
    return doc && doc->docParam ? doc->docParam->defaultCompte : kCompteAnonymeID;
}

long DOCPARAM::getDefaultCompteUser(const DOCUMENT* doc)
{
    return doc && doc->docParam ? doc->docParam->defaultCompteUser : -1;
}

long DOCPARAM::getDefaultBanque(const DOCUMENT* doc)
{
    // Parameters are required even though only the bank list is read.
    if (!doc || !doc->docParam || doc->banqueHdl.isEmpty())
        return -1;
    // The first bank of type kBanqueUser in list order wins; when there is none, the first bank of
    // the list is answered.
    for (const TOOL& banque : doc->banqueHdl) {
        if (banque.bType == kBanqueUser)
            return banque.ident;
    }
    return doc->banqueHdl.first().ident;
}

long DOCPARAM::getDefaultCompteHistorique(DOCUMENT* doc)
{
    if (!doc || !doc->docParam)
        return -1;
    // Any ident of 0 or more counts as already created.
    if (doc->docParam->defaultCompteHistorique >= 0)
        return doc->docParam->defaultCompteHistorique;
    // A failed creation stores -1, so the next request tries again.
    doc->docParam->defaultCompteHistorique = createCompteHistorique(doc);
    return doc->docParam->defaultCompteHistorique;
}

long DOCPARAM::createCompteHistorique(DOCUMENT* doc)
{
    // The new account is given the owner of the initialisation account, and no account is made
    // when that account is absent.
    const TOOL* initialisation = TOOL::getTool(kToolCompte, kCompteInitialisationID, doc);
    if (!initialisation)
        return -1;
    TOOL compte = TOOL::newToolHdl(kToolCompte, initialisation->ownerID, QStringLiteral("Historique"), kBanqueTiers,
                                   MONTANT::currentDeviseSlot(), doc);
    const long ident = TOOL::addToolToDocumentNoCopy(kToolCompte, compte, doc);
    // The windows are told only after the account is in the document, with its new ident as the
    // argument.
    sendToAllWindowDelegates(Sel::didCreateCompteHistorique, QVariant::fromValue<qlonglong>(ident));
    return ident;
}
