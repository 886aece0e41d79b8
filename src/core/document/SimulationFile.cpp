/*
 * Reads, writes and lists loan simulations in the document package's simulation folder. The list
 * of file paths lives in the document context: loadSimulationList fills it when the document
 * opens, saveSimulation appends to it, and disposeSimulationList empties it when the document
 * closes. findSimulationNamed matches a name to a listed file by folding both sides the same way,
 * so saving under a name that differs only in case or accents rewrites the existing file. Loading
 * returns a record even on failure and reports trouble through a flag the caller owns.
 */
#include "document/SimulationFile.h"

#include "document/DocContext.h"
#include "foundation/LoadIssues.h"
#include "foundation/files.h"
#include "foundation/textfold.h"
#include "foundation/xmlmember.h"
#include "model/DOCUMENT.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Both the wanted name and each listed base name are cut to this many characters before folding.
constexpr qsizetype kComparedLength = 255;
const QString kExtension = QStringLiteral("xml");

// The name as a file name without its extension, leaving room for ".xml" within 255 bytes.
QString simulationFileBaseName(const QString& name)
{
    // 255 - 4 leaves room for ".xml", so the whole file name stays within 255 bytes.
    return safeFileName(name, 255 - 4);
}

QString foldedForLookup(const QString& name)
{
    return foldStringForSearch(name.left(kComparedLength));
}

// Returns null when the document can't be made or any of the three amounts can't be appended, so
// no partial record is ever written.
XmlDocPtr simulationToXML(const SIMULrec& rec, const DeviseList& devises)
{
    pugi::xml_node root;
    XmlDocPtr xml = newXMLDocumentWithRoot(QStringLiteral("record"), &root);
    if (!xml)
        return nullptr;
    xmlAppendLong(root, "kind", rec.kind);
    xmlAppendLong(root, "nbMensu", rec.nbMensu);
    xmlAppendDouble(root, "taux", 6, rec.taux);
    const bool ok = rec.montant.XML_append_montant(root, "montant", devises)
        && rec.mensu.XML_append_montant(root, "mensu", devises) && rec.cout.XML_append_montant(root, "cout", devises);
    if (!ok)
        return nullptr;
    return xml;
}

} // namespace

bool simulationFolderInDocument(QString* url, const QString& docURL)
{
    return DOCUMENT::getFolderInDocument(url, QString::fromLatin1(kSimulationFolderName), docURL);
}

std::unique_ptr<SIMULrec> loadSimulation(const QString& url, bool* error)
{
    std::unique_ptr<SIMULrec> rec = newSimulation();
    XmlDocPtr xml;
    LoadIssues issues;
    const pugi::xml_node root = loadXMLRootFromURL(url, &xml, &issues);
    // A file cut short may still hold an amount, cut to fewer digits.
    bool failed = !root || !issues.isEmpty();
    if (root) {
        rec->kind = xmlGetLong(root, "kind", 0);
        rec->nbMensu = xmlGetLong(root, "nbMensu", 0);
        rec->taux = xmlGetDouble(root, "taux", 0);
        // The call comes before "|| failed", so each of the three amounts is still read after an
        // earlier failure.
        failed = !loadMontantFromXML(root, "montant", rec->montant) || failed;
        failed = !loadMontantFromXML(root, "mensu", rec->mensu) || failed;
        failed = !loadMontantFromXML(root, "cout", rec->cout) || failed;
    }
    if (failed && error)
        *error = true;
    return rec;
}

bool saveSimulation(const SIMULrec& rec, const QString& name, const DOCUMENT* doc, QString* url)
{
    if (url)
        url->clear();
    const QString baseName = simulationFileBaseName(name);
    QString folder;
    // Checks run before the list is touched, so every early false leaves it unchanged.
    if (!doc || baseName.isEmpty() || !DocContext::mayWriteAt(doc->documentUrl)
        || !simulationFolderInDocument(&folder, doc->documentUrl))
        return false;
    QStringList& list = DocContext::instance().simulationList;
    long index = -1;
    // A known name reuses that entry's stored path. For example, saving "pret auto" when "Prêt
    // Auto.xml" is listed rewrites "Prêt Auto.xml" and creates no second file.
    const bool known = findSimulationNamed(name, &index);
    const QString path = known ? list[index] : folder + QLatin1Char('/') + baseName + QLatin1Char('.') + kExtension;
    if (url)
        *url = path;
    const XmlDocPtr xml = simulationToXML(rec, doc->deviseHdl);
    if (!xml || !writeXMLToURL(path, xml.get()))
        return false;
    // The path is appended only after the write succeeds and only for a new name, so the list
    // never holds a duplicate or an unwritten file.
    if (!known)
        list.append(path);
    return true;
}

bool findSimulationNamed(const QString& name, long* index)
{
    if (index)
        *index = -1;
    const QString wanted = foldedForLookup(simulationFileBaseName(name));
    if (wanted.isEmpty())
        return false;
    const QStringList& list = DocContext::instance().simulationList;
    for (long i = 0; i < list.size(); ++i) {
        // completeBaseName drops only the last extension, so "a.b.xml" compares as "a.b".
        if (foldedForLookup(QFileInfo(list[i]).completeBaseName()) != wanted)
            continue;
        if (index)
            *index = i;
        return true;
    }
    return false;
}

void loadSimulationList(const DOCUMENT* doc)
{
    QStringList& list = DocContext::instance().simulationList;
    list.clear();
    QString folder;
    if (!doc || !simulationFolderInDocument(&folder, doc->documentUrl))
        return;
    // QDir leaves hidden files out unless asked; the extension test is case-sensitive.
    const QFileInfoList items = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : items) {
        // suffix() is the text after the last dot and is compared case-sensitively, so "x.XML" is
        // left out.
        if (item.suffix() == kExtension)
            list.append(item.filePath());
    }
}

void disposeSimulationList()
{
    DocContext::instance().simulationList.clear();
}
