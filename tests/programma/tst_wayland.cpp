// The real program on a Wayland desktop: Weston without a screen (its
// headless backend), the program on Qt's own Wayland platform, not through
// X11. Its window must show on the compositor's output as it shows anywhere
// else, and name itself by the application id that the launcher's
// StartupWMClass names, so a desktop ties the window to its launcher.
// Wayland lets no client place its window, so where it opens is not checked.
//
// Skipped, saying why, where Weston or Qt's Wayland plugin is not installed.
#include "main.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace {

// Generous: a sanitizer build starts slowly on a busy machine.
constexpr int attesa = 60000;
const QString presa = QStringLiteral("ruotacifre-prova");

// The compositor and the program end with the test, even if it is killed.
void FinisceColTest(QProcess& processo)
{
    processo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Where `modello` lies in `immagine`, pixel for pixel; null when nowhere.
QPoint Posizione(const QImage& immagine, const QImage& modello)
{
    const QImage tutta = immagine.convertToFormat(QImage::Format_RGB32);
    const QImage parte = modello.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + parte.height() <= tutta.height(); ++y)
        for (int x = 0; x + parte.width() <= tutta.width(); ++x) {
            bool uguale = true;
            for (int py = 0; uguale && py < parte.height(); ++py) {
                const auto* riga = reinterpret_cast<const QRgb*>(tutta.constScanLine(y + py)) + x;
                const auto* rigaModello = reinterpret_cast<const QRgb*>(parte.constScanLine(py));
                uguale = std::equal(rigaModello, rigaModello + parte.width(), riga);
            }
            if (uguale)
                return QPoint(x, y);
        }
    return {};
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void finestraSulloSchermo();
    void identitaDellaFinestra_data();
    void identitaDellaFinestra();

private:
    QProcessEnvironment AmbienteWayland() const;
    // The compositor's whole output, as weston-screenshooter takes it.
    QImage Schermata();
    // The arguments of every `richiesta` the program made of its window so
    // far, as the Wayland client library logs them:
    // xdg_toplevel@N.set_app_id("...").
    QStringList Richieste(const QString& richiesta);
    // Everything the program wrote to its standard error so far.
    const QString& Registro();

    QString screenshooter_;
    std::unique_ptr<QTemporaryDir> runtime_;
    QTemporaryDir schermate_;
    QProcess weston_;
    QProcess programma_;
    QImage schermata_;
    QString registro_;
};

void TestWayland::initTestCase()
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    screenshooter_ = QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter"));
    if (weston.isEmpty() || screenshooter_.isEmpty())
        QSKIP("Weston is not installed (Debian package weston): no Wayland compositor to run on");
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so";
    if (!QFile::exists(plugin))
        QSKIP("Qt's Wayland platform plugin is not installed (Debian package qt6-wayland)");

    // Wayland sockets live in a private runtime folder.
    runtime_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/ruotacifre-wayland-XXXXXX");
    QVERIFY(runtime_->isValid() && schermate_.isValid());
    QVERIFY(QFile::setPermissions(runtime_->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("XDG_RUNTIME_DIR", runtime_->path());
    ambiente.remove("DISPLAY");
    ambiente.remove("WAYLAND_DISPLAY");
    weston_.setProcessEnvironment(ambiente);
    FinisceColTest(weston_);
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    // --debug lets weston-screenshooter take the output.
    weston_.start(weston, {"--backend=headless-backend.so", "--use-pixman", "--no-config",
                           "--socket=" + presa, "--width=1024", "--height=768", "--idle-time=0",
                           "--debug"});
    QVERIFY2(weston_.waitForStarted(attesa), qPrintable(weston_.errorString()));
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(runtime_->filePath(presa)) ||
                                  weston_.state() == QProcess::NotRunning,
                              "weston opened no socket", attesa);
    QVERIFY2(weston_.state() == QProcess::Running,
             qPrintable("weston did not start:\n" + weston_.readAll()));

    // The program itself, on Wayland only; the client's protocol log on its
    // standard error.
    QProcessEnvironment ambienteProgramma = AmbienteWayland();
    ambienteProgramma.insert("QT_QPA_PLATFORM", "wayland");
    ambienteProgramma.insert("WAYLAND_DEBUG", "1");
    programma_.setProcessEnvironment(ambienteProgramma);
    FinisceColTest(programma_);
    programma_.start(QStringLiteral(RUOTACIFRE), {});
    QVERIFY2(programma_.waitForStarted(attesa), qPrintable(programma_.errorString()));
}

