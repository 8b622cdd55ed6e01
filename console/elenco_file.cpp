// Walking the folders of the comparison, one level at a time, each error kept.

#include "console/elenco_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "state/errori.h"

namespace fs = std::filesystem;

namespace {

// The comparison is by exact bytes, so "a.CNF" does not match.
bool nome_cnf(const std::string& nome) {
  for (const char* fine : {".cnf", ".cnf.gz", ".cnf.bz2", ".cnf.xz"}) {
    if (nome.ends_with(fine)) return true;
  }
  return false;
}

void cerca(const fs::path& cartella, FileTrovati& trovati) {
  std::error_code errore;
  fs::directory_iterator voce(cartella, errore);
  const auto illeggibile = [&] {
    trovati.cartelle_illeggibili.emplace_back(
        cartella.string(), "impossibile leggere la cartella " + cartella.string() + ": " +
                               motivo_errore(errore.value()));
  };
  if (errore) return illeggibile();
  // Kept for after the loop, so that this folder's listing is finished before the search goes
  // down.
  std::vector<fs::path> sottocartelle;
  for (; voce != fs::directory_iterator(); voce.increment(errore)) {
    if (errore) return illeggibile();
    std::error_code e;
    const fs::path& percorso = voce->path();
    if (voce->is_directory(e) && !voce->is_symlink(e)) {
      sottocartelle.push_back(percorso);
    } else if (voce->is_regular_file(e) && nome_cnf(percorso.filename().string())) {
      trovati.file.push_back(percorso.string());
    }
  }
  // A failed increment makes the iterator equal to the end, so the loop stops and the error is
  // seen here. Files already found stay in the list, but the subfolders are not searched.
  if (errore) return illeggibile();
  for (const fs::path& s : sottocartelle) cerca(s, trovati);
}

}  // namespace

FileTrovati trova_file_cnf(const std::vector<std::string>& nomi) {
  FileTrovati trovati;
  for (const std::string& nome : nomi) {
    std::error_code errore;
    // A name that does not exist gives false here and goes on as a file.
    if (fs::is_directory(nome, errore)) {
      cerca(nome, trovati);
    } else {
      trovati.file.push_back(nome);
    }
  }
  std::sort(trovati.file.begin(), trovati.file.end());
  // std::unique drops only equal neighbours, hence the sort first. Naming both "a" and "a/x.cnf"
  // leaves one "a/x.cnf".
  trovati.file.erase(std::unique(trovati.file.begin(), trovati.file.end()), trovati.file.end());
  return trovati;
}
