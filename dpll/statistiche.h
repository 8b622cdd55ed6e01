// The counters of one run, kept by listening to the search, and their aligned Italian lines.
#pragma once

#include <cstdint>

#include "dpll/osservatore.h"

// Each counter names the step that bumps it; ContaStatistiche bumps those of the search.
struct Statistiche {
  int64_t nodi = 0;                // a search call begins (nodo)
  int64_t split = 0;               // a split is made (split)
  int64_t propagazioni = 0;        // a one-literal clause makes its literal true (assegnato)
  int64_t puri = 0;                // a pure literal is chosen and set (puro)
  int64_t backtrack = 0;           // a split's second branch begins (backtrack)
  int64_t conflitti = 0;           // a call ends in a box (esito)
  int32_t profondita_massima = 0;  // a call begins deeper than every one before (nodo)
  int64_t clausole = 0;            // the matrix is filled: the clauses read
  int64_t variabili = 0;           // the matrix is filled: the distinct variables read
  double secondi_lettura = 0;      // the matrix is filled: how long it took
  double secondi_ricerca = 0;      // the search ends: how long it took
  double memoria_mib = 0;          // the run ends: the process's peak resident memory
};

// Counts the search's events into a Statistiche.
class ContaStatistiche : public Osservatore {
 public:
  explicit ContaStatistiche(Statistiche& conti) : s_(conti) {}
  void nodo(int64_t numero, int64_t padre, Arco arco, Cella letterale, int32_t profondita) override;
  void esito(int64_t numero, EsitoNodo esito) override;
  void assegnato(Cella letterale, int32_t posizione) override;
  void propagazione(const Propagazione& p) override;
  void puro(Cella) override { ++s_.puri; }
  void split(Cella) override { ++s_.split; }
  void backtrack(Cella) override { ++s_.backtrack; }

 private:
  // Whether entry `posizione` of the current call's unit list was forced by a clause.
  bool forzata(int32_t posizione) const;

  Statistiche& s_;
  Arco arco_ = Arco::radice;  // how the current call was reached
};

// The peak resident memory of this process so far, in MiB.
double memoria_di_picco_mib();

// Prints the statistics, one aligned line each, after a header line.
void stampa_statistiche(const Statistiche& s);
