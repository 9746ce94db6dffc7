// The ways a text enters an edit box other than by typing it, each driven as
// a user drives it: Ctrl+V, the context menu's Paste, a drop, an input
// method's commit, assistive technology, and on X11 the middle button's
// paste of the selection.
#pragma once

#include "controlli/tedit.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTest>

enum class Via {
    CtrlV,
    MenuContestuale,
    Trascinamento,
    MetodoDiInserimento,
    TecnologiaAssistiva,
    TastoCentrale, // X11 only: the selection has no place elsewhere
};
Q_DECLARE_METATYPE(Via)

inline const char* NomeDellaVia(Via via)
{
    switch (via) {
    case Via::CtrlV:
        return "Ctrl+V";
    case Via::MenuContestuale:
        return "context menu";
    case Via::Trascinamento:
        return "drop";
    case Via::MetodoDiInserimento:
        return "input method";
    case Via::TecnologiaAssistiva:
        return "assistive technology";
    case Via::TastoCentrale:
        return "middle button";
    }
    return "?";
}

// Where the caret of `casella` is drawn, in its own coordinates: where a
// drop or a middle click puts the text at the caret.
inline QPoint PuntoDelCursore(const TEdit* casella)
{
    return casella->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

// Opens the box's context menu as a right-click on its left end does; null
// when no menu came up.
inline QMenu* ApriMenu(TEdit* casella)
{
    const QPoint punto(2, casella->height() / 2);
    QContextMenuEvent richiesta(QContextMenuEvent::Mouse, punto, casella->mapToGlobal(punto));
    QApplication::sendEvent(casella, &richiesta);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Opens the box's context menu and clicks its first enabled item that
// `scelta` accepts. False, with the menu closed, when there is none.
template <class Scelta>
bool ScegliVoce(TEdit* casella, Scelta scelta)
{
    QMenu* menu = ApriMenu(casella);
    if (!menu)
        return false;
    for (QAction* azione : menu->actions())
        if (azione->isEnabled() && scelta(azione)) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(azione).center());
            QCoreApplication::processEvents();
            return true;
        }
    menu->close();
    return false;
}

// Clicks the menu's Paste, the item that shows the paste shortcut, whatever
// language the menu speaks.
inline bool IncollaDalMenu(TEdit* casella)
{
    const QString scorciatoia =
        QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    return ScegliVoce(casella, [&](const QAction* azione) {
        return azione->text().section(u'\t', 1) == scorciatoia;
    });
}

// Clicks the menu's item that the box names `nome` ("edit-undo",
// "edit-redo", "edit-paste"), whatever language the menu speaks.
inline bool ScegliDalMenu(TEdit* casella, const QString& nome)
{
    return ScegliVoce(casella, [&](const QAction* azione) { return azione->objectName() == nome; });
}

// Whether the box's context menu offers its item `nome` enabled; the menu
// is opened and closed again.
inline bool VoceAbilitata(TEdit* casella, const QString& nome)
{
    QMenu* menu = ApriMenu(casella);
    if (!menu)
        return false;
    bool abilitata = false;
    for (QAction* azione : menu->actions())
        if (azione->objectName() == nome)
            abilitata = azione->isEnabled();
    menu->close();
    QCoreApplication::processEvents();
    return abilitata;
}

// A text dragged in from elsewhere and dropped at the caret, as the pointer
// brings it: entering, moving over the box, dropping.
inline void LasciaCadere(TEdit* casella, const QString& testo)
{
    QMimeData dati;
    dati.setText(testo);
    const QPoint punto = PuntoDelCursore(casella);
    QDragEnterEvent entra(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(casella, &entra);
    QDragMoveEvent sopra(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(casella, &sopra);
    QDropEvent cade(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(casella, &cade);
}

// What a screen reader does through Qt's editable text interface: insert at
// the caret, or replace the selection.
inline void ScriviDaLettore(TEdit* casella, const QString& testo)
{
    QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(casella);
    QAccessibleEditableTextInterface* modificabile =
        accessibile ? accessibile->editableTextInterface() : nullptr;
    QVERIFY(modificabile);
    if (casella->hasSelectedText())
        modificabile->replaceText(casella->selectionStart(), casella->selectionEnd(), testo);
    else
        modificabile->insertText(casella->cursorPosition(), testo);
}

// Puts `testo` into `casella` by `via`, over its selection or at its caret,
// and lets the event loop come back, as it does after every user action.
inline void Inserisci(TEdit* casella, Via via, const QString& testo)
{
    switch (via) {
    case Via::CtrlV:
        QGuiApplication::clipboard()->setText(testo);
        QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
        break;
    case Via::MenuContestuale:
        QGuiApplication::clipboard()->setText(testo);
        QVERIFY(IncollaDalMenu(casella));
        break;
    case Via::Trascinamento:
        LasciaCadere(casella, testo);
        break;
    case Via::MetodoDiInserimento: {
        QInputMethodEvent evento;
        evento.setCommitString(testo);
        QApplication::sendEvent(casella, &evento);
        break;
    }
    case Via::TecnologiaAssistiva:
        ScriviDaLettore(casella, testo);
        break;
    case Via::TastoCentrale:
        QVERIFY(QGuiApplication::clipboard()->supportsSelection());
        QGuiApplication::clipboard()->setText(testo, QClipboard::Selection);
        QTest::mouseClick(casella, Qt::MiddleButton, {}, PuntoDelCursore(casella));
        break;
    }
    QCoreApplication::processEvents();
}
