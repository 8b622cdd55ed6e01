// Checks shared by the fuzz targets that fill the clause matrix: its shape after filling, and
// the search's answer against an exhaustive check on formulas small enough for one.
#pragma once

#include <cstdint>
#include <vector>

#include "state/letterali.h"

using Clausole = std::vector<std::vector<Cella>>;

// Stops the process with the message (the fuzzer keeps the input that led here).
[[noreturn]] void segnala(const char* messaggio);

// The clauses of matrix_cnf as the filler left it: the cells of each row holding a literal.
// Every cell of a row must be a literal; an empty row gives an empty clause.
Clausole clausole_della_matrice();

// When the clauses have few enough variables: runs the search with the heuristic on the
// matrix and unit list as they stand and, when `confronta`, checks its answer (and, when
// satisfiable, soluzione) against the exhaustive check of the clauses. Larger formulas are
// left alone: the result is then false.
bool decidi_e_confronta(const Clausole& clausole, int32_t euristica_scelta, bool confronta);
