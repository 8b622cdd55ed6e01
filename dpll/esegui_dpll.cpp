// The search loop: each pass is one search call; a split pushes what its backtrack needs.

#include "dpll/esegui_dpll.h"

#include <vector>

#include "dpll/albero_ricerca.h"
#include "dpll/cerca_puri.h"
#include "dpll/propaga_unitarie.h"
#include "dpll/scegli_letterale.h"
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
  int32_t nodo;  // the call's node in the search tree, when one is kept
};

// Where the next call stands in the search tree: the call that adds its row, the kind of
// row, its literal.
struct Posizione {
  int32_t padre = 0;
  Arco arco = Arco::radice;
  Cella letterale = VUOTA;
};

// The satisfaction test: true when no row holds in column 0 anything but "true" or "";
// otherwise names the first such row.
bool tutte_soddisfatte() {
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) {
    const Cella c = matrix_cnf.cella(r, 0);
    if (c == VERA || c == VUOTA) continue;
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

// The literal becomes the one-literal row r and the only unit of the next call.
void nuova_clausola_unitaria(int32_t r, Cella letterale) {
  matrix_cnf.scrivi_riga_unitaria(r, letterale);
  unitarie.assign(1, letterale);
  conta_num_unitarie = 1;
}

// Starts a split at row conta_clau; false when there is no literal to split on.
bool apri_split(int32_t euristica_scelta, std::vector<Split>& aperti, int32_t nodo) {
  traccia("DEBUG: Non ho trovato puri, devo per forza fare uno split");
  Split split{matrix_cnf.segna(), soluzione.size(), conta_clau, VUOTA, nodo};
  traccia("DEBUG: salvo gli array per un eventuale backtrack");
  split.letterale_scelto = scegli_letterale(euristica_scelta);
  // No open literal at all in a row not satisfied: that row is a box.
  if (split.letterale_scelto == VUOTA) return false;
  ++numero_split;
  const std::string& testo = testo_cella(split.letterale_scelto);
  traccia("DEBUG: letterale scelto: ", testo);
  traccia("DEBUG: impostato matrix_cnf[", split.riga_split, "][0] con il letterale scelto");
  nuova_clausola_unitaria(split.riga_split, split.letterale_scelto);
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
enum class Passo { soddisfatta, fallita, puro, split };

Passo chiamata(int32_t euristica_scelta, std::vector<Split>& aperti, int32_t nodo) {
  ++conta_clau;
  if (propaga_unitarie()) return Passo::fallita;
  if (tutte_soddisfatte()) return Passo::soddisfatta;
  unitarie.clear();
  const bool puro = cerca_puri();
  traccia(TRACCIA_LINEA_CORTA);
  if (puro) return Passo::puro;
  return apri_split(euristica_scelta, aperti, nodo) ? Passo::split : Passo::fallita;
}

void segna_nodo(int32_t nodo, EsitoNodo esito) {
  if (albero_ricerca != nullptr) albero_ricerca->chiudi(nodo, esito);
}

}  // namespace

bool esegui_DPLL(int32_t euristica_scelta) {
  std::vector<Split> aperti;
  Posizione prossima;
  for (;;) {
    const int32_t nodo =
        albero_ricerca != nullptr
            ? albero_ricerca->apri(prossima.padre, prossima.arco, prossima.letterale)
            : 0;
    switch (chiamata(euristica_scelta, aperti, nodo)) {
      case Passo::soddisfatta:
        segna_nodo(nodo, EsitoNodo::soddisfatta);
        return true;
      case Passo::puro:
        segna_nodo(nodo, EsitoNodo::interno);
        prossima = {nodo, Arco::puro, unitarie[0]};
        break;
      case Passo::split:
        segna_nodo(nodo, EsitoNodo::interno);
        prossima = {nodo, Arco::split, aperti.back().letterale_scelto};
        break;
      case Passo::fallita: {
        segna_nodo(nodo, EsitoNodo::box);
        // A failed call fails every call above it up to the nearest split still in its
        // first branch, which goes on with the opposite literal.
        if (aperti.empty()) return false;
        const Split split = aperti.back();
        aperti.pop_back();
        backtrack(split);
        prossima = {split.nodo, Arco::backtrack, opposto_di(split.letterale_scelto)};
        break;
      }
    }
  }
}
