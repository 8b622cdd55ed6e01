// The search loop: each pass is one search call; a split pushes what its backtrack needs.

#include "dpll/esegui_dpll.h"

#include <vector>

#include "dpll/arresto.h"
#include "dpll/cerca_puri.h"
#include "dpll/osservatore.h"
#include "dpll/propaga_unitarie.h"
#include "dpll/scegli_letterale.h"
#include "dpll/traccia_profondita.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

// A split whose first branch is being searched: what backtracking puts back.
struct Split {
  Matrice::Segno matrice_salvata;
  size_t soluzione_salvata;
  int32_t riga_split;
  Cella letterale_scelto;
  int64_t nodo;  // the call that split, and its depth in the search tree
  int32_t profondita;
};

// Where the next call stands in the search tree: the call that adds its row, the kind of
// row, its literal, the depth.
struct Posizione {
  int64_t padre = -1;
  Arco arco = Arco::radice;
  Cella letterale = VUOTA;
  int32_t profondita = 0;
};

// The first row that holds in column 0 anything but "true" or "": the first open row of the
// scan, or else one beyond its end; -1 when there is none.
int32_t prima_insoddisfatta() {
  const Aperte* conteggi = matrix_cnf.conteggi();
  int32_t da = 0;
  if (conteggi != nullptr) {
    if (conteggi->prima() != Aperte::NESSUNA) return conteggi->prima();
    if (conteggi->insoddisfatte_oltre() == 0) return -1;
    da = conteggi->limite();
  }
  for (int32_t r = da; r < matrix_cnf.num_righe(); ++r) {
    const Cella c = matrix_cnf.cella(r, 0);
    if (c != VERA && c != VUOTA) return r;
  }
  return -1;
}

// The satisfaction test: true when no row holds in column 0 anything but "true" or "";
// otherwise names the first such row.
bool tutte_soddisfatte() {
  const int32_t r = prima_insoddisfatta();
  if (r >= 0) {
    traccia("DEBUG: la clausola ", r, " e' la prima che non ha tutti i letterali assegnati! ");
    traccia("DEBUG: Cerco se c'è un letterale puro: ");
    traccia(TRACCIA_LINEA_CORTA);
    return false;
  }
  traccia("DEBUG: tutte le variabili sono state assegnate!");
  traccia("DEBUG: Soluzione formula: ", soluzione);
  traccia(TRACCIA_LINEA_LUNGA);
  traccia("DEBUG: Fine esecuzone DPLL");
  return true;
}

// Starts a split at row conta_clau; false when there is no literal to split on.
bool apri_split(int32_t euristica_scelta, std::vector<Split>& aperti, const Split& dove) {
  traccia("DEBUG: Non ho trovato puri, devo per forza fare uno split");
  Split split = dove;
  split.matrice_salvata = matrix_cnf.segna();
  traccia("DEBUG: salvo gli array per un eventuale backtrack");
  split.letterale_scelto = scegli_letterale(euristica_scelta);
  // No open literal at all in a row not satisfied: that row is a box.
  if (split.letterale_scelto == VUOTA) return false;
  ++numero_split;
  notifica([&](Osservatore& o) { o.split(split.letterale_scelto); });
  const std::string_view testo = testo_cella(split.letterale_scelto);
  traccia("DEBUG: letterale scelto: ", testo);
  imposta_letterale_scelto(split.riga_split, split.letterale_scelto);
  traccia("DEBUG: ___________________DPLL con nuova clausola: ", testo, "___________________");
  aperti.push_back(split);
  return true;
}

// Puts back the state of the split and makes the opposite literal the next call's clause.
void backtrack(const Split& split) {
  traccia("DEBUG: backtracking... ripristino stato precedente");
  matrix_cnf.ripristina(split.matrice_salvata);
  unitarie.clear();
  soluzione.resize(split.soluzione_salvata);
  conta_clau = split.riga_split;
  nuova_clausola_unitaria(conta_clau, opposto_di(split.letterale_scelto));
}

// One search call up to the point where it calls itself or returns false.
enum class Passo { soddisfatta, fallita, puro, split, fermata };

Passo chiamata(int32_t euristica_scelta, std::vector<Split>& aperti, int64_t nodo,
               int32_t profondita) {
  ++conta_clau;
  if (propaga_unitarie()) return Passo::fallita;
  if (tutte_soddisfatte()) return Passo::soddisfatta;
  unitarie.clear();
  const bool puro = cerca_puri();
  traccia(TRACCIA_LINEA_CORTA);
  if (puro) return Passo::puro;
  if (numero_split >= limite_split) return Passo::fermata;
  const Split dove{{}, soluzione.size(), conta_clau, VUOTA, nodo, profondita};
  return apri_split(euristica_scelta, aperti, dove) ? Passo::split : Passo::fallita;
}

void segna_nodo(int64_t nodo, EsitoNodo esito) {
  notifica([&](Osservatore& o) { o.esito(nodo, esito); });
}

// Serves what was asked asynchronously since the last call: the observers' tick, a stop.
// True when the search must stop, with arresto_ricerca saying why.
bool richieste_servite_fermano() {
  if (battito_richiesto != 0) {
    battito_richiesto = 0;
    notifica([](Osservatore& o) { o.battito(); });
  }
  const std::sig_atomic_t arresto = arresto_richiesto;
  if (arresto == 0) return false;
  arresto_ricerca = arresto == ARRESTO_PER_TEMPO ? Arresto::limite_tempo : Arresto::segnale;
  segnale_arresto = arresto == ARRESTO_PER_TEMPO ? 0 : static_cast<int>(arresto);
  return true;
}

}  // namespace

bool esegui_DPLL(int32_t euristica_scelta) {
  arresto_ricerca = Arresto::nessuno;
  TracciaPerProfondita per_profondita;
  std::vector<Split> aperti;
  Posizione prossima;
  for (int64_t nodo = 0;; ++nodo) {
    if ((arresto_richiesto | battito_richiesto) != 0 && richieste_servite_fermano()) {
      per_profondita.fine(false);
      return false;
    }
    per_profondita.entra(prossima.profondita);
    notifica([&](Osservatore& o) {
      o.nodo(nodo, prossima.padre, prossima.arco, prossima.letterale, prossima.profondita);
    });
    switch (chiamata(euristica_scelta, aperti, nodo, prossima.profondita)) {
      case Passo::soddisfatta:
        segna_nodo(nodo, EsitoNodo::soddisfatta);
        per_profondita.fine(true);
        return true;
      case Passo::puro:
        segna_nodo(nodo, EsitoNodo::interno);
        prossima = {nodo, Arco::puro, unitarie[0], prossima.profondita + 1};
        break;
      case Passo::split:
        segna_nodo(nodo, EsitoNodo::interno);
        prossima = {nodo, Arco::split, aperti.back().letterale_scelto, prossima.profondita + 1};
        break;
      case Passo::fermata:
        arresto_ricerca = Arresto::limite_split;
        per_profondita.fine(false);
        return false;
      case Passo::fallita: {
        segna_nodo(nodo, EsitoNodo::box);
        // A failed call fails every call above it up to the nearest split still in its
        // first branch, which goes on with the opposite literal.
        if (aperti.empty()) {
          per_profondita.fine(false);
          return false;
        }
        const Split split = aperti.back();
        aperti.pop_back();
        per_profondita.torna(split.profondita);
        backtrack(split);
        const Cella opposto = opposto_di(split.letterale_scelto);
        notifica([&](Osservatore& o) { o.backtrack(opposto); });
        prossima = {split.nodo, Arco::backtrack, opposto, split.profondita + 1};
        break;
      }
    }
  }
}
