// A library preloaded into the interactive program (LD_PRELOAD) that pins the clock in whole
// seconds, time(), at the value bench/misura.cpp pins: the random draws of a menu session,
// seeded from that clock, then take the same path in every run and in the in-process table.

#include <time.h>

// The program reads time() only to seed its draws (dpll/scelta_casuale.cpp).
extern "C" time_t time(time_t* t) noexcept {
  constexpr time_t FISSO = 1700000000;
  if (t != nullptr) *t = FISSO;
  return FISSO;
}
