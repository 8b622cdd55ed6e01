// Clearing of the clause matrix and the unit list.

#include "formula/pulisci_matrice.h"

#include "state/stato.h"

void pulisci_matrice() {
  matrix_cnf.svuota();
  unitarie.clear();
}
