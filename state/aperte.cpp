// The counts of the open rows: building them, the transitions the matrix reports, the
// settling of first cells, the tournament of the most present literal and the pure literal
// of a given place in the order of first cells.

#include "state/aperte.h"

#include <cassert>
#include <limits>
#include <utility>

#include "state/matrice.h"

void Aperte::costruisci(const Matrice& m) {
  limite_ = std::numeric_limits<int32_t>::max();
  int32_t piu_lunga = 0;
  for (int32_t r = 0; r < m.num_righe(); ++r) {
    piu_lunga = std::max(piu_lunga, m.lunghezza(r));
    if (m.lunghezza(r) == 0 && limite_ > r) limite_ = r;
  }
  const int32_t n = std::min(limite_, m.num_righe());
  const auto nodi = static_cast<size_t>(n) + 1;
  righe_aperte_.azzera(static_cast<size_t>(n));
  const auto codici = static_cast<size_t>(limite_codici());
  lett_.assign(codici, Letterale{});
  da_rivedere_.clear();
  nel_torneo_.clear();
  puro_.assign(codici / 64 + 1, 0);
  in_attesa_.assign(codici / 64 + 1, 0);
  spostato_.assign(codici / 64 + 1, 0);
  numero_puri_ = 0;
  primi_tenuti_ = false;
  primi_.clear();
  // Rows come later only as one-literal rows.
  puri_per_riga_.azzera(nodi, static_cast<size_t>(piu_lunga) <= ConteggiPerRiga::LUNGHEZZA_STRETTA);
  fenwick_.assign(nodi / RIGHE_PER_BLOCCO + 2, 0);
  insoddisfatte_oltre_ = 0;
  for (int32_t r = n; r < m.num_righe(); ++r) {
    if (m.lunghezza(r) > 0 && m.cella(r, 0) != VERA) ++insoddisfatte_oltre_;
  }
  for (int32_t r = 0; r < n; ++r) {
    if (m.cella(r, 0) == VERA) continue;
    righe_aperte_.metti(r);
    const uint32_t fine = m.fine(r);
    for (uint32_t i = m.inizio(r); i < fine; ++i) {
      const Cella c = m.cella_numero(i);
      if (!e_letterale(c)) continue;
      const auto codice = static_cast<size_t>(c);
      if (lett_[codice].occ++ == 0) {
        lett_[codice].primo = i;
        lett_[codice].riga_primo = r;
      }
    }
  }
  foglie_ = 1;
  while (foglie_ < codici) foglie_ *= 2;
  torneo_tenuto_ = false;
  torneo_.clear();
  for (Cella l = PRIMO_LETTERALE; l < static_cast<Cella>(codici); ++l) {
    if (lett_[static_cast<size_t>(l)].occ > 0 && occorrenze(opposto_di(l)) == 0) metti_puro(l);
  }
  pronta_ = true;
}

Cella Aperte::puro_numero(const Matrice& m, int32_t k) const {
  // The block holding the first cell of the (k+1)-th pure literal, by descent in the tree,
  // then its row among the block's.
  const auto n = fenwick_.size() - 1;
  size_t blocco = 0;
  int32_t resto = k + 1;
  size_t passo = 1;
  while (passo * 2 <= n) passo *= 2;
  for (; passo > 0; passo /= 2) {
    if (blocco + passo <= n && fenwick_[blocco + passo] < resto) {
      blocco += passo;
      resto -= fenwick_[blocco];
    }
  }
  size_t riga = blocco * RIGHE_PER_BLOCCO;
  while (puri_per_riga_[riga] < resto) resto -= puri_per_riga_[riga++];
  const auto r = static_cast<int32_t>(riga);
  const uint32_t fine = m.fine(r);
  for (uint32_t i = m.inizio(r); i < fine; ++i) {
    const Cella c = m.cella_numero(i);
    if (!e_letterale(c) || !puro(c)) continue;
    if (lett_[static_cast<size_t>(c)].primo == i && --resto == 0) return c;
  }
  assert(false && "conteggio dei puri incoerente");
  return VUOTA;
}

