// Opening and reading a CNF file, by name or from an open descriptor, through the source that
// decompresses it; and reporting an unusable one.

#include "sources/file_cnf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <istream>

#include "sources/sorgente_file.h"
#include "state/uscita.h"

namespace {

// Opens `nome` for reading when it is a regular file; the descriptor, or -1.
int apri_file_regolare(const std::string& nome) {
  // A NUL byte would cut the name short and open some other file.
  if (nome.empty() || nome.find('\0') != std::string::npos) return -1;
  // On Linux a directory opens like a file and then reads as empty; stat tells them apart.
  struct stat informazioni {};
  if (::stat(nome.c_str(), &informazioni) != 0 || !S_ISREG(informazioni.st_mode)) return -1;
  return ::open(nome.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

EsitoFileCnf leggi_descrittore_cnf(int descrittore, const std::string& nome, Matrice& matrice) {
  SorgenteFile sorgente(descrittore);
  std::istream ingresso(&sorgente);
  EsitoLetturaCnf esito = leggi_cnf(ingresso, matrice);
  if (!sorgente.errore().empty()) return ErroreCnf{nome, 1, sorgente.errore()};
  if (auto* errore = std::get_if<ErroreCnf>(&esito)) {
    errore->file = nome;
    return std::move(*errore);
  }
  return std::get<ContiCnf>(esito);
}

EsitoFileCnf leggi_file_cnf(const std::string& nome, Matrice& matrice) {
  const int descrittore = apri_file_regolare(nome);
  if (descrittore < 0) return FileCnfNonAperto{};
  EsitoFileCnf esito = leggi_descrittore_cnf(descrittore, nome, matrice);
  ::close(descrittore);
  return esito;
}

std::string testo_errore_file_cnf(const ErroreCnf& errore) {
  return "Errore nel file " + errore.file + " alla riga " + std::to_string(errore.riga) + ": " +
         errore.motivo;
}

void stampa_errore_file_cnf(const ErroreCnf& errore) {
  stampa_riga(esterno(testo_errore_file_cnf(errore)));
}
