// For the tests of the boxes that report failures: a watcher that notes
// each modal message box as it comes up (its caption, text, icon, buttons,
// what Ctrl+C copies of it, whether it took the activation and which watched
// windows it blocked) and dismisses it with its OK button.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

namespace scatole {

// What Ctrl+C copies from a box with a single OK button.
inline QString CopiaDellaScatola(const QString& titolo, const QString& testo)
{
    const QString riga = QStringLiteral("---------------------------\n");
    return riga + titolo + u'\n' + riga + testo + u'\n' + riga + QStringLiteral("OK   \n") + riga;
}

// What a message box showed while it was up, before the test dismissed it.
struct Scatola {
    QString titolo;
    QString testo;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    QStringList pulsanti;
    QString copia;        // what Ctrl+C put on the clipboard
    bool attiva = false;  // it held the activation
    QStringList bloccate; // the watched windows that took no input meanwhile
    QString sopra;        // the name of the window it stood over, if any
};

// Tells whether a window is blocked by a modal box.
class Sentinella : public QObject {
public:
    bool bloccata = false;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::WindowBlocked)
            bloccata = true;
        else if (evento->type() == QEvent::WindowUnblocked)
            bloccata = false;
        return false;
    }
};

// Watches for modal message boxes; each one is noted once it is active (or
// after a wide margin) and then dismissed with a click on its OK button.
class Osservatore {
public:
    explicit Osservatore(QList<QWidget*> sorvegliate = {}) : sorvegliate_(std::move(sorvegliate))
    {
        for (QWidget* finestra : sorvegliate_) {
            auto sentinella = std::make_unique<Sentinella>();
            finestra->installEventFilter(sentinella.get());
            sentinelle_.push_back(std::move(sentinella));
        }
        QObject::connect(&orologio_, &QTimer::timeout, [this] { Guarda(); });
        orologio_.start(10);
    }
    ~Osservatore()
    {
        for (std::size_t i = 0; i < sentinelle_.size(); ++i)
            sorvegliate_[static_cast<qsizetype>(i)]->removeEventFilter(sentinelle_[i].get());
    }

    QList<Scatola> viste;

    bool Bloccata(QWidget* finestra) const
    {
        const auto i = sorvegliate_.indexOf(finestra);
        return i >= 0 && sentinelle_[static_cast<std::size_t>(i)]->bloccata;
    }

private:
    void Guarda()
    {
        auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!scatola || !scatola->isVisible()) {
            attese_ = 0;
            return;
        }
        const bool attiva = QApplication::activeWindow() == scatola;
        if (!attiva && ++attese_ < 500)
            return;
        attese_ = 0;
        Scatola vista;
        vista.titolo = scatola->windowTitle();
        vista.testo = scatola->text();
        vista.icona = scatola->icon();
        for (QAbstractButton* pulsante : scatola->buttons())
            vista.pulsanti << pulsante->text().remove(u'&');
        vista.attiva = attiva;
        if (const QWidget* genitore = scatola->parentWidget())
            vista.sopra = genitore->objectName();
        for (QWidget* finestra : sorvegliate_)
            if (Bloccata(finestra))
                vista.bloccate << finestra->objectName();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(scatola, Qt::Key_C, Qt::ControlModifier);
        vista.copia = QGuiApplication::clipboard()->text();
        viste << vista;
        if (QAbstractButton* ok = scatola->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            scatola->reject();
    }

    QList<QWidget*> sorvegliate_;
    std::vector<std::unique_ptr<Sentinella>> sentinelle_;
    QTimer orologio_;
    int attese_ = 0;
};

} // namespace scatole
