// Opening a CNF file by name and reporting an unusable one.

#include "sources/file_cnf.h"

#include <sys/stat.h>

#include "state/uscita.h"

bool apri_file_cnf(const std::string& nome, std::ifstream& file) {
  // A NUL byte would cut the name short and open some other file.
  if (nome.empty() || nome.find('\0') != std::string::npos) return false;
  // On Linux a directory opens like a file and then reads as empty; stat tells them apart.
  struct stat informazioni {};
  if (::stat(nome.c_str(), &informazioni) != 0 || !S_ISREG(informazioni.st_mode)) return false;
  file.open(nome, std::ios::in | std::ios::binary);
  return file.is_open();
}

void stampa_errore_file_cnf(const std::string& nome, const ErroreCnf& errore) {
  stampa_riga("Errore nel file ", nome, " alla riga ", errore.riga, ": ", errore.motivo);
}
