// The solver run: the filling of the matrix, the one timed search and the report.

#include "dpll/init_dpll.h"

#include <sys/time.h>

#include <cstdlib>

#include "dpll/esegui_dpll.h"
#include "dpll/report.h"
#include "formula/valorizza_matrice.h"
#include "sources/carica_da_file.h"
#include "state/ingresso.h"
#include "state/schermo.h"
#include "state/testi.h"
#include "state/uscita.h"

void azzera_contatori_corsa() {
  conta_let = 0;
  clausola_vuota_alla_riga = 0;
  conta_num_unitarie = 0;
  numero_split = 0;
}

void riempi_da_testo(const std::string& testo) {
  traccia("DEBUG: esecuzione DPLL su formula: ", esterno(testo));
  traccia(TRACCIA_LINEA_LUNGA);
  valorizza_matrice(testo);
}

void annuncia_corsa_da_file() { traccia("DEBUG: esecuzione DPLL su formula caricata da file"); }

void conferma_corsa_da_file() {
  traccia("Matrice inizializzata correttamente da file");
  traccia(TRACCIA_LINEA_LUNGA);
  if (clausola_vuota_alla_riga != 0) {
    traccia("DEBUG: clausola vuota alla riga ", clausola_vuota_alla_riga,
            " del file: la formula non è soddisfacibile");
  }
}

EsitoRicerca ricerca_cronometrata(int32_t euristica_scelta) {
  timeval prima{};
  timeval dopo{};
  gettimeofday(&prima, nullptr);
  // No assignment satisfies an empty clause: the search would only look for one.
  const bool soddisfacibile = clausola_vuota_alla_riga == 0 && esegui_DPLL(euristica_scelta);
  svuota_uscita();
  gettimeofday(&dopo, nullptr);
  return {soddisfacibile, secondi_trascorsi(prima, dopo)};
}

namespace {

// Fills the matrix for the run; false when the CNF file has become unusable (its error is
// on the screen). A file that can no longer be opened ends the process.
bool riempi_matrice(const frml& formula_corrente) {
  if (!da_file) {
    riempi_da_testo(formula_corrente.stringa);
    return true;
  }
  annuncia_corsa_da_file();
  switch (carica_da_file()) {
    case EsitoCarica::non_aperto:
      svuota_uscita();
      std::exit(1);
    case EsitoCarica::non_valido:
      return false;
    case EsitoCarica::caricato:
      break;
  }
  conferma_corsa_da_file();
  return true;
}

// The wait that ends the screen: the line end of the menu choice, then the user's Enter.
void attendi_ritorno_al_menu() {
  stampa_riga(PREMI_INVIO);
  attendi_invio();
  attendi_invio();
  pulisci_schermo();
}

}  // namespace

void init_DPLL(frml formula_corrente, int32_t euristica_scelta) {
  azzera_contatori_corsa();
  pulisci_schermo();
  if (!riempi_matrice(formula_corrente)) {
    attendi_ritorno_al_menu();
    return;
  }
  const EsitoRicerca esito = ricerca_cronometrata(euristica_scelta);
  pulisci_schermo();
  stampa_report(formula_corrente.stringa, esito.soddisfacibile, esito.secondi);
  attendi_ritorno_al_menu();
}

void esegui_opzione_5() {
  soluzione.clear();
  init_DPLL(formula[static_cast<size_t>(num_formula)], euristica);
}
