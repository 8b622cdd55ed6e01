// The open literals of the scanned rows counted once for each state of the matrix: the pure
// literal step and heuristic 3 read the same tally when nothing was written in between.
#pragma once

#include "dpll/scansione_righe.h"

// Every open cell of the scanned rows counted by literal code, the literals in the order the
// scan meets them first. Scans again only when the matrix has changed since the last call.
const ContaCodici& conteggio_scansione();
