/*
 * Puts keyboard commands on a window by way of actions that no menu shows. TastiDellaFinestra
 * hands Tasto a key and a lambda; Tasto makes the window the action's parent, and a press then
 * reaches the lambda through EseguiGestore. The lambdas keep a bare pointer to the window, which
 * holds because action and connection end with it.
 */
#include "aiuto.h"

#include "controlli/gestori.h"

#include <QAction>
#include <QKeySequence>
#include <QMessageBox>
#include <QWidget>
#include <functional>

QString TitoloDellAiuto() { return QStringLiteral("Aiuto di Ruotacifre"); }

QString TestoDellAiuto()
{
    // The version macro must expand to a string literal, since QStringLiteral accepts nothing
    // else.
    return QStringLiteral(
               "Ruotacifre mostra un numero intero da 0 a 2147483647 in due basi a scelta, "
               "la base A e la base B (da 2 a 10), e in base 10: un numero scritto in una "
               "casella compare subito nell'altra e in base 10.\n\n"
               "Tasti:\n"
               "Tab e Maiusc+Tab: passano da un campo all'altro.\n"
               "Su e Giù: in una base la cambiano; in una casella aumentano o diminuiscono "
               "il numero di uno.\n"
               "Ctrl+C: in una casella copia la selezione, o tutto il numero.\n"
               "Ctrl+Maiusc+C: copia il numero in base 10.\n"
               "F1: questo aiuto.\n"
               "Ctrl+Q: chiude la finestra.\n\n"
               "Versione %1")
        .arg(QStringLiteral(RUOTACIFRE_VERSIONE));
}

namespace {

void Tasto(QWidget* finestra, const QKeySequence& tasto, std::function<void()> azione)
{
    auto* scorciatoia = new QAction(finestra);
    scorciatoia->setShortcut(tasto);
    scorciatoia->setShortcutContext(Qt::WindowShortcut);
    // Being the window's child is not enough: a shortcut is live only once its action is added to
    // a widget.
    finestra->addAction(scorciatoia);
    QObject::connect(scorciatoia, &QAction::triggered, finestra,
                     [azione = std::move(azione)] { EseguiGestore(azione); });
}

} // namespace

void TastiDellaFinestra(QWidget* finestra)
{
    Tasto(finestra, QKeySequence(Qt::Key_F1), [finestra] {
        // Over the window and modal to it, until the user closes it; the
        // main loop goes on meanwhile.
        auto* aiuto = new QMessageBox(QMessageBox::Information, TitoloDellAiuto(), TestoDellAiuto(),
                                      QMessageBox::Ok, finestra);
        aiuto->setObjectName(QStringLiteral("Aiuto"));
        // Orca reads an alert's labels, but finds none among Qt's; it then
        // reads the alert's description, which is the whole text.
        aiuto->setAccessibleDescription(TestoDellAiuto());
        // open() returns at once, so the box must outlive this lambda and free itself; otherwise
        // each F1 would leave one more hidden child on the window.
        aiuto->setAttribute(Qt::WA_DeleteOnClose);
        aiuto->open();
    });
    Tasto(finestra, QKeySequence(Qt::CTRL | Qt::Key_Q), [finestra] { finestra->close(); });
}
