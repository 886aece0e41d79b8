/*
 * Edits one currency slot of the current document in a modal window: its name, abbreviation,
 * decimals, rate against slot 0 and quote ticker. The slot number travels in the window data under
 * kSlot, and devise() looks the slot up in the document anew at each call. FILL writes the slot
 * into the fields, and readFields writes them back after checking the rate. The window ends with 1
 * after OK or with 2 when the slot is to become the main currency, and editDeviseDialog returns
 * that value to its caller. Choosing a ticker fetches a rate that is written straight into the
 * slot when it arrives.
 */
#include "entities/FenEditDeviseController.h"

#include "entities/PopDeviseTicker.h"
#include "toolkit/dialogs/Dialog.h"
#include "toolkit/dialogs/EditorFrame.h"
#include "toolkit/fields/TextFieldIntegerN.h"
#include "toolkit/fields/TextFieldReal.h"
#include "toolkit/host/UiHost.h"
#include "toolkit/popups/PopHelp.h"

#include "document/DocContext.h"
#include "engines/DeviseConversion.h"
#include "foundation/SystemClock.h"
#include "foundation/dates.h"
#include "foundation/localized.h"
#include "model/DOCPARAM.h"
#include "model/DOCUMENT.h"
#include "model/MONTANT.h"
#include "quotes/DeviseRates.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Key of the slot number in the window data, written by editDeviseDialog and read by slot().
const QString kSlot = QStringLiteral("slot");

// Page of the quote service, shared by every editor. When it is empty the logo button stays hidden
// and logo() does nothing.
QString& servicePage()
{
    static QString page;
    return page;
}

QPushButton* button(StdWindowController* controller, QWidget* parent, const QString& name, const QString& title,
                    const QString& action)
{
    auto* b = new QPushButton(title, parent);
    b->setObjectName(name);
    // With autoDefault off, the button does not become the default button when it takes focus.
    b->setAutoDefault(false);
    controller->connectAction(b, action);
    return b;
}

QString appl(const char* key)
{
    return localizedAppl(QString::fromLatin1(key));
}

} // namespace

void FenEditDeviseController::setQuoteServicePage(const QString& url)
{
    servicePage() = url;
}

QString FenEditDeviseController::quoteServicePage()
{
    return servicePage();
}

bool FenEditDeviseController::isValidRate(long slot, double rate)
{
    // Slot 0 accepts any rate, since readFields never stores one for it. Every other slot needs a
    // finite rate above zero, so 0, -1 and NaN are refused.
    return slot == 0 || (std::isfinite(rate) && rate > 0.0);
}

long FenEditDeviseController::slot() const
{
    // The result is -1 without window data, which devise() then turns into null.
    return getData() ? long(getData()->value(kSlot).toLongLong()) : -1;
}

Devise* FenEditDeviseController::devise() const
{
    DOCUMENT* doc = currentDocument();
    const long n = slot();
    // The slot is looked up in the document at each call, so the result is null once the index is
    // outside the list.
    if (!doc || n < 0 || n >= doc->deviseHdl.size())
        return nullptr;
    return &doc->deviseHdl[n];
}

QWidget* FenEditDeviseController::buildFields(StdWindow& window)
{
    auto* box = new QWidget(&window);
    field_nom = new QLineEdit(box);
    field_nom->setObjectName(QStringLiteral("field_nom"));
    field_abreviation = new QLineEdit(box);
    field_abreviation->setObjectName(QStringLiteral("field_abreviation"));
    field_decimale = new TextFieldIntegerN(box);
    field_decimale->setObjectName(QStringLiteral("field_decimale"));
    field_decimale->setFixedWidth(60);
    field_taux = new TextFieldReal(box);
    field_taux->setObjectName(QStringLiteral("field_taux"));
    field_taux->setFixedWidth(140);
    // The field keeps what is typed to the decimals a rate is stored with.
    field_taux->setStoredDecimales(kDeviseConvertDecimales);
    field_unit = new QLabel(box);
    field_unit->setObjectName(QStringLiteral("field_unit"));
    auto* taux = new QHBoxLayout;
    taux->addWidget(field_taux);
    taux->addWidget(field_unit);
    taux->addStretch();
    cb_preferer = new QCheckBox(appl("FenEditDevise_preferer"), box);
    cb_preferer->setObjectName(QStringLiteral("cb_preferer"));
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(appl("FenEditDevise_nom"), field_nom);
    form->addRow(appl("FenEditDevise_abreviation"), field_abreviation);
    form->addRow(appl("FenEditDevise_decimale"), field_decimale);
    form->addRow(appl("FenEditDevise_taux"), taux);
    form->addRow(QString(), cb_preferer);
    return box;
}

