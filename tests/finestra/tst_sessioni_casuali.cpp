// Long seeded sessions of random user actions on the real window. After every
// action the window must be consistent: the number in range, the bases equal
// to what the spin edits read, the three writings and both up-downs showing
// the number, short chains of handlers, and no failure reported. An edit of a
// number box that beeped must have been refused whole: one beep, and the box
// exactly as before, text, selection and caret. The routes include the
// context menus of the number boxes and the spin edits, their Undo and Redo
// among the rest.
//
// On a broken promise the test prints the seed and a shortest sequence of
// actions that still breaks it (no single action can be left out).
//
// RUOTACIFRE_SEME and RUOTACIFRE_AZIONI run one session of your choice
// instead of the fixed ones (`make sessione-lunga`).
#include "banco_della_finestra.h"
#include "numerali.h"
#include "vie_di_immissione.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <optional>
#include <random>

namespace {

enum class Tipo {
    Digita,            // characters typed into the focused control, 8-bit included
    Incolla,           // Ctrl+V of a text from the clipboard
    Trascina,          // a text dropped at the focused control's caret
    Componi,           // an input method's commit into the focused control
    Lettore,           // a screen reader's edit of a control's text
    TuttoEDigita,      // Ctrl+A, then characters
    Cancella,          // Backspace or Delete at a caret position
    AnnullaRipeti,     // Ctrl+Z or Ctrl+Shift+Z
    MenuAnnullaRipeti, // the context menu's Undo or Redo of the focused control
    Menu,              // any enabled item of the focused control's context menu
    Tasto,             // Up, Down, Tab, Shift+Tab, Enter, Home, End
    TieniTasto,        // Up or Down held until the keyboard repeats it
    Clic,              // a click on the middle of a control (moves the focus)
    Freccia,           // a click on an arrow of an up-down or a spin edit
    TieniFreccia,      // an arrow held until it repeats
};

// What a screen reader does to a control's text.
enum class DalLettore { Sostituisci, Inserisci, Cancella };

struct Azione {
    Tipo tipo;
    int controllo = 0; // which control or arrow
    int valore = 0;    // a position, a key, up or down
    QByteArray testo;  // 8-bit characters
};

QString Descrivi(const Azione& a)
{
    const QString testo =
        a.testo.size() > 40 ? QStringLiteral("%1 characters \"%2...\"")
                                  .arg(a.testo.size())
                                  .arg(QString::fromLatin1(a.testo.left(12).toHex(' ')))
                            : QStringLiteral("\"%1\"").arg(QString::fromLatin1(a.testo.toHex(' ')));
    switch (a.tipo) {
    case Tipo::Digita:
        return QStringLiteral("type bytes %1").arg(testo);
    case Tipo::Incolla:
        return QStringLiteral("paste bytes %1").arg(testo);
    case Tipo::Trascina:
        return QStringLiteral("drop bytes %1").arg(testo);
    case Tipo::Componi:
        return QStringLiteral("input method commits bytes %1").arg(testo);
    case Tipo::Lettore:
        switch (static_cast<DalLettore>(a.valore)) {
        case DalLettore::Sostituisci:
            return QStringLiteral("screen reader sets control %1 to bytes %2")
                .arg(a.controllo % 4)
                .arg(testo);
        case DalLettore::Inserisci:
            return QStringLiteral("screen reader inserts bytes %1 in control %2 at %3")
                .arg(testo)
                .arg(a.controllo % 4)
                .arg(a.controllo / 4);
        case DalLettore::Cancella:
            return QStringLiteral("screen reader deletes 1 to 3 characters of control %1 at %2")
                .arg(a.controllo % 4)
                .arg(a.controllo / 4);
        }
        return {};
    case Tipo::TuttoEDigita:
        return QStringLiteral("select all, type bytes %1").arg(testo);
    case Tipo::Cancella:
        return QStringLiteral("caret at %1, %2")
            .arg(a.controllo)
            .arg(a.valore ? "Delete" : "Backspace");
    case Tipo::AnnullaRipeti:
        return a.valore ? QStringLiteral("redo") : QStringLiteral("undo");
    case Tipo::MenuAnnullaRipeti:
        return a.valore ? QStringLiteral("menu redo") : QStringLiteral("menu undo");
    case Tipo::Menu:
        return QStringLiteral("clipboard bytes %1, enabled menu item %2").arg(testo).arg(a.valore);
    case Tipo::Tasto:
        return QStringLiteral("key %1").arg(QKeySequence(a.valore).toString());
    case Tipo::TieniTasto:
        return QStringLiteral("key %1 held, %2 repeats")
            .arg(QKeySequence(a.valore).toString())
            .arg(a.controllo);
    case Tipo::Clic:
        return QStringLiteral("click control %1").arg(a.controllo);
    case Tipo::Freccia:
        return QStringLiteral("click arrow %1 %2").arg(a.controllo).arg(a.valore ? "up" : "down");
    case Tipo::TieniFreccia:
        return QStringLiteral("hold arrow %1 %2").arg(a.controllo).arg(a.valore ? "up" : "down");
    }
    return {};
}

// Random texts of the kinds a user pastes or types.
class Generatore {
public:
    explicit Generatore(std::uint64_t seme) : motore_(seme) {}

