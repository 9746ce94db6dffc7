// The window's voice for screen readers: once the user's actions pause, one
// utterance says what they changed (riepilogo.h), and why a typed key was
// refused. Each key's echo cuts short what a screen reader is saying, so at
// typing speed a result told at once is lost; told when the keys pause, the
// last one is heard whole, and none on the way.
#pragma once

#include "riepilogo.h"

#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

class VoceDeiRisultati {
public:
    // `leggi` reads what the window shows now.
    VoceDeiRisultati(QWidget* finestra, std::function<Scritture()> leggi);
    ~VoceDeiRisultati();
    VoceDeiRisultati(const VoceDeiRisultati&) = delete;
    VoceDeiRisultati& operator=(const VoceDeiRisultati&) = delete;

    // What the window shows as it starts: nothing of it is said.
    void Inizia();
    // The user's action changed what the window shows.
    void Azione(const UltimaAzione& azione);
    // A key the user typed was refused, for this reason.
    void Rifiuto(std::string motivo);
    // Says at once what waits for the pause: before words of the window's
    // own, which would otherwise be cut short by it.
    void Subito();

private:
    void Parla();

    QWidget* finestra_;
    std::function<Scritture()> leggi_;
    // A child of the window, where a test finds it; it goes with the voice.
    QTimer* pausa_;
    Scritture detto_;
    std::optional<UltimaAzione> azione_;
    // What the user wrote since the window last spoke.
    std::vector<NumeroInBase> scritti_;
    std::string motivo_;
};
