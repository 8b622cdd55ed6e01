// The search tree of one run, kept only when asked for: one node per search call, each
// reached from its caller by the literal of the one-literal row the caller added.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "state/letterali.h"

enum class Arco { radice, puro, split, backtrack };
enum class EsitoNodo { aperto, box, soddisfatta, interno };

class AlberoRicerca {
 public:
  // A new node reached from `padre` (ignored for the root) along an edge of the given kind,
  // labelled with the literal; returns its number.
  int32_t apri(int32_t padre, Arco arco, Cella letterale);
  void chiudi(int32_t nodo, EsitoNodo esito) { nodi_[static_cast<size_t>(nodo)].esito = esito; }
  size_t nodi() const { return nodi_.size(); }

  // Writes the tree in Graphviz DOT: boxes marked, the satisfying leaf marked, edges labelled
  // with their literal (split and backtrack edges told apart).
  bool scrivi_dot(std::FILE* file) const;

 private:
  struct Nodo {
    int32_t padre;
    Arco arco;
    Cella letterale;
    EsitoNodo esito;
  };
  std::vector<Nodo> nodi_;
};

// The tree the search fills in, or none (the usual case: the search keeps nothing).
extern AlberoRicerca* albero_ricerca;
