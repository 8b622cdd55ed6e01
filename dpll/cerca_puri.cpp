// The pure literal step and its trace.

#include "dpll/cerca_puri.h"

#include <vector>

#include "dpll/osservatore.h"
#include "dpll/scansione_righe.h"
#include "dpll/scelta_casuale.h"
#include "state/stato.h"
#include "state/uscita.h"

bool cerca_puri() {
  static InsiemeCodici visti;
  static std::vector<Cella> candidati;
  static std::vector<Cella> puri;
  visti.svuota();
  candidati.clear();
  puri.clear();
  scandisci_righe([](int32_t, std::span<const Cella> riga) {
    for (Cella c : riga) {
      if (e_letterale(c) && visti.aggiungi(c)) candidati.push_back(c);
    }
  });
  for (Cella c : candidati) {
    const bool puro = !visti.contiene(opposto_di(c));
    if (puro) puri.push_back(c);
    if (puro) {
      traccia("DEBUG: >>>Trovato PURO: ", testo_cella(c));
    } else {
      traccia("DEBUG: ", testo_cella(c), " non e' puro");
    }
  }
  if (puri.empty()) return false;
  const Cella scelto =
      puri[static_cast<size_t>(posizione_casuale(static_cast<int32_t>(puri.size())))];
  notifica([&](Osservatore& o) { o.puro(scelto); });
  traccia("DEBUG: Scelto il letterale puro: ", testo_cella(scelto));
  traccia("DEBUG: impostato matrix_cnf[", conta_clau, "][0] con il letterale scelto");
  matrix_cnf.scrivi_riga_unitaria(conta_clau, scelto);
  unitarie.assign(1, scelto);
  conta_num_unitarie = 1;
  traccia("DEBUG: Risoluzione clausole con letterale puro ", testo_cella(scelto));
  return true;
}
