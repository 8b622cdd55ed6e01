// The clause matrix: cell access, filling, the undo log behind backtracking, and the
// transitions of rows and cells that keep the counts of the open rows.

#include "state/matrice.h"

#include <cassert>

void Matrice::svuota() {
  nuova_versione();
  celle_.clear();
  inizi_.assign(1, 0);
  modifiche_.clear();
  modifiche_colonna_0_.clear();
  righe_protette_ = 0;
  invalida_indice();
  aperte_.invalida();
}

void Matrice::estendi_a(int32_t n) {
  nuova_versione();
  if (num_righe() < n) aperte_.invalida();
  while (num_righe() < n) inizi_.push_back(inizi_.back());
}

std::vector<int32_t> Matrice::righe_con(Cella letterale, int32_t da) const {
  const std::span<const int32_t> indicizzate = righe_indicizzate_con(letterale, da);
  std::vector<int32_t> righe(indicizzate.begin(), indicizzate.end());
  for (int32_t r = aggiunta_aperta(da); r >= 0; r = aggiunta_aperta(r + 1)) {
    const std::span<const Cella> celle = riga_esistente(r);
    if (std::find(celle.begin(), celle.end(), letterale) != celle.end()) righe.push_back(r);
  }
  return righe;
}

void Matrice::indicizza(int32_t r) {
  if (!indice_.pronto()) return;
  if (r >= indice_.righe_impacchettate()) {
    aggiunte_aperte_.cresci(static_cast<size_t>(r - indice_.righe_impacchettate()) + 1);
    segui_colonna_0(r, aperta(r));
  } else {
    invalida_indice();
  }
}

template <typename CelleDi>
void Matrice::costruisci_indice_da(CelleDi&& celle_di) const {
  indice_.costruisci(num_righe(), limite_codici(), celle_di);
  if (!forza_bit_.value_or(RigheInBit::convengono(num_righe(), limite_codici(), indice_.voci()))) {
    return;
  }
  int32_t prima_vuota = 0;
  while (prima_vuota < num_righe() && lunghezza(prima_vuota) > 0) ++prima_vuota;
  bit_.costruisci(num_righe(), limite_codici(), prima_vuota, celle_di,
                  [this](int32_t r) { return lunghezza(r) > 0 && cella(r, 0) != VERA; });
}

void Matrice::costruisci_indice() const {
  aggiunte_aperte_.azzera();
  bit_.invalida();
  if (modifiche_.empty() && modifiche_colonna_0_.empty()) {
    costruisci_indice_da([this](int32_t r) { return riga(r); });
    return;
  }
  // A logged write may hide a literal that its undo brings back: the rows are indexed as
  // they were before every write of the log.
  VettoreGrande<Cella> prima = celle_;
  for (auto m = modifiche_.rbegin(); m != modifiche_.rend(); ++m) {
    if (m->indice < prima.size()) prima[m->indice] = m->prima;
  }
  for (auto m = modifiche_colonna_0_.rbegin(); m != modifiche_colonna_0_.rend(); ++m) {
    const Riga riga_m = riga_o_nulla(m->riga);
    if (riga_m.lunghezza > 0) prima[riga_m.inizio] = m->prima;
  }
  costruisci_indice_da([this, &prima](int32_t r) {
    const Riga riga_r = riga_o_nulla(r);
    return std::span<const Cella>(prima.data() + riga_r.inizio, riga_r.lunghezza);
  });
}

void Matrice::aggiungi_in_coda(int32_t r, Cella letterale) {
  nuova_versione();
  assert(r >= num_righe() - 1 && e_letterale(letterale));
  aperte_.invalida();
  if (r >= num_righe()) {
    estendi_a(r + 1);
  }
  celle_.push_back(letterale);
  ++inizi_.back();
  indicizza(r);
}

void Matrice::imposta_riga(int32_t r, Cella valore) {
  const Riga riga_r = riga_o_nulla(r);
  if (!aperte_.pronta() && riga_r.lunghezza > 0) {
    // No counts to bring along: past column 0, a plain loop of logged writes.
    imposta(r, 0, valore);
    const bool registrate = r < righe_protette_;
    Cella* const celle = celle_.data();
    for (uint32_t i = riga_r.inizio + 1; i < riga_r.inizio + riga_r.lunghezza; ++i) {
      if (celle[i] == valore) continue;
      if (registrate) modifiche_.push_back({i, celle[i], r});
      celle[i] = valore;
      nuova_versione();
    }
    return;
  }
  for (uint32_t i = riga_r.inizio; i < riga_r.inizio + riga_r.lunghezza; ++i) {
    if (celle_[i] == valore) continue;
    registra(r, i, i == riga_r.inizio);
    scrivi(r, i, valore);
  }
  if (riga_r.lunghezza > 0) segui_colonna_0(r, valore != VERA);
}

