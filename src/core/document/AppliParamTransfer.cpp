/*
 * Copies the preference file out to, or in from, a path the user chose, as raw bytes. Both ways
 * first require an existing preference file and write through QSaveFile. Import first checks that
 * the chosen file parses with no load issues and has the root "record". It then disposes of the
 * shared settings and loads them again from the new file, saving once more only when
 * applyReadBackRules reports a change.
 */
#include "AppliParamTransfer.h"

#include "APPLIPARAM.h"
#include "HelperSVLibraryFolder.h"
#include "foundation/LoadIssues.h"
#include "foundation/diagnostics.h"
#include "foundation/xmlmember.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The key is built from Latin-1 bytes, so only ASCII keys are passed.
AppliParamTransferResult result(bool ok, const char* alertKey)
{
    return AppliParamTransferResult {ok, QString::fromLatin1(alertKey)};
}

bool existingPreferenceFile(QString* url)
{
    return HelperSVLibraryFolder::getSVLibraryPreferenceFileUrl(url, nullptr) && QFileInfo(*url).isFile();
}

bool readWhole(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        svLog(QStringLiteral("Preference transfer, read %1: %2").arg(path, file.errorString()));
        return false;
    }
    *bytes = file.readAll();
    // A read error after opening counts as failure even though bytes may then hold part of the
    // file.
    return file.error() == QFileDevice::NoError;
}

// Through a temporary renamed over the target: a failed write leaves the old file whole.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // When a step fails, commit is never reached and QSaveFile discards its temporary, leaving the
    // target as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    svLog(QStringLiteral("Preference transfer, write %1: %2").arg(path, file.errorString()));
    return false;
}

// Any other file, or one that does not read whole, would make the next reading fall back to the
// defaults, or to part of the file, in place of the user's settings.
bool isPreferenceFile(const QString& path)
{
    XmlDocPtr document;
    LoadIssues issues;
    const pugi::xml_node root = loadXMLRootFromURL(path, &document, &issues);
    // Rejects a parse with any issue, even one whose root was recovered, and any root other than
    // "record".
    return root && issues.isEmpty() && QString::fromUtf8(root.name()) == QLatin1String("record");
}

} // namespace

AppliParamTransferResult exportAppliParamTo(const QString& path)
{
    QString preferences;
    if (!existingPreferenceFile(&preferences))
        return result(false, "kAlerte_CantFindPreferences");
    QByteArray bytes;
    // An empty path is refused before anything is read.
    if (path.isEmpty() || !readWhole(preferences, &bytes) || !writeWhole(path, bytes))
        return result(false, "kAlerte_CantExportPreferences");
    return result(true, "kAlerte_ExportPreferencesSuccess");
}

AppliParamTransferResult importAppliParamFrom(const QString& path)
{
    QString preferences;
    if (!existingPreferenceFile(&preferences))
        return result(false, "kAlerte_CantFindPreferences");
    QByteArray bytes;
    // The file is checked before any byte is written, so a refused file leaves the preference file
    // untouched.
    if (path.isEmpty() || !isPreferenceFile(path) || !readWhole(path, &bytes) || !writeWhole(preferences, bytes))
        return result(false, "kAlerte_CantImportPreferences");
    // Without the dispose, loadAppliParam would hand back the cached settings instead of reading
    // the new file.
    APPLIPARAM::disposeAppliParam();
    if (APPLIPARAM::loadAppliParam().applyReadBackRules())
        APPLIPARAM::saveAppliParam();
    return result(true, "kAlerte_ImportPreferencesSuccess");
}
