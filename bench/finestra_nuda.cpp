// The reference for start-up and idle: a bare Qt window with the same kinds
// and number of controls as Ruotacifre's, in the same places, with the same
// captions and fonts, and no logic at all. Six labels, two number boxes, two
// spin-like boxes (a line edit with a pair of arrow buttons inside its right
// edge), two free pairs of arrow buttons and a status bar with one sunken
// panel and a size grip, in the application's font. The window shows the
// program's icon, compiled in as XPM data and read by Qt's own XPM reader,
// as the program does.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "mainicon.xpm"

namespace {

QFont Carattere(int pixel, bool grassetto)
{
    QFont carattere(QStringLiteral("Liberation Sans"));
    carattere.setPixelSize(pixel);
    carattere.setBold(grassetto);
    return carattere;
}

QLabel* Etichetta(QWidget* area, const char* testo, int x, int y, int pixel)
{
    auto* etichetta = new QLabel(QString::fromLatin1(testo), area);
    etichetta->setFont(Carattere(pixel, true));
    etichetta->move(x, y);
    etichetta->adjustSize();
    return etichetta;
}

QWidget* Frecce(QWidget* genitore, const QRect& dove)
{
    auto* coppia = new QWidget(genitore);
    coppia->setGeometry(dove);
    const int meta = dove.height() / 2;
    auto* su = new QToolButton(coppia);
    su->setArrowType(Qt::UpArrow);
    su->setGeometry(0, 0, dove.width(), meta);
    auto* giu = new QToolButton(coppia);
    giu->setArrowType(Qt::DownArrow);
    giu->setGeometry(0, meta, dove.width(), dove.height() - meta);
    return coppia;
}

QLineEdit* Casella(QWidget* area, const char* testo, const QRect& dove)
{
    auto* casella = new QLineEdit(QString::fromLatin1(testo), area);
    casella->setGeometry(dove);
    return casella;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication applicazione(argc, argv);

    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Ruotacifre"));
    finestra.setWindowIcon(QIcon(QPixmap(mainicon)));
    auto* impaginazione = new QVBoxLayout(&finestra);
    impaginazione->setContentsMargins(0, 0, 0, 0);
    impaginazione->setSpacing(0);

    auto* area = new QWidget(&finestra);
    area->setFont(Carattere(11, false));
    area->setMinimumSize(457, 224);
    impaginazione->addWidget(area);

    // The spin-like boxes first: the first of them takes the focus.
    for (const int y : {64, 136}) {
        QLineEdit* spin = Casella(area, "2", QRect(32, y, 41, 22));
        spin->setTextMargins(0, 0, 15, 0);
        Frecce(spin, QRect(41 - 2 - 15, 2, 15, 17));
    }
    Casella(area, "0", QRect(152, 64, 121, 21));
    Casella(area, "0", QRect(152, 136, 121, 21));
    Frecce(area, QRect(273, 64, 16, 22));
    Frecce(area, QRect(272, 136, 16, 24));

    Etichetta(area, "Base A ", 24, 40, 13);
    Etichetta(area, "Base B", 24, 112, 13);
    Etichetta(area, "Numero su base A ", 160, 40, 13);
    Etichetta(area, "Numero su base B", 160, 112, 13);
    Etichetta(area, "Su base 10:", 320, 88, 16);
    QLabel* decimale = Etichetta(area, "0", 392, 112, 19);
    QPalette blu = decimale->palette();
    blu.setColor(QPalette::WindowText, Qt::blue);
    decimale->setPalette(blu);

    auto* barra = new QStatusBar(&finestra);
    barra->setFixedHeight(19);
    auto* pannello = new QLabel(barra);
    pannello->setFrameShape(QFrame::Panel);
    pannello->setFrameShadow(QFrame::Sunken);
    barra->addWidget(pannello, 1);
    impaginazione->addWidget(barra);

    finestra.move(321, 169);
    finestra.show();
    return applicazione.exec();
}
