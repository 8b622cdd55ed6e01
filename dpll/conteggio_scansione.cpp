// The tally of the scan, kept with the version of the matrix it was made from.

#include "dpll/conteggio_scansione.h"

#include <limits>

#include "state/stato.h"

const ContaCodici& conteggio_scansione() {
  static ContaCodici conteggio;
  static uint64_t versione = std::numeric_limits<uint64_t>::max();
  if (versione == matrix_cnf.versione()) return conteggio;
  conteggio.azzera();
  scandisci_righe([](int32_t, std::span<const Cella> riga) {
    for (Cella c : riga) {
      if (e_letterale(c)) conteggio.conta(c);
    }
  });
  versione = matrix_cnf.versione();
  return conteggio;
}
