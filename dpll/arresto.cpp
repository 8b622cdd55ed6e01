// The stop requests and limits of the search.

#include "dpll/arresto.h"

#include <limits>

// Defines the variables that stop a search; azzera_arresto() repeats these start values, so a
// change to one must be made in both.
volatile std::sig_atomic_t arresto_richiesto = 0;
volatile std::sig_atomic_t battito_richiesto = 0;
int64_t limite_split = std::numeric_limits<int64_t>::max();
Arresto arresto_ricerca = Arresto::nessuno;
int segnale_arresto = 0;

void azzera_arresto() {
  arresto_richiesto = 0;
  battito_richiesto = 0;
  limite_split = std::numeric_limits<int64_t>::max();
  arresto_ricerca = Arresto::nessuno;
  segnale_arresto = 0;
}
