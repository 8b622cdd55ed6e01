// The tree-resolution refutation that a recorded search is: for every failed call, the
// clause its subtree refutes (the negations of the decisions above it that the refutation
// uses), derived by resolution from the formula's clauses.
#pragma once

#include <cstdint>
#include <vector>

#include "dpll/esplorazione.h"

// A clause of the refutation: an original row, or the resolvent of two earlier ones.
struct Derivazione {
  std::vector<Cella> clausola;  // sorted, no literal twice
  int32_t originale = -1;       // the row, for an original clause
  int32_t da[2] = {-1, -1};     // the premises, for a resolvent
  Cella su = VUOTA;             // the variable resolved on (positive code)
};

struct Refutazione {
  std::vector<Derivazione> derivazioni;
  std::vector<int32_t> per_nodo;  // by recorded call: the clause its subtree refutes, or -1
};

// Derives, from the leaves up, the clause refuted below each failed call: a box starts from
// the row found empty and resolves away, latest first, every unit literal of its path whose
// reason row stands behind it; a split resolves the clauses of its two branches on the
// split variable (or keeps the one that does not use it); a pure literal passes its
// child's clause on. A call whose subtree was not searched to the end gets -1. For an
// unsatisfiable formula searched whole, the root's clause is empty.
Refutazione deriva_refutazione(const Esplorazione& registrazione);

// The resolvent of a and b on the variable v (a holds one sign of v, b the other).
std::vector<Cella> risolvente(const std::vector<Cella>& a, const std::vector<Cella>& b, Cella v);
