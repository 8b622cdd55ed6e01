// The random draw of the pure literal step and of heuristics 1 and 2.
#pragma once

#include <cstdint>
#include <ctime>

// The clock that seeds every draw: std::time in the program; tests may pin it.
extern std::time_t (*orologio_estrazione)(std::time_t*);

// Makes every later draw come from one std::mt19937_64 seeded with `seme` (the command line's
// --seme): the same seed gives the same positions on every machine.
void usa_seme(uint64_t seme);
// A seed for a run given none: the clock's nanoseconds, below 10^12 so that it reads well
// in the report.
uint64_t seme_dall_orologio();
// Back to the clock's draws (the interactive program's).
void usa_orologio();

// A position in a list of n > 0 entries. With a seed: the generator's next number modulo n.
// Otherwise: seeds the C library's generator with the clock in whole seconds, draws one
// number and takes it modulo n, so that draws in the same second from lists of the same
// length give the same position.
int32_t posizione_casuale(int32_t n);
