// The seeded random draw.

#include "dpll/scelta_casuale.h"

#include <cstdlib>

std::time_t (*orologio_estrazione)(std::time_t*) = std::time;

int32_t posizione_casuale(int32_t n) {
  std::srand(static_cast<unsigned>(orologio_estrazione(nullptr)));
  return std::rand() % n;
}
