// The tally of the scan and its cells, kept with the version of the matrix they were made
// from.

#include "dpll/conteggio_scansione.h"

#include <limits>

#include "state/stato.h"

namespace {

ContaCodici conteggio;
std::vector<Cella> celle;
uint64_t versione = std::numeric_limits<uint64_t>::max();
bool celle_tenute = false;     // celle belongs to the tally of `versione`
bool celle_richieste = false;  // celle_della_scansione() has been called

void scandisci() {
  conteggio.azzera();
  celle.clear();
  celle_tenute = celle_richieste;
  if (celle_tenute) {
    scandisci_righe([](int32_t, std::span<const Cella> riga) {
      for (Cella c : riga) {
        if (!e_letterale(c)) continue;
        conteggio.conta(c);
        celle.push_back(c);
      }
    });
  } else {
    scandisci_righe([](int32_t, std::span<const Cella> riga) {
      for (Cella c : riga) {
        if (e_letterale(c)) conteggio.conta(c);
      }
    });
  }
  versione = matrix_cnf.versione();
}

}  // namespace

const ContaCodici& conteggio_scansione() {
  if (versione != matrix_cnf.versione()) scandisci();
  return conteggio;
}

const std::vector<Cella>& celle_della_scansione() {
  celle_richieste = true;
  if (versione != matrix_cnf.versione() || !celle_tenute) scandisci();
  return celle;
}
