// The recording of a whole search for the explorer page: every call with how it was
// reached, the literals it made true and why, how it ended, and where its trace lines are.
#pragma once

#include <cstdint>
#include <vector>

#include "dpll/osservatore.h"

// How a literal came to be true in a call.
enum class Motivo { split, backtrack, puro, unitaria };

struct Assegnato {
  Cella letterale;
  Motivo motivo;
  int32_t ragione;  // for a unit: the row that became unit; -1 for the decisions
};

struct NodoRegistrato {
  int64_t padre;
  Arco arco;
  Cella letterale;  // the edge's literal (VUOTA for the root)
  int32_t profondita;
  std::vector<Assegnato> assegnati;
  EsitoNodo esito = EsitoNodo::aperto;
  int32_t conflitto = -1;       // for a box: the row found with no open cell
  uint64_t traccia_inizio = 0;  // the call's trace lines, as offsets in the printed bytes
  uint64_t traccia_fine = 0;
};

// Listens to the search and keeps at most `massimo` calls; the calls past it are counted.
// Expects the matrix filled (its rows are the clauses) when it is made.
class Esplorazione : public Osservatore {
 public:
  // `offset_inizio`: byte_stampati() when the copy of the output began.
  Esplorazione(int64_t massimo, uint64_t offset_inizio);

  void nodo(int64_t numero, int64_t padre, Arco arco, Cella letterale, int32_t profondita) override;
  void esito(int64_t numero, EsitoNodo esito) override;
  void assegnato(Cella letterale, int32_t posizione) override;
  void unitaria(Cella letterale, int32_t riga) override;
  // The box: its row, and the literal whose propagation emptied it, which the record counts
  // among the literals the call made true.
  void conflitto(int32_t riga, Cella letterale) override;

  // The search has ended: the last call's trace ends here.
  void chiudi();

  const std::vector<std::vector<Cella>>& clausole() const { return clausole_; }
  const std::vector<NodoRegistrato>& nodi() const { return nodi_; }
  int64_t tralasciati() const { return tralasciati_; }
  uint64_t inizio_ricerca() const { return inizio_ricerca_; }
  uint64_t fine_ricerca() const { return fine_ricerca_; }

 private:
  uint64_t adesso() const;
  bool registra(int64_t numero) const { return numero < static_cast<int64_t>(nodi_.size()); }

  int64_t massimo_;
  uint64_t offset_inizio_;
  std::vector<std::vector<Cella>> clausole_;  // the rows as filled, literals only
  std::vector<NodoRegistrato> nodi_;
  std::vector<int32_t> ragione_;  // by literal code: the reason row of a unit of this call
  int64_t tralasciati_ = 0;
  int64_t corrente_ = -1;
  uint64_t inizio_ricerca_ = 0;
  uint64_t fine_ricerca_ = 0;
};
