/*
 * Edits how a graph header is drawn: the plot kind, the totals kind and, when asked for, its
 * title. The GRAPH travels in the window data under "header": willAwakeFromNib copies it in, FILL
 * shows it in the controls, READ takes the controls back into the copy, and writeBack stores the
 * copy again. OK reads, writes back and ends the modal with 1. Cancel writes back without reading
 * and ends with 0. buildFormat adds its rows below whatever a grid already holds, so a larger
 * editor can place them after its own.
 */
#include "graphs/FenEditGraphiqueParamController.h"

#include "toolkit/dialogs/CancelOkButtons.h"
#include "toolkit/popups/tagcombos.h"

#include "foundation/localized.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString appl(const char* key)
{
    return localizedAppl(QString::fromLatin1(key));
}

} // namespace

void FenEditGraphiqueParamController::buildInterface(StdWindow& window)
{
    window.setObjectName(QStringLiteral("FenEditGraphiqueParam"));
    window.setWindowTitle(appl("FenEditGraphiqueParam_titre"));
    auto* grid = new QGridLayout;
    buildFormat(window, *grid, true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addLayout(grid);
    layout->addLayout(buildButtons(window));
}

// With withTitle false no title field is made. m_fieldTitre then stays null, which FILL and READ
// check, and initialFirstResponder returns null.
void FenEditGraphiqueParamController::buildFormat(QWidget& parent, QGridLayout& grid, bool withTitle)
{
    m_popupType = tagCombo(parent, "popup_type",
                           {{appl("POPUP_TYPE_GRAPHIQUE_HISTO_SIMPLE"), 0},
                            {appl("POPUP_TYPE_GRAPHIQUE_HISTO_RELIEF"), 1},
                            {appl("POPUP_TYPE_GRAPHIQUE_COURBE_SIMPLE"), 2},
                            {appl("POPUP_TYPE_GRAPHIQUE_COURBE_RELIEF"), 3}});
    m_popupTotaux
        = tagCombo(parent, "popup_totaux", {{appl("POPUP_TOTAUX_PERIODE"), 0}, {appl("POPUP_TOTAUX_CUMUL"), 1}});
    // The new rows go after the grid's current rows, so a caller can lay out its own rows first.
    const int row = grid.rowCount();
    grid.addWidget(new QLabel(appl("FenEditGraphiqueParam_type"), &parent), row, 0);
    grid.addWidget(m_popupType, row, 1);
    grid.addWidget(new QLabel(appl("FenEditGraphiqueParam_totaux"), &parent), row + 1, 0);
    grid.addWidget(m_popupTotaux, row + 1, 1);
    if (!withTitle)
        return;
    m_fieldTitre = new QLineEdit(&parent);
    m_fieldTitre->setObjectName(QStringLiteral("field_titre"));
    m_fieldTitre->setMinimumWidth(320);
    grid.addWidget(new QLabel(appl("FenEditGraphiqueParam_titreGraphique"), &parent), row + 2, 0);
    grid.addWidget(m_fieldTitre, row + 2, 1);
}

QLayout* FenEditGraphiqueParamController::buildButtons(QWidget& parent)
{
    const CancelOkRow buttons = cancelOkRow(*this, parent);
    buttons.cancel->setObjectName(QStringLiteral("but_NON"));
    buttons.ok->setObjectName(QStringLiteral("but_OK"));
    return buttons.row;
}

void FenEditGraphiqueParamController::willAwakeFromNib()
{
    // The header is copied before the base call, so it is already there for anything the base
    // class fills from it.
    m_header = getData()->value(QStringLiteral("header")).value<GRAPH>();
    StdWindowController::willAwakeFromNib();
}

void FenEditGraphiqueParamController::FILL()
{
    selectComboTag(m_popupTotaux, m_header.totalKind);
    selectComboTag(m_popupType, m_header.plotKind);
    if (m_fieldTitre)
        m_fieldTitre->setText(m_header.titre);
    StdWindowController::FILL();
}

QWidget* FenEditGraphiqueParamController::initialFirstResponder() const
{
    return m_fieldTitre;
}

bool FenEditGraphiqueParamController::READ()
{
    StdWindowController::READ();
    // The stored tags are the ones given above: 0 to 3 for the plot kind, and 0 or 1 for the
    // totals.
    m_header.totalKind = int(comboStoredTag(m_popupTotaux));
    m_header.plotKind = int(comboStoredTag(m_popupType));
    if (m_fieldTitre)
        m_header.titre = m_fieldTitre->text();
    return true;
}

void FenEditGraphiqueParamController::writeBack()
{
    getData()->insert(QStringLiteral("header"), QVariant::fromValue(m_header));
}

void FenEditGraphiqueParamController::OUI(QObject*)
{
    if (!READ())
        return;
    writeBack();
    endModal(1);
}

void FenEditGraphiqueParamController::NON(QObject*)
{
    // Nothing is read from the controls here, so the header written back is the one loaded or the
    // one last read.
    writeBack();
    endModal(0);
}
