// Filling the clause matrix from the current CNF file, with the reader's header lines.

#include "sources/carica_da_file.h"

#include <fstream>
#include <variant>

#include "formula/pulisci_matrice.h"
#include "sources/file_cnf.h"
#include "sources/lettore_cnf.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

void stampa_intestazione() {
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga();
  stampa_riga("Inizializzazione formule da file: ", nome_file);
  stampa_riga(LINEA_SEPARATRICE);
}

}  // namespace

EsitoCarica carica_da_file() {
  pulisci_matrice();
  std::ifstream file;
  const bool aperto = apri_file_cnf(nome_file, file);
  stampa_intestazione();
  if (!aperto) {
    stampa_riga("Errore apertura file!");
    return EsitoCarica::non_aperto;
  }
  const EsitoLetturaCnf esito = leggi_cnf(file, matrix_cnf);
  if (const auto* errore = std::get_if<ErroreCnf>(&esito)) {
    stampa_errore_file_cnf(nome_file, *errore);
    // A file read only in part is no formula: nothing of it stays for a later look.
    pulisci_matrice();
    return EsitoCarica::non_valido;
  }
  // With C below the clauses read, C - 1 would let the search's one-literal rows overwrite
  // clause rows; the last row of the matrix is the one the search must start after.
  conta_clau = static_cast<int32_t>(std::get<ContiCnf>(esito).righe() - 1);
  return EsitoCarica::caricato;
}