    int Tra(int minimo, int massimo) // both ends included
    {
        return minimo +
               static_cast<int>(motore_() % static_cast<std::uint64_t>(massimo - minimo + 1));
    }
    bool Probabile(int percento) { return Tra(1, 100) <= percento; }

    QByteArray Testo()
    {
        QByteArray testo;
        const int tipo = Tra(0, 99);
        int lunghezza = Tra(1, 12);
        if (tipo < 2)
            lunghezza = Tra(1000, 1'000'000); // a very long paste, now and then
        else if (tipo < 10)
            lunghezza = Tra(10, 40);
        if (Probabile(10))
            testo += QByteArray(Tra(0, 1) ? "$" : "0x");
        if (Probabile(10))
            testo += Tra(0, 1) ? '-' : '+';
        for (int i = 0; i < lunghezza; ++i) {
            const int scelta = Tra(0, 99);
            if (scelta < 75)
                testo += static_cast<char>('0' + Tra(0, 9));
            else if (scelta < 80)
                testo += ' ';
            else if (scelta < 85)
                testo += "abcdefxX+-.,$"[Tra(0, 12)];
            else
                testo += static_cast<char>(Tra(1, 255));
        }
        return testo;
    }

    Azione Prossima()
    {
        Azione a;
        const int scelta = Tra(0, 999);
        if (scelta < 300) {
            a.tipo = Tipo::Digita;
            a.testo = Testo().left(Tra(1, 3));
        } else if (scelta < 360) {
            a.tipo = Tipo::Incolla;
            a.testo = Testo();
        } else if (scelta < 385) {
            a.tipo = Tipo::Trascina;
            a.testo = Testo();
        } else if (scelta < 410) {
            a.tipo = Tipo::Componi;
            a.testo = Testo().left(Tra(1, 12));
        } else if (scelta < 440) {
            a.tipo = Tipo::Lettore;
            a.valore = Tra(0, 2);
            a.controllo = Tra(0, 4 * 41 - 1); // which control, and where in its text
            a.testo = Testo();
        } else if (scelta < 480) {
            a.tipo = Tipo::TuttoEDigita;
            a.testo = Testo().left(Tra(1, 3));
        } else if (scelta < 580) {
            a.tipo = Tipo::Cancella;
            a.controllo = Tra(0, 40);
            a.valore = Tra(0, 1);
        } else if (scelta < 610) {
            a.tipo = Tipo::AnnullaRipeti;
            a.valore = Tra(0, 1);
        } else if (scelta < 715) {
            static constexpr int tasti[] = {Qt::Key_Up,      Qt::Key_Down,   Qt::Key_Tab,
                                            Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Home,
                                            Qt::Key_End,     Qt::Key_PageUp};
            a.tipo = Tipo::Tasto;
            a.valore = tasti[Tra(0, 7)];
        } else if (scelta < 730) {
            a.tipo = Tipo::TieniTasto;
            a.valore = Tra(0, 1) ? Qt::Key_Up : Qt::Key_Down;
            a.controllo = Tra(1, 6);
        } else if (scelta < 820) {
            a.tipo = Tipo::Clic;
            a.controllo = Tra(0, 3);
        } else if (scelta < 850) {
            a.tipo = Tipo::MenuAnnullaRipeti;
            a.valore = Tra(0, 1);
        } else if (scelta < 870) {
            a.tipo = Tipo::Menu;
            a.valore = Tra(0, 9);
            a.testo = Testo();
        } else if (scelta < 998) {
            a.tipo = Tipo::Freccia;
            a.controllo = Tra(0, 3);
            a.valore = Tra(0, 1);
        } else {
            a.tipo = Tipo::TieniFreccia;
            a.controllo = Tra(0, 3);
            a.valore = Tra(0, 1);
        }
        return a;
    }

private:
    std::mt19937_64 motore_;
};

// One window, its handlers watched, and the actions played on it.
class Sessione {
public:
    Sessione()
    {
        aperta_ = finestra_.Apri();
        finestra_->SpinEdit1->setFocus();
    }

