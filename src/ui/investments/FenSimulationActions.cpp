// The simulator's saved simulations (new, copy, save, delete, load), the names they may take, and
// the turning of a simulation into a loan.
#include "investments/FenSimulationController.h"

#include "investments/InvestmentWindows.h"
#include "toolkit/dialogs/Dialog.h"
#include "toolkit/dialogs/FenAskPoursuivreController.h"
#include "toolkit/dialogs/FenAskStringController.h"
#include "toolkit/popups/StdMenu.h"
#include "toolkit/windows/IWindowDoors.h"

#include "document/DocContext.h"
#include "document/SimulationFile.h"
#include "engines/SimulationTransform.h"
#include "foundation/SystemClock.h"
#include "foundation/files.h"
#include "foundation/localized.h"
#include "model/DOCUMENT.h"
#include "model/ECHEANCIER.h"
#include "model/FINANCE.h"
#include "model/ITransactionWindows.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Keeps the callback in a function-local static, so setEmpruntShower can assign it through the
// returned reference. It stays empty until set, and TRANSFORMER tests it before calling.
std::function<void(const QString&)>& empruntShower()
{
    static std::function<void(const QString&)> shower;
    return shower;
}

// A name that stands as one file name in the package as it is: no separator, no control
// character, no leading dot, and not empty.
bool isFitForFile(const QString& name)
{
    // The name passes only if safeFileName returns it unchanged. The trim test also turns away a
    // name made only of spaces, which safeFileName might leave as it is.
    return !name.trimmed().isEmpty() && safeFileName(name) == name;
}

} // namespace

void setEmpruntShower(std::function<void(const QString& nom)> shower)
{
    empruntShower() = std::move(shower);
}

void FenSimulationController::resetSimulation()
{
    // Clearing the name and file as well makes SUPPRIMER do nothing and TRANSFORMER save first.
    // The totals are zeroed before FILL so the table does not show the old ones.
    m_simul = newSimulation();
    m_configuration.clear();
    m_configurationFile.clear();
    MyTotaux() = TOTAUX();
    FILL();
    table1()->reloadData();
    adjustHeight(false);
}

void FenSimulationController::NOUVELLE(QObject*)
{
    resetSimulation();
}

void FenSimulationController::NOUVELLE_COPIE(QObject*)
{
    // Keeps the rows of m_simul but forgets their name and file, so the next save asks for a new
    // name and writes a new file.
    m_configuration.clear();
    m_configurationFile.clear();
    FILL();
}

void FenSimulationController::ENREGISTRER(QObject*)
{
    saveCurrentSimulation();
}

void FenSimulationController::CHARGER(QObject* item)
{
    // The menu item's tag is its index in DocContext's simulationList.
    gotoSimulationAtIndex(long(StdMenu::tagOf(item)));
}

bool FenSimulationController::gotoSimulationAtIndex(long index)
{
    const QStringList& list = DocContext::instance().simulationList;
    // An out-of-range index returns false and leaves the shown simulation as it is.
    if (index < 0 || index >= list.size())
        return false;
    return gotoSimulationAtUrl(list.at(index));
}

bool FenSimulationController::gotoSimulationAtUrl(const QString& url)
{
    bool error = false;
    std::unique_ptr<SIMULrec> loaded = loadSimulation(url, &error);
    // A set error flag and a null result are treated alike. chooseUnreadable still shows the
    // file's name so that it can be deleted.
    if (error || !loaded) {
        chooseUnreadable(url);
        return false;
    }
    m_simul = std::move(loaded);
    // completeBaseName drops only the last suffix: "a.b.sim" gives "a.b".
    m_configuration = QFileInfo(url).completeBaseName();
    m_configurationFile = url;
    FILL();
    // SIMULER runs only for a file that was read; an unreadable one is never simulated.
    SIMULER(nullptr);
    return true;
}

// A damaged file is shown by its name over an empty simulation, read-only as every saved one, so
// that it can be deleted; what it holds is never taken for a simulation, nor turned into a loan.
void FenSimulationController::chooseUnreadable(const QString& url)
{
    resetSimulation();
    // Set after resetSimulation, because resetSimulation clears both fields.
    m_configuration = QFileInfo(url).completeBaseName();
    m_configurationFile = url;
    FILL();
    alert("kAlerte_SimulationIllisible", m_configuration, "simulateur");
}

bool FenSimulationController::isNameAvailableForSimulation(const QString& name) const
{
    long index = -1;
    // The index found is not used; a name is available when no saved simulation has it.
    return !findSimulationNamed(name, &index);
}

bool FenSimulationController::isNameAvailableForEmprunt(const QString& name) const
{
    const DOCUMENT* doc = currentDocument();
    long index = -1;
    // With no document open, every loan name counts as available.
    return !doc || !EMPRUNT::findEmpruntWithName(name, &index, *doc);
}

bool FenSimulationController::isNameAvailableForEcheancier(const QString& name) const
{
    long index = -1;
    return !findEcheancierByName(name, currentDocument(), &index);
}

