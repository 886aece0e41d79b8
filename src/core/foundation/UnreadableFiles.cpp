#include "foundation/UnreadableFiles.h"

#include "foundation/LoadIssues.h"
#include "foundation/SystemClock.h"
#include "foundation/dates.h"
#include "foundation/diagnostics.h"
#include "foundation/files.h"
#include "foundation/localized.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {

QList<SetAsideFile>& notes()
{
    static QList<SetAsideFile> list;
    return list;
}

// Takes off the root's damaged record and all after it, as the issues of its loading place them.
void keepWholeRecords(pugi::xml_node root, const LoadIssues& issues)
{
    long damaged = 0;
    for (const LoadIssue& issue : issues.items()) {
        if (issue.severe && issue.record > 0 && (damaged == 0 || issue.record < damaged))
            damaged = issue.record;
    }
    if (damaged == 0)
        return;
    long records = 0;
    pugi::xml_node child = root.first_child();
    while (child && !(child.type() == pugi::node_element && ++records >= damaged))
        child = child.next_sibling();
    while (child) {
        const pugi::xml_node next = child.next_sibling();
        root.remove_child(child);
        child = next;
    }
}

} // namespace

QString unreadableFileAsideName(const QString& path)
{
    const QFileInfo info(path);
    const QString day = dateToDateTime(SystemClock::now()).toString(QStringLiteral("yyyy-MM-dd"));
    QString name = QStringLiteral("%1 (illisible %2)").arg(info.completeBaseName(), day);
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    return uniqueFileURL(info.path() + QLatin1Char('/') + name);
}

QString setUnreadableFileAside(const QString& path, const LoadIssues& issues, const QString& outcome)
{
    for (const LoadIssue& issue : issues.items())
        svLog(QStringLiteral("%1: %2").arg(path, issue.describe()));
    const QString aside = unreadableFileAsideName(path);
    const bool moved = QDir().rename(path, aside);
    svLog(moved ? QStringLiteral("Unreadable file %1 kept as %2").arg(path, aside)
                : QStringLiteral("Unreadable file %1 could not be kept aside").arg(path));
    notes().append({path, moved ? aside : QString(), outcome});
    return moved ? aside : QString();
}

pugi::xml_node loadRecordsReadWhole(const QString& path, const char* rootName, XmlDocPtr* document, LoadIssues* issues)
{
    issues->setMember(QFileInfo(path).fileName());
    const pugi::xml_node root = loadXMLRootFromURL(path, document, issues);
    if (root && qstrcmp(root.name(), rootName) != 0) {
        issues->noteSevere(localizedDialogue(QStringLiteral("kLoadIssue_noRoot")));
        return pugi::xml_node();
    }
    keepWholeRecords(root, *issues);
    return root;
}

QList<SetAsideFile> takeSetAsideFiles()
{
    return std::exchange(notes(), {});
}

bool hasSetAsideFiles()
{
    return !notes().isEmpty();
}

QString describeSetAsideFiles(const QList<SetAsideFile>& files)
{
    QStringList paragraphs;
    for (const SetAsideFile& file : files) {
        const QFileInfo info(file.path);
        const QString where = file.aside.isEmpty()
            ? localizedDialogue(QStringLiteral("kMisAPart_nonDeplace")).arg(info.fileName(), info.path())
            : localizedDialogue(QStringLiteral("kMisAPart_garde"))
                  .arg(info.fileName(), QFileInfo(file.aside).fileName(), info.path());
        paragraphs.append(file.outcome.isEmpty() ? where : where + QLatin1Char(' ') + file.outcome);
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}
