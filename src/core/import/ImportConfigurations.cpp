// The import manager's list of the open document's import configurations and their files.
#include "import/ImportManager.h"

#include "foundation/IAlerts.h"
#include "foundation/broadcast.h"
#include "foundation/diagnostics.h"
#include "foundation/localized.h"
#include "foundation/selectors.h"
#include "foundation/xmlmember.h"
#include "model/DOCUMENT.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr char kFolderName[] = "importConfigurations";
constexpr char kExtension[] = "plist";

QString configurationName(const QString& path)
{
    // completeBaseName keeps everything before the last dot, so "Bank.v2.plist" gives "Bank.v2",
    // the same name saveImportConfigurationWithName wrote with ".plist" appended.
    return QFileInfo(path).completeBaseName();
}

void alertWithName(QObject* window, const QString& key, const QString& name)
{
    alertKeyWithInformation(key, name, window, 2, QStringLiteral("export"));
}

std::optional<ImportConfiguration> readConfigurationFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only a file that can't be opened is answered with none here; whether its contents make a
    // configuration is left to fromPropertyList.
    return ImportConfiguration::fromPropertyList(file.readAll());
}

} // namespace

void ImportManager::openDocImport(const DOCUMENT* doc)
{
    // Clearing first means a null document, or one without a URL, leaves an empty list instead of
    // the previous document's files.
    closeDocImport();
    m_docUrl = doc ? doc->documentUrl : QString();
    if (!m_docUrl.isEmpty())
        scanImportConfigurations(m_docUrl);
}

void ImportManager::scanImportConfigurations(const QString& docURL)
{
    QString resources;
    if (!packageResourcesURL(docURL, &resources))
        return;
    const QDir folder(resources + QLatin1Char('/') + QLatin1String(kFolderName));
    // Sorted by name so the list order, and the positions loadConfigurationAtIndex takes, are
    // stable; a missing folder simply yields no entries, since scanning never creates it.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // suffix() is the text after the last dot and the compare counts case, so "x.PLIST" is not
        // listed.
        if (entry.suffix() == QLatin1String(kExtension))
            m_configurations.append(entry.absoluteFilePath());
    }
}

void ImportManager::closeDocImport()
{
    m_configurations.clear();
    m_docUrl.clear();
    // openDocImport calls this first, so the generation changes on every open as well as on every
    // close.
    ++m_docGeneration;
}

bool ImportManager::getImportConfigurationFolder(QString* url, const QString& docURL) const
{
    return DOCUMENT::getFolderInDocument(url, QString::fromLatin1(kFolderName), docURL);
}

bool ImportManager::findImportConfigurationWithName(const QString& name, long* index) const
{
    for (long i = 0; i < m_configurations.size(); ++i) {
        if (configurationName(m_configurations.at(i)) == name) {
            if (index)
                *index = i;
            return true;
        }
    }
    // On a miss the index is the list size, the position an appended entry would take.
    if (index)
        *index = m_configurations.size();
    return false;
}

bool ImportManager::isNameAvailableForImportConfiguration(const QString& name) const
{
    return !findImportConfigurationWithName(name, nullptr);
}

bool ImportManager::isValidImportConfigurationName(const QString& name)
{
    // A "/" would make a path into another folder, a leading "." a hidden file or "..", and NUL
    // can't stand in a file path.
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(QChar(0));
}

bool ImportManager::assumeAvailableNameForImportConfiguration(QObject* window, const QString& name, bool testName) const
{
    if (!testName || isNameAvailableForImportConfiguration(name))
        return true;
    alertWithName(window, QStringLiteral("kAlerte_ImportConfigurationAlreadyExist"), name);
    return false;
}