    void Esegui(const Azione& a);
    // What is wrong with the window now; empty when all is well.
    QString Controlla() const;

    int ProfonditaMassima() const { return finestra_.Teste().profonditaMassima; }

private:
    QWidget* Controllo(int indice) const
    {
        QWidget* controlli[] = {finestra_->SpinEdit1, finestra_->SpinEdit2, finestra_->Edit1,
                                finestra_->Edit2};
        return controlli[indice % 4];
    }
    QToolButton* Freccia(const Azione& a) const
    {
        CoppiaFrecce* coppie[] = {finestra_->SpinEdit1->Frecce(), finestra_->SpinEdit2->Frecce(),
                                  finestra_->UpDown1, finestra_->UpDown2};
        CoppiaFrecce* coppia = coppie[a.controllo % 4];
        return a.valore ? coppia->FrecciaSu() : coppia->FrecciaGiu();
    }
    QWidget* Focalizzato() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w : finestra_.get();
    }
    void Digita(const QByteArray& testo)
    {
        for (const char c : testo) {
            const auto codice = static_cast<unsigned char>(c);
            if (codice < 0x7f && codice >= 0x20) {
                QTest::keyClick(Focalizzato(), c);
            } else {
                const QString carattere(QChar(static_cast<char16_t>(codice)));
                QKeyEvent premuto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, carattere);
                QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                                     carattere);
                QApplication::sendEvent(Focalizzato(), &premuto);
                QApplication::sendEvent(Focalizzato(), &rilasciato);
            }
        }
    }

    // A number box's text, caret and selection.
    struct StatoCasella {
        QString testo;
        int cursore;
        int inizioSelezione;
        int lunghezzaSelezione;
        bool operator==(const StatoCasella&) const = default;
    };
    static StatoCasella Stato(const TEdit* casella)
    {
        return {casella->text(), casella->cursorPosition(), casella->selectionStart(),
                static_cast<int>(casella->selectedText().size())};
    }
    TEdit* CasellaNumerica(QWidget* w) const
    {
        return w == finestra_->Edit1 || w == finestra_->Edit2 ? static_cast<TEdit*>(w) : nullptr;
    }
    void Lettore(const Azione& a);
    // Opens the control's context menu and clicks its enabled item
    // `indice`, counted round.
    static void VoceDelMenu(TEdit* controllo, int indice);
    void Gioca(const Azione& a);

    BancoDellaFinestra finestra_;
    bool aperta_ = false;
    QString rifiutoSbagliato_; // how the last action's refusal went wrong
};

