// The row scan shared by the pure literal step and the heuristics: rows from 0 upward, up
// to and excluding the first row whose column 0 is "" (it is not bounded by conta_clau),
// and a set of literal codes for the lists they build.
#pragma once

#include <cstdint>
#include <vector>

#include "state/stato.h"

// Calls visita(r, cells) for each row of the scan that may hold an open literal. A row whose
// column 0 is "true" is satisfied and passed over whole: with the trace the clause check
// makes it "true" in every cell, without it only column 0 is written.
template <typename Visita>
void scandisci_righe(Visita&& visita) {
  matrix_cnf.per_righe_aperte(visita);
}

// A set of literal codes that empties in constant time: each fill has its own stamp.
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
  bool contiene(Cella c) const { return valori_[static_cast<size_t>(c)] == timbro_; }
  // Adds c; returns false when it was already there.
  bool aggiungi(Cella c) {
    uint32_t& valore = valori_[static_cast<size_t>(c)];
    if (valore == timbro_) return false;
    valore = timbro_;
    return true;
  }

 private:
  std::vector<uint32_t> valori_;
  uint32_t timbro_ = 1;
};
