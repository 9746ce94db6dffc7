/*
 * Turns a caught exception into wording and shows it in a modal box. Both ways in take the
 * failure's description from DescriviGuasto, let a separate text function settle the final stop,
 * and hand the result to MostraErrore, which returns only once the box is closed.
 */
#include "scatoledeiguasti.h"

#include "gestori.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// The box in which failures are shown. Ctrl+C copies its caption, text and
// buttons between separator lines, the way the system's own message boxes
// give them for pasting into a report.
class ScatolaDiMessaggio : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* evento) override
    {
        if (!evento->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(evento);
            return;
        }
        const QString riga = QStringLiteral("---------------------------\n");
        QString pulsanti;
        // text() gives a copy, so taking out the mnemonic marks leaves the button itself alone:
        // "&OK" is copied as "OK" and three spaces.
        for (const QAbstractButton* pulsante : buttons())
            pulsanti += pulsante->text().remove(u'&') + QStringLiteral("   ");
        QGuiApplication::clipboard()->setText(riga + windowTitle() + u'\n' + riga + text() + u'\n' +
                                              riga + pulsanti + u'\n' + riga);
    }
};

// An error box with the stop icon and a single OK, modal for the whole
// application until it is dismissed.
void MostraErrore(const QString& titolo, const QString& testo, QWidget* genitore)
{
    ScatolaDiMessaggio scatola(QMessageBox::Critical, titolo, testo, QMessageBox::Ok, genitore);
    scatola.setWindowModality(Qt::ApplicationModal);
    scatola.exec();
}

} // namespace

QString TestoDelGuasto(const QString& messaggio)
{
    // Emptiness is tested first because back() needs a character. The comparison goes by character
    // code: "Disk full" gains a stop, "Stop!" does not, since "!" sorts before ".", and "Retry?"
    // becomes "Retry?.".
    if (!messaggio.isEmpty() && messaggio.back() > u'.')
        return messaggio + u'.';
    return messaggio;
}

void MostraGuasto(const QString& titolo, std::exception_ptr guasto, QWidget* sopra)
{
    MostraErrore(titolo, TestoDelGuasto(QString::fromStdString(DescriviGuasto(guasto).messaggio)),
                 sopra);
}

QString TestoErroreApplicazione(const QString& tipo, const QString& modulo, const void* indirizzo,
                                const QString& messaggio)
{
    // Unlike TestoDelGuasto, this looks only for a final ".", so "Stop!" becomes "Stop!.".
    const QString punto =
        !messaggio.isEmpty() && !messaggio.endsWith(u'.') ? QStringLiteral(".") : QString();
    // A single arg() call fills all five places at once, so a "%1" inside the message stays as it
    // is. The address is padded to 16 upper-case hex digits: 0x4a1f gives 0000000000004A1F.
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
        .arg(tipo, modulo,
             QStringLiteral("%1")
                 .arg(reinterpret_cast<quintptr>(indirizzo), 16, 16, QChar(u'0'))
                 .toUpper(),
             messaggio, punto);
}

void MostraErroreFatale(std::exception_ptr guasto)
{
    const DescrizioneGuasto descrizione = DescriviGuasto(guasto);
    const QString modulo = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    MostraErrore(QStringLiteral("Application Error"),
                 TestoErroreApplicazione(QString::fromStdString(descrizione.tipo), modulo,
                                         descrizione.indirizzo,
                                         QString::fromStdString(descrizione.messaggio)),
                 nullptr);
}
