// What a screen reader finds in the window, through Qt's accessibility
// interfaces: every control by an Italian name, the boxes' texts, the
// up-downs' positions and the decimal number, all in step after the user
// types, changes a base or steps a number; and what they hear as it
// changes, caught in this process by an update handler. Above 32000, where
// they take no step, the up-downs are unavailable, and look it.
#include "banco_della_finestra.h"
#include "controlli/annunci.h"
#include "controlli/avvisosotto.h"
#include "controlli/tapplication.h"
#include "lettore_in_ascolto.h"

#include <QAccessible>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QSizeGrip>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <memory>

namespace {

QAccessibleInterface* Interfaccia(QObject* oggetto)
{
    return QAccessible::queryAccessibleInterface(oggetto);
}

// The interface of `oggetto` as a screen reader reaches it: walking down the
// tree from the window, child by child.
QAccessibleInterface* NellAlbero(QAccessibleInterface* radice, const QObject* oggetto)
{
    if (radice->object() == oggetto)
        return radice;
    for (int i = 0; i < radice->childCount(); ++i)
        if (QAccessibleInterface* figlio = radice->child(i))
            if (QAccessibleInterface* trovato = NellAlbero(figlio, oggetto))
                return trovato;
    return nullptr;
}

// What assistive technology heard while it lived: each event's kind, the
// object it was about, and for text and value changes what they carried.
struct Ascoltato {
    QAccessible::Event tipo;
    QObject* oggetto;
    QAccessible::Role ruolo;
    QString nome;
    QString inserito;
    QString tolto;
    QVariant valore;
    QAccessible::Id id; // of the interface, for reading it later as a reader does
};

class Orecchio {
public:
    Orecchio()
    {
        attivo_ = this;
        // As when a screen reader listens: Qt sends events only then.
        LettoreInAscolto(true);
        QAccessible::installUpdateHandler(&Orecchio::Senti);
    }
    ~Orecchio()
    {
        QAccessible::installUpdateHandler(nullptr);
        LettoreInAscolto(false);
        attivo_ = nullptr;
    }
    Orecchio(const Orecchio&) = delete;
    Orecchio& operator=(const Orecchio&) = delete;

    QList<Ascoltato> sentiti;

    // The names of the notifications shown, in order.
    QStringList Avvisi() const
    {
        QStringList avvisi;
        for (const Ascoltato& a : sentiti)
            if (a.tipo == QAccessible::ObjectShow && a.ruolo == QAccessible::Notification)
                avvisi.append(a.nome);
        return avvisi;
    }
    // The interfaces of the notifications shown, in order.
    QList<QAccessible::Id> IdDegliAvvisi() const
    {
        QList<QAccessible::Id> avvisi;
        for (const Ascoltato& a : sentiti)
            if (a.tipo == QAccessible::ObjectShow && a.ruolo == QAccessible::Notification)
                avvisi.append(a.id);
        return avvisi;
    }

private:
    static void Senti(QAccessibleEvent* evento)
    {
        if (!attivo_)
            return;
        Ascoltato a{evento->type(), evento->object(), QAccessible::NoRole, {}, {}, {}, {}, 0};
        if (QAccessibleInterface* interfaccia = evento->accessibleInterface()) {
            a.id = QAccessible::uniqueId(interfaccia);
            a.ruolo = interfaccia->role();
            a.nome = interfaccia->text(QAccessible::Name);
            if (!a.oggetto)
                a.oggetto = interfaccia->object();
        }
        if (evento->type() == QAccessible::TextUpdated) {
            auto* testo = static_cast<QAccessibleTextUpdateEvent*>(evento);
            a.inserito = testo->textInserted();
            a.tolto = testo->textRemoved();
        } else if (evento->type() == QAccessible::TextInserted) {
            a.inserito = static_cast<QAccessibleTextInsertEvent*>(evento)->textInserted();
        } else if (evento->type() == QAccessible::TextRemoved) {
            a.tolto = static_cast<QAccessibleTextRemoveEvent*>(evento)->textRemoved();
        } else if (evento->type() == QAccessible::ValueChanged) {
            a.valore = static_cast<QAccessibleValueChangeEvent*>(evento)->value();
        }
        attivo_->sentiti.append(a);
    }
    static inline Orecchio* attivo_ = nullptr;
};

QString TestoIntero(QAccessibleInterface* interfaccia)
{
    QAccessibleTextInterface* testo = interfaccia->textInterface();
    return testo ? testo->text(0, testo->characterCount()) : QStringLiteral("<nessun testo>");
}

} // namespace

class TestAccessibilita : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nomi_data();
    void nomi();
    void valoriDopoUnaConversione_data();
    void valoriDopoUnaConversione();
    void frecceDegliSpinEdit_data();
    void frecceDegliSpinEdit();
    void etichetteEControlli_data();
    void etichetteEControlli();
    void nessunaScorciatoia_data();
    void nessunaScorciatoia();
    void barraDiStato_data();
    void barraDiStato();
    void avviso();
    void avvisoLettoTardi_data();
    void avvisoLettoTardi();
    void spinEditUnSoloOggetto_data();
    void spinEditUnSoloOggetto();
    void testoDelloSpinEditDaLettore_data();
    void testoDelloSpinEditDaLettore();
    void valoreDelloSpinEdit_data();
    void valoreDelloSpinEdit();
    void valoreDaLettore_data();
    void valoreDaLettore();
    void risultatoUnaVolta_data();
    void risultatoUnaVolta();
    void raffica_data();
    void raffica();
    void rifiutoConIlMotivo_data();
    void rifiutoConIlMotivo();
    void senzaManigliaDellaBarra();
    void valoriAnnunciati_data();
    void valoriAnnunciati();
    void frecceSopra32000_data();
    void frecceSopra32000();
    void motivoDelRifiuto_data();
    void motivoDelRifiuto();
    void descrizioni_data();
    void descrizioni();
    void descrizioneDalHintNuovo_data();
    void descrizioneDalHintNuovo();
    void copiaAnnunciata_data();
    void copiaAnnunciata();
    void tastoRifiutatoDetto_data();
    void tastoRifiutatoDetto();
    void tastoRifiutatoNellaBase_data();
    void tastoRifiutatoNellaBase();
    void casellaLettaIntera_data();
    void casellaLettaIntera();
    void fuocoPrimaDellaSelezione_data();
    void fuocoPrimaDellaSelezione();
    void altraCasellaSenzaCursore_data();
    void altraCasellaSenzaCursore();

private:
    // `passi` steps of the control `frecce` through its accessible actions:
    // increases when positive, decreases when negative.
    void Passi(const QString& frecce, int passi);
    void Digita(QLineEdit* casella, const QString& testo);
    // Waits until the window has said what the actions so far changed: what
    // it says after the next action is that action's own.
    void Assesta();

    BancoDellaFinestra finestra_;
};

void TestAccessibilita::init() { QVERIFY(finestra_.Apri()); }

void TestAccessibilita::cleanup() { finestra_.Chiudi(); }

// Types into a box as the user does after reaching it with Tab: the whole
// text selected, then key by key.
void TestAccessibilita::Digita(QLineEdit* casella, const QString& testo)
{
    casella->setFocus(Qt::TabFocusReason);
    QCOMPARE(casella->selectedText(), casella->text());
    QTest::keyClicks(casella, testo);
}

void TestAccessibilita::Assesta()
{
    const auto* pausa =
        finestra_->findChild<QTimer*>(QStringLiteral("ruotacifre-pausa-della-voce"));
    QVERIFY(pausa);
    QTRY_VERIFY(!pausa->isActive());
}

