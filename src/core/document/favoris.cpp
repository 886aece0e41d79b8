/*
 * Keeps the user's favourites for the whole program: a single list in memory, loaded lazily from
 * the library's favourites file on first use and written back when the program quits. Loading
 * falls back to the built-in defaults when the file is missing, unreadable or empty. It also moves
 * a damaged file aside, and remembers a damaged file it could not move, so that saving never
 * overwrites it. Import first checks that the file reads as a favourites list before putting it in
 * place, and opening an address accepts only web pages and local files.
 */
#include "document/favoris.h"

#include "document/HelperSVFiles.h"
#include "document/HelperSVLibraryFolder.h"
#include "foundation/IDesktop.h"
#include "foundation/LoadIssues.h"
#include "foundation/UnreadableFiles.h"
#include "foundation/diagnostics.h"
#include "foundation/localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

struct DefaultFavori {
    const char* key; // of table "Misc"
    const char* url;
};

// The table's order is the order of the default list. Each name is looked up in the localized
// "Misc" table when the defaults are built.
const DefaultFavori kDefaultFavoris[] = {
    {"NAME_FAVORI_OFFICIAL", "https://www.sorvanta.example/"},
    {"NAME_FAVORI_GUIDE", kFavoriGuideUrl},
    {"NAME_SAMPLES_URL", kFavoriSamplesUrl},
    {"NAME_FORUM_URL", kFavoriForumUrl},
};

// loaded separates "never read" from "read and empty", so a list the user has emptied is not read
// again from the file.
struct SharedList {
    FavoriList list;
    bool loaded = false;
};

// A function-local static is built on first call, so the list exists before any caller touches it.
SharedList& shared()
{
    static SharedList instance;
    return instance;
}

FavoriList defaultFavoris()
{
    FavoriList list;
    for (const DefaultFavori& favori : kDefaultFavoris)
        list.append({localizedMisc(QString::fromLatin1(favori.key)), QString::fromLatin1(favori.url)});
    return list;
}

// The forum's entry is the program's own: its address is always the current one.
void ensureForumEntry(FavoriList& list)
{
    // The entry is found by its localized name, so a favourite the user renamed is not treated as
    // the forum's, and a new forum entry is appended.
    const QString forum = localizedMisc(QStringLiteral("NAME_FORUM_URL"));
    for (Favori& favori : list) {
        if (favori.nom == forum) {
            favori.url = QString::fromLatin1(kFavoriForumUrl);
            return;
        }
    }
    list.append({forum, QString::fromLatin1(kFavoriForumUrl)});
}

// Every child element is one favourite, whatever its name.
FavoriList favorisOfRoot(pugi::xml_node root)
{
    FavoriList list;
    // Only element nodes count; text, comments and other nodes between records are skipped.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            list.append({xmlGetMutableString(child, "nom"), xmlGetMutableString(child, "url")});
    }
    return list;
}

QString favorisFilePath()
{
    QString url;
    if (HelperSVLibraryFolder::getSVLibraryFavoriFileUrl(&url, nullptr))
        return url;
    return QString();
}

// A file that did not read and could not be moved aside: nothing is written over it.
QString& unmovedFile()
{
    // Cleared at the start of each load and set only when moving a damaged file aside fails.
    static QString path;
    return path;
}

void setFavorisAside(const QString& path, const LoadIssues& issues, qsizetype recovered)
{
    // The message tells how many records were kept, or that the defaults are used when none were.
    const QString outcome = recovered > 0 ? localizedDialogue(QStringLiteral("kMisAPart_favorisRepris")).arg(recovered)
                                          : localizedDialogue(QStringLiteral("kMisAPart_favorisDefaut"));
    if (setUnreadableFileAside(path, issues, outcome).isEmpty())
        unmovedFile() = path;
}

} // namespace

FavoriList& favoris()
{
    SharedList& s = shared();
    // The first call reads the file; later calls return the same list, so a reference stays valid
    // until disposeFavoris or reloadFavoris replaces it.
    if (!s.loaded) {
        s.list = loadFavori();
        s.loaded = true;
    }
    return s.list;
}

void initFavoris()
{
    favoris();
}

void disposeFavoris()
{
    // The list is written only if it was loaded, so quitting without ever using the favourites
    // neither reads the file nor writes defaults over it.
    if (shared().loaded)
        saveFavoris();
    shared().list.clear();
    shared().loaded = false;
}

long nbFavoris()
{
    return long(favoris().size());
}

Favori newFavoriDefault()
{
    return {localizedMisc(QStringLiteral("NAME_FAVORI_DEFAULT_NOM")),
            localizedMisc(QStringLiteral("NAME_FAVORI_DEFAULT_URL"))};
}

