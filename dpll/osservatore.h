// What the search tells those who listen: one abstract observer, one class per listener (the
// search tree, the statistics, the progress line). With none attached each event costs the
// search one test of an empty list; the trace is not an observer, it is the search's own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "state/letterali.h"

// How a search call was reached from its caller: the first call, the one-literal row of a
// pure literal, of a split, or of the opposite literal after a backtrack.
enum class Arco { radice, puro, split, backtrack };
// How a call ended its own step: a box, every row satisfied, or a child call to go on.
enum class EsitoNodo { aperto, box, soddisfatta, interno };

// A whole unit propagation, for those told of it at once: the unit list as it ends, each
// entry from `iniziali` on with the row that made it a unit, and for each entry looked at,
// in order, the length of the list after it. Each looked-at entry was made true (assegnato),
// but the last when `riga_box` is a row (that entry's literal left it with no open cell);
// the units an entry gave joined the list while it was propagated, before it was told.
struct Propagazione {
  std::span<const Cella> elenco;
  std::span<const int32_t> ragioni;  // by entry of elenco; those before iniziali unused
  std::span<const uint32_t> dopo;    // by entry looked at
  size_t iniziali = 0;
  int32_t riga_box = -1;

  // The entries made true.
  size_t assegnati() const { return dopo.size() - (riga_box >= 0 ? 1 : 0); }
};

class Osservatore {
 public:
  virtual ~Osservatore() = default;

  // A search call begins. Calls are numbered from 0 in the order they are made; the root has
  // padre -1, arco radice, no literal and depth 0; every other call is one level below its
  // caller.
  virtual void nodo(int64_t /*numero*/, int64_t /*padre*/, Arco /*arco*/, Cella /*letterale*/,
                    int32_t /*profondita*/) {}
  // The call's own step has ended as `esito`.
  virtual void esito(int64_t /*numero*/, EsitoNodo /*esito*/) {}
  // Propagation has made the literal true: the entry `posizione` of the unit list (entry 0 of
  // a call reached by a pure, split or backtrack edge is that edge's literal).
  virtual void assegnato(Cella /*letterale*/, int32_t /*posizione*/) {}
  // Row `riga` has the literal as its only open cell: it joins the unit list, with that row
  // as its reason (a literal already in the list is not told again).
  virtual void unitaria(Cella /*letterale*/, int32_t /*riga*/) {}
  // Making `letterale` true has left row `riga` with no open cell: a box, the call fails.
  virtual void conflitto(int32_t /*riga*/, Cella /*letterale*/) {}
  // A pure literal was chosen, or a split made on the literal.
  virtual void puro(Cella /*letterale*/) {}
  virtual void split(Cella /*letterale*/) {}
  // A split's first branch failed: its second branch starts with the opposite literal.
  virtual void backtrack(Cella /*letterale*/) {}
  // A quarter of a second or so has passed (only while a timer asks for it).
  virtual void battito() {}
  // One whole propagation, told at its end by a search that tells it so (the compact one;
  // the search over the matrix tells each event as it comes). By default its events are told
  // one by one, in their order, as unitaria, assegnato and conflitto.
  virtual void propagazione(const Propagazione& p);
};

// The observers attached to the search, each told of every event in this order.
extern std::vector<Osservatore*> osservatori;

// Calls `evento` on every observer; a single test when there are none.
template <typename Evento>
inline void notifica(Evento evento) {
  if (osservatori.empty()) return;
  for (Osservatore* o : osservatori) evento(*o);
}
