// Counting the search's events, and printing the counts.

#include "dpll/statistiche.h"

#include <sys/resource.h>

#include <string>
#include <string_view>

#include "state/uscita.h"

void ContaStatistiche::nodo(int64_t, int64_t, Arco arco, Cella, int32_t profondita) {
  ++s_.nodi;
  arco_ = arco;
  if (profondita > s_.profondita_massima) s_.profondita_massima = profondita;
}

void ContaStatistiche::esito(int64_t, EsitoNodo esito) {
  if (esito == EsitoNodo::box) ++s_.conflitti;
}

// The first entry of a call reached by a pure, split or backtrack edge is that decision's
// literal, not one forced by a clause.
bool ContaStatistiche::forzata(int32_t posizione) const {
  return posizione != 0 || arco_ == Arco::radice;
}

void ContaStatistiche::assegnato(Cella, int32_t posizione) {
  if (forzata(posizione)) ++s_.propagazioni;
}

// The same count, with no call per event: every entry made true is forced, but the first
// may not be.
void ContaStatistiche::propagazione(const Propagazione& p) {
  const auto assegnati = static_cast<int64_t>(p.assegnati());
  s_.propagazioni += assegnati > 0 && !forzata(0) ? assegnati - 1 : assegnati;
}

double memoria_di_picco_mib() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

namespace {

// Name and value in two columns: every name padded to the longest one.
constexpr size_t COLONNA = 30;

template <typename Valore>
void riga(std::string_view nome, const Valore& valore) {
  std::string testo(nome);
  testo.append(COLONNA > nome.size() ? COLONNA - nome.size() : 1, ' ');
  stampa_riga("  ", testo, valore);
}

}  // namespace

void stampa_statistiche(const Statistiche& s) {
  stampa_riga("Statistiche:");
  riga("nodi di ricerca:", s.nodi);
  riga("split:", s.split);
  riga("propagazioni unitarie:", s.propagazioni);
  riga("letterali puri:", s.puri);
  riga("backtrack:", s.backtrack);
  riga("conflitti (box):", s.conflitti);
  riga("profondita' massima:", s.profondita_massima);
  riga("clausole lette:", s.clausole);
  riga("variabili lette:", s.variabili);
  riga("secondi di lettura:", formato_reale(s.secondi_lettura));
  riga("secondi di ricerca:", formato_reale(s.secondi_ricerca));
  riga("memoria di picco (MiB):", formato_reale(s.memoria_mib));
}
