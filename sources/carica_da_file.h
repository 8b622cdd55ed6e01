// Filling the clause matrix from the current CNF file at the start of a run.
#pragma once

#include <string>

#include "sources/file_cnf.h"

enum class EsitoCarica {
  caricato,    // the matrix holds the file's clauses and conta_clau is set
  non_aperto,  // the file cannot be opened: "Errore apertura file!" has been printed
  non_valido,  // the file is unusable: the "Errore nel file ..." line has been printed
};

// Prints the reader's header lines, clears the matrix and the unit list, and fills the
// matrix from the file named nome_file. Leaves the unit list empty. Never ends the process:
// the caller decides what follows a failure.
EsitoCarica carica_da_file();

// Clears the matrix and the unit list and fills the matrix from the CNF file `nome`, setting
// conta_clau to the index of its last row and clausola_vuota_alla_riga; prints nothing. A
// refused file leaves the matrix empty.
EsitoFileCnf riempi_da_file_cnf(const std::string& nome);

// The name that stands for standard input on the command line.
inline constexpr const char* NOME_INGRESSO = "-";
// As riempi_da_file_cnf, reading the CNF text (compressed or not) from standard input.
EsitoFileCnf riempi_da_ingresso_standard_cnf();

// The reader's header lines: a separator, an empty line, the file name, a separator.
void stampa_intestazione_file_cnf();
