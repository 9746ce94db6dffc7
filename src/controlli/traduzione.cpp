/*
 * Loads a translator and installs it, discarding it if either step fails.
 */
#include "traduzione.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallaTraduzioneDiQt(QCoreApplication& applicazione)
{
    // The application is its parent because installTranslator takes no ownership of it.
    auto* traduzione = new QTranslator(&applicazione);
    if (!traduzione->load(QStringLiteral("qtbase_it"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(traduzione)) {
        delete traduzione;
        return false;
    }
    return true;
}
