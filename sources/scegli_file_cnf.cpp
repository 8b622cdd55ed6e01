// Placeholder until the CNF dialogue lands.

#include "sources/scegli_file_cnf.h"

void scegli_file_cnf() {}
