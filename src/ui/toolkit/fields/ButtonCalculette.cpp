/*
 * Pairs an amount field with a button that passes the field's amount to a calculator callback
 * shared by the whole program. Because a button is enabled only if that callback exists when the
 * button is built, install it before creating buttons. A click fills fresh window data with the
 * amount, runs the callback, and gives the field any result.
 */
#include "toolkit/fields/ButtonCalculette.h"

#include "toolkit/fields/TextFieldMontant.h"
#include "toolkit/windows/StdWindow.h"
#include "toolkit/windows/StdWindowController.h"

#include "foundation/localized.h"

namespace {

ButtonCalculette::Runner& runner()
{
    // A function-local static, so every button shares one runner; it stays empty until
    // setCalculetteRunner is called.
    static ButtonCalculette::Runner installed;
    return installed;
}

} // namespace

void ButtonCalculette::setCalculetteRunner(Runner calculette)
{
    runner() = std::move(calculette);
}

bool ButtonCalculette::hasCalculetteRunner()
{
    return bool(runner());
}

ButtonCalculette::ButtonCalculette(TextFieldMontant* field, QWidget* parent)
    : QPushButton(parent)
    , m_fieldMontant(field)
{
    setObjectName(QStringLiteral("button_calculette"));
    setText(QStringLiteral("="));
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setFixedWidth(28);
    setToolTip(localizedMisc(QStringLiteral("kMisc_Calculette_Titre")));
    // Set once here: installing a runner later leaves buttons that already exist disabled.
    setEnabled(hasCalculetteRunner());
    if (field)
        field->setButtonCalculette(this);
    connect(this, &QPushButton::clicked, this, &ButtonCalculette::CALCULETTE);
}

TextFieldMontant* ButtonCalculette::field_montant() const
{
    return m_fieldMontant;
}

void ButtonCalculette::CALCULETTE()
{
    if (!m_fieldMontant || !hasCalculetteRunner())
        return;
    auto* window = qobject_cast<StdWindow*>(this->window());
    QObject* delegate = window ? window->controller() : nullptr;
    const WindowDataPtr montantData = makeWindowData();
    m_fieldMontant->readMontant(montantData->montant);
    const qint64 slot = m_fieldMontant->devise();
    // The field is tested again after the runner returns. Only a result of 1 that the field
    // accepts goes on to the controller.
    if (runner()(qobject_cast<StdWindowController*>(delegate), montantData, long(slot)) != 1 || !m_fieldMontant
        || !m_fieldMontant->takeComputedMontant(montantData->montant))
        return;
    // The controller is told synchronously, and only when it declares this method.
    if (delegate && delegate->metaObject()->indexOfMethod("fieldMontantDidChange(QObject*)") >= 0)
        QMetaObject::invokeMethod(delegate, "fieldMontantDidChange", Qt::DirectConnection,
                                  Q_ARG(QObject*, m_fieldMontant.data()));
}