void TestAccessibilita::nomi_data()
{
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QAccessible::Role>("ruolo");
    QTest::addColumn<QString>("nome");
    // The label the name is taken from, with its trailing blanks; empty for
    // a name of its own.
    QTest::addColumn<QString>("etichetta");

    QTest::newRow("SpinEdit1") << "SpinEdit1" << QAccessible::SpinBox << "Base A"
                               << "Label1";
    QTest::newRow("SpinEdit2") << "SpinEdit2" << QAccessible::SpinBox << "Base B"
                               << "Label2";
    QTest::newRow("Edit1") << "Edit1" << QAccessible::EditableText << "Numero su base A"
                           << "Label3";
    QTest::newRow("Edit2") << "Edit2" << QAccessible::EditableText << "Numero su base B"
                           << "Label4";
    QTest::newRow("UpDown1") << "UpDown1" << QAccessible::SpinBox << "Numero su base A (frecce)"
                             << "";
    QTest::newRow("UpDown2") << "UpDown2" << QAccessible::SpinBox << "Numero su base B (frecce)"
                             << "";
    QTest::newRow("Decimale") << "Decimale" << QAccessible::StaticText << "Su base 10"
                              << "";
    QTest::newRow("Label1") << "Label1" << QAccessible::StaticText << "Base A"
                            << "Label1";
    QTest::newRow("Label4") << "Label4" << QAccessible::StaticText << "Numero su base B"
                            << "Label4";
    QTest::newRow("Label5") << "Label5" << QAccessible::StaticText << "Su base 10:"
                            << "Label5";
    QTest::newRow("the window") << "Form1" << QAccessible::Window << "Ruotacifre"
                                << "";
}

void TestAccessibilita::nomi()
{
    QFETCH(QString, controllo);
    QFETCH(QAccessible::Role, ruolo);
    QFETCH(QString, nome);
    QFETCH(QString, etichetta);

    QWidget* widget = finestra_.Controllo(controllo);
    QVERIFY(widget);
    QAccessibleInterface* radice = Interfaccia(finestra_.get());
    QVERIFY(radice);
    QAccessibleInterface* interfaccia = NellAlbero(radice, widget);
    QVERIFY2(interfaccia, "not reachable from the window");
    QCOMPARE(interfaccia, Interfaccia(widget));
    QCOMPARE(interfaccia->role(), ruolo);
    QCOMPARE(interfaccia->text(QAccessible::Name), nome);
    QVERIFY(!interfaccia->state().invisible);

    if (!etichetta.isEmpty()) {
        QString testo = finestra_->findChild<QLabel*>(etichetta)->text();
        while (testo.endsWith(u' '))
            testo.chop(1);
        QCOMPARE(nome, testo);
    }
    // An up-down is one control to the reader: its arrows are not children.
    if (ruolo == QAccessible::SpinBox) {
        QCOMPARE(interfaccia->childCount(), 0);
        QVERIFY(interfaccia->valueInterface());
        const QStringList azioni = interfaccia->actionInterface()->actionNames();
        QVERIFY(azioni.contains(QAccessibleActionInterface::increaseAction()));
        QVERIFY(azioni.contains(QAccessibleActionInterface::decreaseAction()));
    }
}

void TestAccessibilita::valoriDopoUnaConversione_data()
{
    QTest::addColumn<QString>("baseA");   // typed into SpinEdit1
    QTest::addColumn<QString>("baseB");   // typed into SpinEdit2
    QTest::addColumn<QString>("casella"); // the box the number is typed into, if any
    QTest::addColumn<QString>("cifre");
    QTest::addColumn<QString>("frecce"); // the up-down then stepped through its actions, if any
    QTest::addColumn<int>("passi");      // positive: increases, negative: decreases

    QTest::newRow("777 in base 8, shown in base 2") << "8"
                                                    << "2"
                                                    << "Edit1"
                                                    << "777"
                                                    << "" << 0;
    QTest::newRow("101 in base 2, shown in base 10") << "2"
                                                     << "10"
                                                     << "Edit1"
                                                     << "101"
                                                     << "" << 0;
    QTest::newRow("6543 in base 7 typed into Edit2") << "3"
                                                     << "7"
                                                     << "Edit2"
                                                     << "6543"
                                                     << "" << 0;
    QTest::newRow("the largest number, past the up-downs' range") << "10"
                                                                  << "2"
                                                                  << "Edit1"
                                                                  << "2147483647"
                                                                  << "" << 0;
    QTest::newRow("UpDown1 increased three times") << "2"
                                                   << "5"
                                                   << ""
                                                   << ""
                                                   << "UpDown1" << 3;
    QTest::newRow("typed, then UpDown2 decreased twice") << "9"
                                                         << "4"
                                                         << "Edit1"
                                                         << "88"
                                                         << "UpDown2" << -2;
}

void TestAccessibilita::valoriDopoUnaConversione()
{
    QFETCH(QString, baseA);
    QFETCH(QString, baseB);
    QFETCH(QString, casella);
    QFETCH(QString, cifre);
    QFETCH(QString, frecce);
    QFETCH(int, passi);

    Digita(finestra_->SpinEdit1, baseA);
    Digita(finestra_->SpinEdit2, baseB);
    qint64 numero = 0;
    if (!casella.isEmpty()) {
        Digita(finestra_->findChild<TEdit*>(casella), cifre);
        numero = cifre.toLongLong(nullptr, (casella == u"Edit1" ? baseA : baseB).toInt());
    }
    if (!frecce.isEmpty()) {
        Passi(frecce, passi);
        numero += passi;
    }

    // What the reader gets from each control: the box's text, the number in
    // base 10 under the name "Su base 10", the up-downs' positions.
    const struct {
        const char* controllo;
        QString atteso;
    } caselle[] = {
        {"SpinEdit1", baseA},
        {"SpinEdit2", baseB},
        {"Edit1", QString::number(numero, baseA.toInt())},
        {"Edit2", QString::number(numero, baseB.toInt())},
        {"Decimale", QString::number(numero)},
    };
    for (const auto& [controllo, atteso] : caselle) {
        QAccessibleInterface* interfaccia =
            Interfaccia(finestra_.Controllo(QString::fromLatin1(controllo)));
        QVERIFY(interfaccia);
        QCOMPARE(interfaccia->text(QAccessible::Value), atteso);
        QCOMPARE(TestoIntero(interfaccia), atteso);
    }
    QCOMPARE(Interfaccia(finestra_->Decimale)->text(QAccessible::Name),
             QStringLiteral("Su base 10"));

    const int posizione = int(std::clamp<qint64>(numero, 0, 32000));
    for (TUpDown* updown : {finestra_->UpDown1, finestra_->UpDown2}) {
        QAccessibleInterface* interfaccia = Interfaccia(updown);
        QCOMPARE(interfaccia->valueInterface()->currentValue().toInt(), posizione);
        QCOMPARE(interfaccia->valueInterface()->minimumValue().toInt(), 0);
        QCOMPARE(interfaccia->valueInterface()->maximumValue().toInt(), 32000);
        QCOMPARE(interfaccia->text(QAccessible::Value), QString::number(posizione));
    }
}

void TestAccessibilita::frecceDegliSpinEdit_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("azione");
    QTest::addColumn<int>("volte");
    QTest::addColumn<int>("base");

    const QString su = QAccessibleActionInterface::increaseAction();
    const QString giu = QAccessibleActionInterface::decreaseAction();
    QTest::newRow("SpinEdit1 up once") << "SpinEdit1" << su << 1 << 3;
    QTest::newRow("SpinEdit2 up past 10") << "SpinEdit2" << su << 9 << 10;
    QTest::newRow("SpinEdit1 down at 2") << "SpinEdit1" << giu << 1 << 2;
}

void TestAccessibilita::frecceDegliSpinEdit()
{
    QFETCH(QString, spin);
    QFETCH(QString, azione);
    QFETCH(int, volte);
    QFETCH(int, base);

    // A number to show in the new base.
    Digita(finestra_->Edit1, QStringLiteral("1011"));
    auto* casella = finestra_->findChild<TSpinEdit*>(spin);
    QAccessibleInterface* frecce = Interfaccia(casella);
    for (int i = 0; i < volte; ++i)
        frecce->actionInterface()->doAction(azione);

    QCOMPARE(frecce->valueInterface()->currentValue().toInt(), base);
    QCOMPARE(frecce->text(QAccessible::Value), QString::number(base));
    QCOMPARE(Interfaccia(casella)->text(QAccessible::Value), QString::number(base));
    TEdit* numero = spin == u"SpinEdit1" ? finestra_->Edit1 : finestra_->Edit2;
    QCOMPARE(Interfaccia(numero)->text(QAccessible::Value), QString::number(11, base));
}

