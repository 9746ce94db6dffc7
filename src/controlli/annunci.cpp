#include "annunci.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

void AnnunciaTesto(QObject* etichetta, const QString& prima, const QString& dopo)
{
    // The whole caption replaced: AT-SPI hears a deletion and an insertion.
    QAccessibleTextUpdateEvent evento(etichetta, 0, prima, dopo);
    QAccessible::updateAccessibility(&evento);
}

void AnnunciaValore(QObject* controllo, int valore)
{
    QAccessibleValueChangeEvent evento(controllo, valore);
    QAccessible::updateAccessibility(&evento);
}

void AnnunciaNome(QObject* controllo)
{
    QAccessibleEvent evento(controllo, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&evento);
}

namespace {

constexpr auto NomeDellAvviso = "ruotacifre-avviso";

// The window's notification: not a widget, so it takes no room and no
// focus; a child of its status bar (or of the window) as screen readers see
// it, though no list of children holds it.
class AccessibileAvviso : public QAccessibleObject {
public:
    explicit AccessibileAvviso(QObject* avviso) : QAccessibleObject(avviso) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text quale) const override
    {
        if (quale == QAccessible::Name || quale == QAccessible::Description)
            return object()->property("testo").toString();
        return {};
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

} // namespace

namespace {

// How many of the latest texts stay readable: a screen reader reads a
// notification's name when it gets to its event, which at typing speed may
// come many texts later.
constexpr qsizetype AvvisiTenuti = 32;

// Where the window's notifications live: in its status bar, where a screen
// reader speaks them as the bar's news, without calling each a
// notification; in the window itself where it has no status bar.
QObject* CasaDegliAvvisi(QWidget* radice)
{
    if (auto* barra = radice->findChild<QStatusBar*>())
        return barra;
    return radice;
}

QList<QObject*> AvvisiIn(const QWidget* radice)
{
    return radice->findChildren<QObject*>(QString::fromLatin1(NomeDellAvviso));
}

} // namespace

QObject* AvvisoDi(const QWidget* finestra)
{
    const QList<QObject*> avvisi = AvvisiIn(finestra);
    return avvisi.isEmpty() ? nullptr : avvisi.last();
}

void AnnunciaAvviso(QWidget* finestra, const QString& testo)
{
    if (!finestra || testo.isEmpty())
        return;
    QWidget* radice = finestra->window();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent annuncio(radice, testo);
    annuncio.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&annuncio);
#else
    // Each text is a notification of its own, named once, so a late reader
    // still finds its words; the oldest go.
    const QList<QObject*> vecchi = AvvisiIn(radice);
    for (qsizetype i = 0; i + AvvisiTenuti <= vecchi.size(); ++i)
        delete vecchi[i];
    auto* avviso = new QObject(CasaDegliAvvisi(radice));
    avviso->setObjectName(QString::fromLatin1(NomeDellAvviso));
    avviso->setProperty("testo", testo);
    auto* interfaccia = new AccessibileAvviso(avviso);
    // The cache owns it from here, and drops it with the object.
    QAccessible::registerAccessibleInterface(interfaccia);
    QAccessibleEvent mostrato(interfaccia, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrato);
#endif
}

namespace {

bool DiTesto(QAccessible::Event tipo)
{
    static constexpr QAccessible::Event diTesto[] = {
        QAccessible::TextInserted, QAccessible::TextRemoved, QAccessible::TextUpdated,
        QAccessible::TextCaretMoved, QAccessible::TextSelectionChanged};
    return std::ranges::count(diTesto, tipo) > 0;
}

// An event that moves only the caret or the selection, not the text.
bool SoloSelezione(const std::unique_ptr<QAccessibleEvent>& evento)
{
    return evento->type() == QAccessible::TextCaretMoved ||
           evento->type() == QAccessible::TextSelectionChanged;
}

// A copy of an event about a box's text, to send later.
std::unique_ptr<QAccessibleEvent> Copia(QAccessibleEvent* evento)
{
    QObject* oggetto = evento->object();
    switch (evento->type()) {
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(evento);
        return std::make_unique<QAccessibleTextInsertEvent>(oggetto, e->changePosition(),
                                                            e->textInserted());
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(evento);
        return std::make_unique<QAccessibleTextRemoveEvent>(oggetto, e->changePosition(),
                                                            e->textRemoved());
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(evento);
        return std::make_unique<QAccessibleTextUpdateEvent>(oggetto, e->changePosition(),
                                                            e->textRemoved(), e->textInserted());
    }
    case QAccessible::TextCaretMoved: {
        auto* e = static_cast<QAccessibleTextCursorEvent*>(evento);
        return std::make_unique<QAccessibleTextCursorEvent>(oggetto, e->cursorPosition());
    }
    case QAccessible::TextSelectionChanged: {
        auto* e = static_cast<QAccessibleTextSelectionEvent*>(evento);
        auto copia = std::make_unique<QAccessibleTextSelectionEvent>(oggetto, e->selectionStart(),
                                                                     e->selectionEnd());
        copia->setCursorPosition(e->cursorPosition());
        return copia;
    }
    default:
        return nullptr;
    }
}