bool FenSimulationController::assumeAvailableNameForSimulation(const QString& name, bool test)
{
    // Without test, only loans and schedules are checked, and no alert is shown. SUPPRIMER and
    // TRANSFORMER use this to treat a simulation whose name a loan or schedule already bears as
    // transformed.
    if (!test)
        return isNameAvailableForEmprunt(name) && isNameAvailableForEcheancier(name);
    const struct {
        bool available;
        const char* key;
        const char* image;
    } checks[] = {
        {isFitForFile(name), "kAlerte_BadSimulName", "simulateur"},
        {isNameAvailableForSimulation(name), "kAlerte_SimulationAlreadyExist", "simulateur"},
        {isNameAvailableForEmprunt(name), "kAlerte_EmpruntAlreadyExist", "placement"},
        {isNameAvailableForEcheancier(name), "kAlerte_EcheancierAlreadyExist", "echeancier_reel"},
    };
    // The checks run in order and the first failure alone is reported: a name that is both unfit
    // and taken shows only kAlerte_BadSimulName.
    for (const auto& check : checks) {
        if (!check.available) {
            alert(check.key, name, check.image);
            return false;
        }
    }
    return true;
}

bool FenSimulationController::askForAvailableSimulationName(QString* name)
{
    const QString initial = localizedMisc(QStringLiteral("kMisc_DefaultName"));
    // Asks again from the default name after each refused name, until a name is accepted or the
    // user cancels.
    for (;;) {
        QString asked;
        if (!askStringModal(this, QStringLiteral("kConfirm_AskSimulNom"), initial, &asked))
            return false;
        if (assumeAvailableNameForSimulation(asked, true)) {
            *name = asked;
            return true;
        }
    }
}

bool FenSimulationController::saveCurrentSimulation()
{
    if (DocContext::refusesChangeInPackage(this))
        return false;
    QString name;
    // READ runs only after a name is chosen; if it fails, nothing is written.
    if (!askForAvailableSimulationName(&name) || !READ())
        return false;
    QString url;
    if (!saveSimulation(*m_simul, name, currentDocument(), &url)) {
        alert("kAlerte_FailSaveSimul", name, "simulateur");
        return false;
    }
    // The name and file change only after a successful save, so a failed save keeps the previous
    // ones.
    m_configuration = name;
    m_configurationFile = url;
    FILL();
    return true;
}

void FenSimulationController::SUPPRIMER(QObject*)
{
    const QString name = m_configuration;
    if (name.isEmpty() || DocContext::refusesChangeInPackage(this))
        return;
    if (!assumeAvailableNameForSimulation(name, false)) {
        alert("kMessage_cannotDeleteSimul", name, "simulateur");
        return;
    }
    // The file shown, not the first whose name folds alike: a package may hold "Prêt" and "pret".
    QStringList& list = DocContext::instance().simulationList;
    const qsizetype position = list.indexOf(m_configurationFile);
    // The file is removed only if the list holds it, and the list entry is dropped only once the
    // file is gone.
    if (position < 0 || !QFile::remove(m_configurationFile)) {
        alert("kAlerte_FailDeleteSimul", name, "simulateur");
        return;
    }
    list.removeAt(position);
    resetSimulation();
    alert("kAlerte_DeleteSimulOK", name, "simulateur", 1);
}

bool FenSimulationController::askGoOn(const QString& resource)
{
    long answer = 0;
    // Only code 1 means go on. answer stays 0, read as no, unless the block has run by the time
    // askPoursuivre returns.
    askPoursuivre(this, resource, QString(), true, false, [&answer](long code) { answer = code; });
    return answer == 1;
}

void FenSimulationController::TRANSFORMER(QObject*)
{
    if (simulationNbRows(m_simul.get()) == 0) {
        alert("kAlerte_EmptySimul", QString(), "simulateur");
        return;
    }
    if (!askGoOn(QStringLiteral("ASSIST130")))
        return;
    // An unsaved simulation is saved first; if the user cancels the name, nothing is transformed.
    if (m_configuration.isEmpty() && !saveCurrentSimulation())
        return;
    const QString name = m_configuration;
    // Checked after any save, so a freshly chosen name is checked too.
    if (!assumeAvailableNameForSimulation(name, false)) {
        alert("kMessage_alreadyTransformed", name, "simulateur");
        return;
    }
    if (!askGoOn(QStringLiteral("ASSIST140")) || !transformIntoLoan(name))
        return;
    alert("kMessage_TransformOK", name, "placement", 1);
    if (empruntShower())
        empruntShower()(name);
}

// The user completes a template of the instalments; the loan and its schedule are made from it.
bool FenSimulationController::transformIntoLoan(const QString& name)
{
    DOCUMENT* doc = currentDocument();
    if (!doc)
        return false;
    TRANSACT templ = TRANSACT::moyenToTrans(doc->moyenHdl, 0, -1, SystemClock::now(), doc);
    SaisieRequest request;
    request.fam = 0;
    request.editObj = &templ;
    request.forSimul = true;
    // Missing window doors, or any result other than kSaisieOK, aborts without an alert.
    if (!windowDoors() || windowDoors()->openSaisie(this, request) != kSaisieOK)
        return false;
    // Every result except Done shows kAlerte_SimulationAbort.
    if (makeSimulData(*m_simul, templ, name, doc, this) == SimulTransformResult::Done)
        return true;
    alert("kAlerte_SimulationAbort", name, "simulateur");
    return false;
}