long addFavori(const Favori& favori)
{
    favoris().append(favori);
    // The appended favourite is last, so its index is the new size minus one.
    return nbFavoris() - 1;
}

void removeFavoriAtIndex(long index)
{
    if (index >= 0 && index < nbFavoris())
        favoris().removeAt(index);
}

void reloadFavoris()
{
    shared().list = loadFavori();
    shared().loaded = true;
}

XmlDocPtr makeFavorisXML(const FavoriList& list, bool* error)
{
    *error = false;
    pugi::xml_node root;
    XmlDocPtr document = xmlCreateDocument(QStringLiteral("list"), &root);
    if (!document) {
        *error = true;
        return document;
    }
    for (const Favori& favori : list) {
        pugi::xml_node record = xmlAppendElement(root, "record");
        if (!record || !xmlAppendString(record, "nom", favori.nom) || !xmlAppendString(record, "url", favori.url))
            *error = true;
    }
    return document;
}

bool saveFavoris()
{
    bool error = false;
    const XmlDocPtr document = makeFavorisXML(favoris(), &error);
    const QString path = favorisFilePath();
    // A file that did not read and stayed in place is never overwritten, so what it still holds is
    // not lost.
    if (!document || error || path.isEmpty() || path == unmovedFile())
        return false;
    return writeXMLToURL(path, document.get());
}

bool readFavorisFile(const QString& path, FavoriList* list)
{
    XmlDocPtr document;
    LoadIssues issues;
    const pugi::xml_node root = loadXMLRootFromURL(path, &document, &issues);
    // Any load issue refuses the file, even one that was partly read, so only a file that reads
    // whole can be imported.
    if (!root || !issues.isEmpty() || qstrcmp(root.name(), "list") != 0)
        return false;
    *list = favorisOfRoot(root);
    return true;
}

FavoriList loadFavori()
{
    const QString path = favorisFilePath();
    unmovedFile().clear();
    XmlDocPtr document;
    LoadIssues issues;
    // An empty path gives a null node and an empty list, which leads to the defaults below.
    // loadRecordsReadWhole keeps the records that were read before any damage.
    FavoriList list
        = favorisOfRoot(path.isEmpty() ? pugi::xml_node() : loadRecordsReadWhole(path, "list", &document, &issues));
    // The file is set aside before falling back, and the count passed is the number of records
    // kept.
    if (!issues.isEmpty())
        setFavorisAside(path, issues, list.size());
    // The defaults already include the forum, so ensureForumEntry is applied only to a list read
    // from the file.
    if (list.isEmpty())
        return defaultFavoris();
    ensureForumEntry(list);
    return list;
}

bool favoriUrlIsOpenable(const QString& url)
{
    // The address is trimmed and parsed strictly, so a malformed address is refused instead of
    // being corrected.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme();
    // A "file" address must have a path, an http or https address must have a host, and any other
    // scheme is refused.
    if (scheme == QLatin1String("file"))
        return !address.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !address.host().isEmpty();
}

bool openFavoriUrl(const Favori& favori)
{
    if (!favoriUrlIsOpenable(favori.url)) {
        svLog(QStringLiteral("Favourite address refused: %1").arg(favori.url));
        return false;
    }
    return openURLString(favori.url.trimmed());
}

QString existingFavorisFile()
{
    const QString path = favorisFilePath();
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

FavorisTransferResult exportFavorisTo(const QString& path)
{
    const QString file = existingFavorisFile();
    if (file.isEmpty())
        return {false, QStringLiteral("kAlerte_CantFindFavoriFile")};
    // QFile::copy fails when the destination exists, which reports an export failure rather than
    // replacing that file.
    if (path.isEmpty() || !QFile::copy(file, path))
        return {false, QStringLiteral("kAlerte_CantExportFavoris")};
    return {true, QStringLiteral("kAlerte_ExportFavorisSuccess")};
}

FavorisTransferResult importFavorisFrom(const QString& path)
{
    const QString file = existingFavorisFile();
    if (file.isEmpty())
        return {false, QStringLiteral("kAlerte_CantFindFavoriFile")};
    FavoriList read;
    // The file is read before it replaces anything, so a file that is not a favourites list leaves
    // both the current file and the list untouched.
    if (path.isEmpty() || !readFavorisFile(path, &read) || !HelperSVFiles::replaceSVFile(file, path))
        return {false, QStringLiteral("kAlerte_CantImportFavoris")};
    // The list is read again from the new file, so changes made in memory since the last write are
    // dropped.
    reloadFavoris();
    return {true, QStringLiteral("kAlerte_ImportFavorisSuccess")};
}
