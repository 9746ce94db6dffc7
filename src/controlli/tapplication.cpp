#include "tapplication.h"

#include "accessibilita.h"
#include "scatoledeiguasti.h"
#include "traduzione.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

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
    if (!mainForm_) {
        mainForm_ = finestra.get();
        mainForm_->installEventFilter(this);
    }
    finestre_.push_back(std::move(finestra));
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->show();
    // A failure of the loop's idle step ends the loop and leaves from here.
    suggerimenti_.CicloPrincipaleIniziato();
    inRun_ = true;
    exec();
    inRun_ = false;
    suggerimenti_.CicloPrincipaleFinito();
}

bool TApplication::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A close can be refused, and the window hides only once it is accepted:
    // the loop is asked to end after the close has been handled, if the
    // window did go.
    if (oggetto == mainForm_ && evento->type() == QEvent::Close)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (inRun_ && !mainForm_->isVisible())
                    exit(0);
            },
            Qt::QueuedConnection);
    return QApplication::eventFilter(oggetto, evento);
}

void TApplication::ShowException(std::exception_ptr guasto)
{
    QWidget* attiva = activeWindow();
    MostraGuasto(title_, guasto, attiva);
    if (attiva)
        attiva->activateWindow();
}
