/*
 * Manages the saved-search files in the searches folder of a document package, with the list and
 * selection kept in DocContext. scanSavedSearches fills the list with the paths of the folder's
 * ".xml" entries in name order. The selection is stored as a file name and turned back into an
 * index by lookup, so rescanning or renaming doesn't leave a stale position. Every write first
 * asks DocContext::mayWriteAt. A save skips writing when the stored search already serializes to
 * the same bytes. restoreLastSearch works on the list as it stands, so it needs a scan for the
 * current document first.
 */
#include "document/SavedSearches.h"

#include "document/DocContext.h"
#include "engines/Critere.h"
#include "engines/CritereXml.h"
#include "foundation/LoadIssues.h"
#include "foundation/files.h"
#include "foundation/xmlmember.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A null document gives an empty URL, which is then handed to getFolderInDocument.
QString documentURL(const DOCUMENT* doc)
{
    return doc ? doc->documentUrl : QString();
}

} // namespace

void createSavedSearchList()
{
    DocContext::instance().savedSearchList.clear();
}

void releaseSavedSearchList()
{
    DocContext::instance().savedSearchList.clear();
}

bool searchesFolderInDocument(QString* url, const QString& docURL)
{
    return DOCUMENT::getFolderInDocument(url, QString::fromLatin1(kSearchesFolderName), docURL);
}

bool removeSearchesFolder(const QString& docURL)
{
    QString resources;
    // A package without resources, or without the folder, counts as success: there is nothing to
    // remove.
    if (!packageResourcesURL(docURL, &resources))
        return true;
    const QString folder = resources + QLatin1Char('/') + QString::fromLatin1(kSearchesFolderName);
    if (!QFileInfo::exists(folder))
        return true;
    return removeOrTrashItemAtURL(folder);
}

void scanSavedSearches(const DOCUMENT* doc)
{
    QStringList& list = DocContext::instance().savedSearchList;
    list.clear();
    QString folder;
    if (!searchesFolderInDocument(&folder, documentURL(doc)))
        return;
    // Hidden files are left out by QDir unless asked for; the extension test is case-sensitive.
    const QFileInfoList items
        = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& item : items) {
        if (item.suffix() == QLatin1String("xml"))
            list.append(item.filePath());
    }
}

// A linear match on file name; -1 when nothing is selected or the selected file is no longer
// listed.
long selectedSavedSearchIndex()
{
    const DocContext& context = DocContext::instance();
    if (context.selectedSavedSearch.isEmpty())
        return -1;
    for (long i = 0; i < context.savedSearchList.size(); ++i) {
        if (QFileInfo(context.savedSearchList[i]).fileName() == context.selectedSavedSearch)
            return i;
    }
    return -1;
}

QString selectedSavedSearchURL()
{
    // QList::value gives an empty string for the -1 of no selection.
    return DocContext::instance().savedSearchList.value(selectedSavedSearchIndex());
}

void selectSavedSearchAt(long index)
{
    DocContext& context = DocContext::instance();
    // An index outside the list clears the selection instead of failing.
    const bool listed = index >= 0 && index < context.savedSearchList.size();
    context.selectedSavedSearch = listed ? QFileInfo(context.savedSearchList[index]).fileName() : QString();
}

// A leading dot rules out hidden files as well as "." and ".."; with "/" and NUL also refused, the
// name stays one entry of the searches folder.
bool isSafeSearchFileName(const QString& fileName)
{
    return !fileName.isEmpty() && !fileName.startsWith(QLatin1Char('.')) && !fileName.contains(QLatin1Char('/'))
        && !fileName.contains(QChar(0));
}

// url receives the path even when no such file exists yet, and the answer only says whether it
// exists; saveCritereToSearches relies on this to get the place of a new search.
bool savedSearchURL(const QString& fileName, QString* url, const DOCUMENT* doc)
{
    if (url)
        url->clear();
    QString folder;
    if (!isSafeSearchFileName(fileName) || !searchesFolderInDocument(&folder, documentURL(doc)))
        return false;
    const QString path = folder + QLatin1Char('/') + fileName;
    if (url)
        *url = path;
    return QFileInfo::exists(path);
}