// The targets of `interfaccia`'s relations of kind `quale`.
QList<QAccessibleInterface*> Relazioni(QAccessibleInterface* interfaccia,
                                       QAccessible::Relation quale)
{
    QList<QAccessibleInterface*> altri;
    for (const auto& [altro, relazione] : interfaccia->relations(quale))
        if (relazione == quale)
            altri << altro;
    return altri;
}

void TestAccessibilita::etichetteEControlli_data()
{
    QTest::addColumn<QString>("etichetta");
    QTest::addColumn<QString>("controllo");
    QTest::newRow("Label1 and SpinEdit1") << "Label1"
                                          << "SpinEdit1";
    QTest::newRow("Label2 and SpinEdit2") << "Label2"
                                          << "SpinEdit2";
    QTest::newRow("Label3 and Edit1") << "Label3"
                                      << "Edit1";
    QTest::newRow("Label4 and Edit2") << "Label4"
                                      << "Edit2";
    QTest::newRow("Label5 and Decimale") << "Label5"
                                         << "Decimale";
}

// Each label is the label for its control, and the control is labelled by
// that label alone.
void TestAccessibilita::etichetteEControlli()
{
    QFETCH(QString, etichetta);
    QFETCH(QString, controllo);

    QAccessibleInterface* diEtichetta = Interfaccia(finestra_.Controllo(etichetta));
    QAccessibleInterface* diControllo = Interfaccia(finestra_.Controllo(controllo));
    QVERIFY(diEtichetta && diControllo);
    QCOMPARE(Relazioni(diEtichetta, QAccessible::Labelled), {diControllo});
    QCOMPARE(Relazioni(diControllo, QAccessible::Label), {diEtichetta});
    // A label labels, and is not itself labelled; a control labels nothing.
    if (controllo != u"Decimale")
        QVERIFY(Relazioni(diControllo, QAccessible::Labelled).isEmpty());
    QVERIFY(Relazioni(diEtichetta, QAccessible::Label).isEmpty());
}

void TestAccessibilita::nessunaScorciatoia_data()
{
    QTest::addColumn<QString>("etichetta");
    QTest::addColumn<QString>("fuoco"); // where the focus is when the keys come
    QTest::newRow("Label1") << "Label1"
                            << "Edit2";
    QTest::newRow("Label2") << "Label2"
                            << "Edit1";
    QTest::newRow("Label3") << "Label3"
                            << "SpinEdit2";
    QTest::newRow("Label4") << "Label4"
                            << "SpinEdit1";
    QTest::newRow("Label5") << "Label5"
                            << "Edit1";
}

namespace {

// Counts the presses of keys other than Alt that reach a widget.
class ContaTasti : public QObject {
public:
    int premuti = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Alt)
            ++premuti;
        return false;
    }
};

} // namespace

// Alt with any letter or digit of a label's caption is no shortcut: it goes
// to the control that has the focus, and the focus stays there. Tying a
// label to its control gave the control no keyboard mnemonic.
void TestAccessibilita::nessunaScorciatoia()
{
    QFETCH(QString, etichetta);
    QFETCH(QString, fuoco);

    QWidget* conFuoco = finestra_.Controllo(fuoco);
    conFuoco->setFocus(Qt::TabFocusReason);
    QVERIFY(conFuoco->hasFocus());
    ContaTasti tasti;
    conFuoco->installEventFilter(&tasti);
    const QString didascalia = finestra_->findChild<QLabel*>(etichetta)->text();
    int attesi = 0;
    for (const QChar carattere : didascalia) {
        if (!carattere.isLetterOrNumber())
            continue;
        const auto tasto = carattere.isDigit()
                               ? Qt::Key(Qt::Key_0 + (carattere.unicode() - u'0'))
                               : Qt::Key(Qt::Key_A + (carattere.toUpper().unicode() - u'A'));
        QTest::keyClick(conFuoco, tasto, Qt::AltModifier);
        ++attesi;
        const QString quale = QStringLiteral("Alt+%1").arg(carattere);
        QVERIFY2(conFuoco->hasFocus(), qPrintable(quale));
        QVERIFY2(tasti.premuti == attesi, qPrintable(quale + " taken as a shortcut"));
    }
    conFuoco->removeEventFilter(&tasti);
}

void TestAccessibilita::barraDiStato_data()
{
    QTest::addColumn<QString>("testo");
    QTest::newRow("empty, as at start") << "";
    QTest::newRow("a spin edit's hint") << "Detta una base compresa tra 2 e 10";
    QTest::newRow("a box's hint") << "Detta un numero di base B";
}

// The status bar is a status bar, named by its panel's text.
void TestAccessibilita::barraDiStato()
{
    QFETCH(QString, testo);

    finestra_->StatusBar->Panel(0).SetAnsiText(testo.toStdString());
    QAccessibleInterface* barra = NellAlbero(Interfaccia(finestra_.get()), finestra_->StatusBar);
    QVERIFY2(barra, "not reachable from the window");
    QCOMPARE(barra->role(), QAccessible::StatusBar);
    QCOMPARE(barra->text(QAccessible::Name), testo);
}

// A text for no focused control reaches assistive technology once, as a
// notification of the window shown with that text.
void TestAccessibilita::avviso()
{
    Orecchio orecchio;
    AnnunciaAvviso(finestra_.get(), QStringLiteral("Primo"));
    AnnunciaAvviso(finestra_->Edit1, QStringLiteral("Secondo"));
    QCOMPARE(orecchio.Avvisi(), QStringList({"Primo", "Secondo"}));
}

void TestAccessibilita::avvisoLettoTardi_data()
{
    QTest::addColumn<int>("indietro");  // the text read: 0 the last, 1 the one before...
    QTest::addColumn<QString>("letto"); // what the reader finds there; empty: nothing
    QTest::newRow("the last text, read at once") << 0 << "Testo 40";
    QTest::newRow("the text before, read after the next one") << 1 << "Testo 39";
    QTest::newRow("31 texts back") << 31 << "Testo 9";
    QTest::newRow("32 texts back, gone") << 32 << "";
}

// A screen reader that gets to a text's event late, after later texts have
// come (keys typed fast, each echoed), still reads that text's own words from
// the notification the event named; the oldest are gone.
void TestAccessibilita::avvisoLettoTardi()
{
    QFETCH(int, indietro);
    QFETCH(QString, letto);

    Orecchio orecchio;
    for (int i = 1; i <= 40; ++i)
        AnnunciaAvviso(finestra_.get(), QStringLiteral("Testo %1").arg(i));
    const QList<QAccessible::Id> avvisi = orecchio.IdDegliAvvisi();
    QCOMPARE(avvisi.size(), 40);
    QAccessibleInterface* interfaccia =
        QAccessible::accessibleInterface(avvisi[avvisi.size() - 1 - indietro]);
    if (letto.isEmpty()) {
        QVERIFY2(!interfaccia,
                 qPrintable(interfaccia ? interfaccia->text(QAccessible::Name) : QString()));
    } else {
        QVERIFY2(interfaccia, "the notification is gone");
        QCOMPARE(interfaccia->role(), QAccessible::Notification);
        QCOMPARE(interfaccia->text(QAccessible::Name), letto);
        // Spoken as the status bar's news, with no role word before it.
        QAccessibleInterface* genitore = interfaccia->parent();
        QVERIFY(genitore);
        QCOMPARE(genitore->role(), QAccessible::StatusBar);
    }
}

void TestAccessibilita::spinEditUnSoloOggetto_data()
{
    QTest::addColumn<QString>("spin");
    QTest::newRow("SpinEdit1") << "SpinEdit1";
    QTest::newRow("SpinEdit2") << "SpinEdit2";
}

