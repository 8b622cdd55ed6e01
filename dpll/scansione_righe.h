// The row scan shared by the pure literal step and the heuristics: rows from 0 upward, up
// to and excluding the first row whose column 0 is "" (it is not bounded by conta_clau),
// and the set and the tally of literal codes for the lists they build.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "state/stato.h"

// Calls visita(r, cells) for each row of the scan that may hold an open literal. A row whose
// column 0 is "true" is satisfied and passed over whole: with the trace the clause check
// makes it "true" in every cell, without it only column 0 is written.
template <typename Visita>
void scandisci_righe(Visita&& visita) {
  matrix_cnf.per_righe_aperte(visita);
}

// A set of literal codes that empties in constant time: each fill has its own stamp, two
// bytes per code (the stamps wrap every 65535 fills, and only then is every entry reset).
// svuota() makes room for every code handed out so far.
class InsiemeCodici {
 public:
  void svuota() {
    if (valori_.size() < static_cast<size_t>(limite_codici())) {
      valori_.resize(static_cast<size_t>(limite_codici()), 0);
    }
    if (++timbro_ == 0) {
      valori_.assign(valori_.size(), 0);
      timbro_ = 1;
    }
  }
  // Adds c; returns false when it was already there.
  bool aggiungi(Cella c) {
    uint16_t& valore = valori_[static_cast<size_t>(c)];
    if (valore == timbro_) return false;
    valore = timbro_;
    return true;
  }

 private:
  std::vector<uint16_t> valori_;
  uint16_t timbro_ = 0;
};

// A tally of literal codes in the order of their first count, emptied in the time of the
// codes it holds. azzera() makes room for every code handed out so far.
class ContaCodici {
 public:
  void azzera() {
    for (size_t i = 0; i < numero_; ++i) quante_[static_cast<size_t>(voci_[i])] = 0;
    numero_ = 0;
    if (quante_.size() < static_cast<size_t>(limite_codici())) {
      quante_.resize(static_cast<size_t>(limite_codici()), 0);
      voci_.resize(static_cast<size_t>(limite_codici()));
    }
  }
  // Each code enters voci_ once: room for all of them is made by azzera().
  void conta(Cella c) {
    if (quante_[static_cast<size_t>(c)]++ == 0) voci_[numero_++] = c;
  }
  // The codes counted, each once, in the order of their first count.
  std::span<const Cella> voci() const { return {voci_.data(), numero_}; }
  // How many times c was counted (any code below limite_codici() at the last azzera()).
  int32_t quante(Cella c) const { return quante_[static_cast<size_t>(c)]; }

 private:
  std::vector<Cella> voci_;
  size_t numero_ = 0;
  std::vector<int32_t> quante_;
};
