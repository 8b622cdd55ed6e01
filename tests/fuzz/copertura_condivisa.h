// What the session fuzz target and its child program agree on: the size of the shared
// counters and the environment variable naming the file descriptor that holds them.
#pragma once

#include <cstddef>

inline constexpr size_t DIMENSIONE_COPERTURA = size_t{1} << 16;
inline constexpr const char* VARIABILE_COPERTURA = "DPLL_COPERTURA_FD";
