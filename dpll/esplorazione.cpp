// Recording the search call by call.

#include "dpll/esplorazione.h"

#include "state/stato.h"
#include "state/uscita.h"

// Builds the record from the search's events. The constructor copies the clauses and seeds the
// reasons of the initial units; nodo() ends the previous call's trace range and opens the next,
// and the other events fill the current call. Only the first massimo_ calls are stored, while
// reasons are updated in every call. chiudi() must follow the search, or the last range stays
// empty.
Esplorazione::Esplorazione(int64_t massimo, uint64_t offset_inizio)
    : massimo_(massimo), offset_inizio_(offset_inizio) {
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) {
    std::vector<Cella> clausola;
    for (Cella c : matrix_cnf.riga(r)) {
      if (e_letterale(c)) clausola.push_back(c);
    }
    clausole_.push_back(std::move(clausola));
  }
  ragione_.assign(static_cast<size_t>(limite_codici()), -1);
  // The units of a formula text are in the list before the search: their reason is the
  // one-literal clause that holds them.
  for (Cella u : unitarie) {
    for (size_t r = 0; r < clausole_.size(); ++r) {
      if (clausole_[r].size() == 1 && clausole_[r][0] == u) {
        ragione_[static_cast<size_t>(u)] = static_cast<int32_t>(r);
        break;
      }
    }
  }
  inizio_ricerca_ = adesso();
}

uint64_t Esplorazione::adesso() const { return byte_stampati() - offset_inizio_; }

void Esplorazione::nodo(int64_t numero, int64_t padre, Arco arco, Cella letterale,
                        int32_t profondita) {
  const uint64_t qui = adesso();
  if (corrente_ >= 0 && registra(corrente_)) {
    nodi_[static_cast<size_t>(corrente_)].traccia_fine = qui;
  }
  corrente_ = numero;
  // With massimo_ 2, calls 0 and 1 are stored; from call 2 on nodi_ stays at size 2, so registra()
  // turns their events away.
  if (numero >= massimo_) {
    ++tralasciati_;
    return;
  }
  NodoRegistrato n{padre, arco, letterale, profondita, {}, EsitoNodo::aperto, -1, qui, qui};
  nodi_.push_back(std::move(n));
}

void Esplorazione::esito(int64_t numero, EsitoNodo esito) {
  if (registra(numero)) nodi_[static_cast<size_t>(numero)].esito = esito;
}

void Esplorazione::assegnato(Cella letterale, int32_t posizione) {
  if (!registra(corrente_)) return;
  NodoRegistrato& n = nodi_[static_cast<size_t>(corrente_)];
  Motivo motivo = Motivo::unitaria;
  // Below the root, position 0 is the literal the caller added, so the edge gives its motive;
  // later ones are units.
  if (posizione == 0 && n.arco != Arco::radice) {
    motivo = n.arco == Arco::split  ? Motivo::split
             : n.arco == Arco::puro ? Motivo::puro
                                    : Motivo::backtrack;
  }
  const int32_t ragione =
      motivo == Motivo::unitaria ? ragione_[static_cast<size_t>(letterale)] : -1;
  n.assegnati.push_back({letterale, motivo, ragione});
}

void Esplorazione::unitaria(Cella letterale, int32_t riga) {
  // The table was sized at construction, so a literal code created since then may lie past its
  // end.
  if (static_cast<size_t>(letterale) >= ragione_.size()) {
    ragione_.resize(static_cast<size_t>(limite_codici()), -1);
  }
  ragione_[static_cast<size_t>(letterale)] = riga;
}

void Esplorazione::conflitto(int32_t riga, Cella letterale) {
  if (!registra(corrente_)) return;
  NodoRegistrato& n = nodi_[static_cast<size_t>(corrente_)];
  n.conflitto = riga;
  // The next free position keeps the motive right: 0, hence the edge's motive, if nothing was
  // assigned yet.
  assegnato(letterale, static_cast<int32_t>(n.assegnati.size()));
}

void Esplorazione::chiudi() {
  fine_ricerca_ = adesso();
  if (corrente_ >= 0 && registra(corrente_)) {
    nodi_[static_cast<size_t>(corrente_)].traccia_fine = fine_ricerca_;
  }
}
