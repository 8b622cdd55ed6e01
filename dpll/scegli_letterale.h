// The choice of the splitting literal by one of the four heuristics.
#pragma once

#include <cstdint>

#include "state/letterali.h"

// Chooses the splitting literal from the scanned rows of the matrix, printing the trace of
// the heuristic: 1 random among the distinct variables, 2 random weighted by occurrences,
// 3 the most frequent signed literal, 4 the variable most frequent in the shortest rows.
// Heuristics 1, 2 and 4 give a variable in positive form, 3 a literal with its sign.
// When the heuristic has nothing to choose from, or its number is not 1 to 4, the result is
// the first open literal of all the rows (positive, under 3 signed); when the matrix holds
// no open literal at all it is VUOTA. Changes no variable of the solver state.
Cella scegli_letterale(int32_t euristica_scelta);