namespace {

// A search left as it was read is not written again: its file keeps its own bytes, however an
// older version of the program laid them out.
bool savesNothingNew(const pugi::xml_document* xml, const QString& path, const DOCUMENT* doc)
{
    // A missing file is a new search and is always written.
    if (!QFileInfo::exists(path))
        return false;
    // The stored file is read and serialized again, so the bytes compared are those this program
    // would write now, not the file's own bytes.
    Critere stored(doc, true);
    if (!loadCritereFromURL(stored, path, doc))
        return false;
    bool error = false;
    const XmlDocPtr storedXml = critere_to_XML(stored, doc, &error);
    return storedXml && !error && xmlDocumentBytes(storedXml.get()) == xmlDocumentBytes(xml);
}

} // namespace

bool saveCritereToSearches(const Critere& critere, const QString& fileName, const DOCUMENT* doc, QString* url)
{
    QString path;
    savedSearchURL(fileName, &path, doc);
    if (url)
        *url = path;
    // An empty path means the name was refused or the folder could not be found.
    if (path.isEmpty() || !DocContext::mayWriteAt(path))
        return false;
    bool error = false;
    const XmlDocPtr xml = critere_to_XML(critere, doc, &error);
    if (!xml || error)
        return false;
    // Reported as saved without touching the file.
    if (savesNothingNew(xml.get(), path, doc))
        return true;
    // Written beside and renamed over: a failed write keeps the search saved before.
    return writeXMLToURL(path, xml.get());
}

QString savedSearchFileName(const QString& name)
{
    // A blank name gives an empty string, while "Loyers" gives "Loyers.xml"; the name is not
    // trimmed, so a leading space stays in the file name.
    if (name.trimmed().isEmpty())
        return QString();
    const QString fileName = name + QStringLiteral(".xml");
    return isSafeSearchFileName(fileName) ? fileName : QString();
}

QString savedSearchName(const QString& url)
{
    // Only the last extension goes: "a.b.xml" gives "a.b".
    return QFileInfo(url).completeBaseName();
}

bool renameSavedSearch(const QString& url, const QString& fileName, QString* newURL)
{
    if (newURL)
        newURL->clear();
    if (!isSafeSearchFileName(fileName) || !DocContext::mayWriteAt(url))
        return false;
    // The new name stays in the folder of the old file.
    const QString target = QFileInfo(url).path() + QLatin1Char('/') + fileName;
    // Another saved search is never written over.
    if (QFileInfo::exists(target) || !QFile::rename(url, target))
        return false;
    if (newURL)
        *newURL = target;
    return true;
}

bool removeSavedSearch(const QString& url)
{
    // Success requires that the file is actually gone afterwards.
    return DocContext::mayWriteAt(url) && removeOrTrashItemAtURL(url) && !QFileInfo::exists(url);
}

bool loadCritereFromURL(Critere& critere, const QString& url, const DOCUMENT* doc)
{
    XmlDocPtr xml;
    LoadIssues issues;
    const pugi::xml_node root = loadXMLRootFromURL(url, &xml, &issues);
    if (!root || !issues.isEmpty())
        return false;
    // The read goes into a copy, so a failed conversion leaves critere as it was.
    Critere read = critere;
    if (!XML_to_critere(read, root, doc))
        return false;
    critere = read;
    return true;
}

bool savedSearchReads(const QString& url, const DOCUMENT* doc)
{
    Critere read(doc, true);
    return loadCritereFromURL(read, url, doc);
}

void restoreLastSearch(const DOCUMENT* doc)
{
    DocContext& context = DocContext::instance();
    // The criterion is made fresh and the selection cleared every time, even when no saved search
    // matches.
    context.currentSearchCritere.emplace(doc, true);
    context.selectedSavedSearch.clear();
    const QString name = doc && doc->docParam ? doc->docParam->lastConfRecherche : QString();
    if (name.isEmpty())
        return;
    for (long i = 0; i < context.savedSearchList.size(); ++i) {
        const QString& url = context.savedSearchList[i];
        // Matched on base name against lastConfRecherche; the first match ends the search, and if
        // it fails to load, the fresh criterion stays and nothing is selected.
        if (QFileInfo(url).completeBaseName() != name)
            continue;
        if (loadCritereFromURL(*context.currentSearchCritere, url, doc))
            selectSavedSearchAt(i);
        return;
    }
}
