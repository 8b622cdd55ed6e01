// Placeholder until the CNF reader lands.

#include "sources/carica_da_file.h"

EsitoCarica carica_da_file() { return EsitoCarica::non_aperto; }
