// Placeholder until the run lands.

#include "dpll/init_dpll.h"

void init_DPLL(frml, int32_t) {}
void esegui_opzione_5() {}
