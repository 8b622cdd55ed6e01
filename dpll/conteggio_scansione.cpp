// The tally of the scan and its cells, each kept with the version of the matrix it was made
// from.

#include "dpll/conteggio_scansione.h"

#include <limits>

#include "state/stato.h"

namespace {

constexpr uint64_t NESSUNA_VERSIONE = std::numeric_limits<uint64_t>::max();

ContaCodici conteggio;
uint64_t versione_conteggio = NESSUNA_VERSIONE;
std::vector<Cella> celle;
uint64_t versione_celle = NESSUNA_VERSIONE;
bool celle_richieste = false;  // celle_della_scansione() has been called

// One scan of the open cells into the tally, the list of cells, or both.
template <bool CONTA, bool ELENCA>
void scandisci() {
  scandisci_righe([](int32_t, std::span<const Cella> riga) {
    for (Cella c : riga) {
      if (!e_letterale(c)) continue;
      if constexpr (CONTA) conteggio.conta(c);
      if constexpr (ELENCA) celle.push_back(c);
    }
  });
}

}  // namespace

const ContaCodici& conteggio_scansione() {
  if (versione_conteggio == matrix_cnf.versione()) return conteggio;
  conteggio.azzera();
  if (celle_richieste) {
    celle.clear();
    scandisci<true, true>();
    versione_celle = matrix_cnf.versione();
  } else {
    scandisci<true, false>();
  }
  versione_conteggio = matrix_cnf.versione();
  return conteggio;
}

const std::vector<Cella>& celle_della_scansione() {
  celle_richieste = true;
  if (versione_celle == matrix_cnf.versione()) return celle;
  celle.clear();
  scandisci<false, true>();
  versione_celle = matrix_cnf.versione();
  return celle;
}
