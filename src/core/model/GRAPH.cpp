/*
 * Keeps graph definitions. A new definition takes its defaults from the document's settings, and
 * each GRAPH gets a process-wide identity number. Definitions are looked up in the document's
 * graphHdl by index, name or identity, and DOCPARAM remembers the one chosen last by both name and
 * identity. The file also compares definitions for equal data and builds a computed graph's title
 * from localized pieces. It holds the single current graph in function-local storage, filled by
 * initCurrentGraph and emptied by disposeCurrentGraph.
 */
#include "GRAPH.h"

#include "foundation/dateformat.h"
#include "foundation/dates.h"
#include "foundation/localized.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"
#include "model/DOSSIER.h"
#include "model/POSTE.h"
#include "model/TOOL.h"

#include <atomic>

namespace {

std::optional<GRAPH>& currentGraphStorage()
{
    // Empty until initCurrentGraph, so currentGraph can return null.
    static std::optional<GRAPH> graph;
    return graph;
}

// An unknown mode falls back to the account, as kGraphModeCompte does; mode kGraphModeBanque, for
// example, yields banqueID.
long selectedIdent(const GRAPH& g)
{
    switch (g.mode) {
    case kGraphModePoste:
        return g.posteID;
    case kGraphModeBanque:
        return g.banqueID;
    case kGraphModeDossier:
        return g.dossierID;
    default:
        return g.compteID;
    }
}

// Without a document the category and folder names are empty, while the bank and account names
// still go through getToolNameNS with the null document.
QString followedName(const GRAPH& g, const DOCUMENT* doc)
{
    switch (g.mode) {
    case kGraphModePoste:
        return doc ? POSTE::getPosteNameNS(g.posteID, *doc) : QString();
    case kGraphModeBanque:
        return getToolNameNS(kToolBanque, g.banqueID, doc);
    case kGraphModeDossier:
        return doc ? DOSSIER::getDossierNameNS(g.dossierID, *doc) : QString();
    default:
        return getToolNameNS(kToolCompte, g.compteID, doc);
    }
}

// Any mode not listed uses the account key.
QString titleKey(int mode)
{
    switch (mode) {
    case kGraphModePoste:
        return QStringLiteral("kMisc_GraphName2");
    case kGraphModeBanque:
        return QStringLiteral("kMisc_GraphNameBanque");
    case kGraphModeDossier:
        return QStringLiteral("kMisc_GraphNameDossier");
    default:
        return QStringLiteral("kMisc_GraphName1");
    }
}

} // namespace

GRAPH GRAPH::newGraph(const DOCUMENT* doc)
{
    GRAPH graph;
    graph.defaultGraphique(doc);
    return graph;
}

void GRAPH::defaultGraphique(const DOCUMENT* doc)
{
    // The frame fields and identity are not touched; everything else is overwritten.
    nom = localizedAppl(QStringLiteral("POPUP_GRAPH_EMPTY"));
    titre.clear();
    makeDoc = doc ? doc->getDocLoadName() : QString();
    mode = kGraphModeCompte;
    plotKind = 0;
    totalKind = 0;
    timeKind = 0;
    compteID = TOOL::defaultUserCompte(kBanqueUser, -1, doc);
    posteID = DOCPARAM::getDefaultPoste(doc);
    banqueID = DOCPARAM::getDefaultBanque(doc);
    dossierID = DOCPARAM::getDefaultDossier(doc);
    firstDayOfCurrentYear(&graph_date1);
    graph_date2 = dateNow();
    modeDate = 2;
    forceMonth = true;
    autoCompute = false;
    simul = true;
    soldeInit = MONTANT();
    maxTot = MONTANT();
    maxSol = MONTANT();
    hilite_date = 0;
    makeDate = dateNow();
}

