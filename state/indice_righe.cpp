// The index from each literal to its rows: the lists of the rows added after it was built.

#include "state/indice_righe.h"

#include <cassert>

void IndiceRighe::aggiungi(int32_t r, Cella letterale) {
  assert(pronto_ && r >= righe_impacchettate_);
  const auto c = static_cast<size_t>(letterale);
  if (c >= testa_.size()) testa_.resize(static_cast<size_t>(limite_codici()), -1);
  // The lists are short: on its path the search adds a row of a literal once.
  int32_t ultima = testa_[c];
  while (ultima >= 0 && aggiunte_[static_cast<size_t>(ultima)].seguente >= 0) {
    ultima = aggiunte_[static_cast<size_t>(ultima)].seguente;
  }
  if (ultima >= 0 && aggiunte_[static_cast<size_t>(ultima)].riga == r) return;
  const auto voce = static_cast<int32_t>(aggiunte_.size());
  aggiunte_.push_back({r, letterale, -1});
  if (ultima >= 0) {
    aggiunte_[static_cast<size_t>(ultima)].seguente = voce;
  } else {
    testa_[c] = voce;
  }
}

void IndiceRighe::togli_riga(int32_t r) {
  assert(pronto_ && r >= righe_impacchettate_);
  // Rows come and go at the end, so the entries of the last row are on top.
  while (!aggiunte_.empty() && aggiunte_.back().riga == r) {
    const auto voce = static_cast<int32_t>(aggiunte_.size() - 1);
    int32_t& testa = testa_[static_cast<size_t>(aggiunte_.back().letterale)];
    aggiunte_.pop_back();
    // The entry is the last of its list, which is short.
    if (testa == voce) {
      testa = -1;
      continue;
    }
    int32_t precedente = testa;
    while (aggiunte_[static_cast<size_t>(precedente)].seguente != voce) {
      precedente = aggiunte_[static_cast<size_t>(precedente)].seguente;
    }
    aggiunte_[static_cast<size_t>(precedente)].seguente = -1;
  }
}
