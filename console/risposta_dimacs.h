// The competition form of the answer: the "s" line and the model as "v" lines.
#pragma once

#include <cstdint>
#include <vector>

#include "state/letterali.h"

enum class Risposta { soddisfacibile, insoddisfacibile, sconosciuta };

// The variables the clauses of the matrix use, as positive literal codes, in the order of
// their numbers. Read right after filling: the search overwrites the cells.
std::vector<Cella> variabili_della_matrice();
// How many they are.
int64_t conta_variabili();

// "s SATISFIABLE", "s UNSATISFIABLE" or "s UNKNOWN"; when satisfiable, then the model: every
// variable of `variabili` signed by its value in soluzione (false when the search left it
// free), on "v" lines of at most 4096 bytes, the last one ended by 0.
void stampa_risposta_dimacs(Risposta risposta, const std::vector<Cella>& variabili);
