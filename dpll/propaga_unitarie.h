// Unit propagation, the first rule of every search call, and the clause check it applies to
// each row it changes.
#pragma once

#include <cstdint>

// Makes true, in turn, every literal of the unit list (entries appended meanwhile included):
// rows holding it become satisfied, cells holding its opposite "false", and each changed row
// is checked at once. Each literal propagated without a box is appended to soluzione.
// Returns true at the first box, leaving everything as it stands then; false when the whole
// list has been propagated. Examines rows 0 .. conta_clau-1 only.
bool propaga_unitarie();

// Checks row r after a change: a satisfied row becomes "true" in every cell; a row with no
// open cell is a box (true); a row with one open literal puts it in the unit list unless
// it is already there.
bool controlla_clausola(int32_t r);
