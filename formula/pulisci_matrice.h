// The clearing of the clause matrix and the unit list that every filling starts with.
#pragma once

// Empties every row of matrix_cnf and the whole unit list (conta_num_unitarie is the
// caller's to reset).
void pulisci_matrice();
