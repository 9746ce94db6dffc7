#include "hint.h"

#include "ottobit.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

// Each widget up from `widget` to its window, the window included.
template <class Widget, class Azione>
Widget* RisalendoFinoAllaFinestra(Widget* widget, Azione azione)
{
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (azione(widget))
            return widget;
    return nullptr;
}

} // namespace

std::string HintDi(const QWidget* controllo)
{
    QString hint;
    RisalendoFinoAllaFinestra(controllo, [&](const QWidget* widget) {
        hint = widget->property("Hint").toString();
        return !hint.isEmpty();
    });
    return OttoBit(hint);
}

std::string ParteLunga(const std::string& hint)
{
    const auto barra = hint.find('|');
    return barra == std::string::npos ? hint : hint.substr(barra + 1);
}

std::string ParteBreve(const std::string& hint) { return hint.substr(0, hint.find('|')); }

QWidget* ControlloConFumetto(QWidget* widget)
{
    // The nearest widget that says whether it shows a tooltip decides.
    QWidget* decide = RisalendoFinoAllaFinestra(
        widget, [](QWidget* w) { return w->property("ShowHint").isValid(); });
    if (!decide || !decide->property("ShowHint").toBool())
        return nullptr;
    // The tooltip is the control's: the nearest widget with a hint or a say of
    // its own, so that a control that takes its parent's say shows its own
    // hint, and a part with neither (a spin edit's arrows) is its control.
    return RisalendoFinoAllaFinestra(widget, [](QWidget* w) {
        return w->property("ShowHint").isValid() || !w->property("Hint").toString().isEmpty();
    });
}

void DescrizioneDalHint(QWidget* controllo, const QEvent* evento)
{
    if (evento->type() != QEvent::DynamicPropertyChange ||
        static_cast<const QDynamicPropertyChangeEvent*>(evento)->propertyName() != "Hint")
        return;
    const std::string descrizione = ParteLunga(HintDi(controllo));
    controllo->setAccessibleDescription(DaOttoBit(descrizione));
}