void TestWayland::cleanupTestCase()
{
    for (QProcess* processo : {&programma_, &weston_})
        if (processo->state() != QProcess::NotRunning) {
            processo->terminate();
            if (!processo->waitForFinished(attesa)) {
                processo->kill();
                processo->waitForFinished(attesa);
            }
        }
}

QProcessEnvironment TestWayland::AmbienteWayland() const
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("XDG_RUNTIME_DIR", runtime_->path());
    ambiente.insert("WAYLAND_DISPLAY", presa);
    ambiente.remove("DISPLAY");
    return ambiente;
}

QImage TestWayland::Schermata()
{
    QDir cartella(schermate_.path());
    for (const QString& vecchia : cartella.entryList(QDir::Files))
        cartella.remove(vecchia);
    QProcess scatto;
    scatto.setProcessEnvironment(AmbienteWayland());
    scatto.setWorkingDirectory(cartella.path());
    scatto.start(screenshooter_, {});
    if (!scatto.waitForFinished(attesa) || scatto.exitCode() != 0)
        return {};
    const QStringList immagini = cartella.entryList({"*.png"}, QDir::Files);
    return immagini.isEmpty() ? QImage() : QImage(cartella.filePath(immagini.front()));
}

const QString& TestWayland::Registro()
{
    registro_ += QString::fromUtf8(programma_.readAllStandardError());
    return registro_;
}

QStringList TestWayland::Richieste(const QString& richiesta)
{
    const QRegularExpression forma(
        QStringLiteral("xdg_toplevel@\\d+\\.%1\\(\"([^\"]*)\"\\)").arg(richiesta));
    QStringList valori;
    for (auto trovata = forma.globalMatch(Registro()); trovata.hasNext();)
        valori << trovata.next().captured(1);
    return valori;
}

void TestWayland::finestraSulloSchermo()
{
    // What the window shows where nothing moves: the labels of base 10 and
    // the number 0, as the window draws them here, off screen.
    TForm1 finestra;
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    const QRect fermo =
        finestra.Label5->geometry().united(finestra.Decimale->geometry()).adjusted(-8, -8, 8, 8);
    const QImage modello =
        finestra
            .grab(QRect(finestra.Label5->parentWidget()->mapTo(&finestra, fermo.topLeft()),
                        fermo.size()))
            .toImage();

    // The program's window appears on the compositor's output and draws the same.
    QTRY_VERIFY2_WITH_TIMEOUT(!Posizione(schermata_ = Schermata(), modello).isNull() ||
                                  programma_.state() == QProcess::NotRunning,
                              "the window did not appear on the output", attesa);
    QVERIFY2(programma_.state() == QProcess::Running,
             qPrintable("the program ended:\n" + Registro().right(4000)));
}

void TestWayland::identitaDellaFinestra_data()
{
    QTest::addColumn<QString>("richiesta");
    QTest::addColumn<QString>("valore");

    // The launcher's StartupWMClass: the id by which a desktop finds it.
    QFile lanciatore(QStringLiteral(LANCIATORE));
    QVERIFY(lanciatore.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpression classe(QStringLiteral("^StartupWMClass=(.*)$"),
                                    QRegularExpression::MultilineOption);
    const QString startupWMClass =
        classe.match(QString::fromUtf8(lanciatore.readAll())).captured(1).trimmed();
    QVERIFY(!startupWMClass.isEmpty());

    QTest::newRow("application id, the launcher's StartupWMClass")
        << "set_app_id" << startupWMClass;
    QTest::newRow("title") << "set_title"
                           << "Ruotacifre";
}

void TestWayland::identitaDellaFinestra()
{
    QFETCH(QString, richiesta);
    QFETCH(QString, valore);
    QStringList valori;
    QTRY_VERIFY2_WITH_TIMEOUT(!(valori = Richieste(richiesta)).isEmpty(),
                              qPrintable(Registro().right(4000)), attesa);
    QCOMPARE(valori.last(), valore);
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
