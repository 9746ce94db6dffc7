// Qt's own texts in Italian: the edit boxes' and spin edits' context menus,
// the buttons of the message boxes. The window speaks Italian throughout, so
// Qt's Italian translation is loaded whatever the user's locale.
#pragma once

class QCoreApplication;

// Installs Qt's Italian translation (qtbase_it.qm, from Qt's translations
// folder) into `applicazione`, for as long as the application lives. False,
// and nothing installed, when the translation is not there: Qt then speaks
// English.
bool InstallaTraduzioneDiQt(QCoreApplication& applicazione);