void Sessione::Lettore(const Azione& a)
{
    auto* casella = static_cast<TEdit*>(Controllo(a.controllo % 4));
    QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(casella);
    QAccessibleEditableTextInterface* modificabile =
        accessibile ? accessibile->editableTextInterface() : nullptr;
    if (!modificabile)
        return;
    const int lunghezza = static_cast<int>(casella->text().size());
    const int dove = std::min(a.controllo / 4, lunghezza);
    const QString testo = QString::fromLatin1(a.testo);
    switch (static_cast<DalLettore>(a.valore)) {
    case DalLettore::Sostituisci:
        modificabile->replaceText(0, lunghezza, testo);
        break;
    case DalLettore::Inserisci:
        modificabile->insertText(dove, testo);
        break;
    case DalLettore::Cancella:
        modificabile->deleteText(dove, std::min(lunghezza, dove + 1 + int(a.testo.size() % 3)));
        break;
    }
}

void Sessione::VoceDelMenu(TEdit* controllo, int indice)
{
    QMenu* menu = ApriMenu(controllo);
    if (!menu)
        return;
    QList<QAction*> abilitate;
    for (QAction* azione : menu->actions())
        if (azione->isEnabled() && !azione->isSeparator())
            abilitate << azione;
    if (abilitate.isEmpty()) {
        menu->close();
        return;
    }
    QAction* scelta = abilitate[indice % abilitate.size()];
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(scelta).center());
}

void Sessione::Esegui(const Azione& a)
{
    // The number box the action edits, if any, as it was before.
    QWidget* bersaglio = a.tipo == Tipo::Lettore ? Controllo(a.controllo % 4) : Focalizzato();
    TEdit* casella = CasellaNumerica(bersaglio);
    const std::optional<StatoCasella> prima =
        casella ? std::optional(Stato(casella)) : std::nullopt;
    const int bipPrima = finestra_.Teste().bip;

    Gioca(a);
    // As after every user action, the loop comes back before the next.
    QCoreApplication::processEvents();

    // Only an edit judged whole beeps in a number box, and only by being
    // refused; typed keys, deletions and steps never beep there.
    rifiutoSbagliato_.clear();
    const int bip = finestra_.Teste().bip - bipPrima;
    const bool modificaIntera = a.tipo == Tipo::Incolla || a.tipo == Tipo::Trascina ||
                                a.tipo == Tipo::Componi || a.tipo == Tipo::Lettore ||
                                a.tipo == Tipo::AnnullaRipeti ||
                                a.tipo == Tipo::MenuAnnullaRipeti || a.tipo == Tipo::Menu;
    if (casella && bip > 0 && !modificaIntera)
        rifiutoSbagliato_ = QStringLiteral("%1 beeps in a number box").arg(bip);
    else if (casella && bip > 1)
        rifiutoSbagliato_ = QStringLiteral("%1 beeps for one edit").arg(bip);
    else if (casella && bip == 1 && Stato(casella) != *prima)
        rifiutoSbagliato_ = QStringLiteral("refused edit changed the box: \"%1\" caret %2 "
                                           "selection %3+%4 became \"%5\" caret %6 selection "
                                           "%7+%8")
                                .arg(prima->testo.left(40))
                                .arg(prima->cursore)
                                .arg(prima->inizioSelezione)
                                .arg(prima->lunghezzaSelezione)
                                .arg(casella->text().left(40))
                                .arg(casella->cursorPosition())
                                .arg(casella->selectionStart())
                                .arg(casella->selectedText().size());
}

