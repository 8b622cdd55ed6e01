// Counts by row that never exceed the number of cells of their row (the literal cells of a
// row, the pure literals whose first cell it holds): one byte per row when no row to count
// has more than LUNGHEZZA_STRETTA cells, as in most formulas, four bytes otherwise.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "state/memoria_grande.h"

class ConteggiPerRiga {
 public:
  static constexpr size_t LUNGHEZZA_STRETTA = 255;

  // n rows counting 0; `stretti`: no row that will be counted has more than
  // LUNGHEZZA_STRETTA cells (rows added later included).
  void azzera(size_t n, bool stretti) {
    stretti_ = stretti;
    corti_.clear();
    larghi_.clear();
    if (stretti_) {
      corti_.assign(n, 0);
    } else {
      larghi_.assign(n, 0);
    }
  }
  size_t size() const { return stretti_ ? corti_.size() : larghi_.size(); }
  int32_t operator[](size_t r) const { return stretti_ ? corti_[r] : larghi_[r]; }
  void aggiungi(size_t r, int32_t quanto) {
    if (stretti_) {
      assert(corti_[r] + quanto >= 0 && corti_[r] + quanto <= int32_t{LUNGHEZZA_STRETTA});
      corti_[r] = static_cast<uint8_t>(corti_[r] + quanto);
    } else {
      larghi_[r] += quanto;
    }
  }
  // Rows up to n, the new ones counting 0.
  void cresci(size_t n) {
    if (n <= size()) return;
    if (stretti_) {
      corti_.resize(n, 0);
    } else {
      larghi_.resize(n, 0);
    }
  }
  // A row more at the end, counting `valore` (at most the cells of that row).
  void metti_in_coda(int32_t valore) {
    if (stretti_) {
      corti_.push_back(static_cast<uint8_t>(valore));
    } else {
      larghi_.push_back(valore);
    }
  }
  void togli_ultima() {
    if (stretti_) {
      corti_.pop_back();
    } else {
      larghi_.pop_back();
    }
  }

 private:
  bool stretti_ = true;
  VettoreGrande<uint8_t> corti_;
  VettoreGrande<int32_t> larghi_;
};
