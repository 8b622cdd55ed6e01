// The clause matrix: cell access, filling, and the undo log behind backtracking.

#include "state/matrice.h"

#include <cassert>

void Matrice::svuota() {
  celle_.clear();
  righe_.clear();
  modifiche_.clear();
  for (auto& righe : occorrenze_) righe.clear();
}

void Matrice::estendi_a(int32_t n) {
  while (num_righe() < n) righe_.push_back({static_cast<uint32_t>(celle_.size()), 0});
}

void Matrice::indicizza(int32_t r, Cella letterale) {
  if (static_cast<size_t>(letterale) >= occorrenze_.size()) {
    occorrenze_.resize(static_cast<size_t>(limite_codici()));
  }
  auto& righe = occorrenze_[static_cast<size_t>(letterale)];
  if (righe.empty() || righe.back() != r) righe.push_back(r);
}

void Matrice::aggiungi_in_coda(int32_t r, Cella letterale) {
  assert(r >= num_righe() - 1 && e_letterale(letterale));
  if (r >= num_righe()) {
    estendi_a(r);
    righe_.push_back({static_cast<uint32_t>(celle_.size()), 0});
  }
  celle_.push_back(letterale);
  ++righe_.back().lunghezza;
  indicizza(r, letterale);
}

void Matrice::imposta(int32_t r, int32_t c, Cella valore) {
  assert(c >= 0 && c < lunghezza(r));
  const uint32_t indice = righe_[static_cast<size_t>(r)].inizio + static_cast<uint32_t>(c);
  modifiche_.push_back({indice, celle_[indice]});
  celle_[indice] = valore;
}

void Matrice::imposta_riga(int32_t r, Cella valore) {
  const int32_t n = lunghezza(r);
  for (int32_t c = 0; c < n; ++c) {
    if (cella(r, c) != valore) imposta(r, c, valore);
  }
}

void Matrice::scrivi_riga_unitaria(int32_t r, Cella letterale) {
  assert(r >= num_righe());
  aggiungi_in_coda(r, letterale);
}

void Matrice::ripristina(const Segno& segno) {
  while (modifiche_.size() > segno.modifiche) {
    const Modifica& m = modifiche_.back();
    celle_[m.indice] = m.prima;
    modifiche_.pop_back();
  }
  // Rows added since the mark were written in order, so their literals are the last
  // entries of their occurrence lists.
  for (int32_t r = num_righe() - 1; r >= segno.righe; --r) {
    for (Cella c : riga(r)) {
      if (!e_letterale(c)) continue;
      auto& righe = occorrenze_[static_cast<size_t>(c)];
      if (!righe.empty() && righe.back() == r) righe.pop_back();
    }
  }
  righe_.resize(static_cast<size_t>(segno.righe));
  celle_.resize(segno.celle);
}
