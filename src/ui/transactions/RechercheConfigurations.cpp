/*
 * Runs the saved-search actions of the search window on DocContext's savedSearchList and the
 * selected index, reading and writing the files through the SavedSearches functions. Each action
 * works on the shared criterion from the static FenRechercheController::critere(). Actions that
 * change the list or the criterion finish with m_window.FILL, so the popup, name field and enabled
 * buttons follow. lastConfRecherche in the document parameters keeps the name of the last search
 * loaded, created or renamed.
 */
#include "transactions/RechercheConfigurations.h"

#include "transactions/FenRechercheController.h"

#include "toolkit/dialogs/Dialog.h"
#include "toolkit/dialogs/FenAskStringController.h"

#include "document/DocContext.h"
#include "document/SavedSearches.h"
#include "foundation/IDesktop.h"
#include "foundation/localized.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"

#include <QFileInfo>

namespace {

// Image shown in every alert and in the delete confirmation.
const QString kImage = QStringLiteral("loupe");

} // namespace

RechercheConfigurations::RechercheConfigurations(FenRechercheController& window)
    : m_window(window)
{
}

DOCUMENT* RechercheConfigurations::document()
{
    return currentDocument();
}

void RechercheConfigurations::setLastSearch(const QString& name)
{
    DOCUMENT* doc = document();
    // Without a document or its parameters the name is dropped.
    if (doc && doc->docParam)
        doc->docParam->lastConfRecherche = name;
}

void RechercheConfigurations::alert(const QString& key, const QString& information) const
{
    showAlertOK(&m_window, Dialog::keyString(key), information, kImage, 1);
}

QString RechercheConfigurations::askFileName(const QString& promptKey, const QString& initialText,
                                             const QString& unchanged) const
{
    QString name;
    if (!askStringModal(&m_window, promptKey, initialText, &name))
        return QString();
    // The comparison ignores case, so renaming "Loyer" to "loyer" counts as unchanged and returns
    // empty without an alert.
    if (!unchanged.isNull() && name.compare(unchanged, Qt::CaseInsensitive) == 0)
        return QString();
    QString fileName = savedSearchFileName(name);
    if (fileName.isEmpty()) {
        alert(QStringLiteral("kRechercheBadName"), name);
        return QString();
    }
    // A name already used by a file of the searches folder is refused.
    if (savedSearchURL(fileName, nullptr, document())) {
        alert(QStringLiteral("kRechercheAlreadyExists"), name);
        return QString();
    }
    return fileName;
}

// An unreadable file stays current with the defaults shown, so that it can be renamed or deleted;
// ENREGISTRER never writes into it.
void RechercheConfigurations::RECHERCHE(long tag)
{
    // If the current search cannot be saved, the window stays on it.
    if (!ENREGISTRER())
        return;
    DocContext& context = DocContext::instance();
    const DOCUMENT* doc = document();
    Critere& critere = FenRechercheController::critere();
    // The index is checked before selectSavedSearchAt; -1 or an index past the end leads to the
    // defaults and a cleared last search.
    const bool known = tag >= 0 && tag < context.savedSearchList.size();
    selectSavedSearchAt(tag);
    if (!known) {
        critere.defaultCritere(doc);
        setLastSearch(QString());
    } else if (loadCritereFromURL(critere, context.savedSearchList[tag], doc)) {
        setLastSearch(savedSearchName(context.savedSearchList[tag]));
    } else {
        critere.defaultCritere(doc);
        // The defaults are filled before the alert so they are shown behind it; the early return
        // keeps the previous last-search name.
        m_window.FILL();
        alert(QStringLiteral("kRechercheIllisible"), savedSearchName(context.savedSearchList[tag]));
        return;
    }
    m_window.FILL();
}

void RechercheConfigurations::CREER()
{
    if (DocContext::refusesChangeInPackage(&m_window))
        return;
    const QString fileName = askFileName(QStringLiteral("kPrompt_CreateRechercheName"),
                                         localizedDialogue(QStringLiteral("kDefault_RechercheName")), QString());
    if (fileName.isEmpty())
        return;
    // The controls are read so the new search holds what is on screen.
    m_window.READ();
    QString url;
    if (!saveCritereToSearches(FenRechercheController::critere(), fileName, document(), &url)) {
        alert(QStringLiteral("kAlerte_search_save_droit"), QString());
        return;
    }
    DocContext& context = DocContext::instance();
    context.savedSearchList.append(url);
    // The new file is appended, so its index is the last one.
    selectSavedSearchAt(context.savedSearchList.size() - 1);
    setLastSearch(savedSearchName(url));
    m_window.FILL();
}

// The file is replaced in one step (written beside it, then renamed over it): a failed write
// keeps the search as it was saved before.
bool RechercheConfigurations::ENREGISTRER()
{
    // A read failure returns false, which keeps RECHERCHE on the current search.
    if (!m_window.READ())
        return false;
    const QString url = selectedSavedSearchURL();
    // In a document kept without saving, the edited criterion stays in memory only; so it does
    // when the file has gone or does not read (the user was told when choosing it).
    if (url.isEmpty() || !QFileInfo::exists(url) || !DocContext::mayWriteAt(url) || !savedSearchReads(url, document()))
        return true;
    if (saveCritereToSearches(FenRechercheController::critere(), QFileInfo(url).fileName(), document(), nullptr))
        return true;
    alert(QStringLiteral("kAlerte_search_save_droit"), savedSearchName(url));
    return false;
}

void RechercheConfigurations::SUPPRIMER()
{
    const QString url = selectedSavedSearchURL();
    if (url.isEmpty() || DocContext::refusesChangeInPackage(&m_window))
        return;
    // Stays on the first button (Annuler) if the callback never runs; only the second button (Oui)
    // goes on to delete.
    int answer = kAlertFirstButton;
    Dialog::confirmation(&m_window, localizedDialogue(QStringLiteral("kConfirm_suppRecherche")), savedSearchName(url),
                         localizedDialogue(QStringLiteral("LIB_BUTTON_ANNULER")),
                         localizedDialogue(QStringLiteral("LIB_BUTTON_OUI")), QString(), kImage, 1, kAlertFirstButton,
                         [&answer](int code) { answer = code; });
    if (answer != kAlertSecondButton)
        return;
    if (!removeSavedSearch(url)) {
        beep();
        return;
    }
    // The index is used before selectSavedSearchAt(-1) resets it.
    DocContext::instance().savedSearchList.removeAt(selectedSavedSearchIndex());
    selectSavedSearchAt(-1);
    m_window.FILL();
}

void RechercheConfigurations::RENOMMER()
{
    const QString url = selectedSavedSearchURL();
    if (url.isEmpty() || DocContext::refusesChangeInPackage(&m_window))
        return;
    const QString oldName = savedSearchName(url);
    const QString fileName = askFileName(QStringLiteral("kPrompt_RenommerRechercheName"), oldName, oldName);
    if (fileName.isEmpty())
        return;
    QString moved;
    if (!renameSavedSearch(url, fileName, &moved)) {
        beep();
        return;
    }
    const long place = selectedSavedSearchIndex();
    DocContext::instance().savedSearchList[place] = moved;
    // Selecting again at the same position picks up the moved file.
    selectSavedSearchAt(place);
    DOCUMENT* doc = document();
    // The last-search name follows the rename only if it named this search.
    if (doc && doc->docParam && doc->docParam->lastConfRecherche == oldName)
        setLastSearch(savedSearchName(moved));
    m_window.FILL();
}
