#include "testotrattenuto.h"

#include <QAccessible>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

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
