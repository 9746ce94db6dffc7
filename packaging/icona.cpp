// Builds the launcher's icons from the program's own icon MAINICON: an SVG of
// one square per pixel, which any size shows as the same sharp picture, and
// PNGs of the 32 x 32 picture at the sizes the icon theme looks for, each
// pixel made a square of whole pixels. 48 is no whole multiple of 32: that
// size is the picture made three times as large, then each square of four
// pixels averaged into one (halved by a whole factor).
// Usage: icona MAINICON.xpm ICONA.svg LATO=ICONA.png...
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

namespace {

// Each pixel made a square of `volte` x `volte` pixels of its colour.
QImage Ingrandita(const QImage& icona, int volte)
{
    return icona.scaled(icona.size() * volte, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Each square of two by two pixels made one, their average (with alpha
// premultiplied, so that a clear pixel lends no colour).
QImage Dimezzata(const QImage& icona)
{
    const QImage sorgente = icona.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage meta(sorgente.size() / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < meta.height(); ++y)
        for (int x = 0; x < meta.width(); ++x) {
            int somme[4] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = sorgente.pixel(2 * x + dx, 2 * y + dy);
                    somme[0] += qRed(p);
                    somme[1] += qGreen(p);
                    somme[2] += qBlue(p);
                    somme[3] += qAlpha(p);
                }
            meta.setPixel(x, y,
                          qRgba((somme[0] + 2) / 4, (somme[1] + 2) / 4, (somme[2] + 2) / 4,
                                (somme[3] + 2) / 4));
        }
    return meta.convertToFormat(QImage::Format_ARGB32);
}

// The picture at `lato` pixels a side, or a null image when no whole factor
// gets there.
QImage AlLato(const QImage& icona, int lato)
{
    const int base = icona.width();
    if (lato % base == 0)
        return Ingrandita(icona, lato / base);
    if ((2 * lato) % base == 0)
        return Dimezzata(Ingrandita(icona, 2 * lato / base));
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s ICONA.xpm ICONA.svg LATO=ICONA.png...\n", argv[0]);
        return 2;
    }
    const QImage icona =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (icona.isNull()) {
        std::fprintf(stderr, "%s: immagine illeggibile\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const QString voce = QString::fromLocal8Bit(argv[i]);
        const QImage png = AlLato(icona, voce.section(u'=', 0, 0).toInt());
        if (png.isNull()) {
            std::fprintf(stderr, "%s: lato non raggiungibile da %d\n", argv[i], icona.width());
            return 2;
        }
        if (!png.save(voce.section(u'=', 1), "PNG")) {
            std::fprintf(stderr, "%s: impossibile scrivere\n", argv[i]);
            return 1;
        }
    }

    QFile svg(QString::fromLocal8Bit(argv[2]));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: impossibile scrivere\n", argv[2]);
        return 1;
    }
    QTextStream uscita(&svg);
    uscita << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << icona.width()
           << "\" height=\"" << icona.height() << "\" viewBox=\"0 0 " << icona.width() << ' '
           << icona.height() << "\" shape-rendering=\"crispEdges\">\n";
    // Each row as runs of one colour; clear pixels are left out.
    for (int y = 0; y < icona.height(); ++y) {
        for (int x = 0; x < icona.width();) {
            const QRgb colore = icona.pixel(x, y);
            int fine = x + 1;
            while (fine < icona.width() && icona.pixel(fine, y) == colore)
                ++fine;
            if (qAlpha(colore) > 0) {
                uscita << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << fine - x
                       << "\" height=\"1\" fill=\"" << QColor(colore).name(QColor::HexRgb) << '"';
                if (qAlpha(colore) < 255)
                    uscita << " fill-opacity=\"" << qAlpha(colore) / 255.0 << '"';
                uscita << "/>\n";
            }
            x = fine;
        }
    }
    uscita << "</svg>\n";
    return uscita.status() == QTextStream::Ok && svg.flush() ? 0 : 1;
}