// A spin edit is one object to a screen reader, as Qt's own spin box: the
// spin button role, its text as text that can be edited, its value, and no
// child for its arrows.
void TestAccessibilita::spinEditUnSoloOggetto()
{
    QFETCH(QString, spin);

    auto* casella = finestra_->findChild<TSpinEdit*>(spin);
    Digita(casella, QStringLiteral("7"));
    casella->setSelection(0, 1);
    QAccessibleInterface* interfaccia = NellAlbero(Interfaccia(finestra_.get()), casella);
    QVERIFY2(interfaccia, "not reachable from the window");
    QCOMPARE(interfaccia->role(), QAccessible::SpinBox);
    QCOMPARE(interfaccia->childCount(), 0);
    QVERIFY2(!NellAlbero(Interfaccia(finestra_.get()), casella->Frecce()),
             "its arrows are an object of their own");
    QVERIFY(interfaccia->state().focused);
    QVERIFY(interfaccia->state().editable);
    QCOMPARE(interfaccia->valueInterface()->currentValue().toInt(), 7);
    QCOMPARE(interfaccia->valueInterface()->minimumValue().toInt(), 2);
    QCOMPARE(interfaccia->valueInterface()->maximumValue().toInt(), 10);
    QCOMPARE(TestoIntero(interfaccia), QStringLiteral("7"));
    QAccessibleTextInterface* testo = interfaccia->textInterface();
    int inizio = -1;
    int fine = -1;
    testo->selection(0, &inizio, &fine);
    QCOMPARE(testo->selectionCount(), 1);
    QCOMPARE(inizio, 0);
    QCOMPARE(fine, 1);
    testo->setCursorPosition(0);
    QCOMPARE(casella->cursorPosition(), 0);
    QCOMPARE(testo->selectionCount(), 0);

    // A screen reader's edit of the text goes in as a paste does.
    QVERIFY(interfaccia->editableTextInterface());
    interfaccia->editableTextInterface()->replaceText(0, 1, QStringLiteral("5"));
    // Told to the window once the event loop is back.
    QCoreApplication::processEvents();
    QCOMPARE(casella->text(), QStringLiteral("5"));
    QCOMPARE(interfaccia->valueInterface()->currentValue().toInt(), 5);
}

void TestAccessibilita::testoDelloSpinEditDaLettore_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("digitato"); // typed into it first
    QTest::addColumn<QString>("modifica"); // "delete", "insert" or "replace"
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("fine"); // for "delete" and "replace"
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso"); // the spin edit's text after it
    QTest::addColumn<int>("base");       // the side's base after it

    QTest::newRow("SpinEdit1: the 0 of 10 deleted") << "SpinEdit1"
                                                    << "10"
                                                    << "delete" << 1 << 2 << ""
                                                    << "1" << 10;
    QTest::newRow("SpinEdit1: the 1 of 10 deleted") << "SpinEdit1"
                                                    << "10"
                                                    << "delete" << 0 << 1 << ""
                                                    << "0" << 10;
    QTest::newRow("SpinEdit2: a 0 inserted after 1") << "SpinEdit2"
                                                     << "1"
                                                     << "insert" << 1 << 0 << "0"
                                                     << "10" << 10;
    QTest::newRow("SpinEdit2: a 9 inserted before 1, held to 10") << "SpinEdit2"
                                                                  << "1"
                                                                  << "insert" << 0 << 0 << "9"
                                                                  << "10" << 10;
    QTest::newRow("SpinEdit1: 8 inserted at the start of an empty text")
        << "SpinEdit1"
        << ""
        << "insert" << 0 << 0 << "8"
        << "8" << 8;
    QTest::newRow("SpinEdit1: 7 replaced by 3") << "SpinEdit1"
                                                << "7"
                                                << "replace" << 0 << 1 << "3"
                                                << "3" << 3;
    QTest::newRow("SpinEdit2: 4 replaced by 9") << "SpinEdit2"
                                                << "4"
                                                << "replace" << 0 << 1 << "9"
                                                << "9" << 9;
}

// A screen reader's insertions and deletions through the spin edit's text
// interface go into its text where it says, and the side's base follows.
void TestAccessibilita::testoDelloSpinEditDaLettore()
{
    QFETCH(QString, spin);
    QFETCH(QString, digitato);
    QFETCH(QString, modifica);
    QFETCH(int, inizio);
    QFETCH(int, fine);
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QFETCH(int, base);

    // A number to show in the new base: eleven.
    Digita(finestra_->Edit1, QStringLiteral("1011"));
    auto* casella = finestra_->findChild<TSpinEdit*>(spin);
    casella->setFocus(Qt::TabFocusReason);
    casella->selectAll();
    QTest::keyClick(casella, Qt::Key_Delete);
    QTest::keyClicks(casella, digitato);
    QCOMPARE(casella->text(), digitato);

    QAccessibleInterface* interfaccia = NellAlbero(Interfaccia(finestra_.get()), casella);
    QVERIFY(interfaccia && interfaccia->editableTextInterface());
    QAccessibleEditableTextInterface* modificabile = interfaccia->editableTextInterface();
    if (modifica == u"delete")
        modificabile->deleteText(inizio, fine);
    else if (modifica == u"insert")
        modificabile->insertText(inizio, testo);
    else
        modificabile->replaceText(inizio, fine, testo);
    // Told to the window once the event loop is back.
    QCoreApplication::processEvents();
    QCOMPARE(casella->text(), atteso);
    QCOMPARE(TestoIntero(interfaccia), atteso);
    const bool latoA = spin == u"SpinEdit1";
    QCOMPARE(latoA ? finestra_->BaseA : finestra_->BaseB, base);
    TEdit* numero = latoA ? finestra_->Edit1 : finestra_->Edit2;
    QCOMPARE(numero->text(), QString::number(11, base));
}

void TestAccessibilita::valoreDelloSpinEdit_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("tasto");
    QTest::addColumn<QString>("cifre"); // typed, when no key is pressed
    QTest::addColumn<int>("valore");
    QTest::newRow("Up in SpinEdit1") << "SpinEdit1" << int(Qt::Key_Up) << "" << 3;
    QTest::newRow("Down in SpinEdit2 at 2") << "SpinEdit2" << int(Qt::Key_Down) << "" << -1;
    QTest::newRow("9 typed into SpinEdit2") << "SpinEdit2" << 0 << "9" << 9;
}

// Up, Down and typing in a spin edit tell its new value from the spin
// edit itself, the object that has the focus.
void TestAccessibilita::valoreDelloSpinEdit()
{
    QFETCH(QString, spin);
    QFETCH(int, tasto);
    QFETCH(QString, cifre);
    QFETCH(int, valore);

    auto* casella = finestra_->findChild<TSpinEdit*>(spin);
    casella->setFocus(Qt::TabFocusReason);
    Orecchio orecchio;
    if (tasto)
        QTest::keyClick(casella, Qt::Key(tasto));
    else
        Digita(casella, cifre);
    QList<int> valori;
    for (const Ascoltato& a : std::as_const(orecchio.sentiti))
        if (a.tipo == QAccessible::ValueChanged && a.oggetto == casella)
            valori.append(a.valore.toInt());
    // -1: no new value, so nothing told.
    QCOMPARE(valori, valore < 0 ? QList<int>{} : QList<int>{valore});
}

void TestAccessibilita::valoreDaLettore_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("prima"); // the base typed before, with the number 11 shown
    QTest::addColumn<int>("chiesto");
    QTest::addColumn<int>("base"); // what the spin edit and its side hold after
    QTest::newRow("SpinEdit1 set to 7") << "SpinEdit1" << 5 << 7 << 7;
    QTest::newRow("SpinEdit1 set to 10") << "SpinEdit1" << 5 << 10 << 10;
    QTest::newRow("SpinEdit1 set to 11") << "SpinEdit1" << 5 << 11 << 10;
    QTest::newRow("SpinEdit1 set to 2") << "SpinEdit1" << 5 << 2 << 2;
    QTest::newRow("SpinEdit1 set to 1") << "SpinEdit1" << 5 << 1 << 2;
    QTest::newRow("SpinEdit1 set to 0") << "SpinEdit1" << 5 << 0 << 2;
    QTest::newRow("SpinEdit1 set to -7") << "SpinEdit1" << 5 << -7 << 2;
    QTest::newRow("SpinEdit2 set to 1") << "SpinEdit2" << 9 << 1 << 2;
    QTest::newRow("SpinEdit2 set to the least integer") << "SpinEdit2" << 9 << INT_MIN << 2;
    QTest::newRow("SpinEdit2 set to the largest integer") << "SpinEdit2" << 3 << INT_MAX << 10;
}

