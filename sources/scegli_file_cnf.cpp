// Menu option 3: asking for a CNF file name until the file can be used, or "exit".

#include "sources/scegli_file_cnf.h"

#include <optional>
#include <string>
#include <variant>

#include "sources/file_cnf.h"
#include "state/ingresso.h"
#include "state/matrice.h"
#include "state/stato.h"
#include "state/uscita.h"

namespace {

enum class Verifica { usabile, non_trovato, non_valido };

// Opens and reads the file as a run would, into a matrix of its own so that the matrix of
// the last run stays as it was. An unusable file has its error line printed.
Verifica verifica_file(const std::string& nome) {
  Matrice prova;
  const EsitoFileCnf esito = leggi_file_cnf(nome, prova);
  if (std::holds_alternative<FileCnfNonAperto>(esito)) return Verifica::non_trovato;
  if (const auto* errore = std::get_if<ErroreCnf>(&esito)) {
    stampa_errore_file_cnf(*errore);
    return Verifica::non_valido;
  }
  return Verifica::usabile;
}

// Reads the next name into nome_file; the end of input ends the dialogue and the program.
void leggi_nome_file() {
  std::optional<std::string> parola = leggi_parola();
  if (!parola) termina_fine_input(1);
  nome_file = std::move(*parola);
}

}  // namespace

void scegli_file_cnf() {
  da_file = true;
  stampa("Inserire il nome (completo di estensione) del file (exit per uscire): ");
  leggi_nome_file();
  while (nome_file != "exit") {
    switch (verifica_file(nome_file)) {
      case Verifica::usabile:
        return;
      case Verifica::non_trovato:
        stampa("File non trovato! Inserisci nuovamente il nome (exit per uscire): ");
        break;
      case Verifica::non_valido:
        stampa("File non valido! Inserisci nuovamente il nome (exit per uscire): ");
        break;
    }
    leggi_nome_file();
  }
  da_file = false;
  num_formula = 0;
}