QWidget* FenEditDeviseController::buildTicker(StdWindow& window)
{
    auto* box = new QWidget(&window);
    field_code = new QLineEdit(box);
    field_code->setObjectName(QStringLiteral("field_code"));
    field_code->setReadOnly(true);
    field_code->setFixedWidth(70);
    pop_ticker = new PopDeviseTicker(box);
    pop_ticker->setObjectName(QStringLiteral("pop_ticker"));
    pop_ticker->setTitle(appl("FenEditDevise_choisir_ticker"));
    button_supprimer_ticker = button(this, box, QStringLiteral("button_supprimer_ticker"),
                                     appl("FenEditDevise_supprimer_ticker"), QStringLiteral("supprimerTicker:"));
    button_logo = button(this, box, QStringLiteral("button_logo"), appl("FenEditDevise_logo"), QStringLiteral("logo:"));
    field_maj = new QLabel(box);
    field_maj->setObjectName(QStringLiteral("field_maj"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(appl("FenEditDevise_code"), box));
    row->addWidget(field_code);
    row->addWidget(pop_ticker);
    row->addWidget(button_supprimer_ticker);
    row->addStretch();
    auto* maj = new QHBoxLayout;
    maj->addWidget(field_maj, 1);
    maj->addWidget(button_logo);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addLayout(maj);
    return box;
}

void FenEditDeviseController::buildInterface(StdWindow& window)
{
    window.setObjectName(QStringLiteral("FenEditDevise"));
    window.setWindowTitle(appl("FenEditDevise_titre"));
    auto* help = new PopHelp(&window);
    help->setObjectName(QStringLiteral("pop_help"));
    button_definir_principal = button(this, &window, QStringLiteral("button_definir_principal"),
                                      appl("FenEditDevise_definir_principale"), QStringLiteral("definirPrincipale:"));
    // The buttons come before the fields in the tab order.
    const CancelOkRow buttons = cancelOkRow(*this, window);
    buttons.cancel->setObjectName(QStringLiteral("button_annuler"));
    buttons.ok->setObjectName(QStringLiteral("button_ok"));
    buttons.row->insertWidget(0, help);
    buttons.row->insertWidget(1, button_definir_principal);
    QVBoxLayout* layout = editorLayout(window);
    layout->addWidget(buildFields(window));
    layout->addWidget(buildTicker(window));
    layout->addLayout(buttons.row);
}

void FenEditDeviseController::didAwakeFromNib()
{
    StdWindowController::didAwakeFromNib();
    if (auto* help = outlet<PopHelp>(QStringLiteral("pop_help"))) {
        help->setStringTitle(localizedHelp(QStringLiteral("HELP_TITLE_DEVISE")));
        help->setStringContent(localizedHelp(QStringLiteral("HELP_CONTENT_DEVISE")));
    }
}

void FenEditDeviseController::FILL()
{
    StdWindowController::FILL();
    const Devise* d = devise();
    const DOCUMENT* doc = currentDocument();
    if (!d || !doc) {
        qWarning("Devise NULL (FenDeviseController FILL)");
        return;
    }
    const long n = slot();
    // Only a used slot other than 0 can become main, which definirPrincipale signals by ending
    // with 2.
    button_definir_principal->setEnabled(n >= 1 && d->used);
    field_nom->setText(d->fullName);
    field_abreviation->setText(d->unit);
    // The text shown is remembered so that readFields can tell an untouched rate from a typed one.
    m_shownRate = TextFieldReal::textOfValue(d->convert, kDeviseConvertDecimales);
    field_taux->setPlainText(m_shownRate);
    // Slot 0's rate is fixed, and a rate fetched for a ticker has its updateTime set. The field is
    // therefore enabled only for the manual rate of another slot.
    field_taux->setEnabled(n != 0 && d->updateTime == 0);
    field_decimale->setPlainText(QString::number(d->decimale));
    field_code->setText(d->ticker);
    if (n == 0)
        field_maj->setText(appl("FenEditDevise_taux_fixe"));
    else if (d->updateTime == 0)
        field_maj->setText(appl("FenEditDevise_maj_manuelle"));
    else
        field_maj->setText(
            appl("FenEditDevise_maj_le").arg(QLocale().toString(dateToDateTime(d->updateTime), QLocale::ShortFormat)));
    // The rate is expressed in units of slot 0's currency.
    field_unit->setText(Devise::deviseUnitAtIndex(doc->deviseHdl, 0));
    // The box is checked only when this slot is already the document's default.
    cb_preferer->setChecked(doc->docParam && doc->docParam->defaultDevise == n);
    updateButtons();
}

void FenEditDeviseController::updateButtons()
{
    // With a ticker set only its removal is offered, and without one only the choice of a ticker.
    const bool hasTicker = !field_code->text().isEmpty();
    button_supprimer_ticker->setEnabled(hasTicker);
    pop_ticker->setEnabled(!hasTicker);
    const Devise* d = devise();
    // The logo button shows only for a fetched rate and only when a service page is known.
    button_logo->setVisible(d && d->updateTime != 0 && !quoteServicePage().isEmpty());
}

bool FenEditDeviseController::readFields(bool checkRate)
{
    Devise* d = devise();
    if (!d) {
        qWarning("Devise NULL (EditDeviseController READ)");
        return false;
    }
    // A rate left as shown is the currency's own, all its decimals; a typed one is read as stored.
    double rate = d->convert;
    const bool ok = field_taux->toPlainText() == m_shownRate || field_taux->readStoredValue(&rate);
    // With checkRate, a rate that can't be read or isn't valid for the slot stops the call before
    // any field is stored.
    if (checkRate && !(ok && isValidRate(slot(), rate))) {
        showAlertOK(this, Dialog::keyString(QStringLiteral("kAlerte_DeviseTauxInvalide")), d->fullName,
                    QStringLiteral("devise"), 1);
        return false;
    }
    if (checkRate && !rateKeepsFiguresWithinBound(rate)) {
        showAlertOK(this, montantTooLargeMessage(), d->fullName, QStringLiteral("devise"), 1);
        return false;
    }
    // Past the checks, the text fields are stored even when the rate is not. Without checkRate an
    // unreadable or invalid rate leaves the stored rate as it was.
    d->fullName = field_nom->text();
    d->unit = field_abreviation->text();
    if (slot() != 0 && ok && isValidRate(slot(), rate))
        d->convert = rate;
    // Text that isn't a number reads as 0, and the count is kept within 0..kMaxDecimales, so -3
    // becomes 0.
    d->decimale = std::clamp(field_decimale->toPlainText().toLong(), 0L, kMaxDecimales);
    d->ticker = field_code->text();
    return true;
}

// A currency put into use gets every figure of the document converted at its rate; a currency in
// use keeps its figures when its rate changes.
bool FenEditDeviseController::rateKeepsFiguresWithinBound(double rate) const
{
    const DOCUMENT* doc = currentDocument();
    const Devise* d = devise();
    if (!doc || !d || d->used)
        return true;
    // The check runs on a copy of the list, so the document is untouched until the rate is
    // accepted.
    DeviseList devises = doc->deviseHdl;
    devises[slot()].convert = rate;
    return deviseConversionWithinBound(slot(), devises, *doc);
}

bool FenEditDeviseController::READ()
{
    // The fields are read only once the base class's READ has succeeded.
    return StdWindowController::READ() && readFields(true);
}

void FenEditDeviseController::OUI(QObject*)
{
    if (!READ())
        return;
    DOCUMENT* doc = currentDocument();
    // Ticking the box makes this slot the document's default and the current slot of this window
    // and of the amounts. Leaving it unticked does not take the default away.
    if (cb_preferer->isChecked() && doc && doc->docParam) {
        doc->docParam->defaultDevise = slot();
        setDevise(slot());
        MONTANT::setCurrentDeviseSlot(int(slot()));
    }
    // editSelected answers 1 by reloading the list and announcing the new configuration.
    endModal(1);
}

void FenEditDeviseController::definirPrincipale(QObject*)
{
    const Devise* d = devise();
    if (!d)
        return;
    // The stored rate decides, not the one being typed: it is the one every amount was made with.
    if (d->convert == 0.0) {
        showAlertOK(this, appl("FenEditDevise_taux_zero"), d->fullName, QStringLiteral("devise"), 0);
        return;
    }
    // The fields are stored first, then 2 tells editSelected to make the slot main.
    if (READ())
        endModal(2);
}

void FenEditDeviseController::CHOOSE_TICKER(QObject* sender)
{
    const DeviseTickerList& tickers = Devise::getDeviseTickers();
    // The menu item's tag is the index of the ticker in the list.
    const qint64 index = StdMenu::tagOf(sender);
    // The typed fields are stored without checks first, because FILL rewrites every field once the
    // rate arrives.
    if (index < 0 || index >= tickers.size() || !readFields(false))
        return;
    const QString code = tickers.at(index).code;
    devise()->ticker = code;
    field_code->setText(code);
    updateButtons();
    fetchRate(code);
}

// The answer comes later: it updates the slot even when the editor has closed meanwhile, and
// refills the editor only while it is still there.
void FenEditDeviseController::fetchRate(const QString& code)
{
    DOCUMENT* doc = currentDocument();
    const long n = slot();
    QPointer<FenEditDeviseController> self(this);
    updateDeviseTicker(
        code, doc,
        [doc, n](double cours) {
            // An index outside the list, or a rate that isn't finite and positive, leaves the slot
            // as it was. Otherwise the update time set here disables the rate field at the next
            // FILL.
            if (n < doc->deviseHdl.size() && std::isfinite(cours) && cours > 0.0) {
                doc->deviseHdl[n].convert = cours;
                doc->deviseHdl[n].updateTime = SystemClock::now();
            }
        },
        [self] {
            if (self && self->isWindowLoaded())
                self->FILL();
        });
}

void FenEditDeviseController::supprimerTicker(QObject*)
{
    Devise* d = devise();
    if (!d)
        return;
    // With no ticker and no update time the rate becomes manual again, and FILL enables its field
    // while showing the stored values in every field.
    d->ticker.clear();
    d->updateTime = 0;
    FILL();
}

void FenEditDeviseController::logo(QObject*)
{
    if (!quoteServicePage().isEmpty())
        UiHost::instance().desktop().openURL(quoteServicePage());
}

long editDeviseDialog(StdWindowController* parent, long slot)
{
    // A slot outside the list returns 0 without opening anything.
    if (slot < 0 || slot >= kDeviseSlotCount)
        return 0;
    // The editor's currency is the caller's, or without a caller the current slot of the amounts.
    const long devise = parent ? parent->devise() : MONTANT::currentDeviseSlot();
    // Returns what the editor ended with, which is 1 after OK and 2 for making the slot main.
    return StdWindowController::pushModal<FenEditDeviseController>(parent, makeWindowData({{kSlot, qlonglong(slot)}}),
                                                                   devise);
}
