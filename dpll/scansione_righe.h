// The row scan shared by the pure literal step and the heuristics: rows from 0 upward, up
// to and excluding the first row whose column 0 is "" (it is not bounded by conta_clau).
#pragma once

#include <cstdint>
#include <vector>

#include "state/stato.h"

// Number of rows the scan visits: the index of the first row not in use.
inline int32_t righe_scandite() {
  const int32_t n = matrix_cnf.num_righe();
  for (int32_t r = 0; r < n; ++r) {
    if (matrix_cnf.cella(r, 0) == VUOTA) return r;
  }
  return n;
}

// A set of literal codes that empties in constant time: each fill has its own stamp.
class InsiemeCodici {
 public:
  void svuota() {
    if (++timbro_ == 0) {
      valori_.assign(valori_.size(), 0);
      timbro_ = 1;
    }
  }
  bool contiene(Cella c) const {
    return static_cast<size_t>(c) < valori_.size() && valori_[static_cast<size_t>(c)] == timbro_;
  }
  // Adds c; returns false when it was already there.
  bool aggiungi(Cella c) {
    if (static_cast<size_t>(c) >= valori_.size()) {
      valori_.resize(static_cast<size_t>(limite_codici()) + 1, 0);
    }
    if (valori_[static_cast<size_t>(c)] == timbro_) return false;
    valori_[static_cast<size_t>(c)] = timbro_;
    return true;
  }

 private:
  std::vector<uint32_t> valori_;
  uint32_t timbro_ = 1;
};
