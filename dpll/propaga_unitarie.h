// Unit propagation, the first rule of every search call.
#pragma once

#include <cstdint>

// Makes true, in turn, every literal of the unit list (entries appended meanwhile included):
// rows holding it become satisfied, cells holding its opposite "false", and each changed row
// is checked at once. Each literal propagated without a box is appended to soluzione.
// Returns true at the first box, leaving everything as it stands then; false when the whole
// list has been propagated. Examines rows 0 .. conta_clau-1 only.
bool propaga_unitarie();
