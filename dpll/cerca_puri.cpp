// The pure literal step and its trace.

#include "dpll/cerca_puri.h"

#include <cassert>
#include <vector>

#include "dpll/conteggio_scansione.h"
#include "dpll/osservatore.h"
#include "dpll/propaga_unitarie.h"
#include "dpll/scelta_casuale.h"
#include "state/stato.h"
#include "state/uscita.h"

namespace {

// The trace's verdict on an open literal of the scan.
void traccia_verdetto(Cella c, bool puro) {
  if (puro) {
    traccia("DEBUG: >>>Trovato PURO: ", testo_di(c));
  } else {
    traccia("DEBUG: ", testo_di(c), " non e' puro");
  }
}

// The pure literals of the scanned rows, in the order the scan meets them, with the trace's
// verdict on each open literal.
const std::vector<Cella>& puri_della_scansione() {
  static std::vector<Cella> puri;
  puri.clear();
  const ContaCodici& conteggio = conteggio_scansione();
  for (Cella c : conteggio.voci()) {
    const bool puro = conteggio.quante(opposto_di(c)) == 0;
    if (puro) puri.push_back(c);
    traccia_verdetto(c, puro);
  }
  return puri;
}

// With the counts: the same verdicts in the same order, from the literals' first open cells.
// Returns how many were pure.
int32_t traccia_verdetti(const Aperte& conteggi) {
  int32_t puri = 0;
  conteggi.per_letterali_aperti(matrix_cnf, [&](Cella c) {
    const bool puro = conteggi.occorrenze(opposto_di(c)) == 0;
    puri += puro ? 1 : 0;
    traccia_verdetto(c, puro);
  });
  return puri;
}

}  // namespace

bool cerca_puri() {
  const Aperte* conteggi = matrix_cnf.conteggi();
  // The counts choose without the scan; the trace still prints its verdicts.
  const std::vector<Cella>* scansione = nullptr;
  if (conteggi == nullptr) {
    scansione = &puri_della_scansione();
  } else if (traccia_attiva) {
    [[maybe_unused]] const int32_t tracciati = traccia_verdetti(*conteggi);
    assert(tracciati == conteggi->numero_puri());
  }
  const int32_t quanti =
      conteggi != nullptr ? conteggi->numero_puri() : static_cast<int32_t>(scansione->size());
  if (quanti == 0) return false;
  const int32_t posizione = posizione_casuale(quanti);
  const Cella scelto = conteggi != nullptr ? conteggi->puro_numero(matrix_cnf, posizione)
                                           : (*scansione)[static_cast<size_t>(posizione)];
  notifica([&](Osservatore& o) { o.puro(scelto); });
  traccia("DEBUG: Scelto il letterale puro: ", testo_di(scelto));
  imposta_letterale_scelto(conta_clau, scelto);
  traccia("DEBUG: Risoluzione clausole con letterale puro ", testo_di(scelto));
  return true;
}
