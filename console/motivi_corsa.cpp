// The reasons of a run without an answer.

#include "console/motivi_corsa.h"

#include "dpll/arresto.h"
#include "state/uscita.h"

std::string testo_file_non_aperto(const std::string& nome) {
  return "impossibile aprire il file " + nome;
}

// The stop is read from the globals arresto_ricerca and segnale_arresto, not passed in, so the
// text describes the latest search; each limit is used only in its own case.
std::string motivo_arresto(double limite_tempo, int64_t limite_split) {
  switch (arresto_ricerca) {
    case Arresto::limite_tempo:
      return "raggiunto il limite di tempo di " + formato_reale(limite_tempo) + " s";
    case Arresto::limite_split:
      return "raggiunto il limite di " + std::to_string(limite_split) + " split";
    case Arresto::segnale:
      return "ricerca interrotta dal segnale " + std::to_string(segnale_arresto);
    case Arresto::nessuno:
      break;
  }
  // Reached through Arresto::nessuno; without a default label, compilers can warn about an
  // enumerator left out.
  return "";
}
