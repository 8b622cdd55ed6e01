// The open literals of the scanned rows counted once for each state of the matrix: the pure
// literal step and heuristic 3 read the same tally when nothing was written in between, and
// the other heuristics the cells and the rows of the same scan.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dpll/scansione_righe.h"

// Every open cell of the scanned rows counted by literal code, the literals in the order the
// scan meets them first. Scans again only when the matrix has changed since the last call.
const ContaCodici& conteggio_scansione();

// Every open cell of the scanned rows, in the order of the scan. Once asked for, the cells
// are kept by every later tally too, so that the split after a pure literal step that found
// none reads them without a second scan.
const std::vector<Cella>& celle_della_scansione();

// Each scanned row that holds open literals, in the order of the scan, with how many it
// holds. Once asked for, kept by every later tally too, as the cells are.
const std::vector<std::pair<int32_t, int32_t>>& righe_della_scansione();
