// How deep in nested handlers a test's observer runs: one Livello lives for
// as long as one handler runs, whatever it throws, and counts it meanwhile.
#pragma once

struct Livello {
    explicit Livello(int& profondita) : profondita_(++profondita) {}
    ~Livello() { --profondita_; }
    Livello(const Livello&) = delete;
    Livello& operator=(const Livello&) = delete;
    int& profondita_;
};
