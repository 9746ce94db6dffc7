// The undo history of one box: the user's accepted edits in order, each as
// the box before and after it, and how far back the user has stepped.
#pragma once

#include <cstddef>
#include <deque>

template <class Stato>
class Cronologia {
public:
    // An edit the user made and the program let stand; the edits undone
    // before it can no longer be redone. The oldest go beyond `limite`.
    void Registra(const Stato& prima, const Stato& dopo)
    {
        voci_.resize(posizione_);
        voci_.push_back({prima, dopo});
        if (voci_.size() > limite)
            voci_.pop_front();
        posizione_ = voci_.size();
    }

    bool PuoAnnullare() const { return posizione_ > 0; }
    bool PuoRifare() const { return posizione_ < voci_.size(); }
    // The box as it was before the last edit not undone.
    const Stato& DaAnnullare() const { return voci_[posizione_ - 1].prima; }
    // The box as it was after the first edit undone.
    const Stato& DaRifare() const { return voci_[posizione_].dopo; }
    void Annullato() { --posizione_; }
    void Rifatto() { ++posizione_; }

    static constexpr std::size_t limite = 1000;

private:
    struct Voce {
        Stato prima;
        Stato dopo;
    };
    std::deque<Voce> voci_;
    std::size_t posizione_ = 0;
};
