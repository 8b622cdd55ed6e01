// The seeded random draw.

#include "dpll/scelta_casuale.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>

std::time_t (*orologio_estrazione)(std::time_t*) = std::time;

namespace {
// The seeded generator, when the run has a seed.
std::optional<std::mt19937_64> generatore;
}  // namespace

void usa_seme(uint64_t seme) { generatore.emplace(seme); }

void usa_orologio() { generatore.reset(); }

uint64_t seme_dall_orologio() {
  const auto adesso = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint64_t>(
             std::chrono::duration_cast<std::chrono::nanoseconds>(adesso).count()) %
         1'000'000'000'000ULL;
}

int32_t posizione_casuale(int32_t n) {
  // The modulo, not a library distribution: its result is the same with every library.
  if (generatore) return static_cast<int32_t>((*generatore)() % static_cast<uint64_t>(n));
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
