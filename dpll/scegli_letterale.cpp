// The four splitting heuristics, each with its trace, and the fallback when one has no
// literal to offer.

#include "dpll/scegli_letterale.h"

#include <string>
#include <utility>
#include <vector>

#include "dpll/conteggio_scansione.h"
#include "dpll/scansione_righe.h"
#include "dpll/scelta_casuale.h"
#include "state/stato.h"
#include "state/uscita.h"

namespace {

// Every open literal of the scanned rows, in scan order, in positive form.
const std::vector<Cella>& occorrenze_positive() {
  static std::vector<Cella> occorrenze;
  occorrenze.clear();
  for (const Cella c : celle_della_scansione()) occorrenze.push_back(positivo_di(c));
  return occorrenze;
}

// The trace line listing the literals to choose from, each followed by a blank.
void traccia_elenco(const std::vector<Cella>& lista) {
  if (!traccia_attiva) return;
  stampa("DEBUG: ");
  stampa_celle(lista);
  stampa_riga();
}

Cella estrai(const std::vector<Cella>& lista) {
  if (lista.empty()) return VUOTA;
  return lista[static_cast<size_t>(posizione_casuale(static_cast<int32_t>(lista.size())))];
}

Cella random_distinct() {
  traccia("DEBUG: Selezione letterale di splitting: euristica scelta: \"random distinct\"");
  const std::vector<Cella>& occorrenze = occorrenze_positive();
  traccia("DEBUG: Letterali tra i quali scegliere quello di splitting: ");
  // Each variable once, at the place of its last occurrence.
  static std::vector<int32_t> ultima;
  static std::vector<Cella> distinti;
  distinti.clear();
  if (ultima.size() < static_cast<size_t>(limite_codici())) {
    ultima.resize(static_cast<size_t>(limite_codici()));
  }
  for (size_t i = 0; i < occorrenze.size(); ++i) {
    ultima[static_cast<size_t>(occorrenze[i])] = static_cast<int32_t>(i);
  }
  for (size_t i = 0; i < occorrenze.size(); ++i) {
    const Cella v = occorrenze[i];
    if (ultima[static_cast<size_t>(v)] == static_cast<int32_t>(i)) distinti.push_back(v);
  }
  traccia_elenco(distinti);
  return estrai(distinti);
}

Cella random_pesato() {
  traccia("DEBUG: Selezione letterale di splitting: euristica scelta: \"random pesato\"");
  traccia("DEBUG: letterali tra i quali scegliere quello di splitting: ");
  const std::vector<Cella>& occorrenze = occorrenze_positive();
  traccia_elenco(occorrenze);
  return estrai(occorrenze);
}

// The most present literal and its count, from the tally of every open literal of the scan
// in the order of first occurrence; ties go to the first.
std::pair<Cella, int32_t> piu_presente_dalla_scansione() {
  const ContaCodici& conteggio = conteggio_scansione();
  Cella scelta = VUOTA;
  int32_t massimo = 0;
  for (Cella c : conteggio.voci()) {
    if (conteggio.quante(c) > massimo) {
      massimo = conteggio.quante(c);
      scelta = c;
    }
  }
  return {scelta, massimo};
}

Cella segnato_piu_presente() {
  traccia(
      "DEBUG: Selezione letterale di splitting: euristica scelta: \"letterale segnato più "
      "presente\"");
  const Aperte* conteggi = matrix_cnf.conteggi();
  const auto [scelta, ricorrenze] =
      conteggi != nullptr ? std::pair{conteggi->piu_presente(matrix_cnf),
                                      conteggi->occorrenze(conteggi->piu_presente(matrix_cnf))}
                          : piu_presente_dalla_scansione();
  if (scelta == VUOTA) return VUOTA;
  traccia("DEBUG: ritorno il letterale segnato più presente ");
  traccia("DEBUG: che e': ", testo_di(scelta), " che ha: ", ricorrenze, " ricorrenze.");
  return scelta;
}

Cella piu_presente_in_piu_corte() {
  traccia(
      "DEBUG: Selezione letterale di splitting: euristica scelta: \"letterale piu' presente "
      "nelle clausole più corte\"");
  // The rows that hold open literals, with how many: rows without any have no say.
  const std::vector<std::pair<int32_t, int32_t>>& lunghezze = righe_della_scansione();
  int32_t dimensione_minima = 0;
  for (const auto& [r, aperti] : lunghezze) {
    if (dimensione_minima == 0 || aperti < dimensione_minima) dimensione_minima = aperti;
  }
  if (dimensione_minima == 0) dimensione_minima = 100;
  traccia("DEBUG: Dimensione minima clausole: ", dimensione_minima);
  static ContaCodici variabili;
  variabili.azzera();
  for (const auto& [r, aperti] : lunghezze) {
    if (aperti != dimensione_minima) continue;
    for (Cella c : matrix_cnf.riga(r)) {
      if (e_letterale(c)) variabili.conta(positivo_di(c));
    }
  }
  Cella scelta = VUOTA;
  int32_t massimo = 0;
  for (size_t i = 0; i < variabili.voci().size(); ++i) {
    const Cella v = variabili.voci()[i];
    if (variabili.quante(v) > massimo) {
      massimo = variabili.quante(v);
      scelta = v;
    }
    traccia("DEBUG: letterale[", i, "]=", testo_di(v),
            " che ha num_ricorrenze: ", variabili.quante(v));
  }
  return scelta;
}

// The first open literal of all the rows, past any row not in use and any satisfied row.
Cella primo_aperto(bool con_segno) {
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) {
    if (matrix_cnf.cella(r, 0) == VERA) continue;
    for (Cella c : matrix_cnf.riga(r)) {
      if (e_letterale(c)) return con_segno ? c : positivo_di(c);
    }
  }
  return VUOTA;
}

}  // namespace

Cella scegli_letterale(int32_t euristica_scelta) {
  traccia("DEBUG: ___________________SPLITTING con euristica: ", euristica_scelta,
          "___________________");
  Cella scelta = VUOTA;
  switch (euristica_scelta) {
    case 1:
      scelta = random_distinct();
      break;
    case 2:
      scelta = random_pesato();
      break;
    case 3:
      scelta = segnato_piu_presente();
      break;
    case 4:
      scelta = piu_presente_in_piu_corte();
      break;
    default:
      break;
  }
  if (scelta == VUOTA) scelta = primo_aperto(euristica_scelta == 3);
  return scelta;
}