void Sessione::Gioca(const Azione& a)
{
    switch (a.tipo) {
    case Tipo::Digita:
        Digita(a.testo);
        break;
    case Tipo::Incolla:
        QGuiApplication::clipboard()->setText(QString::fromLatin1(a.testo));
        QTest::keyClick(Focalizzato(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Tipo::Trascina:
        if (auto* casella = qobject_cast<TEdit*>(Focalizzato()))
            LasciaCadere(casella, QString::fromLatin1(a.testo));
        break;
    case Tipo::Componi: {
        QInputMethodEvent evento;
        evento.setCommitString(QString::fromLatin1(a.testo));
        QApplication::sendEvent(Focalizzato(), &evento);
        break;
    }
    case Tipo::Lettore:
        Lettore(a);
        break;
    case Tipo::TuttoEDigita:
        QTest::keyClick(Focalizzato(), Qt::Key_A, Qt::ControlModifier);
        Digita(a.testo);
        break;
    case Tipo::Cancella:
        if (auto* casella = qobject_cast<TEdit*>(Focalizzato()))
            casella->setCursorPosition(
                std::min(a.controllo, static_cast<int>(casella->text().size())));
        QTest::keyClick(Focalizzato(), a.valore ? Qt::Key_Delete : Qt::Key_Backspace);
        break;
    case Tipo::AnnullaRipeti:
        QTest::keyClick(Focalizzato(), Qt::Key_Z,
                        a.valore ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        break;
    case Tipo::MenuAnnullaRipeti:
        if (auto* controllo = qobject_cast<TEdit*>(Focalizzato()))
            ScegliDalMenu(controllo, a.valore ? "edit-redo" : "edit-undo");
        break;
    case Tipo::Menu:
        if (auto* controllo = qobject_cast<TEdit*>(Focalizzato())) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(a.testo));
            VoceDelMenu(controllo, a.valore);
        }
        break;
    case Tipo::Tasto:
        QTest::keyClick(Focalizzato(), static_cast<Qt::Key>(a.valore));
        break;
    case Tipo::TieniTasto: {
        QWidget* w = Focalizzato();
        const auto tasto = static_cast<Qt::Key>(a.valore);
        for (int i = 0; i <= a.controllo; ++i) {
            QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(w, &premuto);
        }
        QKeyEvent rilasciato(QEvent::KeyRelease, tasto, Qt::NoModifier);
        QApplication::sendEvent(w, &rilasciato);
        break;
    }
    case Tipo::Clic: {
        QWidget* w = Controllo(a.controllo);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 3, w->height() / 2));
        break;
    }
    case Tipo::Freccia:
        QTest::mouseClick(Freccia(a), Qt::LeftButton);
        break;
    case Tipo::TieniFreccia: {
        QToolButton* freccia = Freccia(a);
        QTest::mousePress(freccia, Qt::LeftButton);
        QTest::qWait(freccia->autoRepeatDelay() + 2 * freccia->autoRepeatInterval());
        QTest::mouseRelease(freccia, Qt::LeftButton);
        break;
    }
    }
}

QString Sessione::Controlla() const
{
    const TForm1& f = *finestra_;
    if (!aperta_)
        return QStringLiteral("the window did not come up");
    if (const QStringList& guasti = finestra_.Teste().guasti; !guasti.isEmpty())
        return QStringLiteral("failure reported: ") + guasti.join(" / ");
    if (!rifiutoSbagliato_.isEmpty())
        return rifiutoSbagliato_;
    if (f.Numero < 0)
        return QStringLiteral("Numero %1 is negative").arg(f.Numero);
    for (const auto& [nome, spin, base] :
         {std::tuple{"A", f.SpinEdit1, f.BaseA}, std::tuple{"B", f.SpinEdit2, f.BaseB}}) {
        const int valore = spin->Value();
        if (valore >= 2 && valore <= 10 && valore != base)
            return QStringLiteral("base %1 is %2 but its spin edit reads %3")
                .arg(nome)
                .arg(base)
                .arg(valore);
        if (base < 2 || base > 10)
            return QStringLiteral("base %1 is %2").arg(nome).arg(base);
    }
    if (f.Edit1->AnsiText() != ConvertiInBase(f.Numero, f.BaseA) ||
        f.Edit2->AnsiText() != ConvertiInBase(f.Numero, f.BaseB) ||
        f.Decimale->Caption() != ConvertiInBase(f.Numero, 10))
        return QStringLiteral("displays \"%1\" \"%2\" \"%3\" do not show %4 in bases %5 and %6")
            .arg(QString::fromStdString(f.Edit1->AnsiText()).left(40),
                 QString::fromStdString(f.Edit2->AnsiText()).left(40),
                 QString::fromStdString(f.Decimale->Caption()))
            .arg(f.Numero)
            .arg(f.BaseA)
            .arg(f.BaseB);
    const int frecce = std::clamp(f.Numero, 0, 32000);
    if (f.UpDown1->Position() != frecce || f.UpDown2->Position() != frecce)
        return QStringLiteral("up-downs %1 and %2 for the number %3")
            .arg(f.UpDown1->Position())
            .arg(f.UpDown2->Position())
            .arg(f.Numero);
    if (const int profondita = ProfonditaMassima(); profondita > 4)
        return QStringLiteral("a chain of %1 nested handlers").arg(profondita);
    return {};
}

