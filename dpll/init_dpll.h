// The solver run: filling the matrix, the one timed search, the report; and menu option 5.
#pragma once

#include <cstdint>

#include "state/stato.h"

// Runs the search on the formula of the record (or on the CNF file while da_file is true)
// with the given heuristic, prints the report and waits for Enter.
void init_DPLL(frml formula_corrente, int32_t euristica_scelta);

// Menu option 5: empties soluzione and runs the current formula with the current heuristic.
void esegui_opzione_5();
