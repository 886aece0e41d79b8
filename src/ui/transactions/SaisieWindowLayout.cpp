/*
 * Builds every control of the entry window in code and returns a pointer to each in one
 * SaisieControls. build makes the head row, then a tab widget with one page per builder, added in
 * the order of SaisieTab, and then the row of closing buttons; it stacks the three vertically in a
 * fixed-width window. Each builder creates its widgets with named, so each carries an object name,
 * stores them into the shared SaisieControls and lays them out. The helpers in the anonymous
 * namespace give titles, read-only texts, pop-ups, tables and pages a common look. Controls that
 * trigger an action carry its selector, either in the sv_action property or through
 * namedActionButton.
 */
#include "transactions/SaisieWindowLayout.h"

#include "toolkit/drawing/SaisieImages.h"
#include "transactions/CellDetail.h"
#include "transactions/CellDocument.h"
#include "transactions/DrawerDetail.h"
#include "transactions/TextFieldMontantSaisie.h"

#include "toolkit/drawing/FigureLabel.h"
#include "toolkit/fields/ButtonCalculette.h"
#include "toolkit/fields/StdTextView.h"
#include "toolkit/fields/TextFieldAnnee.h"
#include "toolkit/fields/TextFieldJour.h"
#include "toolkit/fields/TextFieldMois.h"
#include "toolkit/fields/TextFieldQuantite.h"
#include "toolkit/fields/TextViewCompteC.h"
#include "toolkit/fields/TextViewCompteD.h"
#include "toolkit/fields/TextViewPoste.h"
#include "toolkit/popups/PopCompte.h"
#include "toolkit/popups/PopDevise.h"
#include "toolkit/popups/PopHelp.h"
#include "toolkit/popups/PopMacro.h"
#include "toolkit/popups/PopMoyen.h"
#include "toolkit/popups/PopPlacement.h"
#include "toolkit/popups/PopPlacementHelp.h"
#include "toolkit/popups/PopPoste.h"
#include "toolkit/popups/PopTaxe.h"
#include "toolkit/popups/PopVariante.h"
#include "toolkit/tables/StdTableView.h"
#include "toolkit/windows/StdWindow.h"
#include "toolkit/windows/namedcontrols.h"

#include "foundation/localized.h"
#include "model/TRANSACT.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed width for every pop-up made by pop, which keeps column 1 of each page's grid narrow.
constexpr int kPopWidth = 30;
// Minimum width for every title made by title; it is the same on every tab, so the second column
// starts at about the same place on each page.
constexpr int kTitleWidth = 176;
// The window's fixed width; build also sets the height from the size hint.
constexpr int kWindowWidth = 660;

// Right-aligned, vertically centred title for column 0 of a page's grid; when no text is given it
// is left empty here.
QLabel* title(const char* name, QWidget* parent, const QString& text = QString())
{
    auto* label = named<QLabel>(name, parent);
    label->setText(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(kTitleWidth);
    return label;
}

// A text that only shows what a pop-up chose: a field the user can't type in.
StdTextView* display(const char* name, QWidget* parent)
{
    auto* field = named<StdTextView>(name, parent);
    // Disabling stops typing, but a disabled field would look greyed; setting Text to black for
    // all colour groups keeps the chosen value readable.
    field->setEnabled(false);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Text, Qt::black);
    field->setPalette(colours);
    return field;
}

template <class P> P* pop(const char* name, QWidget* parent)
{
    auto* popup = named<P>(name, parent);
    // Each pop-up is narrowed to kPopWidth so it sits as a small button before its text view.
    popup->setFixedWidth(kPopWidth);
    return popup;
}

StdTableView* table(const char* name, QWidget* parent, int rowHeight)
{
    auto* view = named<StdTableView>(name, parent);
    // Uniform row height for a table of fixed-height cells; the minimum height leaves room for six
    // rows, for example 120 pixels for 20-pixel rows.
    view->setUniformRowHeight(rowHeight);
    view->setMinimumHeight(rowHeight * 6);
    return view;
}

