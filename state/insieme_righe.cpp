// The set of rows: sizing its levels and finding the next row.

#include "state/insieme_righe.h"

#include <bit>
#include <utility>

namespace {

size_t parole_per(size_t bit) { return bit / 64 + 1; }

}  // namespace

void InsiemeRighe::azzera(size_t n) {
  righe_ = 0;
  livelli_.assign(1, {0});
  cresci(n);
}

void InsiemeRighe::cresci(size_t n) {
  if (n <= righe_) return;
  righe_ = n;
  livelli_[0].resize(parole_per(n), 0);
  for (size_t k = 0; livelli_[k].size() > 1; ++k) {
    const size_t sopra = parole_per(livelli_[k].size());
    if (k + 1 == livelli_.size()) {
      // A new top level: its bits say which words of the old top are not zero.
      std::vector<uint64_t> nuovo(sopra, 0);
      for (size_t w = 0; w < livelli_[k].size(); ++w) {
        if (livelli_[k][w] != 0) nuovo[w / 64] |= uint64_t{1} << (w % 64);
      }
      livelli_.push_back(std::move(nuovo));
    } else {
      livelli_[k + 1].resize(sopra, 0);
    }
  }
}

int32_t InsiemeRighe::da(size_t k, size_t i) const {
  const std::vector<uint64_t>& livello = livelli_[k];
  size_t w = i / 64;
  if (w >= livello.size()) return NESSUNA;
  uint64_t parola = livello[w] & (~uint64_t{0} << (i % 64));
  if (parola == 0) {
    if (k + 1 == livelli_.size()) return NESSUNA;
    const int32_t dopo = da(k + 1, w + 1);
    if (dopo == NESSUNA) return NESSUNA;
    w = static_cast<size_t>(dopo);
    parola = livello[w];
  }
  return static_cast<int32_t>(w * 64 + static_cast<size_t>(std::countr_zero(parola)));
}
