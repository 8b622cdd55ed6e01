// The tree-resolution refutation as numbered Italian lines: the original clauses it uses,
// numbered as in the formula, then each derived clause with its two premises and the
// variable resolved on, down to the empty clause.
#pragma once

#include <cstdint>

#include "dpll/refutazione.h"

inline constexpr int64_t MASSIMO_PASSI_RISOLUZIONE = 500;

// Prints the refutation of the root, or the line that says why it is not printed (no
// refutation, or more than MASSIMO_PASSI_RISOLUZIONE steps).
void stampa_risoluzione(const Refutazione& refutazione, const Esplorazione& registrazione);
