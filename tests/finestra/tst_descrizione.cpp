// The window's description names a handler for each event it binds; a name
// the window does not know (a typo in main.ui) is caught here, by name,
// rather than only when the program starts.
#include "main.h"

#include <QFile>
#include <QTest>
#include <QXmlStreamReader>
#include <exception>
#include <memory>

namespace {

struct Legame {
    QString controllo; // the widget's name in the description
    QString evento;    // "OnChange", "OnClick", "OnChanging" or "OnCreate"
    QString gestore;
};

// Every event binding that main.ui holds, read straight from the file.
QList<Legame> LegamiDellaDescrizione()
{
    QFile file(QStringLiteral(DESCRIZIONE_FINESTRA));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Legame> legami;
    QStringList widget;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget")
            widget << xml.attributes().value("name").toString();
        else if (xml.isEndElement() && xml.name() == u"widget")
            widget.removeLast();
        else if (xml.isStartElement() && xml.name() == u"property") {
            const QString nome = xml.attributes().value("name").toString();
            if (nome == u"OnChange" || nome == u"OnClick" || nome == u"OnChanging" ||
                nome == u"OnCreate") {
                xml.readNextStartElement();
                legami << Legame{widget.value(widget.size() - 1), nome, xml.readElementText()};
            }
        }
    }
    return xml.hasError() ? QList<Legame>{} : legami;
}

} // namespace

class TestDescrizione : public QObject {
    Q_OBJECT
private slots:
    void ogniGestoreNominatoEsiste();
};

void TestDescrizione::ogniGestoreNominatoEsiste()
{
    const QList<Legame> legami = LegamiDellaDescrizione();
    // Four change handlers, two click handlers, two changing handlers and
    // FormCreate.
    QCOMPARE(legami.size(), 9);

    std::unique_ptr<TForm1> finestra;
    try {
        finestra = std::make_unique<TForm1>();
    } catch (const std::exception& e) {
        QFAIL(qPrintable(QStringLiteral("la finestra non si crea: %1").arg(e.what())));
    }
    for (const Legame& legame : legami) {
        const QString dove = legame.controllo + u'.' + legame.evento + u' ' + legame.gestore;
        if (legame.evento == u"OnCreate") {
            QCOMPARE(legame.controllo, QStringLiteral("Form1"));
            QCOMPARE(legame.gestore, QStringLiteral("FormCreate"));
            continue;
        }
        auto* controllo = finestra->findChild<QWidget*>(legame.controllo);
        QVERIFY2(controllo, qPrintable(dove));
        // The handler bound is the one whose name the control carries.
        QVERIFY2(legame.gestore.startsWith(legame.controllo), qPrintable(dove));
        if (auto* casella = qobject_cast<TEdit*>(controllo))
            QVERIFY2(bool(casella->OnChange), qPrintable(dove));
        else if (auto* frecce = qobject_cast<TUpDown*>(controllo))
            QVERIFY2(legame.evento == u"OnClick" ? bool(frecce->OnClick) : bool(frecce->OnChanging),
                     qPrintable(dove));
        else
            QFAIL(qPrintable(dove + QStringLiteral(": controllo senza eventi")));
    }
}

QTEST_MAIN(TestDescrizione)
#include "tst_descrizione.moc"
