// The forward RUP checker of DRAT proofs: the live clause database with two watched literals
// per clause, the trail of the top-level assignment kept at its unit-propagation fixpoint, the
// check of each lemma by propagating its negation, and deletions found by their literal set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Verificatore {
 public:
  Verificatore() = default;

  // Adds a clause (of the formula, or a lemma already checked) and brings the top-level
  // assignment back to its fixpoint. Repeated literals count once.
  void aggiungi(const std::vector<uint32_t>& codici);

  // Whether the clause is RUP: assigning the negation of its literals on top of the top-level
  // assignment and propagating over the live clauses reaches a conflict. Always true once the
  // live clauses have been refuted by propagation alone (the empty clause then too).
  bool rup(const std::vector<uint32_t>& codici);

  // Removes one live copy of the clause with the same set of literals; false when there is
  // none. Removing the reason of a top-level assignment (a unit clause among them) recomputes
  // the top-level assignment from the clauses left, unless already refuted.
  bool cancella(const std::vector<uint32_t>& codici);

  // Whether unit propagation over the live clauses has reached a conflict at some point.
  bool confutata() const { return confutata_; }

 private:
  struct Clausola {
    size_t inizio = 0;  // first literal in arena_
    uint32_t lunghezza = 0;
    bool viva = false;
    uint64_t firma = 0;  // order-free hash of the literal set
  };
  struct Osservatore {
    uint32_t clausola;
    uint32_t bloccante;  // another literal of the clause: when true, the clause is skipped
  };

  // Makes room for the literal's variable (the arrays grow with the variables seen).
  void assicura_variabile(uint32_t codice) {
    if ((codice | 1) >= valore_.size()) cresci(codice);
  }
  void cresci(uint32_t codice);
  void normalizza(const std::vector<uint32_t>& codici);
  uint64_t firma(const std::vector<uint32_t>& codici) const;
  void assegna(uint32_t codice, uint32_t motivo);
  bool propaga();
  void torna_al_livello_zero(size_t livello);
  void collega(uint32_t id);
  void scollega(uint32_t id);
  void ricalcola_livello_zero();
  void inserisci_firma(uint32_t id);
  void togli_firma(uint32_t id);
  void ricostruisci_tabella(size_t secchi);
  void compatta_arena();

  std::vector<uint32_t> arena_;
  size_t sprecati_ = 0;  // arena words of removed clauses
  size_t vivi_ = 0;      // arena words of live clauses
  std::vector<Clausola> clausole_;
  std::vector<uint32_t> liberi_;  // ids of removed clauses, for reuse
  size_t quante_vive_ = 0;

  std::vector<std::vector<uint32_t>> secchi_;  // ids by firma, a power of two of them

  std::vector<std::vector<Osservatore>> osservatori_;  // by literal code: clauses watching it
  std::vector<int8_t> valore_;                         // by literal code: 1 true, -1 false
  std::vector<uint32_t> motivo_;                       // by variable: the clause that implied it
  std::vector<uint32_t> traccia_;                      // the true literals in order
  size_t testa_ = 0;                                   // first literal not yet propagated
  bool confutata_ = false;

  std::vector<uint32_t> normale_;  // the literals of the step at hand, each once
  std::vector<uint32_t> timbro_;   // by literal code, for normalizza and the deletion match
  uint32_t timbro_attuale_ = 0;
};
