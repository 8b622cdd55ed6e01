// Linked into a copy of the interactive program (dpll_orologio_fisso): pins the clock that
// seeds the random draws at the value bench/misura.cpp pins, so that the draws of a menu
// session take the same path in every run and in the in-process table.

#include <ctime>

#include "dpll/scelta_casuale.h"

namespace {

// Runs before main: the draws' clock is a pointer the program reads at every draw.
const bool fissato = [] {
  orologio_estrazione = [](std::time_t* t) {
    constexpr std::time_t FISSO = 1700000000;
    if (t != nullptr) *t = FISSO;
    return FISSO;
  };
  return true;
}();

}  // namespace
