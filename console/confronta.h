// The comparison of heuristics: `dpll --confronta [...] FILE|CARTELLA...` runs every CNF file
// under every chosen heuristic, each run in a child process, and prints the table and the
// summary; `dpll --unisci FILE.json...` makes the same from the slices' JSON files.
#pragma once

#include "console/leggi_opzioni.h"

// The limit of time of each run when --limite-tempo is not given, and PAR-2's.
inline constexpr double LIMITE_TEMPO_CONFRONTO = 60;

// Runs the comparison (o.confronta) or the merge (o.unisci) and returns the exit status: 0,
// or 1 when two heuristics disagree on a file, a model fails the check or an output file
// cannot be written, 2 when the files to merge cannot be used, 128+N when signal N
// interrupted the runs (the runs done are still reported and written).
int esegui_confronto(const Opzioni& o);
