// A set of row numbers walked in increasing order: one bit per row, and above it levels of
// one bit per word below, so that the next row of the set is a few word reads away however
// sparse the set, and a million rows take some 130 KB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class InsiemeRighe {
 public:
  static constexpr int32_t NESSUNA = -1;

  // Rows 0 .. n - 1, none in the set.
  void azzera(size_t n);
  // Room for rows 0 .. n - 1; the rows added are out of the set.
  void cresci(size_t n);
  size_t righe() const { return righe_; }

  // r must be below righe().
  void metti(int32_t r) {
    auto i = static_cast<size_t>(r);
    for (std::vector<uint64_t>& livello : livelli_) {
      uint64_t& parola = livello[i / 64];
      const bool gia = parola != 0;
      parola |= uint64_t{1} << (i % 64);
      if (gia) return;  // the levels above already say this word has rows
      i /= 64;
    }
  }
  void togli(int32_t r) {
    auto i = static_cast<size_t>(r);
    for (std::vector<uint64_t>& livello : livelli_) {
      uint64_t& parola = livello[i / 64];
      parola &= ~(uint64_t{1} << (i % 64));
      if (parola != 0) return;
      i /= 64;
    }
  }
  // Any r: a row beyond righe() is not in the set.
  bool contiene(int32_t r) const {
    const auto i = static_cast<size_t>(r);
    return i < righe_ && (livelli_[0][i / 64] >> (i % 64) & 1) != 0;
  }

  // The first row of the set, or NESSUNA; the first after row r, or NESSUNA.
  int32_t prima() const { return da(0, 0); }
  int32_t dopo(int32_t r) const { return da(0, static_cast<size_t>(r) + 1); }

 private:
  // The first set bit at position i or later in level k, or NESSUNA.
  int32_t da(size_t k, size_t i) const;

  size_t righe_ = 0;
  // livelli_[0] has a bit per row; bit w of livelli_[k + 1] says whether word w of
  // livelli_[k] is not zero. The last level is one word.
  std::vector<std::vector<uint64_t>> livelli_ = {{0}};
};