void Aperte::riga_aperta(const Matrice& m, int32_t r) {
  righe_aperte_.metti(r);
  const uint32_t fine = m.fine(r);
  for (uint32_t i = m.inizio(r); i < fine; ++i) {
    const Cella c = m.cella_numero(i);
    if (e_letterale(c)) cella_aggiunta(c, r);
  }
}

void Aperte::riga_chiusa(const Matrice& m, int32_t r, uint32_t indice, Cella prima) {
  righe_aperte_.togli(r);
  const uint32_t fine = m.fine(r);
  for (uint32_t i = m.inizio(r); i < fine; ++i) {
    const Cella c = i == indice ? prima : m.cella_numero(i);
    if (e_letterale(c)) cella_tolta(c, r);
  }
}

void Aperte::riga_aggiunta(const Matrice& m, int32_t r) {
  const bool aperta = m.lunghezza(r) > 0 && m.cella(r, 0) != VERA;
  if (r >= limite_) {
    if (aperta) ++insoddisfatte_oltre_;
    return;
  }
  righe_aperte_.cresci(static_cast<size_t>(r) + 1);
  if (aperta) riga_aperta(m, r);
}

void Aperte::riga_tolta(const Matrice& m, int32_t r) {
  const bool aperta = m.lunghezza(r) > 0 && m.cella(r, 0) != VERA;
  if (r >= limite_) {
    if (aperta) --insoddisfatte_oltre_;
    return;
  }
  if (aperta) riga_chiusa(m, r, NESSUN_INDICE, VUOTA);
}

std::pair<int32_t, uint32_t> Aperte::primo_aperto(const Matrice& m, Cella l, int32_t da) const {
  // In an open row of the scan, the cell holding l.
  const auto in_riga = [&](int32_t r) {
    const uint32_t fine = m.fine(r);
    for (uint32_t i = m.inizio(r); i < fine; ++i) {
      if (m.cella_numero(i) == l) return i;
    }
    return NESSUN_INDICE;
  };
  for (const int32_t r : m.righe_indicizzate_con(l, da)) {
    if (r >= limite_) return {NESSUNA, NESSUN_INDICE};
    // The set of open rows says it in one bit, without reaching the row's cells.
    if (!righe_aperte_.contiene(r)) continue;
    if (const uint32_t i = in_riga(r); i != NESSUN_INDICE) return {r, i};
  }
  for (int32_t r = m.aggiunta_aperta(da); r >= 0 && r < limite_; r = m.aggiunta_aperta(r + 1)) {
    if (!righe_aperte_.contiene(r)) continue;
    if (const uint32_t i = in_riga(r); i != NESSUN_INDICE) return {r, i};
  }
  return {NESSUNA, NESSUN_INDICE};
}

// A literal waiting to be looked at again keeps its first open cell when nothing before it
// has opened since (it has not moved) and that cell is still open: cells only close behind
// it.
bool Aperte::primo_invariato(const Matrice& m, Cella x) const {
  const Letterale& l = lett_[static_cast<size_t>(x)];
  return l.riga_primo >= 0 && righe_aperte_.contiene(l.riga_primo) && l.primo < m.numero_celle() &&
         m.cella_numero(l.primo) == x;
}

void Aperte::rivedi_segnati(const Matrice& m) {
  for (Cella x : da_rivedere_) {
    const auto codice = static_cast<size_t>(x);
    Letterale& l = lett_[codice];
    // A literal that moved no longer counts as pure at its old row.
    const bool spostato = bit(spostato_, codice);
    togli_bit(in_attesa_, codice);
    togli_bit(spostato_, codice);
    std::pair<int32_t, uint32_t> primo{NESSUNA, NESSUN_INDICE};
    if (l.occ > 0) {
      primo = !spostato && primo_invariato(m, x) ? std::pair{l.riga_primo, l.primo}
                                                 : primo_aperto(m, x, std::max(l.riga_primo, 0));
      assert(primo.first != NESSUNA);
    }
    const bool era_puro = puro(x);
    const bool resta_puro = primo.first != NESSUNA && occorrenze(opposto_di(x)) == 0;
    // The tree counts a pure literal at the row of its first cell.
    const bool altra_riga = primo.first != l.riga_primo;
    if (era_puro && (!resta_puro || altra_riga)) togli_puro(x);
    if (primi_tenuti_ && primo.second != l.primo) {
      togli_primo(l.primo);
      metti_primo(primo.second);
    }
    l.riga_primo = primo.first;
    l.primo = primo.second;
    if (resta_puro && (!era_puro || altra_riga)) metti_puro(x);
    if (torneo_tenuto_) rivedi_torneo(x);
  }
  da_rivedere_.clear();
  for (Cella x : nel_torneo_) rivedi_torneo(x);
  nel_torneo_.clear();
}

