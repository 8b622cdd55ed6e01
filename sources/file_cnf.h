// A CNF file named by the user: opened and read into a matrix in one step, and the line that
// tells the user why it cannot be used. Shared by menu option 3 and by the run.
#pragma once

#include <string>
#include <variant>

#include "sources/lettore_cnf.h"
#include "state/matrice.h"

// The name does not open as a regular file.
struct FileCnfNonAperto {};

using EsitoFileCnf = std::variant<ContiCnf, ErroreCnf, FileCnfNonAperto>;

// Opens the file `nome` and reads it into `matrice`, which must be empty. A name that is
// missing, unreadable, not a regular file (a directory, a device, a pipe) or no path at all
// gives FileCnfNonAperto; an unusable file gives its error, naming the file. A gzip, bzip2 or
// xz file is read decompressed, whatever its name.
EsitoFileCnf leggi_file_cnf(const std::string& nome, Matrice& matrice);

// Reads the already open `descrittore` (standard input, for the name "-") as leggi_file_cnf
// reads a file, into `matrice`, which must be empty; an error names the file `nome`. The
// descriptor is left open. A compressed file cut short, corrupt or unreadable is refused at
// line 1 with the source's reason, whatever the reader made of the part it got.
EsitoFileCnf leggi_descrittore_cnf(int descrittore, const std::string& nome, Matrice& matrice);

// The text "Errore nel file <file> alla riga <N>: <motivo>", and the line that prints it.
std::string testo_errore_file_cnf(const ErroreCnf& errore);
void stampa_errore_file_cnf(const ErroreCnf& errore);
