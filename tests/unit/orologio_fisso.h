// Pins the clock of the random draws for the life of the object, and tells which position
// a draw will pick from a list of n entries.
#pragma once

#include <cstdlib>
#include <ctime>

#include "dpll/scelta_casuale.h"

class OrologioFisso {
 public:
  explicit OrologioFisso(std::time_t istante) {
    istante_ = istante;
    orologio_estrazione = [](std::time_t*) { return istante_; };
  }
  ~OrologioFisso() { orologio_estrazione = std::time; }
  OrologioFisso(const OrologioFisso&) = delete;
  OrologioFisso& operator=(const OrologioFisso&) = delete;

  // The position that any draw under this clock takes from a list of n entries.
  static int posizione(int n) {
    std::srand(static_cast<unsigned>(istante_));
    return std::rand() % n;
  }

 private:
  static inline std::time_t istante_ = 0;
};
