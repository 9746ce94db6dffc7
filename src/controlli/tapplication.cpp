#include "tapplication.h"

#include "accessibilita.h"
#include "traduzione.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>

namespace {

// Qt keeps references to these for the application's whole life.
int numeroArgomenti = 1;
char* argomenti[] = {nullptr, nullptr};

int& ArgomentiDelSoloNome(const char* eseguibile, const char* diRiserva)
{
    static std::string nome;
    nome = eseguibile ? eseguibile : diRiserva ? diRiserva : "";
    argomenti[0] = nome.data();
    numeroArgomenti = 1;
    return numeroArgomenti;
}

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

TApplication::TApplication(const char* eseguibile, const DatiDelProgramma& programma)
    : QApplication(ArgomentiDelSoloNome(eseguibile, programma.nome), argomenti)
{
    Avvia(programma);
}

TApplication::TApplication(int& argc, char* argv[], const DatiDelProgramma& programma)
    : QApplication(argc, argv)
{
    Avvia(programma);
}

void TApplication::Avvia(const DatiDelProgramma& programma)
{
    // Before any window exists, so that every control is read through the
    // layer's accessible interfaces and every menu of Qt's own speaks Italian.
    RegistraAccessibilita();
    InstallaTraduzioneDiQt(*this);
    // The title names the application to the desktop: Qt's xcb platform
    // takes the WM_CLASS class of every window from the application name,
    // read when the first window is made. The display name stays unset, or
    // Qt would append it to every window's caption.
    title_ = TitoloDaEseguibile(applicationFilePath());
    setApplicationName(title_);
    if (!programma.icona.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(programma.icona)));
    segnalatorePrecedente_ =
        ImpostaSegnalatoreGuasti([this](std::exception_ptr guasto) { ShowException(guasto); });
}

TApplication::~TApplication()
{
    ImpostaSegnalatoreGuasti(std::move(segnalatorePrecedente_));
    finestre_.clear();
}

TApplication* TApplication::Istanza() { return qobject_cast<TApplication*>(instance()); }

QString TApplication::TitoloDaEseguibile(const QString& percorso)
{
    QString nome = QFileInfo(percorso).fileName();
    nome = nome.left(nome.indexOf(u'.'));
    if (nome.size() > 1)
        nome = nome.left(1) + nome.mid(1).toLower();
    return nome;
}

void TApplication::Adotta(std::unique_ptr<QWidget> finestra)
{
    if (!mainForm_)
        mainForm_ = finestra.get();
    finestre_.push_back(std::move(finestra));
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    // The main window is the only one that quits the loop when it closes
    // (Qt's default for a primary window); error boxes are its dependants.
    mainForm_->show();
    // A failure of the loop's idle step ends the loop and leaves from here.
    suggerimenti_.CicloPrincipaleIniziato();
    exec();
    suggerimenti_.CicloPrincipaleFinito();
}

QString TApplication::TestoDelGuasto(const QString& messaggio)
{
    if (!messaggio.isEmpty() && messaggio.back() > u'.')
        return messaggio + u'.';
    return messaggio;
}

void TApplication::ShowException(std::exception_ptr guasto)
{
    QWidget* attiva = activeWindow();
    MostraErrore(title_, TestoDelGuasto(QString::fromStdString(DescriviGuasto(guasto).messaggio)),
                 attiva);
    if (attiva)
        attiva->activateWindow();
}

QString TApplication::TestoErroreApplicazione(const QString& tipo, const QString& modulo,
                                              const void* indirizzo, const QString& messaggio)
{
    const QString punto =
        !messaggio.isEmpty() && !messaggio.endsWith(u'.') ? QStringLiteral(".") : QString();
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
        .arg(tipo, modulo,
             QStringLiteral("%1")
                 .arg(reinterpret_cast<quintptr>(indirizzo), 16, 16, QChar(u'0'))
                 .toUpper(),
             messaggio, punto);
}

void TApplication::MostraErroreFatale(std::exception_ptr guasto)
{
    const DescrizioneGuasto descrizione = DescriviGuasto(guasto);
    const QString modulo = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    MostraErrore(QStringLiteral("Application Error"),
                 TestoErroreApplicazione(QString::fromStdString(descrizione.tipo), modulo,
                                         descrizione.indirizzo,
                                         QString::fromStdString(descrizione.messaggio)),
                 nullptr);
}
