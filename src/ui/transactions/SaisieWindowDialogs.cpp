/*
 * Shows the entry window's alerts. refuse shows a one-button alert whose text comes from a key,
 * optionally beeping first; two keys take their text from dedicated message builders instead. ask
 * shows a two-button alert and returns true only when the first button is chosen; Safe decides
 * which button is passed as the safe choice.
 */
#include "transactions/SaisieWindowDialogs.h"

#include "toolkit/dialogs/Dialog.h"

#include "foundation/IDesktop.h"
#include "model/MONTANT.h"
#include "model/montantbound.h"

SaisieWindowDialogs::SaisieWindowDialogs(QObject* window)
    : m_window(window)
{
}

void SaisieWindowDialogs::refuse(const QString& key, const QString& imageName, bool beepFirst)
{
    if (beepFirst)
        beep();
    QString message;
    // These two alerts take their message from the message builders rather than from the key's
    // localized string.
    if (key == QLatin1String("kAlerte_MontantTropGrand"))
        message = montantTooLargeMessage();
    else if (key == QLatin1String("kAlerte_ValeurTitresTropGrandeChoix"))
        message = quantiteTooLargeMessage();
    else
        message = Dialog::keyString(key);
    showAlertOK(m_window, message, QString(), imageName, 1);
}

bool SaisieWindowDialogs::ask(const QString& key, const QString& firstButton, const QString& secondButton,
                              const QString& imageName, Safe safe)
{
    return showAlert(m_window, Dialog::keyString(key), QString(), Dialog::keyString(firstButton),
                     Dialog::keyString(secondButton), QString(), imageName, 0,
                     safe == Safe::First ? kAlertFirstButton : kAlertSecondButton)
        == kAlertFirstButton;
}
