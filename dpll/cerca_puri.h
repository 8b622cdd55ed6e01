// The pure literal step: a literal open in the scanned rows whose opposite is open nowhere.
#pragma once

// Looks for pure literals among the open literals of the scanned rows, printing a verdict
// for each. When there is one, picks one at random, writes it as a new one-literal row at
// row conta_clau and as the only unit (conta_num_unitarie 1), and returns true; otherwise
// writes nothing and returns false. Expects the unit list empty and no row at conta_clau.
bool cerca_puri();