void Matrice::scrivi_riga_unitaria(int32_t r, Cella letterale) {
  nuova_versione();
  assert(r >= num_righe());
  if (r > num_righe() || !aperte_.pronta()) {
    aggiungi_in_coda(r, letterale);  // a gap of empty rows moves the end of the scan
    return;
  }
  celle_.push_back(letterale);
  inizi_.push_back(static_cast<uint32_t>(celle_.size()));
  letterali_.metti_in_coda(1);
  indicizza(r);
  aperte_.riga_aggiunta(*this, r);
}

void Matrice::togli_ultima_riga() {
  nuova_versione();
  const int32_t r = num_righe() - 1;
  // Out of the index first: the counts then look for first cells elsewhere.
  if (indice_.pronto()) {
    if (r >= indice_.righe_impacchettate()) {
      aggiunte_aperte_.segui(r - indice_.righe_impacchettate(), false);
    } else {
      invalida_indice();
    }
  }
  if (aperte_.pronta()) {
    aperte_.riga_tolta(*this, r);
    letterali_.togli_ultima();
  }
  inizi_.pop_back();
  celle_.resize(inizi_.back());
}

void Matrice::ripristina(const Segno& segno) {
  if (!aperte_.pronta()) {
    // No counts to bring along: the old values go back in a plain loop.
    Cella* const celle = celle_.data();
    for (size_t k = modifiche_.size(); k-- > segno.modifiche;) {
      celle[modifiche_[k].indice] = modifiche_[k].prima;
    }
    if (modifiche_.size() > segno.modifiche) nuova_versione();
    modifiche_.resize(segno.modifiche);
  }
  while (modifiche_.size() > segno.modifiche) {
    const Modifica m = modifiche_.back();
    modifiche_.pop_back();
    scrivi(m.riga, m.indice, m.prima);
  }
  const size_t da = segno.modifiche_colonna_0;
  const int32_t prima_aggiunta = indice_.righe_impacchettate();
  const bool con_bit = bit_.pronte();
  for (size_t k = modifiche_colonna_0_.size(); k-- > da;) {
    const ModificaColonna0 m = modifiche_colonna_0_[k];
    scrivi(m.riga, inizi_[static_cast<size_t>(m.riga)], m.prima);
    // The earliest write of a row comes last: its old value is the row's at the mark.
    if (con_bit && m.riga < prima_aggiunta) bit_.segui(m.riga, m.prima != VERA);
  }
  // Apart, so that the loop above stays a loop of writes: the added rows it reopened.
  const ModificaColonna0* const fine = modifiche_colonna_0_.data() + modifiche_colonna_0_.size();
  for (const ModificaColonna0* m = modifiche_colonna_0_.data() + da; m != fine; ++m) {
    if (m->riga >= prima_aggiunta) segui_colonna_0(m->riga, aperta(m->riga));
  }
  modifiche_colonna_0_.resize(da);
  while (num_righe() > segno.righe) togli_ultima_riga();
  // Each write undone and each row taken away has a new version already; cells cut from the
  // last row still need one.
  if (celle_.size() != segno.celle) {
    nuova_versione();
    celle_.resize(segno.celle);
    inizi_.back() = static_cast<uint32_t>(segno.celle);
    aperte_.invalida();
    invalida_indice();
  }
}

void Matrice::costruisci_conteggi() {
  // While the counts are kept, rows come only as one-literal rows.
  uint32_t piu_lunga = 0;
  for (int32_t r = 0; r < num_righe(); ++r) piu_lunga = std::max(piu_lunga, fine(r) - inizio(r));
  letterali_.azzera(static_cast<size_t>(num_righe()),
                    piu_lunga <= ConteggiPerRiga::LUNGHEZZA_STRETTA);
  for (int32_t r = 0; r < num_righe(); ++r) {
    for (Cella c : riga(r)) letterali_.aggiungi(static_cast<size_t>(r), e_letterale(c) ? 1 : 0);
  }
  aperte_.costruisci(*this);
}

// The transition of one write, already made, seen by the counts: a cell of an open row
// gained or lost a literal, or the row opened or closed with its column 0.
void Matrice::dopo_scrittura(int32_t r, uint32_t indice, Cella prima) {
  const uint32_t inizio = inizi_[static_cast<size_t>(r)];
  const Cella valore = celle_[indice];
  const bool colonna_0 = indice == inizio;
  const bool aperta = celle_[inizio] != VERA;
  const bool era_aperta = colonna_0 ? prima != VERA : aperta;
  if (r >= aperte_.limite()) {
    if (aperta != era_aperta) aperte_.conta_insoddisfatta_oltre(aperta ? 1 : -1);
    return;
  }
  if (era_aperta && aperta) {
    if (e_letterale(prima)) aperte_.cella_tolta(prima, r);
    if (e_letterale(valore)) aperte_.cella_aggiunta(valore, r);
  } else if (era_aperta) {
    aperte_.riga_chiusa(*this, r, indice, prima);
  } else if (aperta) {
    aperte_.riga_aperta(*this, r);
  }
}
