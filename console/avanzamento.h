// The progress line of a long untraced search: one line on standard error, written over
// itself at every tick, erased at the end.
#pragma once

#include <chrono>
#include <cstdint>

#include "dpll/osservatore.h"
#include "dpll/statistiche.h"

// Listens to the ticks of the search and shows the counts of `conti` once the search has
// lasted a second: elapsed time, nodes, splits, depth and nodes per second.
class Avanzamento : public Osservatore {
 public:
  explicit Avanzamento(const Statistiche& conti);
  ~Avanzamento() override;  // erases the line, if one was shown
  Avanzamento(const Avanzamento&) = delete;
  Avanzamento& operator=(const Avanzamento&) = delete;

  void nodo(int64_t, int64_t, Arco, Cella, int32_t profondita) override {
    profondita_ = profondita;
  }
  void battito() override;

 private:
  const Statistiche& conti_;
  std::chrono::steady_clock::time_point inizio_;
  int32_t profondita_ = 0;
  bool mostrata_ = false;
};
