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

void Matrice::imposta_riga(int32_t r, Cella valore) {
  const Riga riga = righe_[static_cast<size_t>(r)];
  for (uint32_t i = riga.inizio; i < riga.inizio + riga.lunghezza; ++i) {
    if (celle_[i] == valore) continue;
    modifiche_.push_back({i, celle_[i]});
    celle_[i] = valore;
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
