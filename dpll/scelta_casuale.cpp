// The seeded random draw.

#include "dpll/scelta_casuale.h"

#include <cstdlib>

std::time_t (*orologio_estrazione)(std::time_t*) = std::time;

int32_t posizione_casuale(int32_t n) {
  // The first number after srand(s) depends on s alone, and nothing else reads the
  // generator, so a draw with the seed of the one before reuses its number: seeding
  // costs far more than a draw and searches draw many times a second.
  static bool estratto = false;
  static unsigned seme_precedente = 0;
  static int numero = 0;
  const auto seme = static_cast<unsigned>(orologio_estrazione(nullptr));
  if (!estratto || seme != seme_precedente) {
    std::srand(seme);
    numero = std::rand();
    seme_precedente = seme;
    estratto = true;
  }
  return numero % n;
}
