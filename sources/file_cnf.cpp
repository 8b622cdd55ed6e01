// Opening and reading a CNF file by name, and reporting an unusable one.

#include "sources/file_cnf.h"

#include <sys/stat.h>

#include <fstream>

#include "state/uscita.h"

namespace {

// Opens `nome` for reading when it is a regular file.
bool apri_file_regolare(const std::string& nome, std::ifstream& file) {
  // A NUL byte would cut the name short and open some other file.
  if (nome.empty() || nome.find('\0') != std::string::npos) return false;
  // On Linux a directory opens like a file and then reads as empty; stat tells them apart.
  struct stat informazioni {};
  if (::stat(nome.c_str(), &informazioni) != 0 || !S_ISREG(informazioni.st_mode)) return false;
  file.open(nome, std::ios::in | std::ios::binary);
  return file.is_open();
}

}  // namespace

EsitoFileCnf leggi_file_cnf(const std::string& nome, Matrice& matrice) {
  std::ifstream file;
  if (!apri_file_regolare(nome, file)) return FileCnfNonAperto{};
  EsitoLetturaCnf esito = leggi_cnf(file, matrice);
  if (auto* errore = std::get_if<ErroreCnf>(&esito)) {
    errore->file = nome;
    return std::move(*errore);
  }
  return std::get<ContiCnf>(esito);
}

std::string testo_errore_file_cnf(const ErroreCnf& errore) {
  return "Errore nel file " + errore.file + " alla riga " + std::to_string(errore.riga) + ": " +
         errore.motivo;
}

void stampa_errore_file_cnf(const ErroreCnf& errore) {
  stampa_riga(esterno(testo_errore_file_cnf(errore)));
}
