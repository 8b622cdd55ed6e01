// Filling the clause matrix from the current CNF file, with the reader's header lines.

#include "sources/carica_da_file.h"

#include <unistd.h>

#include <variant>

#include "formula/pulisci_matrice.h"
#include "sources/file_cnf.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

void stampa_intestazione_file_cnf() {
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga();
  stampa_riga("Inizializzazione formule da file: ", esterno(nome_file));
  stampa_riga(LINEA_SEPARATRICE);
}

namespace {

// The matrix filled by `leggi`, which reads into the matrix it is given.
template <typename Lettura>
EsitoFileCnf riempi_con(Lettura leggi) {
  pulisci_matrice();
  clausola_vuota_alla_riga = 0;
  EsitoFileCnf esito = leggi(matrix_cnf);
  if (const auto* conti = std::get_if<ContiCnf>(&esito)) {
    clausola_vuota_alla_riga = conti->riga_clausola_vuota;
    // With C below the clauses read, C - 1 would let the search's one-literal rows
    // overwrite clause rows: the search must start after the last row of the matrix.
    conta_clau = static_cast<int32_t>(conti->righe() - 1);
  } else {
    // A file read only up to its fault is no formula: none of its rows stays behind.
    pulisci_matrice();
  }
  return esito;
}

}  // namespace

EsitoFileCnf riempi_da_file_cnf(const std::string& nome) {
  return riempi_con([&](Matrice& matrice) { return leggi_file_cnf(nome, matrice); });
}

EsitoFileCnf riempi_da_ingresso_standard_cnf() {
  return riempi_con(
      [](Matrice& matrice) { return leggi_descrittore_cnf(STDIN_FILENO, NOME_INGRESSO, matrice); });
}

EsitoCarica carica_da_file() {
  const EsitoFileCnf esito = riempi_da_file_cnf(nome_file);
  stampa_intestazione_file_cnf();
  if (std::holds_alternative<FileCnfNonAperto>(esito)) {
    stampa_riga("Errore apertura file!");
    return EsitoCarica::non_aperto;
  }
  if (const auto* errore = std::get_if<ErroreCnf>(&esito)) {
    stampa_errore_file_cnf(*errore);
    return EsitoCarica::non_valido;
  }
  return EsitoCarica::caricato;
}
