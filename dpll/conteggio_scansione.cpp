// The tally of the scan, its cells and its rows, each kept with the version of the matrix it
// was made from.

#include "dpll/conteggio_scansione.h"

#include <limits>

#include "state/stato.h"

namespace {

constexpr uint64_t NESSUNA_VERSIONE = std::numeric_limits<uint64_t>::max();

ContaCodici conteggio;
uint64_t versione_conteggio = NESSUNA_VERSIONE;
std::vector<Cella> celle;
uint64_t versione_celle = NESSUNA_VERSIONE;
bool celle_richieste = false;  // celle_della_scansione() has been called
std::vector<std::pair<int32_t, int32_t>> righe;
uint64_t versione_righe = NESSUNA_VERSIONE;
bool righe_richieste = false;  // righe_della_scansione() has been called

// One scan of the open cells into the tally, the list of cells, the list of rows, or any of
// them together. The rows alone read how many literals a row holds as the matrix keeps it.
template <bool CONTA, bool ELENCA, bool RIGHE>
void scandisci() {
  scandisci_righe([](int32_t r, std::span<const Cella> riga) {
    int32_t aperti = 0;
    if constexpr (CONTA || ELENCA) {
      for (Cella c : riga) {
        if (!e_letterale(c)) continue;
        ++aperti;
        if constexpr (CONTA) conteggio.conta(c);
        if constexpr (ELENCA) celle.push_back(c);
      }
    } else {
      aperti = matrix_cnf.letterali(r);
    }
    if constexpr (RIGHE) {
      if (aperti > 0) righe.emplace_back(r, aperti);
    }
  });
}

// Brings the tally (when `conta`) up to date, and with it, in the same scan, the cells and
// the rows when they are asked for or have been.
void aggiorna(bool conta, bool elenca, bool con_righe) {
  const uint64_t versione = matrix_cnf.versione();
  elenca = elenca || (conta && celle_richieste);
  con_righe = con_righe || ((conta || elenca) && righe_richieste);
  if (conta) conteggio.azzera();
  if (elenca) celle.clear();
  if (con_righe) righe.clear();
  using Scansione = void (*)();
  constexpr Scansione SCANSIONI[2][2][2] = {
      {{scandisci<false, false, false>, scandisci<false, false, true>},
       {scandisci<false, true, false>, scandisci<false, true, true>}},
      {{scandisci<true, false, false>, scandisci<true, false, true>},
       {scandisci<true, true, false>, scandisci<true, true, true>}}};
  SCANSIONI[conta][elenca][con_righe]();
  if (conta) versione_conteggio = versione;
  if (elenca) versione_celle = versione;
  if (con_righe) versione_righe = versione;
}

}  // namespace

const ContaCodici& conteggio_scansione() {
  if (versione_conteggio != matrix_cnf.versione()) aggiorna(true, false, false);
  return conteggio;
}

const std::vector<Cella>& celle_della_scansione() {
  celle_richieste = true;
  if (versione_celle != matrix_cnf.versione()) aggiorna(false, true, false);
  return celle;
}

const std::vector<std::pair<int32_t, int32_t>>& righe_della_scansione() {
  righe_richieste = true;
  if (versione_righe != matrix_cnf.versione()) aggiorna(false, false, true);
  return righe;
}
