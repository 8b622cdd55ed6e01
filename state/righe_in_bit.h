// The index of a dense matrix over again as bits: for each literal code the indexed rows that
// hold it, and the indexed rows whose column 0 is not "true". The propagation finds the open
// rows of a literal and of its opposite in a few word operations, instead of merging two
// lists and reading column 0 of every row they name.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/bit_parole.h"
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
      const auto i = static_cast<size_t>(r);
      for (Cella c : celle_di(r)) {
        if (e_letterale(c) && c < codici)
          metti_bit(bit_, static_cast<size_t>(c) * parole_ * 64 + i);
      }
      if (aperta(r)) metti_bit(aperte_, i);
    }
    pronte_ = true;
  }

  // Row r, an indexed one, is open or not.
  void segui(int32_t r, bool aperta) { scrivi_bit(aperte_, static_cast<uint32_t>(r), aperta); }

  // Rows indexed: 0 .. righe() - 1.
  int32_t righe() const { return righe_; }
  // Whether row r (below righe()) holds code c, by the index.
  bool tiene(Cella c, int32_t r) const { return bit(di(c), static_cast<size_t>(r)); }
  bool aperta(int32_t r) const { return bit(aperte_, static_cast<size_t>(r)); }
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

  // Calls visita(r, con, contro) for each open indexed row that holds the literal (con) or
  // its opposite (contro), in increasing order; stops at the first call that returns true,
  // and returns whether one did. A call may change only its own row: each word is read once.
  template <typename Visita>
  bool per_aperte_con(Cella letterale, Visita&& visita) const {
    const uint64_t* const con = di(letterale);
    const uint64_t* const contro = di(opposto_di(letterale));
    for (size_t w = 0; w < parole_; ++w) {
      for (uint64_t m = (con[w] | contro[w]) & aperte_[w]; m != 0; m &= m - 1) {
        const int k = std::countr_zero(m);
        if (visita(static_cast<int32_t>(w * 64) + k, (con[w] >> k & 1) != 0,
                   (contro[w] >> k & 1) != 0)) {
          return true;
        }
      }
    }
    return false;
  }

 private:
  // The words of the rows holding code c (any c: a code out of the index holds none).
  const uint64_t* di(Cella c) const {
    if (static_cast<uint32_t>(c) >= static_cast<uint32_t>(codici_)) return nessuna_.data();
    return bit_.data() + static_cast<size_t>(c) * parole_;
  }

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
