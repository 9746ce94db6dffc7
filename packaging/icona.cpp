// Builds the launcher's icons from the program's own icon MAINICON: the same
// 32 x 32 picture as a PNG, and as an SVG of one square per pixel, which any
// size shows as the same sharp picture.
// Usage: icona MAINICON.xpm ICONA.png ICONA.svg
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "uso: %s ICONA.xpm ICONA.png ICONA.svg\n", argv[0]);
        return 2;
    }
    const QImage icona =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (icona.isNull()) {
        std::fprintf(stderr, "%s: immagine illeggibile\n", argv[1]);
        return 1;
    }
    if (!icona.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: impossibile scrivere\n", argv[2]);
        return 1;
    }

    QFile svg(QString::fromLocal8Bit(argv[3]));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: impossibile scrivere\n", argv[3]);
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