std::uint64_t GRAPH::newIdentity()
{
    // Relaxed order is enough because only uniqueness matters. The first number is 1, so 0, which
    // setLastGraph stores for none, matches no definition.
    static std::atomic<std::uint64_t> last {0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

GraphList* getGraphHdl(DOCUMENT* doc)
{
    return doc ? &doc->graphHdl : nullptr;
}
const GraphList* getGraphHdl(const DOCUMENT* doc)
{
    return doc ? &doc->graphHdl : nullptr;
}

long nbGraph(const GraphList* list)
{
    return list ? list->size() : 0;
}

GRAPH* graphAtIndex(GraphList* list, long index)
{
    if (!list || index < 0 || index >= list->size())
        return nullptr;
    return &(*list)[index];
}

const GRAPH* graphAtIndex(const GraphList* list, long index)
{
    if (!list || index < 0 || index >= list->size())
        return nullptr;
    return &list->at(index);
}

bool findGraphByName(const GraphList* list, const QString& name, long* index)
{
    // Set before the search so that a false return leaves -1.
    if (index)
        *index = -1;
    for (long i = 0; i < nbGraph(list); ++i) {
        const QString& nom = list->at(i).nom;
        // An unnamed definition is never found, even when the name searched for is empty.
        if (!nom.isEmpty() && nom == name) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

long findGraphByIdentity(const GraphList* list, std::uint64_t identity)
{
    for (long i = 0; i < nbGraph(list); ++i) {
        if (list->at(i).identity == identity)
            return i;
    }
    return -1;
}

long appendGraphDef(GraphList* list, const GRAPH& def)
{
    if (!list)
        return -1;
    GRAPH added = def;
    // The source keeps its identity, so the appended twin is never taken for it.
    added.identity = GRAPH::newIdentity();
    list->append(added);
    return list->size() - 1;
}

long lastGraphIndex(const DOCUMENT* doc)
{
    if (!doc || !doc->docParam)
        return -1;
    const DOCPARAM& param = *doc->docParam;
    // The identity match counts only while its name still equals lastGraphique. After a rename, or
    // when no definition has that identity, the first definition of the stored name is taken.
    const long followed = findGraphByIdentity(&doc->graphHdl, param.lastGraphiqueIdentity);
    if (followed >= 0 && doc->graphHdl.at(followed).nom == param.lastGraphique)
        return followed;
    long index = -1;
    return findGraphByName(&doc->graphHdl, param.lastGraphique, &index) ? index : -1;
}

void setLastGraph(DOCUMENT* doc, long index)
{
    if (!doc || !doc->docParam)
        return;
    // An index outside the list clears both fields, so nothing is chosen.
    const GRAPH* chosen = graphAtIndex(&doc->graphHdl, index);
    doc->docParam->lastGraphique = chosen ? chosen->nom : QString();
    doc->docParam->lastGraphiqueIdentity = chosen ? chosen->identity : 0;
}

bool copyGraphDef(const GRAPH& source, GRAPH& destination)
{
    // The identity is copied too, so the destination becomes a twin of the source. The result is
    // always true.
    destination = source;
    return true;
}

bool isSameGraphDef(const GRAPH& a, const GRAPH& b)
{
    const bool sameKinds
        = a.mode == b.mode && a.plotKind == b.plotKind && a.totalKind == b.totalKind && a.timeKind == b.timeKind;
    // Outside date mode 0 the stored dates are not compared. For example, two "this year"
    // definitions computed on different days are equal.
    const bool sameDates = a.modeDate == b.modeDate
        && (a.modeDate != 0 || (a.graph_date1 == b.graph_date1 && a.graph_date2 == b.graph_date2));
    return a.nom == b.nom && sameKinds && selectedIdent(a) == selectedIdent(b) && sameDates
        && a.forceMonth == b.forceMonth && a.simul == b.simul;
}

void makeGraphTitle(GRAPHFILE& file, const DOCUMENT* doc)
{
    // g refers to file.header itself; only the mode, idents and dates are read, so assigning titre
    // does not alter them.
    const GRAPH& g = file.header;
    const QChar blank = QLatin1Char(' ');
    const QChar quote = QLatin1Char('"');
    file.header.titre = localizedMisc(titleKey(g.mode)) + blank + quote + followedName(g, doc) + quote + blank
        + localizedMisc(QStringLiteral("kMisc_GraphName3")) + blank + dateToStringWithStyles(1, 0, g.graph_date1)
        + blank + localizedMisc(QStringLiteral("kMisc_GraphName4")) + blank
        + dateToStringWithStyles(1, 0, g.graph_date2);
}

void disposeGraphDefs(GraphList& list)
{
    list.clear();
}

long graphFileDataCount(const GRAPHFILE& file)
{
    return file.dataArray.size();
}

const DATAGRAPH* graphFileDataAtIndex(long index, const GRAPHFILE& file)
{
    // Index n maps to dataArray element n − 1, so 0 and any count above the size give null.
    if (index < 1 || index > file.dataArray.size())
        return nullptr;
    return &file.dataArray.at(index - 1);
}

void initCurrentGraph(const DOCUMENT* doc)
{
    currentGraphStorage() = GRAPH::newGraph(doc);
}

void disposeCurrentGraph()
{
    currentGraphStorage().reset();
}

GRAPH* currentGraph()
{
    std::optional<GRAPH>& graph = currentGraphStorage();
    return graph ? &*graph : nullptr;
}