struct Trattenuti {
    QAccessible::UpdateHandler precedente = nullptr;
    std::unordered_map<QObject*, std::vector<std::unique_ptr<QAccessibleEvent>>> perCasella;
    // The boxes whose held events go on after their focus is told, each with
    // what drops them should the box go first.
    std::unordered_map<QObject*, QMetaObject::Connection> finoAlFuoco;
};

Trattenuti& Trattenuti_()
{
    static Trattenuti trattenuti;
    return trattenuti;
}

void Inoltra(QAccessibleEvent* evento);

void Filtro(QAccessibleEvent* evento)
{
    Trattenuti& t = Trattenuti_();
    if (evento->type() == QAccessible::Focus) {
        // What a box left behind did to its selection and caret as it lost
        // the focus (the key that moved the focus is still its own event)
        // is told before the focus moves on, as Qt tells it: after it, a
        // screen reader says the selection was dropped as if of the box it
        // has just read.
        for (auto& [casella, eventi] : t.perCasella)
            if (casella != evento->object() && std::ranges::all_of(eventi, SoloSelezione)) {
                const auto presi = std::move(eventi);
                eventi.clear();
                for (const auto& e : presi)
                    Inoltra(e.get());
            }
        if (QObject* casella = evento->object(); casella && t.finoAlFuoco.count(casella)) {
            Inoltra(evento);
            RilasciaTesto(casella, true);
            return;
        }
    }
    if (evento->object() && DiTesto(evento->type()))
        if (auto trovato = t.perCasella.find(evento->object()); trovato != t.perCasella.end())
            if (auto copia = Copia(evento)) {
                trovato->second.push_back(std::move(copia));
                return;
            }
    Inoltra(evento);
}

// On to where events went before the filter: another handler, or the
// platform's bridge.
void Inoltra(QAccessibleEvent* evento)
{
    Trattenuti& t = Trattenuti_();
    if (t.precedente) {
        t.precedente(evento);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(Filtro);
}

} // namespace

bool TrattieniTesto(QObject* casella)
{
    if (!QAccessible::isActive())
        return false;
    Trattenuti& t = Trattenuti_();
    if (t.perCasella.count(casella))
        return false;
    if (t.perCasella.empty())
        t.precedente = QAccessible::installUpdateHandler(Filtro);
    t.perCasella[casella];
    return true;
}

void RilasciaTesto(QObject* casella, bool invia)
{
    Trattenuti& t = Trattenuti_();
    auto trovato = t.perCasella.find(casella);
    if (trovato == t.perCasella.end())
        return;
    std::vector<std::unique_ptr<QAccessibleEvent>> eventi = std::move(trovato->second);
    t.perCasella.erase(trovato);
    if (auto fuoco = t.finoAlFuoco.find(casella); fuoco != t.finoAlFuoco.end()) {
        QObject::disconnect(fuoco->second);
        t.finoAlFuoco.erase(fuoco);
    }
    if (invia)
        for (const auto& evento : eventi)
            Inoltra(evento.get());
    if (t.perCasella.empty()) {
        QAccessible::installUpdateHandler(t.precedente);
        t.precedente = nullptr;
    }
}

void RilasciaTestoDopoIlFuoco(QObject* casella)
{
    Trattenuti& t = Trattenuti_();
    auto trovato = t.perCasella.find(casella);
    if (trovato == t.perCasella.end() || t.finoAlFuoco.count(casella))
        return;
    if (trovato->second.empty()) {
        RilasciaTesto(casella, true);
        return;
    }
    t.finoAlFuoco[casella] = QObject::connect(casella, &QObject::destroyed,
                                              [casella] { RilasciaTesto(casella, false); });
    QTimer::singleShot(0, casella, [casella] { RilasciaTesto(casella, true); });
}

void RilasciaTestoSenzaCursore(QObject* casella)
{
    Trattenuti& t = Trattenuti_();
    if (auto trovato = t.perCasella.find(casella); trovato != t.perCasella.end())
        std::erase_if(trovato->second, SoloSelezione);
    RilasciaTesto(casella, true);
}
