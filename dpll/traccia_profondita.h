// The trace limited to the top of the search tree: calls deeper than profondita_traccia
// print nothing, and each hidden subtree is told by one line with its size and outcome.
#pragma once

#include <cstdint>
#include <string_view>

// The deepest search call whose trace is printed (the root is at depth 0); the start value
// prints every call.
extern int32_t profondita_traccia;

// Follows one search: switches the trace off below profondita_traccia and on again above
// it, counting the calls of each hidden subtree. Leaves traccia_attiva as it found it.
class TracciaPerProfondita {
 public:
  TracciaPerProfondita();
  ~TracciaPerProfondita();
  TracciaPerProfondita(const TracciaPerProfondita&) = delete;
  TracciaPerProfondita& operator=(const TracciaPerProfondita&) = delete;

  // A call at `profondita` begins.
  void entra(int32_t profondita);
  // The search goes back to a call at `profondita` (a backtrack): a hidden subtree below it
  // has failed.
  void torna(int32_t profondita);
  // The search ends, satisfied or not, or stopped.
  void fine(bool soddisfatta);

 private:
  void chiudi_nascosto(std::string_view esito);

  bool richiesta_;        // the trace as the run asked for it
  int64_t nascosti_ = 0;  // calls of the hidden subtree being searched, 0 when none
};
