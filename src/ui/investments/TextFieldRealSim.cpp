/*
 * Accepts only whole months while the linked kind pop-up shows constant payment, and otherwise
 * behaves as an ordinary decimal field.
 */
#include "investments/TextFieldRealSim.h"

#include "engines/Simulation.h"

#include <QComboBox>

bool TextFieldRealSim::asksMonths() const
{
    return m_popupKind && m_popupKind->currentData().toLongLong() == kSimulationConstantPayment;
}

bool TextFieldRealSim::allowCharacter(char16_t c) const
{
    if (asksMonths() && (c == u'.' || c == u','))
        return false;
    return TextFieldReal::allowCharacter(c);
}

bool TextFieldRealSim::takesFigure() const
{
    return asksMonths() || TextFieldReal::takesFigure();
}