// A base set through the value interface, as a screen reader's own control
// of a spin button does, is brought into 2..10 both ways: the spin edit shows
// the base its side then uses, and the side's box shows the number in it.
void TestAccessibilita::valoreDaLettore()
{
    QFETCH(QString, spin);
    QFETCH(int, prima);
    QFETCH(int, chiesto);
    QFETCH(int, base);

    auto* casella = finestra_->findChild<TSpinEdit*>(spin);
    Digita(casella, QString::number(prima));
    Digita(finestra_->Edit2, QStringLiteral("1011"));
    QCOMPARE(casella->text(), QString::number(prima));

    QAccessibleInterface* interfaccia = NellAlbero(Interfaccia(finestra_.get()), casella);
    QVERIFY2(interfaccia, "not reachable from the window");
    QVERIFY(interfaccia->valueInterface());
    interfaccia->valueInterface()->setCurrentValue(chiesto);
    QCoreApplication::processEvents();

    const bool latoA = spin == u"SpinEdit1";
    const std::int32_t numero = finestra_->Numero;
    QCOMPARE(casella->text(), QString::number(base));
    QCOMPARE(interfaccia->valueInterface()->currentValue().toInt(), base);
    QCOMPARE(latoA ? finestra_->BaseA : finestra_->BaseB, base);
    TEdit* numeroDelLato = latoA ? finestra_->Edit1 : finestra_->Edit2;
    QCOMPARE(numeroDelLato->text(), QString::number(numero, base));
    QCOMPARE(finestra_->Decimale->text(), QString::number(numero));
}

void TestAccessibilita::risultatoUnaVolta_data()
{
    QTest::addColumn<QString>("azione");
    QTest::addColumn<QString>("detto");
    QTest::newRow("a digit typed") << "digita"
                                   << "Su base 10: 5.";
    QTest::newRow("a paste") << "incolla"
                             << "Su base 10: 11.";
    QTest::newRow("the Up key in the box") << "su"
                                           << "110. Su base 10: 6.";
    QTest::newRow("an arrow clicked") << "freccia"
                                      << "100. Su base 10: 4.";
    QTest::newRow("a base typed: that side's new number, the decimal unchanged") << "base"
                                                                                 << "Su base 8: 5.";
    QTest::newRow("a refused key: its reason alone") << "rifiutato"
                                                     << "In base 2 si usano solo le cifre 0 e 1.";
}

// After each user's action that changes what the window shows, the decimal
// number is told once, whatever the writes nested in it; after a step, the
// focused box's new number with it.
void TestAccessibilita::risultatoUnaVolta()
{
    QFETCH(QString, azione);
    QFETCH(QString, detto);

    // Base A is 2; the box reads 10 (two), caret at the end.
    Digita(finestra_->Edit1, QStringLiteral("10"));
    Assesta();
    TEdit* casella = finestra_->Edit1;
    Orecchio orecchio;
    if (azione == u"digita") {
        QTest::keyClick(casella, Qt::Key_1);
    } else if (azione == u"incolla") {
        QApplication::clipboard()->setText(QStringLiteral("11"));
        QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
    } else if (azione == u"su") {
        // 5 (101) with a step up.
        QTest::keyClick(casella, Qt::Key_1);
        Assesta();
        orecchio.sentiti.clear();
        QTest::keyClick(casella, Qt::Key_Up);
    } else if (azione == u"freccia") {
        // 3 (11), then the upper arrow of UpDown1, the focus in the box.
        static_cast<QLineEdit*>(casella)->setText(QStringLiteral("11"));
        QTRY_COMPARE(finestra_->Decimale->Caption(), std::string("3"));
        Assesta();
        orecchio.sentiti.clear();
        QTest::mouseClick(finestra_->UpDown1->FrecciaSu(), Qt::LeftButton);
        QVERIFY(casella->hasFocus());
    } else if (azione == u"base") {
        QTest::keyClick(casella, Qt::Key_1);
        Assesta();
        orecchio.sentiti.clear();
        Digita(finestra_->SpinEdit1, QStringLiteral("8"));
    } else if (azione == u"rifiutato") {
        QTest::keyClick(casella, Qt::Key_7);
    }
    // Nothing before the keys pause; then what the action changed, once.
    QCOMPARE(orecchio.Avvisi(), QStringList{});
    Assesta();
    QCOMPARE(orecchio.Avvisi(), QStringList{detto});
}

void TestAccessibilita::raffica_data()
{
    QTest::addColumn<int>("baseB");
    QTest::addColumn<QString>(
        "tasti"); // typed into Edit1 (base 2), one every `intervallo` ms; < is Left
    QTest::addColumn<int>("intervallo");
    QTest::addColumn<QString>("detto"); // the one thing said, once the keys pause
    QTest::newRow("eight 1s, 30 a second") << 2 << "11111111" << 33 << "Su base 10: 255.";
    QTest::newRow("eight 1s, 10 a second") << 2 << "11111111" << 100 << "Su base 10: 255.";
    QTest::newRow("1010, 10 a second, base B 3")
        << 3 << "1010" << 100 << "Su base 3: 101. Su base 10: 10.";
    QTest::newRow("keys that change nothing after the digits, 10 a second")
        << 2 << "101<<<<<" << 100 << "Su base 10: 5.";
    QTest::newRow("a refused key last, 10 a second")
        << 2 << "112" << 100 << "Su base 10: 3. In base 2 si usano solo le cifre 0 e 1.";
}

// Keys at typing speed: nothing is said while they come, for each key's echo
// would cut it short; as they pause, the last result, whole, once.
void TestAccessibilita::raffica()
{
    QFETCH(int, baseB);
    QFETCH(QString, tasti);
    QFETCH(int, intervallo);
    QFETCH(QString, detto);

    Digita(finestra_->SpinEdit2, QString::number(baseB));
    finestra_->Edit1->setFocus(Qt::TabFocusReason);
    Assesta();
    Orecchio orecchio;
    for (const QChar tasto : tasti) {
        if (tasto == u'<')
            QTest::keyClick(finestra_->Edit1, Qt::Key_Left);
        else
            QTest::keyClick(finestra_->Edit1, tasto.toLatin1());
        QTest::qWait(intervallo);
    }
    // The last key came less than a pause ago.
    QVERIFY2(orecchio.Avvisi().isEmpty(), qPrintable(orecchio.Avvisi().join(u'|')));
    Assesta();
    QCOMPARE(orecchio.Avvisi(), QStringList{detto});
}

void TestAccessibilita::rifiutoConIlMotivo_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("incollato");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("0x1F in base 10") << "10"
                                     << "0x1F"
                                     << "In base 10 si usano solo le cifre da 0 a 9.";
    QTest::newRow("12 in base 2") << "2"
                                  << "12"
                                  << "In base 2 si usano solo le cifre 0 e 1.";
    QTest::newRow("3000000000 in base 10") << "10"
                                           << "3000000000"
                                           << "Il numero supererebbe 2147483647.";
}

