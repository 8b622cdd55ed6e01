// The DPLL search: unit propagation, the satisfaction test, the pure literal step and the
// split with chronological backtracking.
#pragma once

#include <cstdint>
#include <optional>

// Decides whether the clauses of matrix_cnf, with the literals waiting in the unit list,
// can all be satisfied, splitting by the given heuristic. Expects the matrix as a filler
// leaves it (conta_clau the index of the last clause row, no row after it). On true,
// soluzione holds the literals of a satisfying path, each followed by a blank; numero_split
// counts every split made. The search is a loop over an explicit stack of the splits still
// in their first branch, so its depth is bounded by memory, not by the call stack.
// It tells its observers (dpll/osservatore.h) of every call and step. It stops early, with
// false and arresto_ricerca saying why, at a stop request or at the split past limite_split
// (dpll/arresto.h); otherwise arresto_ricerca is nessuno.
bool esegui_DPLL(int32_t euristica_scelta);

// Without the trace, a small formula is searched over a compact copy of its clauses
// (dpll/ricerca_compatta.h), with the same result and events; tests set this to choose the
// search (false: always over the matrix; true: the compact one wherever it can run).
extern std::optional<bool> ricerca_compatta_forzata;