bool ImportManager::askForAvailableImportConfigurationName(QObject* window, QString* name) const
{
    if (!SV_ASSERT(m_services.questions))
        return false;
    // An invalid or taken name shows its alert and the question is asked again, each time from the
    // default name; only a cancel ends the loop without a name.
    for (;;) {
        QString answer;
        if (!m_services.questions->askStringModal(window, QStringLiteral("kConfirm_AskImportConfigurationName"),
                                                  localizedMisc(QStringLiteral("kMisc_DefaultName")), &answer))
            return false;
        if (!isValidImportConfigurationName(answer)) {
            alertWithName(window, QStringLiteral("kAlerte_ImportConfigurationNameNotValid"), answer);
            continue;
        }
        if (assumeAvailableNameForImportConfiguration(window, answer, true)) {
            *name = answer;
            return true;
        }
    }
}

QString ImportManager::saveCurrentImportConfiguration(QObject* window, const ImportConfiguration& contents)
{
    QString name;
    // The write is tried only once a name was accepted; either failure gives the empty string,
    // which can never be a valid name.
    if (!askForAvailableImportConfigurationName(window, &name) || !saveImportConfigurationWithName(name, contents))
        return QString();
    return name;
}

QString ImportManager::configurationPath(const QString& name) const
{
    QString folder;
    if (!getImportConfigurationFolder(&folder, m_docUrl))
        return QString();
    // For example, the name "Bank" gives "<folder>/importConfigurations/Bank.plist", the folder
    // being created by the getter when missing.
    return folder + QLatin1Char('/') + name + QLatin1Char('.') + QLatin1String(kExtension);
}

bool ImportManager::saveImportConfigurationWithName(const QString& name, const ImportConfiguration& contents)
{
    // An invalid name gets an empty path, so it reaches the write-failed alert below without
    // touching the disk.
    const QString path = isValidImportConfigurationName(name) ? configurationPath(name) : QString();
    bool written = false;
    if (!path.isEmpty()) {
        QSaveFile file(path);
        // QSaveFile writes a temporary file and commit puts it in place of the target, so a failed
        // write leaves any earlier file as it was; a write returning -1 skips the commit.
        written = file.open(QIODevice::WriteOnly) && file.write(contents.toPropertyList()) >= 0 && file.commit();
    }
    if (!written) {
        alertWithName(nullptr, QStringLiteral("kAlerte_ImportConfigurationWriteFailed"), name);
        return false;
    }
    // Asked after the write: a name already listed was an overwrite of its own file and must not
    // be appended twice.
    if (isNameAvailableForImportConfiguration(name))
        m_configurations.append(path);
    return true;
}

// Asked when the write comes, not when the window chose it: another window may have deleted it since.
bool ImportManager::replaceConfigurationWithName(const QString& name, const ImportConfiguration& contents)
{
    long index = 0;
    if (!findImportConfigurationWithName(name, &index))
        return false;
    const QString& path = m_configurations.at(index);
    // A listed file missing from disk is written anew; one that exists but doesn't read is kept
    // untouched.
    if (QFileInfo::exists(path) && !readConfigurationFile(path))
        return false;
    return saveImportConfigurationWithName(name, contents);
}

std::optional<ImportConfiguration> ImportManager::loadConfigurationAtIndex(long index, QString* name,
                                                                           const DOCUMENT* doc) const
{
    // Cleared first so that each early return leaves the name empty.
    if (name)
        name->clear();
    if (index < 0 || index >= m_configurations.size())
        return std::nullopt;
    const QString path = m_configurations.at(index);
    if (name)
        *name = configurationName(path);
    std::optional<ImportConfiguration> configuration = readConfigurationFile(path);
    // Mappings are pruned only when a document is given; with null the contents come back as read.
    if (configuration && doc)
        configuration->dropStaleMappings(*doc);
    return configuration;
}

void ImportManager::deleteImportConfiguration(QObject*, const QString& name)
{
    long index = 0;
    if (!findImportConfigurationWithName(name, &index))
        return;
    const QString path = m_configurations.at(index);
    // A file already gone counts as removed; a failed removal is only logged and the entry still
    // leaves the list.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        svLog(QStringLiteral("Problème pour effacer une configuration d'import !"));
    m_configurations.removeAt(index);
    // The windows are told after the list changed, so a lookup of the name from any of them
    // already misses.
    sendToAllWindowDelegates(Sel::importConfigurationDeleted, name);
}
