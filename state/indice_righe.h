// The index from each literal to the rows it stands in: the rows of the matrix when the
// index was built, packed in one array by literal code. Rows added after that (the search's
// one-literal rows) are the matrix's to follow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "state/letterali.h"
#include "state/memoria_grande.h"

class IndiceRighe {
 public:
  bool pronto() const { return pronto_; }
  // Forgets everything: the owner builds the index again before its next reading.
  void invalida() {
    pronto_ = false;
    righe_impacchettate_ = NESSUNA_RIGA_AGGIUNTA;
  }

  // Builds the index of rows 0 to righe - 1; cella_di(r) gives the span of row r's cells.
  // Codes below `codici` only.
  template <typename CelleDi>
  void costruisci(int32_t righe, Cella codici, CelleDi&& celle_di) {
    invalida();
    const auto n = static_cast<size_t>(codici);
    inizio_.assign(n + 1, 0);
    // A row is listed once per literal even when the literal stands in it twice: the last
    // row seen for each code tells.
    std::vector<int32_t> ultima(n, -1);
    for (int32_t r = 0; r < righe; ++r) {
      for (Cella c : celle_di(r)) {
        if (!e_letterale(c) || ultima[static_cast<size_t>(c)] == r) continue;
        ultima[static_cast<size_t>(c)] = r;
        ++inizio_[static_cast<size_t>(c) + 1];
      }
    }
    for (size_t c = 0; c < n; ++c) inizio_[c + 1] += inizio_[c];
    righe_.resize(inizio_[n]);
    std::vector<uint32_t> posto(inizio_.begin(), inizio_.end() - 1);
    std::fill(ultima.begin(), ultima.end(), -1);
    for (int32_t r = 0; r < righe; ++r) {
      for (Cella c : celle_di(r)) {
        if (!e_letterale(c) || ultima[static_cast<size_t>(c)] == r) continue;
        ultima[static_cast<size_t>(c)] = r;
        righe_[posto[static_cast<size_t>(c)]++] = r;
      }
    }
    righe_impacchettate_ = righe;
    pronto_ = true;
  }

  // Rows from here on are not in the index; while it is not built, a row beyond every row.
  static constexpr int32_t NESSUNA_RIGA_AGGIUNTA = std::numeric_limits<int32_t>::max();
  int32_t righe_impacchettate() const { return righe_impacchettate_; }

  // Entries of all the lists: rows counted once per literal they hold.
  size_t voci() const { return righe_.size(); }

  // The indexed rows holding the literal from row `da` on.
  std::span<const int32_t> righe_con(Cella letterale, int32_t da = 0) const {
    const auto c = static_cast<size_t>(letterale);
    if (letterale < 0 || c + 1 >= inizio_.size()) return {};
    const int32_t* primo = righe_.data() + inizio_[c];
    const int32_t* fine = righe_.data() + inizio_[c + 1];
    if (da > 0) primo = std::lower_bound(primo, fine, da);
    return {primo, fine};
  }

 private:
  bool pronto_ = false;
  int32_t righe_impacchettate_ = NESSUNA_RIGA_AGGIUNTA;
  VettoreGrande<uint32_t> inizio_;  // by code: where its rows begin in righe_ (one more at the end)
  VettoreGrande<int32_t> righe_;
};
