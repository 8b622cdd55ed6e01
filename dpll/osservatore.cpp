// The list of the search's observers.

#include "dpll/osservatore.h"

std::vector<Osservatore*> osservatori;
