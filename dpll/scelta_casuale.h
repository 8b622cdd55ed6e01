// The random draw of the pure literal step and of heuristics 1 and 2.
#pragma once

#include <cstdint>
#include <ctime>

// The clock that seeds every draw: std::time in the program; tests may pin it.
extern std::time_t (*orologio_estrazione)(std::time_t*);

// A position in a list of n > 0 entries: seeds the C library's generator with the clock in
// whole seconds, draws one number and takes it modulo n. Draws in the same second from
// lists of the same length give the same position.
int32_t posizione_casuale(int32_t n);
