// Unit propagation, the first rule of every search call.
#pragma once

#include <cstdint>

#include "state/letterali.h"

// Makes true, in turn, every literal of the unit list (entries appended meanwhile included):
// rows holding it become satisfied, cells holding its opposite "false", and each changed row
// is checked at once. Each literal propagated without a box is appended to soluzione.
// Returns true at the first box, leaving everything as it stands then; false when the whole
// list has been propagated. Examines rows 0 .. conta_clau-1 only.
bool propaga_unitarie();

// The literal becomes the one-literal row r and the only unit of the next call.
void nuova_clausola_unitaria(int32_t r, Cella letterale);
// The same for a literal the step chose (a pure literal, a split), with the trace's line.
void imposta_letterale_scelto(int32_t r, Cella letterale);