// Plays the actions on a fresh window; the index of the first action after
// which something is wrong, and what.
std::optional<std::pair<qsizetype, QString>> Gioca(const QList<Azione>& azioni,
                                                   int* profondita = nullptr)
{
    Sessione sessione;
    for (qsizetype i = 0; i < azioni.size(); ++i) {
        sessione.Esegui(azioni[i]);
        if (QString guasto = sessione.Controlla(); !guasto.isEmpty())
            return std::pair{i, guasto};
    }
    if (profondita)
        *profondita = sessione.ProfonditaMassima();
    return std::nullopt;
}

// Leaves out actions, in chunks and then one by one, for as long as the
// session still goes wrong.
QList<Azione> Riduci(QList<Azione> azioni)
{
    for (qsizetype pezzo = azioni.size() / 2; pezzo >= 1; pezzo /= 2) {
        for (qsizetype inizio = 0; inizio < azioni.size();) {
            QList<Azione> prova = azioni;
            prova.remove(inizio, std::min(pezzo, prova.size() - inizio));
            if (Gioca(prova))
                azioni = prova;
            else
                inizio += pezzo;
        }
    }
    return azioni;
}

} // namespace

class TestSessioniCasuali : public QObject {
    Q_OBJECT
private slots:
    void sessione_data();
    void sessione();
};

void TestSessioniCasuali::sessione_data()
{
    QTest::addColumn<quint64>("seme");
    QTest::addColumn<int>("azioni");
    const QByteArray seme = qgetenv("RUOTACIFRE_SEME");
    if (!seme.isEmpty()) {
        const int azioni = qEnvironmentVariableIsSet("RUOTACIFRE_AZIONI")
                               ? qEnvironmentVariableIntValue("RUOTACIFRE_AZIONI")
                               : 100'000;
        QTest::addRow("seed %s", seme.constData()) << seme.toULongLong() << azioni;
        return;
    }
    for (quint64 s : {1u, 2u, 3u, 4u, 5u})
        QTest::addRow("seed %llu", static_cast<unsigned long long>(s)) << quint64{s} << 4500;
}

void TestSessioniCasuali::sessione()
{
    QFETCH(quint64, seme);
    QFETCH(int, azioni);

    Generatore generatore(seme);
    QList<Azione> sequenza;
    sequenza.reserve(azioni);
    for (int i = 0; i < azioni; ++i)
        sequenza << generatore.Prossima();

    int profondita = 0;
    const auto esito = Gioca(sequenza, &profondita);
    if (!esito) {
        qInfo("seed %llu: %d actions, deepest chain of handlers %d",
              static_cast<unsigned long long>(seme), azioni, profondita);
        return;
    }
    const QList<Azione> minima = Riduci(sequenza.first(esito->first + 1));
    QStringList righe;
    for (const Azione& a : minima)
        righe << "  " + Descrivi(a);
    const auto finale = Gioca(minima);
    QFAIL(qPrintable(
        QStringLiteral("seed %1, action %2: %3\nshortest sequence that breaks it (%4):\n%5")
            .arg(seme)
            .arg(esito->first)
            .arg(esito->second)
            .arg(finale ? finale->second : QStringLiteral("?"))
            .arg(righe.join('\n'))));
}

QTEST_MAIN(TestSessioniCasuali)
#include "tst_sessioni_casuali.moc"
