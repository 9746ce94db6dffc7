// Turns Qt's accessibility on or off as a screen reader's arrival or going
// would, through Qt's platform layer: Qt sends no accessibility event while
// nothing listens. A suite that includes this links Qt6::GuiPrivate.
#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

inline void LettoreInAscolto(bool si)
{
    if (QPlatformAccessibility* piattaforma =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        piattaforma->setActive(si);
}