// A refused paste is told with its reason, and nothing of it is told as if
// it had gone into the box.
void TestAccessibilita::rifiutoConIlMotivo()
{
    QFETCH(QString, base);
    QFETCH(QString, incollato);
    QFETCH(QString, motivo);

    Digita(finestra_->SpinEdit1, base);
    Digita(finestra_->Edit1, QStringLiteral("1"));
    QApplication::clipboard()->setText(incollato);
    Assesta();
    Orecchio orecchio;
    QTest::keyClick(finestra_->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(finestra_->Edit1->text(), QStringLiteral("1"));
    QCOMPARE(orecchio.Avvisi(), QStringList{motivo});
    QStringList inseriti;
    for (const Ascoltato& a : std::as_const(orecchio.sentiti))
        if (!a.inserito.isEmpty())
            inseriti.append(a.inserito);
    QVERIFY2(inseriti.isEmpty(), qPrintable("told as inserted: " + inseriti.join(u'|')));
}

// The status bar's size grip, with no name and no role of use, is not in
// the tree a screen reader walks.
void TestAccessibilita::senzaManigliaDellaBarra()
{
    QVERIFY2(finestra_->StatusBar->findChild<QSizeGrip*>(), "the status bar has no size grip");
    QAccessibleInterface* barra = NellAlbero(Interfaccia(finestra_.get()), finestra_->StatusBar);
    QVERIFY(barra);
    for (int i = 0; i < barra->childCount(); ++i) {
        QAccessibleInterface* figlio = barra->child(i);
        QVERIFY(figlio);
        QVERIFY2(!qobject_cast<QSizeGrip*>(figlio->object()), "the size grip is a child");
        QCOMPARE(barra->indexOfChild(figlio), i);
    }
    QCOMPARE(barra->indexOfChild(Interfaccia(finestra_->StatusBar->findChild<QSizeGrip*>())), -1);
}

void TestAccessibilita::valoriAnnunciati_data()
{
    QTest::addColumn<QString>("casella"); // a box typed into, if any
    QTest::addColumn<QString>("cifre");
    QTest::addColumn<QString>("frecce");    // then stepped through its actions, if any
    QTest::addColumn<int>("passi");         // positive: increases, negative: decreases
    QTest::addColumn<QList<int>>("updown"); // announced by each up-down, in order
    QTest::addColumn<QList<int>>("base");   // announced by SpinEdit1, in order

    QTest::newRow("UpDown1 increased three times")
        << ""
        << ""
        << "UpDown1" << 3 << QList<int>{1, 2, 3} << QList<int>{};
    QTest::newRow("typed into Edit1, then UpDown2 decreased twice")
        << "Edit1"
        << "101"
        << "UpDown2" << -2 << QList<int>{1, 2, 5, 4, 3} << QList<int>{};
    QTest::newRow("past the up-downs' range")
        << "Edit1"
        << "1111111111111111"
        << "" << 0
        << QList<int>{1, 3, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32000}
        << QList<int>{};
    QTest::newRow("SpinEdit1's arrows increased twice")
        << ""
        << ""
        << "SpinEdit1.frecce" << 2 << QList<int>{} << QList<int>{3, 4};
    QTest::newRow("a base typed into SpinEdit1") << "SpinEdit1"
                                                 << "7"
                                                 << "" << 0 << QList<int>{} << QList<int>{7};
}

// A screen reader hears of each new value as it comes, without reading the
// control again: an update handler gets every one, in this process, with no
// AT-SPI bus.
void TestAccessibilita::valoriAnnunciati()
{
    QFETCH(QString, casella);
    QFETCH(QString, cifre);
    QFETCH(QString, frecce);
    QFETCH(int, passi);
    QFETCH(QList<int>, updown);
    QFETCH(QList<int>, base);

    Orecchio orecchio;
    if (!casella.isEmpty())
        Digita(finestra_->findChild<QLineEdit*>(casella), cifre);
    if (!frecce.isEmpty())
        Passi(frecce, passi);
    const auto annunciDi = [&orecchio](const QObject* oggetto) {
        QList<int> valori;
        for (const Ascoltato& a : std::as_const(orecchio.sentiti))
            if (a.tipo == QAccessible::ValueChanged && a.oggetto == oggetto)
                valori << a.valore.toInt();
        return valori;
    };
    QCOMPARE(annunciDi(finestra_->UpDown1), updown);
    QCOMPARE(annunciDi(finestra_->UpDown2), updown);
    QCOMPARE(annunciDi(finestra_->SpinEdit1), base);
    QCOMPARE(annunciDi(finestra_->SpinEdit2), QList<int>{});
}

void TestAccessibilita::frecceSopra32000_data()
{
    QTest::addColumn<QString>("numero"); // typed into Edit2, in base 10
    QTest::addColumn<bool>("disponibili");
    QTest::newRow("0") << "0" << true;
    QTest::newRow("32000") << "32000" << true;
    QTest::newRow("32001") << "32001" << false;
    QTest::newRow("the largest") << "2147483647" << false;
    // Above and back: available again.
    QTest::newRow("32001, then 3200") << "32001\b" << true;
}

// Both up-downs: their accessible state, their actions and their looks.
void TestAccessibilita::frecceSopra32000()
{
    QFETCH(QString, numero);
    QFETCH(bool, disponibili);

    finestra_->SpinEdit2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra_->SpinEdit2, QStringLiteral("10"));
    const QImage comeSempre = finestra_->UpDown1->grab().toImage();
    finestra_->Edit2->setFocus(Qt::TabFocusReason);
    for (const QChar c : numero)
        QTest::keyClick(finestra_->Edit2, c == u'\b' ? Qt::Key_Backspace : Qt::Key(c.unicode()));
    QCOMPARE(finestra_->Numero > 32000, !disponibili);

    for (TUpDown* updown : {finestra_->UpDown1, finestra_->UpDown2}) {
        QAccessibleInterface* interfaccia = NellAlbero(Interfaccia(finestra_.get()), updown);
        QVERIFY(interfaccia);
        QCOMPARE(bool(interfaccia->state().disabled), !disponibili);
        QCOMPARE(interfaccia->actionInterface()->actionNames().isEmpty(), !disponibili);
        QCOMPARE(updown->FrecciaSu()->isEnabled(), disponibili);
        QCOMPARE(updown->FrecciaGiu()->isEnabled(), disponibili);
    }
    QCOMPARE(finestra_->UpDown1->grab().toImage() == comeSempre, disponibili);
}

void TestAccessibilita::motivoDelRifiuto_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("incollato"); // over Edit1's whole text
    QTest::addColumn<QString>("motivo");
    QTest::newRow("9 in base 2") << 2 << "9"
                                 << "In base 2 si usano solo le cifre 0 e 1.";
    QTest::newRow("-5 in base 8") << 8 << "-5"
                                  << "In base 8 si usano solo le cifre da 0 a 7.";
    QTest::newRow("3000000000 in base 10") << 10 << "3000000000"
                                           << "Il numero supererebbe 2147483647.";
}

