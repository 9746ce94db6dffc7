#include "traduzione.h"

#include <QCoreApplication>
#include <QTranslator>

bool InstallaTraduzioneDiQt(QCoreApplication& applicazione, const QString& cartella)
{
    auto* traduzione = new QTranslator(&applicazione);
    if (!traduzione->load(QStringLiteral("qtbase_it"), cartella) ||
        !QCoreApplication::installTranslator(traduzione)) {
        delete traduzione;
        return false;
    }
    return true;
}
