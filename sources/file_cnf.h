// A CNF file named by the user: opening it for the reader, and the line that tells the user
// why it cannot be used. Shared by menu option 3 and by the filling of the matrix at a run.
#pragma once

#include <fstream>
#include <string>

#include "sources/lettore_cnf.h"

// Opens the file `nome` for reading when it is a regular file; false when it is missing,
// unreadable or not a regular file (a directory, a device, a pipe), or when the name cannot
// be a path at all.
bool apri_file_cnf(const std::string& nome, std::ifstream& file);

// Prints the line "Errore nel file <nome> alla riga <N>: <motivo>".
void stampa_errore_file_cnf(const std::string& nome, const ErroreCnf& errore);