// A refused paste: screen readers are told the reason once, in the words
// shown under the box.
void TestAccessibilita::motivoDelRifiuto()
{
    QFETCH(int, base);
    QFETCH(QString, incollato);
    QFETCH(QString, motivo);

    finestra_->SpinEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra_->SpinEdit1, QString::number(base));
    finestra_->Edit1->setFocus(Qt::TabFocusReason);
    QGuiApplication::clipboard()->setText(incollato);
    Assesta();
    Orecchio orecchio;
    QTest::keyClick(finestra_->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(finestra_->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(orecchio.Avvisi().count(motivo), 1);
    QCOMPARE(orecchio.Avvisi().front(), motivo);
    const auto* avviso = finestra_->findChild<AvvisoSotto*>();
    QVERIFY(avviso && avviso->isVisible());
    QCOMPARE(avviso->text(), motivo);
}

void TestAccessibilita::Passi(const QString& frecce, int passi)
{
    QAccessibleActionInterface* azioni =
        Interfaccia(finestra_.Controllo(frecce))->actionInterface();
    const QString azione = passi > 0 ? QAccessibleActionInterface::increaseAction()
                                     : QAccessibleActionInterface::decreaseAction();
    for (int i = 0; i < std::abs(passi); ++i)
        azioni->doAction(azione);
}

void TestAccessibilita::descrizioni_data()
{
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("descrizione");

    QTest::newRow("Base A") << "SpinEdit1"
                            << "Detta una base compresa tra 2 e 10";
    QTest::newRow("Base B") << "SpinEdit2"
                            << "Detta una base compresa tra 2 e 10";
    QTest::newRow("Numero su base A") << "Edit1"
                                      << "Detta un numero di base A";
    QTest::newRow("Numero su base B") << "Edit2"
                                      << "Detta un numero di base B";
    QTest::newRow("the arrows of Numero su base A") << "UpDown1"
                                                    << "Detta un numero di base A";
    QTest::newRow("the arrows of Numero su base B") << "UpDown2"
                                                    << "Detta un numero di base B";
}

// Each control's hint, which the status bar shows only under the pointer, is
// also its description, as a screen reader reaches it from the window.
void TestAccessibilita::descrizioni()
{
    QFETCH(QString, controllo);
    QFETCH(QString, descrizione);

    QAccessibleInterface* interfaccia =
        NellAlbero(Interfaccia(finestra_.get()), finestra_.Controllo(controllo));
    QVERIFY2(interfaccia, "not reachable from the window");
    QCOMPARE(interfaccia->text(QAccessible::Description), descrizione);
}

void TestAccessibilita::descrizioneDalHintNuovo_data()
{
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("descrizione");

    QTest::newRow("a whole hint on a spin edit") << "SpinEdit1"
                                                 << "Scegli la base"
                                                 << "Scegli la base";
    QTest::newRow("a hint in two parts on a box: the status bar's part")
        << "Edit2"
        << "Numero|Detta il numero da convertire"
        << "Detta il numero da convertire";
    QTest::newRow("a hint in two parts on an up-down") << "UpDown1"
                                                       << "Passo|Un passo alla volta"
                                                       << "Un passo alla volta";
}

// A hint given later changes the description, and a screen reader hears of it.
void TestAccessibilita::descrizioneDalHintNuovo()
{
    QFETCH(QString, controllo);
    QFETCH(QString, hint);
    QFETCH(QString, descrizione);

    QWidget* widget = finestra_.Controllo(controllo);
    Orecchio orecchio;
    widget->setProperty("Hint", hint);
    QCOMPARE(Interfaccia(widget)->text(QAccessible::Description), descrizione);
    QVERIFY(std::ranges::any_of(orecchio.sentiti, [&](const Ascoltato& a) {
        return a.tipo == QAccessible::DescriptionChanged && a.oggetto == widget;
    }));
}

void TestAccessibilita::copiaAnnunciata_data()
{
    QTest::addColumn<QString>("cifre"); // typed into Edit1, in base 2
    QTest::addColumn<QString>("fuoco"); // where the focus is for Ctrl+Shift+C
    QTest::addColumn<QString>("detto");
    QTest::newRow("101 copied from Numero su base A") << "101"
                                                      << "Edit1"
                                                      << "Copiato: 5";
    QTest::newRow("1010 copied from Base B") << "1010"
                                             << "SpinEdit2"
                                             << "Copiato: 10";
    QTest::newRow("0 copied from Numero su base B") << "0"
                                                    << "Edit2"
                                                    << "Copiato: 0";
}

// Ctrl+Shift+C tells screen readers what it copied, after everything else.
void TestAccessibilita::copiaAnnunciata()
{
    QFETCH(QString, cifre);
    QFETCH(QString, fuoco);
    QFETCH(QString, detto);

    Digita(finestra_->Edit1, cifre);
    finestra_.Controllo(fuoco)->setFocus(Qt::TabFocusReason);
    Assesta();
    Orecchio orecchio;
    QTest::keyClick(finestra_->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(orecchio.Avvisi(), QStringList{detto});
}

void TestAccessibilita::tastoRifiutatoDetto_data()
{
    QTest::addColumn<QString>("base");  // typed into SpinEdit1
    QTest::addColumn<QString>("cifre"); // typed into Edit1 first
    QTest::addColumn<QString>("tasto"); // then typed at the end
    QTest::addColumn<QString>("motivo");
    QTest::newRow("2 in base 2") << "2"
                                 << "1"
                                 << "2"
                                 << "In base 2 si usano solo le cifre 0 e 1.";
    QTest::newRow("a letter in base 2") << "2"
                                        << "10"
                                        << "a"
                                        << "In base 2 si usano solo le cifre 0 e 1.";
    QTest::newRow("9 in base 8") << "8"
                                 << "7"
                                 << "9"
                                 << "In base 8 si usano solo le cifre da 0 a 7.";
    QTest::newRow("a digit past 2147483647") << "10"
                                             << "2147483647"
                                             << "0"
                                             << "Il numero supererebbe 2147483647.";
    QTest::newRow("a digit the box takes: no reason") << "3"
                                                      << "1"
                                                      << "2"
                                                      << "";
}

// A typed key the box does not take is told to screen readers in the
// notice's words; the window shows no notice and the box stays as it was.
void TestAccessibilita::tastoRifiutatoDetto()
{
    QFETCH(QString, base);
    QFETCH(QString, cifre);
    QFETCH(QString, tasto);
    QFETCH(QString, motivo);

    Digita(finestra_->SpinEdit1, base);
    Digita(finestra_->Edit1, cifre);
    const QString prima = finestra_->Edit1->text();
    Assesta();
    Orecchio orecchio;
    QTest::keyClicks(finestra_->Edit1, tasto);
    Assesta();
    if (motivo.isEmpty()) {
        QCOMPARE(finestra_->Edit1->text(), prima + tasto);
        QVERIFY2(orecchio.Avvisi().filter(QStringLiteral("In base")).isEmpty(),
                 qPrintable(orecchio.Avvisi().join(u'|')));
    } else {
        QCOMPARE(finestra_->Edit1->text(), prima);
        QCOMPARE(orecchio.Avvisi(), QStringList{motivo});
    }
    QVERIFY(!finestra_->findChild<AvvisoSotto*>()->isVisible());
}

void TestAccessibilita::tastoRifiutatoNellaBase_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("tasto");
    QTest::addColumn<QString>("motivo"); // empty: the key is taken, nothing said
    QTest::newRow("a letter in Base A") << "SpinEdit1"
                                        << "a"
                                        << "Si scrivono solo cifre: un numero da 2 a 10.";
    QTest::newRow("an asterisk in Base B") << "SpinEdit2"
                                           << "*"
                                           << "Si scrivono solo cifre: un numero da 2 a 10.";
    QTest::newRow("a digit in Base A: taken") << "SpinEdit1"
                                              << "7"
                                              << "";
}

// A key a base box does not take is told to screen readers with what it
// takes; the box stays as it was.
void TestAccessibilita::tastoRifiutatoNellaBase()
{
    QFETCH(QString, spin);
    QFETCH(QString, tasto);
    QFETCH(QString, motivo);

    auto* casella = finestra_->findChild<TSpinEdit*>(spin);
    casella->setFocus(Qt::TabFocusReason);
    QTest::keyClick(casella, Qt::Key_End);
    const QString prima = casella->text();
    Assesta();
    Orecchio orecchio;
    QTest::keyClicks(casella, tasto);
    Assesta();
    if (motivo.isEmpty()) {
        QVERIFY(casella->text() != prima);
        QVERIFY2(orecchio.Avvisi().filter(QStringLiteral("cifre")).isEmpty(),
                 qPrintable(orecchio.Avvisi().join(u'|')));
    } else {
        QCOMPARE(casella->text(), prima);
        QCOMPARE(orecchio.Avvisi(), QStringList{motivo});
    }
}

void TestAccessibilita::casellaLettaIntera_data()
{
    QTest::addColumn<QString>("baseA"); // typed into SpinEdit1
    QTest::addColumn<QString>("baseB"); // typed into SpinEdit2
    QTest::addColumn<QString>("cifre"); // typed into Edit1
    QTest::addColumn<QString>("casella");
    QTest::addColumn<QString>("numero"); // what the box shows

    QTest::newRow("101 in Numero su base B") << "2"
                                             << "3"
                                             << "1010"
                                             << "Edit2"
                                             << "101";
    QTest::newRow("1010 in Numero su base A") << "2"
                                              << "3"
                                              << "1010"
                                              << "Edit1"
                                              << "1010";
    QTest::newRow("104134211161 in Numero su base B") << "10"
                                                      << "7"
                                                      << "2147483647"
                                                      << "Edit2"
                                                      << "104134211161";
    QTest::newRow("one digit in Numero su base B") << "10"
                                                   << "9"
                                                   << "8"
                                                   << "Edit2"
                                                   << "8";
    QTest::newRow("7 in Base B") << "2"
                                 << "7"
                                 << "1"
                                 << "SpinEdit2"
                                 << "7";
}

// What a screen reader asks of a box to read its line: the text's runs of
// attributes, one over the whole number wherever it asks, and the line at
// the caret (at the end, after Tab) and at the last digit: the whole number.
// (Orca reads a line run by run, to where the last run ends.)
void TestAccessibilita::casellaLettaIntera()
{
    QFETCH(QString, baseA);
    QFETCH(QString, baseB);
    QFETCH(QString, cifre);
    QFETCH(QString, casella);
    QFETCH(QString, numero);

    Digita(finestra_->SpinEdit1, baseA);
    Digita(finestra_->SpinEdit2, baseB);
    Digita(finestra_->Edit1, cifre);
    auto* box = qobject_cast<QLineEdit*>(finestra_.Controllo(casella));
    finestra_->SpinEdit1->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->text(), numero);
    QCOMPARE(box->selectedText(), numero);

    QAccessibleInterface* interfaccia = NellAlbero(Interfaccia(finestra_.get()), box);
    QVERIFY2(interfaccia, "not reachable from the window");
    QAccessibleTextInterface* testo = interfaccia->textInterface();
    QVERIFY(testo);
    const int lunghezza = int(numero.size());
    QCOMPARE(testo->characterCount(), lunghezza);
    QCOMPARE(testo->cursorPosition(), lunghezza);
    for (int posizione = 0; posizione < lunghezza; ++posizione) {
        int inizio = -1;
        int fine = -1;
        testo->attributes(posizione, &inizio, &fine);
        QCOMPARE(testo->text(inizio, fine), numero);
    }
    for (const int posizione : {testo->cursorPosition(), lunghezza - 1, 0}) {
        int inizio = -1;
        int fine = -1;
        QCOMPARE(testo->textAtOffset(posizione, QAccessible::LineBoundary, &inizio, &fine), numero);
        QCOMPARE(inizio, 0);
        QCOMPARE(fine, lunghezza);
    }
    int inizio = -1;
    int fine = -1;
    QCOMPARE(testo->selectionCount(), 1);
    testo->selection(0, &inizio, &fine);
    QCOMPARE(testo->text(inizio, fine), numero);
}

