/*
 * Keeps analysis configurations, with their identities, defaults, period and the lists of
 * identifiers they select, and gives helpers over a document's list of them. The period comes from
 * periodBoundsForKind, reached through anaConfigUpdateDates, which fills date1 and date2 from
 * modeDate and forceMonth. assumeValideConfiguration runs it on a copy to check the month count
 * against kAnalyseMaxMonths before falling back to the current year. Lookups and accessors accept
 * null lists or configurations and answer 0, -1, false or null instead. Removing a poste or
 * dossier strips its identifier from every configuration of the document.
 */
#include "AnalyseConfiguration.h"

#include "foundation/IAlerts.h"
#include "foundation/dates.h"
#include "foundation/localized.h"
#include "model/DOCUMENT.h"

#include <atomic>

namespace {

// Out-of-range indexes answer -1, the same as a null configuration in the AtIndex accessors below.
long identAt(const AnaIdentList& list, long index)
{
    return index >= 0 && index < list.size() ? list.at(index) : -1;
}

} // namespace

std::uint64_t AnalyseConfiguration::newIdentity()
{
    // One counter serves the whole process and starts after 0, so the first identity is 1. Relaxed
    // order is enough, since only distinct values matter.
    static std::atomic<std::uint64_t> last {0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

long AnalyseConfiguration::numberOfMonths() const
{
    return monthCountBetween(date1, date2);
}

bool AnalyseConfiguration::assumeValideConfiguration(const DOCUMENT* doc, QObject* window)
{
    // The period counted is the one the layout will use: "every transaction" reaches the first
    // and last transactions of the document now, whatever dates were stored with it.
    AnalyseConfiguration used = *this;
    // The count is made on a copy, so a configuration within the limit keeps its stored dates.
    anaConfigUpdateDates(doc, used, false);
    if (used.numberOfMonths() <= kAnalyseMaxMonths)
        return true;
    // Over the limit the configuration itself changes: it is reset to kModeDateThisYear with its
    // dates recomputed, and the caller gets false.
    modeDate = kModeDateThisYear;
    anaConfigUpdateDates(doc, *this, true);
    alertKeyWithInformation(QStringLiteral("kAlerte_CannotCompute"), nom, window, 2, QStringLiteral("document"));
    return false;
}

void anaConfigSetDefaults(const DOCUMENT* doc, AnalyseConfiguration& conf)
{
    conf.showPoste = true;
    conf.showDossier = true;
    conf.showVirInt = false;
    conf.showMonth = true;
    conf.forceMonth = true;
    conf.fiscalite = kFiscaliteTTC;
    conf.modePoste = kSelectionAll;
    conf.modeCompte = kSelectionAll;
    conf.modeDate = kModeDateThisYear;
    conf.nom = localizedAppl(QStringLiteral("POPUP_ANALYSE_EMPTY"));
    conf.compteID = -1;
    conf.postesArray.clear();
    conf.dossiersArray.clear();
    conf.banquesArray.clear();
    conf.comptesArray.clear();
    anaConfigUpdateDates(doc, conf, true);
}

void anaConfigUpdateDates(const DOCUMENT* doc, AnalyseConfiguration& conf, bool allTransactions)
{
    periodBoundsForKind(conf.modeDate, &conf.date1, &conf.date2, conf.forceMonth, allTransactions, doc);
}

void periodBoundsForKind(long kind, double* first, double* last, bool wholeMonths, bool extremeDates,
                         const DOCUMENT* doc)
{
    if (!first || !last)
        return;
    // Kind 2 runs from the first day of this year to now, and kind 3 from the first day of this
    // month to now. Kind 1, or any other kind when extremeDates is set, spans the document's first
    // and last transactions. In every other case the given dates stay.
    if (kind == 2) {
        firstDayOfCurrentYear(first);
        *last = dateNow();
    } else if (kind == 3) {
        firstDayOfCurrentMonth(first);
        *last = dateNow();
    } else if (kind == 1 || extremeDates) {
        TRANSACT::getTransactExtremeDates(doc, first, last);
    }
    // Whole months widen both ends, except for kind 0: a last date on the 14th of a 30-day month
    // becomes the 30th, and a first date becomes the 1st of its month.
    if (wholeMonths && kind != 0) {
        dmyToDate(1, dateMonth(*first), dateYear(*first), first);
        const long month = dateMonth(*last);
        const long year = dateYear(*last);
        dmyToDate(daysInMonth(month, year), month, year, last);
    }
    *first = startOfDay(*first);
    *last = endOfDay(*last);
}

AnalyseConfiguration copyAnaConfig(const AnalyseConfiguration& conf)
{
    return conf;
}

long anaConfigListCount(const AnalyseConfigList* list)
{
    return list ? list->size() : 0;
}

AnalyseConfiguration* anaConfigAtIndex(AnalyseConfigList* list, long index)
{
    if (!list || index < 0 || index >= list->size())
        return nullptr;
    return &(*list)[index];
}

const AnalyseConfiguration* anaConfigAtIndex(const AnalyseConfigList* list, long index)
{
    if (!list || index < 0 || index >= list->size())
        return nullptr;
    return &list->at(index);
}

// *index is 0 even when nothing matches, and an empty name never matches.
bool findAnaConfigNamed(const AnalyseConfigList* list, const QString& name, long* index)
{
    if (index)
        *index = 0;
    for (long i = 0; i < anaConfigListCount(list); ++i) {
        const QString& nom = list->at(i).nom;
        if (!nom.isEmpty() && nom == name) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

// Answers -1 when no configuration carries that identity.
long findAnaConfigByIdentity(const AnalyseConfigList* list, std::uint64_t identity)
{
    for (long i = 0; i < anaConfigListCount(list); ++i) {
        if (list->at(i).identity == identity)
            return i;
    }
    return -1;
}

AnalyseConfigList* getAnaDefHdl(DOCUMENT* doc)
{
    return doc ? &doc->anadefHdl : nullptr;
}
const AnalyseConfigList* getAnaDefHdl(const DOCUMENT* doc)
{
    return doc ? &doc->anadefHdl : nullptr;
}

void removePosteFromAnaDefs(long posteID, DOCUMENT* doc)
{
    if (!doc)
        return;
    // Every occurrence is removed, in every configuration.
    for (AnalyseConfiguration& conf : doc->anadefHdl)
        conf.postesArray.removeAll(posteID);
}

void removeDossierFromAnaDefs(long dossierID, DOCUMENT* doc)
{
    if (!doc)
        return;
    for (AnalyseConfiguration& conf : doc->anadefHdl)
        conf.dossiersArray.removeAll(dossierID);
}

bool isSameAnalyseConfiguration(const AnalyseConfiguration& a, const AnalyseConfiguration& b)
{
    const bool sameFlags = a.showPoste == b.showPoste && a.showDossier == b.showDossier && a.showVirInt == b.showVirInt
        && a.showMonth == b.showMonth && a.forceMonth == b.forceMonth;
    const bool sameModes = a.fiscalite == b.fiscalite && a.modePoste == b.modePoste && a.modeCompte == b.modeCompte
        && a.modeDate == b.modeDate && a.compteID == b.compteID;
    const bool sameLists = a.postesArray == b.postesArray && a.dossiersArray == b.dossiersArray
        && a.comptesArray == b.comptesArray && a.banquesArray == b.banquesArray;
    if (a.nom != b.nom || !sameFlags || !sameModes || !sameLists)
        return false;
    // The stored dates are compared only when modeDate is kModeDateGiven; identity is never
    // compared.
    return a.modeDate != kModeDateGiven || (a.date1 == b.date1 && a.date2 == b.date2);
}

long anaConfigNbPostes(const AnalyseConfiguration* conf)
{
    return conf ? conf->postesArray.size() : 0;
}
long anaConfigNbDossiers(const AnalyseConfiguration* conf)
{
    return conf ? conf->dossiersArray.size() : 0;
}
long anaConfigNbComptes(const AnalyseConfiguration* conf)
{
    return conf ? conf->comptesArray.size() : 0;
}
long anaConfigNbBanques(const AnalyseConfiguration* conf)
{
    return conf ? conf->banquesArray.size() : 0;
}

long anaConfigPosteAtIndex(const AnalyseConfiguration* conf, long index)
{
    return conf ? identAt(conf->postesArray, index) : -1;
}

long anaConfigDossierAtIndex(const AnalyseConfiguration* conf, long index)
{
    return conf ? identAt(conf->dossiersArray, index) : -1;
}

long anaConfigCompteAtIndex(const AnalyseConfiguration* conf, long index)
{
    return conf ? identAt(conf->comptesArray, index) : -1;
}

long anaConfigBanqueAtIndex(const AnalyseConfiguration* conf, long index)
{
    return conf ? identAt(conf->banquesArray, index) : -1;
}

AnaIdentList& anaConfigPostesArray(AnalyseConfiguration& conf)
{
    return conf.postesArray;
}
AnaIdentList& anaConfigDossiersArray(AnalyseConfiguration& conf)
{
    return conf.dossiersArray;
}
AnaIdentList& anaConfigComptesArray(AnalyseConfiguration& conf)
{
    return conf.comptesArray;
}
AnaIdentList& anaConfigBanquesArray(AnalyseConfiguration& conf)
{
    return conf.banquesArray;
}
