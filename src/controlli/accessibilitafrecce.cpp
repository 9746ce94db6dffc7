// The accessible interfaces of the controls with arrows: an up-down, and
// the pair of arrows inside a spin edit (accessibilita.h).
#include "accessibilita.h"

#include "coppiafrecce.h"
#include "tspinedit.h"
#include "tupdown.h"

#include <QToolButton>

// --- Any control with arrows ----------------------------------------------

void* AccessibileConFrecce::interface_cast(QAccessible::InterfaceType tipo)
{
    if (tipo == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(tipo);
}

QStringList AccessibileConFrecce::actionNames() const
{
    QStringList azioni = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        azioni << QAccessibleActionInterface::increaseAction()
               << QAccessibleActionInterface::decreaseAction();
    return azioni;
}

void AccessibileConFrecce::doAction(const QString& azione)
{
    if (!widget()->isEnabled())
        return;
    // A click on the arrow: one step, through the control's own handling.
    if (azione == QAccessibleActionInterface::increaseAction())
        Frecce()->FrecciaSu()->click();
    else if (azione == QAccessibleActionInterface::decreaseAction())
        Frecce()->FrecciaGiu()->click();
    else
        QAccessibleWidget::doAction(azione);
}

// --- The arrows ------------------------------------------------------------

AccessibileFrecce::AccessibileFrecce(CoppiaFrecce* frecce)
    : AccessibileConFrecce(frecce, QAccessible::SpinBox)
{
}

CoppiaFrecce* AccessibileFrecce::Frecce() const { return static_cast<CoppiaFrecce*>(widget()); }

namespace {

TSpinEdit* SpinEditDi(const CoppiaFrecce* frecce)
{
    return qobject_cast<TSpinEdit*>(frecce->parentWidget());
}

} // namespace

QString AccessibileFrecce::text(QAccessible::Text quale) const
{
    if (quale == QAccessible::Value)
        return currentValue().toString();
    if (quale == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        if (const TSpinEdit* spin = SpinEditDi(Frecce()))
            if (const QString nome = spin->accessibleName(); !nome.isEmpty())
                return nome + QStringLiteral(" (frecce)");
    }
    return QAccessibleWidget::text(quale);
}

namespace {

// Reads a figure of the control the arrows belong to: the up-down itself, or
// the spin edit they sit in.
template <class DallUpDown, class DalloSpinEdit>
QVariant DelControllo(const CoppiaFrecce* frecce, DallUpDown dallUpDown,
                      DalloSpinEdit dalloSpinEdit)
{
    if (const auto* updown = qobject_cast<const TUpDown*>(frecce))
        return dallUpDown(*updown);
    if (const TSpinEdit* spin = SpinEditDi(frecce))
        return dalloSpinEdit(*spin);
    return {};
}

} // namespace

QVariant AccessibileFrecce::currentValue() const
{
    return DelControllo(
        Frecce(), [](const TUpDown& u) { return int(u.Position()); },
        [](const TSpinEdit& s) { return s.Value(); });
}

QVariant AccessibileFrecce::maximumValue() const
{
    return DelControllo(
        Frecce(), [](const TUpDown& u) { return u.Max(); },
        [](const TSpinEdit& s) { return s.MaxValue(); });
}

QVariant AccessibileFrecce::minimumValue() const
{
    return DelControllo(
        Frecce(), [](const TUpDown& u) { return u.Min(); },
        [](const TSpinEdit& s) { return s.MinValue(); });
}
