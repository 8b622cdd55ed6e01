// The answers to the questions of a dialogue, read through the input layer. Inside a
// dialogue the end of standard input interrupts it: these reads then end the program with
// status 1 instead of returning.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A number typed as the answer; nullopt when the reply was not a number that fits signed
// 32 bits (the rest of its line has then been discarded).
std::optional<int32_t> leggi_numero_risposta();

// One character typed as the answer, blanks and line ends before it skipped.
char leggi_carattere_risposta();

// One whole line typed as the answer, without its line end.
std::string leggi_riga_risposta();