void TestAccessibilita::fuocoPrimaDellaSelezione_data()
{
    QTest::addColumn<QString>("da");
    QTest::addColumn<bool>("indietro"); // Shift+Tab
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("numero"); // what it shows

    QTest::newRow("Tab into Numero su base B") << "Edit1" << false << "Edit2"
                                               << "101";
    QTest::newRow("Shift+Tab into Numero su base A") << "Edit2" << true << "Edit1"
                                                     << "1010";
    QTest::newRow("Tab into Numero su base A") << "SpinEdit2" << false << "Edit1"
                                               << "1010";
    QTest::newRow("Tab into Base B") << "SpinEdit1" << false << "SpinEdit2"
                                     << "3";
    QTest::newRow("Shift+Tab into Base B") << "Edit1" << true << "SpinEdit2"
                                           << "3";
}

// Tab selects the whole text of the box it reaches. A screen reader hears
// of the box's focus first, and of its selection and caret after, so it
// reads the box once, whole, with its selection: told the other way round,
// Orca reads the selection of a box it has not reached, then the box again.
// The box left behind tells that its selection went before the focus moves.
void TestAccessibilita::fuocoPrimaDellaSelezione()
{
    QFETCH(QString, da);
    QFETCH(bool, indietro);
    QFETCH(QString, a);
    QFETCH(QString, numero);

    Digita(finestra_->SpinEdit1, QStringLiteral("2"));
    Digita(finestra_->SpinEdit2, QStringLiteral("3"));
    Digita(finestra_->Edit1, QStringLiteral("1010"));
    QWidget* partenza = finestra_.Controllo(da);
    QWidget* arrivo = finestra_.Controllo(a);
    partenza->setFocus(Qt::TabFocusReason);
    Orecchio orecchio;
    QTest::keyClick(partenza, Qt::Key_Tab, indietro ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), arrivo);
    QCOMPARE(qobject_cast<QLineEdit*>(arrivo)->selectedText(), numero);
    QCoreApplication::processEvents();

    QStringList ordine;
    for (const Ascoltato& s : orecchio.sentiti)
        ordine.append(QStringLiteral("%1 %2").arg(int(s.tipo), 0, 16).arg(s.nome));
    const auto fuoco = std::ranges::find_if(orecchio.sentiti, [&](const Ascoltato& s) {
        return s.tipo == QAccessible::Focus && s.oggetto == arrivo;
    });
    QVERIFY2(fuoco != orecchio.sentiti.end(), qPrintable(ordine.join(u'|')));
    const auto testo = std::ranges::find_if(orecchio.sentiti, [&](const Ascoltato& s) {
        return s.oggetto == arrivo && (s.tipo == QAccessible::TextSelectionChanged ||
                                       s.tipo == QAccessible::TextCaretMoved);
    });
    QVERIFY2(testo != orecchio.sentiti.end(), qPrintable(ordine.join(u'|')));
    QVERIFY2(fuoco < testo, qPrintable(ordine.join(u'|')));
    // The box left behind dropped its selection before: told after the
    // focus, Orca says "Text unselected" as if of the box it has just read.
    QVERIFY2(std::none_of(fuoco, orecchio.sentiti.end(),
                          [&](const Ascoltato& s) {
                              return s.oggetto == partenza &&
                                     s.tipo == QAccessible::TextSelectionChanged;
                          }),
             qPrintable(ordine.join(u'|')));
}

void TestAccessibilita::altraCasellaSenzaCursore_data()
{
    QTest::addColumn<QString>("numero");  // typed into Edit1 first, in base 2
    QTest::addColumn<QString>("casella"); // where the key goes
    QTest::addColumn<int>("tasto");
    QTest::addColumn<QString>("altra"); // a box the window rewrites
    QTest::addColumn<QString>("testo"); // its new text
    QTest::newRow("a digit in Numero su base A") << "10"
                                                 << "Edit1" << int(Qt::Key_1) << "Edit2"
                                                 << "101";
    QTest::newRow("a digit in Numero su base B") << "1"
                                                 << "Edit2" << int(Qt::Key_1) << "Edit1"
                                                 << "11";
    QTest::newRow("Up in Numero su base A") << "100"
                                            << "Edit1" << int(Qt::Key_Up) << "Edit2"
                                            << "101";
    QTest::newRow("Up in Base A") << "101"
                                  << "SpinEdit1" << int(Qt::Key_Up) << "Edit1"
                                  << "12";
}

// A box the user is not in, rewritten by the window, tells its new text but
// moves no caret and no selection: Orca, coming late at typing speed to such
// a move after a Tab into that box, read "101 selected" without the box's
// name, then the number again.
void TestAccessibilita::altraCasellaSenzaCursore()
{
    QFETCH(QString, numero);
    QFETCH(QString, casella);
    QFETCH(int, tasto);
    QFETCH(QString, altra);
    QFETCH(QString, testo);

    Digita(finestra_->Edit1, numero);
    auto* dove = finestra_->findChild<QWidget*>(casella);
    auto* riscritta = finestra_->findChild<QLineEdit*>(altra);
    dove->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dove, Qt::Key_End);
    Assesta();
    Orecchio orecchio;
    QTest::keyClick(dove, Qt::Key(tasto));
    QCoreApplication::processEvents();

    QCOMPARE(riscritta->text(), testo);
    QStringList sentiti;
    for (const Ascoltato& a : orecchio.sentiti)
        if (a.oggetto == riscritta)
            sentiti.append(QStringLiteral("%1 %2").arg(int(a.tipo), 0, 16).arg(a.inserito));
    const auto diTesto = [&](const Ascoltato& a) {
        return a.oggetto == riscritta && a.inserito == testo;
    };
    const auto diCursore = [&](const Ascoltato& a) {
        return a.oggetto == riscritta && (a.tipo == QAccessible::TextCaretMoved ||
                                          a.tipo == QAccessible::TextSelectionChanged);
    };
    QVERIFY2(std::ranges::any_of(orecchio.sentiti, diTesto), qPrintable(sentiti.join(u'|')));
    QVERIFY2(std::ranges::none_of(orecchio.sentiti, diCursore), qPrintable(sentiti.join(u'|')));
}

// The application object the program runs on, which makes the interfaces Qt's.
int main(int argc, char* argv[])
{
    TApplication applicazione(argv[0]);
    TestAccessibilita prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_accessibilita.moc"
