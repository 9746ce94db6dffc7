// Records each user's edit of a line edit, from the box as it was before the
// edit to the box after it, and reports it once, when the event that made it
// is over.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QEvent;
class QLineEdit;

// A user's edit of a box, as its handler is told: the stretch of the text
// before the edit that it replaced, and what it put there.
struct ModificaDellUtente {
    std::string testoPrima;
    int posizione = 0;    // where the replaced stretch starts in testoPrima
    int rimossi = 0;      // how many characters of testoPrima it removed there
    std::string inserito; // what it inserted there
    // One character typed by one key press (over the selection, if any).
    bool tastoDigitato = false;
    // A paste from the clipboard or the selection, told even when it
    // changed nothing (an empty paste with nothing selected).
    bool incollato = false;
};

class RegistratoreDiModifiche : public QObject {
public:
    // What a box shows: its text, caret and selection.
    struct Stato {
        QString testo;
        int cursore = 0;
        int inizioSelezione = 0;
        int lunghezzaSelezione = 0;
        bool operator==(const Stato&) const = default;
    };
    // Told each user's edit and the box as it was just before it.
    using Riferimento = std::function<void(const ModificaDellUtente&, const Stato& prima)>;

    RegistratoreDiModifiche(QLineEdit& casella, Riferimento riferisci);

    static Stato StatoDi(const QLineEdit& casella);
    // Puts a state back into the box, the selection's direction included.
    static void Ripristina(QLineEdit& casella, const Stato& stato);

    // The box's event(): `gestisci` runs the line edit's own handling.
    //
    // Every change that is not the program's own write is a user's edit,
    // whatever made it: a key, the clipboard, a drop, an input method, undo
    // and redo, or assistive technology setting the text. It is reported
    // once, after the Qt event that made it has finished, with all the
    // changes that event made taken together. An edit made outside the box's
    // own events, such as a menu's Delete or a text set by a screen reader,
    // is told once the event loop comes back, or before the next key, click
    // or drop the box receives if that comes first. A drop is told as made to
    // the box as it was before the drag came over it.
    bool Evento(QEvent* evento, const std::function<bool(QEvent*)>& gestisci);

    // The program's own write: never a user's edit. A user's edit that has
    // not been told yet is dropped with the rest.
    void ScritturaPropria(const std::function<void()>& scrivi);
    // The program's own move of the caret; a user's edit not told yet stays.
    void SpostamentoProprio(const std::function<void()>& sposta);

    // A change the box makes for the user (a paste, an undo or a redo of
    // one of the user's edits), told as one user's edit as soon as it is
    // made. An undo or a redo is told as the whole new text; a paste is told even when
    // it changed nothing. A paste at `punto` (the middle button's) goes
    // there with nothing selected, and is told as made there.
    enum class Genere { Incolla, DallaStoria };
    void ModificaPerLUtente(Genere genere, const std::function<void()>& cambia,
                            std::optional<int> punto = std::nullopt);

private:
    struct Prima {
        Stato stato;
        QString tasto; // the text of the key whose press made the edit
        bool incollato = false;
        int inizio = 0; // where the user worked: the selection's start, or the caret
    };
    // The box as it is now becomes the "before" of the next edit; it is
    // left alone while the line edit has changed the text without saying
    // so yet (Qt's undo moves the caret first).
    void Fotografa();
    void TestoModificato();
    void TestoCambiato();
    void RiferisciModifica();
    ModificaDellUtente Descrivi(const Prima& prima, bool sostituito) const;

    QLineEdit& casella_;
    Riferimento riferisci_;
    int eventiInCorso_ = 0;
    int scrittureProprie_ = 0;
    // The state as last seen between edits, and the state from before the
    // edit not yet reported, if there is one.
    Stato fotografia_;
    std::optional<Prima> primaDellaModifica_;
    // That edit was made outside the box's own events; Qt may still be at
    // work on it, and may send the box events of its own meanwhile.
    bool modificaDaFuori_ = false;
    bool ultimoDallaLinea_ = false; // the last change came from the line edit's editing
    bool testoSostituito_ = false;  // some change replaced the text from outside it
    bool riferimentoAccodato_ = false;
    bool trascinamentoSopra_ = false; // a drag is over the box
    QString tastoDellEvento_;
};
