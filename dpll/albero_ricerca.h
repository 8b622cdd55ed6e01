// The search tree of one run, kept only when asked for: one node per search call, each
// reached from its caller by the literal of the one-literal row the caller added.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "dpll/osservatore.h"
#include "state/letterali.h"

// Kept by listening to the search: one node per call, in the order of the calls.
class AlberoRicerca : public Osservatore {
 public:
  void nodo(int64_t numero, int64_t padre, Arco arco, Cella letterale, int32_t) override;
  void esito(int64_t numero, EsitoNodo esito) override {
    nodi_[static_cast<size_t>(numero)].esito = esito;
  }
  size_t nodi() const { return nodi_.size(); }

  // Writes the tree in Graphviz DOT: boxes marked, the satisfying leaf marked, edges labelled
  // with their literal (split and backtrack edges told apart).
  bool scrivi_dot(std::FILE* file) const;

 private:
  struct Nodo {
    int64_t padre;
    Arco arco;
    Cella letterale;
    EsitoNodo esito;
  };
  std::vector<Nodo> nodi_;
};
