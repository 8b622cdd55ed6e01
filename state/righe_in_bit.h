// The index of a dense matrix over again as bits: for each literal code the indexed rows that
// hold it, and the indexed rows whose column 0 is not "true". The propagation finds the open
// rows of a literal and of its opposite in a few word operations, instead of merging two
// lists and reading column 0 of every row they name.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/letterali.h"

class RigheInBit {
 public:
  bool pronte() const { return pronte_; }
  void invalida() { pronte_ = false; }

  // Bits pay when a literal's words are not many more than its rows in the index (voci
  // entries for codes below `codici`), and the words stay few.
  static bool convengono(int32_t righe, Cella codici, size_t voci) {
    const size_t parole = parole_per(righe);
    const auto n = static_cast<size_t>(codici);
    return n > 0 && parole * n <= PAROLE_MASSIME && parole * n <= 4 * voci;
  }

  // Builds the bits of rows 0 .. righe - 1: celle_di(r) gives the cells the index took row r
  // with, aperta(r) whether its column 0 is not "true"; prima_vuota is the first of them with
  // no cells, or righe. Codes below `codici` only.
  template <typename CelleDi, typename Aperta>
  void costruisci(int32_t righe, Cella codici, int32_t prima_vuota, CelleDi&& celle_di,
                  Aperta&& aperta) {
    righe_ = righe;
    prima_vuota_ = prima_vuota;
    parole_ = parole_per(righe);
    bit_.assign(parole_ * static_cast<size_t>(codici), 0);
    aperte_.assign(parole_, 0);
    nessuna_.assign(parole_, 0);
    codici_ = codici;
    for (int32_t r = 0; r < righe; ++r) {
      const uint64_t bit = uint64_t{1} << (r % 64);
      const auto w = static_cast<size_t>(r / 64);
      for (Cella c : celle_di(r)) {
        if (e_letterale(c) && c < codici) bit_[static_cast<size_t>(c) * parole_ + w] |= bit;
      }
      if (aperta(r)) aperte_[w] |= bit;
    }
    pronte_ = true;
  }

  // Row r, an indexed one, is open or not.
  void segui(int32_t r, bool aperta) {
    const auto i = static_cast<uint32_t>(r);
    const uint64_t bit = uint64_t{1} << (i % 64);
    uint64_t& parola = aperte_[i / 64];
    parola = (parola & ~bit) | ((uint64_t{0} - uint64_t{aperta}) & bit);
  }

  // Rows indexed: 0 .. righe() - 1.
  int32_t righe() const { return righe_; }
  // Whether row r (below righe()) holds code c, by the index.
  bool tiene(Cella c, int32_t r) const { return (di(c)[r / 64] >> (r % 64) & 1) != 0; }
  bool aperta(int32_t r) const {
    return (aperte_[static_cast<size_t>(r / 64)] >> (r % 64) & 1) != 0;
  }
  // The first indexed row with no cells (where a scan of the rows ends), or all of them.
  int32_t prima_vuota() const { return prima_vuota_; }
  // Calls visita(r) for each open indexed row below prima_vuota(), in increasing order.
  // visita must not open or close a row.
  template <typename Visita>
  void per_aperte(Visita&& visita) const {
    const auto fine = static_cast<size_t>(prima_vuota_);
    for (size_t w = 0; w * 64 < fine; ++w) {
      uint64_t m = aperte_[w];
      if (fine - w * 64 < 64) m &= (uint64_t{1} << (fine - w * 64)) - 1;
      for (; m != 0; m &= m - 1) visita(static_cast<int32_t>(w * 64) + std::countr_zero(m));
    }
  }

  size_t parole() const { return parole_; }
  // The words of the rows holding code c (any c: a code out of the index holds none).
  const uint64_t* di(Cella c) const {
    if (static_cast<uint32_t>(c) >= static_cast<uint32_t>(codici_)) return nessuna_.data();
    return bit_.data() + static_cast<size_t>(c) * parole_;
  }
  const uint64_t* aperte() const { return aperte_.data(); }

 private:
  static constexpr size_t PAROLE_MASSIME = size_t{1} << 18;  // 2 MiB of bits
  static size_t parole_per(int32_t righe) { return (static_cast<size_t>(righe) + 63) / 64; }

  bool pronte_ = false;
  int32_t righe_ = 0;
  int32_t prima_vuota_ = 0;
  size_t parole_ = 0;
  Cella codici_ = 0;
  std::vector<uint64_t> bit_;  // by code, parole_ words each
  std::vector<uint64_t> aperte_;
  std::vector<uint64_t> nessuna_;  // parole_ words of no row
};