Cella Aperte::cella_di(const Matrice& m, uint32_t i) { return m.cella_numero(i); }

void Aperte::tieni_primi() const {
  primi_.clear();
  for (const Letterale& l : lett_) {
    if (l.occ > 0) metti_primo(l.primo);
  }
  primi_tenuti_ = true;
}

void Aperte::tieni_torneo() const {
  torneo_.assign(foglie_, 0);
  for (size_t i = foglie_ - 1; i >= 1; --i) {
    torneo_[i] = std::max(chiave_nodo(2 * i), chiave_nodo(2 * i + 1));
  }
  torneo_tenuto_ = true;
}

// Only l has changed: above the first node whose key stays the same, nothing changes.
void Aperte::rivedi_torneo(Cella l) {
  size_t i = (foglie_ + static_cast<size_t>(l)) / 2;
  // The lowest node above l has two leaves (foglie_ is even whenever it has inner nodes).
  if (i == 0) return;
  const auto sinistra = static_cast<Cella>(2 * i - foglie_);
  uint64_t chiave_i = std::max(chiave(sinistra), chiave(sinistra + 1));
  while (torneo_[i] != chiave_i) {
    torneo_[i] = chiave_i;
    if (i == 1) return;
    chiave_i = std::max(chiave_i, torneo_[i ^ 1]);
    i /= 2;
  }
}

void Aperte::metti_puro(Cella l) {
  const auto codice = static_cast<size_t>(l);
  const int32_t r = lett_[codice].riga_primo;
  fenwick_assicura(r);
  metti_bit(puro_, codice);
  ++numero_puri_;
  fenwick_aggiungi(r, 1);
}

void Aperte::togli_puro(Cella l) {
  const auto codice = static_cast<size_t>(l);
  togli_bit(puro_, codice);
  --numero_puri_;
  fenwick_aggiungi(lett_[codice].riga_primo, -1);
}

void Aperte::fenwick_aggiungi(int32_t r, int32_t quanto) {
  if (r < 0) return;
  puri_per_riga_.aggiungi(static_cast<size_t>(r), quanto);
  for (size_t i = static_cast<size_t>(r) / RIGHE_PER_BLOCCO + 1; i < fenwick_.size();
       i += i & (~i + 1)) {
    fenwick_[i] += quanto;
  }
}

// Makes room for row r: the rows grow one by one, the tree of blocks by doubling, rebuilt
// from the rows' counts.
void Aperte::fenwick_assicura(int32_t r) {
  const auto riga = static_cast<size_t>(r);
  if (riga < puri_per_riga_.size()) return;
  puri_per_riga_.cresci(riga + 1);
  const size_t blocchi = riga / RIGHE_PER_BLOCCO + 1;
  if (blocchi < fenwick_.size()) return;
  fenwick_.assign(std::max(fenwick_.size() * 2, blocchi + 1), 0);
  for (size_t i = 0; i < puri_per_riga_.size(); ++i) {
    fenwick_[i / RIGHE_PER_BLOCCO + 1] += puri_per_riga_[i];
  }
  for (size_t i = 1; i < fenwick_.size(); ++i) {
    const size_t sopra = i + (i & (~i + 1));
    if (sopra < fenwick_.size()) fenwick_[sopra] += fenwick_[i];
  }
}