QWidget* page(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    // The page paints its own background instead of showing whatever lies behind it inside the tab
    // widget.
    widget->setAutoFillBackground(true);
    return widget;
}

} // namespace

SaisieControls SaisieWindowLayout::build(StdWindow& window, DrawerDetail& drawer)
{
    SaisieControls c;
    // The object name is set first, like every child's, so lookups by name find the window too.
    window.setObjectName(QStringLiteral("FenEditSaisie"));
    window.setWindowTitle(localizedAppl(QStringLiteral("FenEditSaisie_titre")));
    QWidget* head = buildHead(window, c);
    c.tabView = named<QTabWidget>("tabView", &window);
    // Pages are added in the same order as SaisieTab, so kTabGeneral through kTabDocuments index
    // them; their tab labels are left empty here.
    c.tabView->addTab(buildGeneral(c.tabView, c), QString());
    c.tabView->addTab(buildGroupage(c.tabView, c, drawer), QString());
    c.tabView->addTab(buildFiscalite(c.tabView, c), QString());
    c.tabView->addTab(buildFinance(c.tabView, c), QString());
    c.tabView->addTab(buildDocuments(c.tabView, c), QString());
    QWidget* buttons = buildButtons(window, c);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(head);
    // Only the tab widget stretches; the head and button rows keep their natural height.
    layout->addWidget(c.tabView, 1);
    layout->addWidget(buttons);
    // This comes last because sizeHint only gives the full height once every page and row is in
    // the layout.
    window.setFixedWidth(kWindowWidth);
    window.resize(kWindowWidth, window.sizeHint().height());
    return c;
}

QWidget* SaisieWindowLayout::buildHead(StdWindow& window, SaisieControls& c)
{
    auto* head = new QWidget(&window);
    c.pop_moyen = named<PopMoyen>("pop_moyen", head);
    c.pop_moyen->setTitle(localizedAppl(QStringLiteral("SAISIE_MOYEN")));
    c.pop_moyen->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // field_moyen takes stretch 1, which pushes the lock image, macros and help to the right edge.
    c.field_moyen = named<QLabel>("field_moyen", head);
    // The pickers set the texts' font when they fill them: the title keeps its own.
    c.field_moyen->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 17px;"));
    // The lock image is drawn at 22 pixels and explains itself only through its tooltip.
    c.image_cadenas = named<QLabel>("image_cadenas", head);
    c.image_cadenas->setPixmap(saisieImage(QStringLiteral("cadenas"), 22));
    c.image_cadenas->setToolTip(localizedAppl(QStringLiteral("SAISIE_VERROUILLEE")));
    c.pop_macro = named<PopMacro>("pop_macro", head);
    c.pop_macro->setTitle(localizedAppl(QStringLiteral("SAISIE_MACROS")));
    c.pop_help = named<PopHelp>("pop_help", head);
    auto* layout = new QHBoxLayout(head);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(c.pop_moyen);
    layout->addWidget(c.field_moyen, 1);
    layout->addWidget(c.image_cadenas);
    layout->addWidget(c.pop_macro);
    layout->addWidget(c.pop_help);
    return head;
}

