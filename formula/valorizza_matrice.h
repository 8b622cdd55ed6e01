// The translation of a formula text into the clause matrix and the unit list.
#pragma once

#include <string>

// Fills matrix_cnf with the clauses of the formula text, one row per clause holding at least
// one literal, and the unit list with the literals of its one-literal clauses, printing the
// trace of the filling. Expects conta_let and conta_num_unitarie at 0. Leaves conta_clau at
// the index of the last clause row (0 when there is none) and the rows in use with no gap.
void valorizza_matrice(const std::string& testo);