QWidget* SaisieWindowLayout::buildGeneral(QWidget* parent, SaisieControls& c)
{
    QWidget* box = page(parent);
    // The General page is kept in boxGeneral as well as becoming the first tab.
    c.boxGeneral = box;
    box->setObjectName(QStringLiteral("boxGeneral"));
    c.field_jour1 = named<TextFieldJour>("field_jour1", box);
    c.field_mois1 = named<TextFieldMois>("field_mois1", box);
    c.field_annee1 = named<TextFieldAnnee>("field_annee1", box);
    c.field_jour1->setFixedWidth(40);
    c.field_mois1->setFixedWidth(40);
    c.field_annee1->setFixedWidth(60);
    c.button_calendrier = named<QToolButton>("button_calendrier", box);
    c.button_calendrier->setIcon(saisieIcon(QStringLiteral("calendrier"), 18));
    // The calendar button carries its action as the sv_action selector rather than a direct
    // connection; the check boxes and the note button below do the same.
    c.button_calendrier->setProperty("sv_action", QStringLiteral("CALENDRIER1:"));
    c.titre_montant = title("titre_montant", box);
    c.field_montant = named<TextFieldMontantSaisie>("field_montant", box);
    c.field_montant->setFixedWidth(150);
    // The calculator button is tied to field_montant, and pop_devise is associated with the same
    // field below.
    c.button_calculette = new ButtonCalculette(c.field_montant, box);
    c.pop_devise = named<PopDevise>("pop_devise", box);
    c.pop_devise->setAssociatedMontant(c.field_montant);
    c.titre_debit = title("titre_debit", box);
    c.view_compteD = named<TextViewCompteD>("view_compteD", box);
    c.pop_compteD = pop<PopCompte>("pop_compteD", box);
    c.titre_credit = title("titre_credit", box);
    c.view_compteC = named<TextViewCompteC>("view_compteC", box);
    c.pop_compteC = pop<PopCompte>("pop_compteC", box);
    // The two account pop-ups are the same type; this call marks only the credit one as not the
    // debit side.
    c.pop_compteC->setCompteDebit(false);
    c.titre_variante = title("titre_variante", box);
    // The variant is shown, not typed: display makes it read-only and pop_variante sets it.
    c.field_variante = display("field_variante", box);
    c.pop_variante = pop<PopVariante>("pop_variante", box);
    c.titre_reference = title("titre_reference", box);
    c.field_reference = named<StdTextView>("field_reference", box);
    c.field_reference->setFixedWidth(150);
    c.titre_poste = title("titre_poste", box, localizedAppl(QStringLiteral("SAISIE_POSTE")));
    c.view_poste = named<TextViewPoste>("view_poste", box);
    c.pop_poste = pop<PopPoste>("pop_poste", box);
    c.titre_information = title("titre_information", box, localizedAppl(QStringLiteral("SAISIE_INFORMATION")));
    c.field_information = named<StdTextView>("field_information", box);
    c.checkbox_groupee = named<QCheckBox>("checkbox_groupee", box);
    c.checkbox_groupee->setText(localizedAppl(QStringLiteral("SAISIE_GROUPEE")));
    c.checkbox_groupee->setProperty("sv_action", QStringLiteral("GROUPEE:"));
    c.checkbox_annulee = named<QCheckBox>("checkbox_annulee", box);
    c.checkbox_annulee->setText(localizedAppl(QStringLiteral("SAISIE_ANNULEE")));
    c.checkbox_annulee->setProperty("sv_action", QStringLiteral("ANNULEE:"));
    c.checkbox_doublon = named<QCheckBox>("checkbox_doublon", box);
    c.checkbox_doublon->setText(localizedAppl(QStringLiteral("SAISIE_DOUBLON")));
    c.checkbox_doublon->setProperty("sv_action", QStringLiteral("DOUBLON:"));
    // The note button sits in its own container, boxNote, which joins the check-box row at the
    // end.
    c.boxNote = named<QWidget>("boxNote", box);
    c.button_note = named<QToolButton>("button_note", c.boxNote);
    c.button_note->setText(localizedAppl(QStringLiteral("SAISIE_NOTE")));
    c.button_note->setIcon(saisieIcon(QStringLiteral("note"), 18));
    c.button_note->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    c.button_note->setProperty("sv_action", QStringLiteral("NOTE:"));
    auto* noteLayout = new QHBoxLayout(c.boxNote);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->addWidget(c.button_note);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(12, 14, 16, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Column 2 takes the extra width, so text views fill the page while column 1 holds the narrow
    // pop-ups.
    grid->setColumnStretch(2, 1);
    // The date title is not kept in SaisieControls; the date fields and the calendar button share
    // row 0 across columns 1 and 2.
    grid->addWidget(title("titre_date", box, localizedAppl(QStringLiteral("SAISIE_DATE"))), 0, 0);
    grid->addLayout(controlRow({c.field_jour1, c.field_mois1, c.field_annee1, c.button_calendrier}, true), 0, 1, 1, 2);
    grid->addWidget(c.titre_montant, 1, 0);
    grid->addLayout(controlRow({c.field_montant, c.button_calculette, c.pop_devise}, true), 1, 1, 1, 2);
    grid->addWidget(c.titre_debit, 2, 0);
    grid->addWidget(c.pop_compteD, 2, 1);
    grid->addWidget(c.view_compteD, 2, 2);
    grid->addWidget(c.titre_credit, 3, 0);
    grid->addWidget(c.pop_compteC, 3, 1);
    grid->addWidget(c.view_compteC, 3, 2);
    grid->addWidget(c.titre_variante, 4, 0);
    grid->addWidget(c.pop_variante, 4, 1);
    grid->addWidget(c.field_variante, 4, 2);
    grid->addWidget(c.titre_reference, 5, 0);
    grid->addLayout(controlRow({c.field_reference}, true), 5, 1, 1, 2);
    grid->addWidget(c.titre_poste, 6, 0);
    grid->addWidget(c.pop_poste, 6, 1);
    grid->addWidget(c.view_poste, 6, 2);
    grid->addWidget(c.titre_information, 7, 0);
    grid->addWidget(c.field_information, 7, 1, 1, 2);
    // The three check boxes and the note container share row 8 with wider spacing of 18.
    auto* boxes = controlRow({c.checkbox_groupee, c.checkbox_annulee, c.checkbox_doublon}, true);
    boxes->setSpacing(18);
    boxes->addWidget(c.boxNote);
    grid->addLayout(boxes, 8, 1, 1, 2);
    // Row 9 stretches and takes any spare height, so rows 0 to 8 stay packed at the top.
    grid->setRowStretch(9, 1);
    return box;
}

QWidget* SaisieWindowLayout::buildGroupage(QWidget* parent, SaisieControls& c, DrawerDetail& drawer)
{
    QWidget* tab = page(parent);
    c.tabItemGroupee = tab;
    // The empty-state label and boxGroupee are both added to the page below with equal stretch;
    // this builder hides neither of them.
    auto* hide = named<QLabel>("viewHideGroupee", tab);
    hide->setText(localizedAppl(QStringLiteral("SAISIE_GROUPAGE_VIDE")));
    hide->setWordWrap(true);
    hide->setAlignment(Qt::AlignCenter);
    c.viewHideGroupee = hide;
    c.boxGroupee = named<QWidget>("boxGroupee", tab);
    // Split lines use CellDetail's fixed height, so the table shows at least six detail rows.
    c.table1 = table("table1", c.boxGroupee, CellDetail::kHeight);
    c.total_groupee_montant = named<FigureLabel>("total_groupee_montant", c.boxGroupee);
    c.total_groupee_montant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = c.total_groupee_montant->font();
    bold.setBold(true);
    c.total_groupee_montant->setFont(bold);
    c.total_groupee_unit = named<QLabel>("total_groupee_unit", c.boxGroupee);
    c.total_groupee_unit->setFixedWidth(48);
    auto* footer = new QHBoxLayout;
    // The "total" caption is not kept in SaisieControls; the stretch pushes the amount and its
    // unit to the right.
    footer->addWidget(new QLabel(localizedAppl(QStringLiteral("SAISIE_TOTAL")), c.boxGroupee));
    footer->addStretch();
    footer->addWidget(c.total_groupee_montant);
    footer->addWidget(c.total_groupee_unit);
    auto* list = new QVBoxLayout;
    list->addWidget(c.table1, 1);
    list->addLayout(footer);
    // A fixed 250-pixel frame holds the drawer; drawer.build fills it, so the frame must exist
    // first.
    auto* drawerBox = named<QFrame>("drawer_groupee", c.boxGroupee);
    drawerBox->setFrameShape(QFrame::StyledPanel);
    drawerBox->setFixedWidth(250);
    c.drawer_groupee = drawerBox;
    drawer.build(drawerBox);
    // The list takes all the width the fixed-width drawer leaves.
    auto* content = new QHBoxLayout(c.boxGroupee);
    content->setContentsMargins(0, 0, 0, 0);
    content->addLayout(list, 1);
    content->addWidget(drawerBox);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(hide, 1);
    layout->addWidget(c.boxGroupee, 1);
    return tab;
}

QWidget* SaisieWindowLayout::buildFiscalite(QWidget* parent, SaisieControls& c)
{
    QWidget* tab = page(parent);
    c.titre_taxe = title("titre_taxe", tab, localizedAppl(QStringLiteral("SAISIE_TAXE")));
    c.pop_taxe = pop<PopTaxe>("pop_taxe", tab);
    // The chosen tax is shown read-only, like the variant, and is set through pop_taxe.
    c.field_taxe = display("field_taxe", tab);
    c.titre_montantHT = title("titre_montantHT", tab, localizedAppl(QStringLiteral("SAISIE_MONTANT_HT")));
    // Both amount fields are created enabled here; SaisieTaxePanel::setLayoutSaisieTaxe then
    // disables them and sets their colours.
    c.field_montantHT = named<TextFieldMontantSaisie>("field_montantHT", tab);
    c.titre_montantTaxe = title("titre_montantTaxe", tab, localizedAppl(QStringLiteral("SAISIE_MONTANT_TAXE")));
    c.field_montantTaxe = named<TextFieldMontantSaisie>("field_montantTaxe", tab);
    for (TextFieldMontantSaisie* field : {c.field_montantHT, c.field_montantTaxe}) {
        field->setFixedWidth(150);
    }
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(12, 14, 16, 12);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(2, 1);
    grid->addWidget(c.titre_taxe, 0, 0);
    grid->addWidget(c.pop_taxe, 0, 1);
    grid->addWidget(c.field_taxe, 0, 2);
    grid->addWidget(c.titre_montantHT, 1, 0);
    grid->addLayout(controlRow({c.field_montantHT}, true), 1, 1, 1, 2);
    grid->addWidget(c.titre_montantTaxe, 2, 0);
    grid->addLayout(controlRow({c.field_montantTaxe}, true), 2, 1, 1, 2);
    grid->setRowStretch(3, 1);
    return tab;
}

QWidget* SaisieWindowLayout::buildFinance(QWidget* parent, SaisieControls& c)
{
    QWidget* tab = page(parent);
    c.pop_placement = pop<PopPlacement>("pop_placement", tab);
    c.field_placement = display("field_placement", tab);
    c.pop_placement_help = named<PopPlacementHelp>("pop_placement_help", tab);
    c.titre_quote1 = title("titre_quote1", tab, localizedAppl(QStringLiteral("SAISIE_CAPITAL")));
    c.titre_quote2 = title("titre_quote2", tab, localizedAppl(QStringLiteral("SAISIE_INTERETS")));
    c.titre_quote3 = title("titre_quote3", tab, localizedAppl(QStringLiteral("SAISIE_FRAIS")));
    c.titre_nTitre = title("titre_nTitre", tab, localizedAppl(QStringLiteral("SAISIE_NTITRE")));
    c.field_quote1 = named<TextFieldMontant>("field_quote1", tab);
    c.field_quote2 = named<TextFieldMontant>("field_quote2", tab);
    c.field_quote3 = named<TextFieldMontant>("field_quote3", tab);
    c.field_nTitre = named<TextFieldQuantite>("field_nTitre", tab);
    // The share count is stored with kNTitreDecimales decimals.
    c.field_nTitre->setStoredDecimales(kNTitreDecimales);
    const QString compute = localizedAppl(QStringLiteral("SAISIE_CALCULER"));
    // One localized label serves all three compute buttons; only their actions differ.
    c.button_quote1 = namedActionButton("button_quote1", compute, "SET_QUOTE1:", tab);
    c.button_quote2 = namedActionButton("button_quote2", compute, "SET_QUOTE2:", tab);
    c.button_quote3 = namedActionButton("button_quote3", compute, "SET_QUOTE3:", tab);
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(12, 14, 16, 12);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(2, 1);
    grid->addWidget(title("titre_placement", tab, localizedAppl(QStringLiteral("SAISIE_PLACEMENT"))), 0, 0);
    grid->addWidget(c.pop_placement, 0, 1);
    grid->addLayout(controlRow({c.field_placement, c.pop_placement_help}, false), 0, 2);
    // Each row pairs a title with its amount field and compute button, so the loop below places
    // rows 1 to 3 the same way.
    const std::pair<QLabel*, std::pair<TextFieldMontant*, QPushButton*>> quotes[] = {
        {c.titre_quote1, {c.field_quote1, c.button_quote1}},
        {c.titre_quote2, {c.field_quote2, c.button_quote2}},
        {c.titre_quote3, {c.field_quote3, c.button_quote3}},
    };
    // After the loop, line is 4: the share count goes on row 4 and row 5 stretches.
    int line = 1;
    for (const auto& [label, controls] : quotes) {
        controls.first->setFixedWidth(150);
        grid->addWidget(label, line, 0);
        grid->addLayout(controlRow({controls.first, controls.second}, true), line, 1, 1, 2);
        ++line;
    }
    c.field_nTitre->setFixedWidth(150);
    grid->addWidget(c.titre_nTitre, line, 0);
    grid->addLayout(controlRow({c.field_nTitre}, true), line, 1, 1, 2);
    grid->setRowStretch(line + 1, 1);
    return tab;
}

QWidget* SaisieWindowLayout::buildDocuments(QWidget* parent, SaisieControls& c)
{
    QWidget* tab = page(parent);
    c.table2 = table("table2", tab, CellDocument::kHeight);
    c.fieldNoDocument = named<QLabel>("fieldNoDocument", tab);
    c.fieldNoDocument->setText(localizedAppl(QStringLiteral("SAISIE_AUCUN_DOCUMENT")));
    c.fieldNoDocument->setAlignment(Qt::AlignCenter);
    c.buttonAddDocument = namedActionButton(
        "buttonAddDocument", localizedAppl(QStringLiteral("SAISIE_AJOUTER_DOCUMENT")), "ADD_DOCUMENT:", tab);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(c.fieldNoDocument);
    layout->addWidget(c.table2, 1);
    layout->addLayout(controlRow({c.buttonAddDocument}, false));
    // Item 2 is the button row, added third after the label and the table; the stretch inserted
    // before the button pushes it to the right. Reordering the adds above breaks this cast.
    static_cast<QHBoxLayout*>(layout->itemAt(2)->layout())->insertStretch(0);
    return tab;
}

QWidget* SaisieWindowLayout::buildButtons(StdWindow& window, SaisieControls& c)
{
    auto* box = new QWidget(&window);
    c.button_arreter = namedActionButton("button_arreter", localizedAppl(QStringLiteral("SAISIE_ARRETER_IMPORT")),
                                         "ARRETER_IMPORT:", box);
    c.button_tout = namedActionButton("button_tout", localizedAppl(QStringLiteral("SAISIE_TOUT_IMPORTER")),
                                      "TOUT_IMPORTER:", box);
    c.button_annuler = namedActionButton("button_annuler", localizedMisc(QStringLiteral("kMisc_Annuler")), "NON:", box);
    c.button_ok = namedActionButton("button_ok", localizedDialogue(QStringLiteral("LIB_BUTTON_OK")), "OUI:", box);
    // OK is the default button and is at least as wide as Cancel, so the pair lines up.
    c.button_ok->setDefault(true);
    c.button_ok->setMinimumWidth(c.button_annuler->sizeHint().width());
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // Escape clicks Cancel, so it runs the same "NON:" action as a click.
    QObject::connect(escape, &QShortcut::activated, c.button_annuler, &QPushButton::click);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(c.button_arreter);
    layout->addWidget(c.button_tout);
    // The stretch keeps the import buttons at the left and Cancel and OK at the right.
    layout->addStretch();
    layout->addWidget(c.button_annuler);
    layout->addWidget(c.button_ok);
    return box;
}
