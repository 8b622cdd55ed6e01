// The search loop: each pass is one search call; a split pushes what its backtrack needs.

#include "dpll/esegui_dpll.h"

#include <vector>

#include "dpll/arresto.h"
#include "dpll/cerca_puri.h"
#include "dpll/osservatore.h"
#include "dpll/propaga_unitarie.h"
#include "dpll/ricerca_compatta.h"
#include "dpll/scegli_letterale.h"
#include "dpll/traccia_profondita.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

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

// The search over the matrix itself, whose steps print the trace: what the loop below asks of
// a search, done by the steps of this directory.
class SuMatrice {
 public:
  struct Segno {
    Matrice::Segno matrice;
    size_t soluzione;
  };
  explicit SuMatrice(int32_t euristica) : euristica_(euristica) {}

  bool propaga() { return propaga_unitarie(); }
  int32_t prima_insoddisfatta() const { return ::prima_insoddisfatta(); }
  void svuota_unitarie() { unitarie.clear(); }
  bool cerca_puri() { return ::cerca_puri(); }
  Cella prima_unitaria() const { return unitarie[0]; }
  Segno segna() { return {matrix_cnf.segna(), soluzione.size()}; }
  Cella scegli() const { return scegli_letterale(euristica_); }
  void scrivi_scelto(int32_t riga, Cella letterale) { imposta_letterale_scelto(riga, letterale); }
  void ripristina(const Segno& segno, int32_t riga, Cella opposto) {
    matrix_cnf.ripristina(segno.matrice);
    unitarie.clear();
    soluzione.resize(segno.soluzione);
    nuova_clausola_unitaria(riga, opposto);
  }
  void fine() const {}

 private:
  int32_t euristica_;
};

// The compact search, in the loop's terms: it writes no row and prints no trace.
class Compatta {
 public:
  using Segno = RicercaCompatta::Segno;
  explicit Compatta(int32_t euristica) : r_(euristica) {}

  bool propaga() { return r_.propaga(); }
  int32_t prima_insoddisfatta() const { return r_.prima_insoddisfatta(); }
  void svuota_unitarie() { r_.svuota_unitarie(); }
  bool cerca_puri() { return r_.cerca_puri(); }
  Cella prima_unitaria() const { return r_.prima_unitaria(); }
  Segno segna() { return r_.segna(); }
  Cella scegli() { return r_.scegli(); }
  void scrivi_scelto(int32_t, Cella letterale) { r_.nuova_unitaria(letterale); }
  void ripristina(const Segno& segno, int32_t, Cella opposto) {
    r_.ripristina(segno);
    r_.nuova_unitaria(opposto);
  }
  void fine() const { r_.scrivi_soluzione(); }

 private:
  RicercaCompatta r_;
};

// A split whose first branch is being searched: what backtracking puts back.
template <typename Ricerca>
struct Split {
  typename Ricerca::Segno salvato;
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

// The satisfaction test: true when no row holds in column 0 anything but "true" or "";
// otherwise names the first such row.
template <typename Ricerca>
bool tutte_soddisfatte(const Ricerca& ricerca) {
  const int32_t r = ricerca.prima_insoddisfatta();
  if (r >= 0) {
    if (!traccia_attiva) return false;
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
template <typename Ricerca>
bool apri_split(Ricerca& ricerca, std::vector<Split<Ricerca>>& aperti, Split<Ricerca> split) {
  traccia("DEBUG: Non ho trovato puri, devo per forza fare uno split");
  split.salvato = ricerca.segna();
  traccia("DEBUG: salvo gli array per un eventuale backtrack");
  split.letterale_scelto = ricerca.scegli();
  // No open literal at all in a row not satisfied: that row is a box.
  if (split.letterale_scelto == VUOTA) return false;
  ++numero_split;
  notifica([&](Osservatore& o) { o.split(split.letterale_scelto); });
  const std::string_view testo = testo_cella(split.letterale_scelto);
  traccia("DEBUG: letterale scelto: ", testo);
  ricerca.scrivi_scelto(split.riga_split, split.letterale_scelto);
  traccia("DEBUG: ___________________DPLL con nuova clausola: ", testo, "___________________");
  aperti.push_back(split);
  return true;
}

// Puts back the state of the split and makes the opposite literal the next call's clause.
template <typename Ricerca>
void backtrack(Ricerca& ricerca, const Split<Ricerca>& split) {
  traccia("DEBUG: backtracking... ripristino stato precedente");
  conta_clau = split.riga_split;
  ricerca.ripristina(split.salvato, conta_clau, opposto_di(split.letterale_scelto));
}

// One search call up to the point where it calls itself or returns false.
enum class Passo { soddisfatta, fallita, puro, split, fermata };

template <typename Ricerca>
Passo chiamata(Ricerca& ricerca, std::vector<Split<Ricerca>>& aperti, int64_t nodo,
               int32_t profondita) {
  ++conta_clau;
  if (ricerca.propaga()) return Passo::fallita;
  if (tutte_soddisfatte(ricerca)) return Passo::soddisfatta;
  ricerca.svuota_unitarie();
  const bool puro = ricerca.cerca_puri();
  traccia(TRACCIA_LINEA_CORTA);
  if (puro) return Passo::puro;
  if (numero_split >= limite_split) return Passo::fermata;
  const Split<Ricerca> dove{{}, conta_clau, VUOTA, nodo, profondita};
  return apri_split(ricerca, aperti, dove) ? Passo::split : Passo::fallita;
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

// The search loop over either search; its result is esegui_DPLL's.
template <typename Ricerca>
bool cerca(Ricerca& ricerca) {
  arresto_ricerca = Arresto::nessuno;
  TracciaPerProfondita per_profondita;
  std::vector<Split<Ricerca>> aperti;
  Posizione prossima;
  const auto termina = [&](bool soddisfatta) {
    per_profondita.fine(soddisfatta);
    ricerca.fine();
    return soddisfatta;
  };
  for (int64_t nodo = 0;; ++nodo) {
    if ((arresto_richiesto | battito_richiesto) != 0 && richieste_servite_fermano()) {
      return termina(false);
    }
    per_profondita.entra(prossima.profondita);
    notifica([&](Osservatore& o) {
      o.nodo(nodo, prossima.padre, prossima.arco, prossima.letterale, prossima.profondita);
    });
    switch (chiamata(ricerca, aperti, nodo, prossima.profondita)) {
      case Passo::soddisfatta:
        segna_nodo(nodo, EsitoNodo::soddisfatta);
        return termina(true);
      case Passo::puro:
        segna_nodo(nodo, EsitoNodo::interno);
        prossima = {nodo, Arco::puro, ricerca.prima_unitaria(), prossima.profondita + 1};
        break;
      case Passo::split:
        segna_nodo(nodo, EsitoNodo::interno);
        prossima = {nodo, Arco::split, aperti.back().letterale_scelto, prossima.profondita + 1};
        break;
      case Passo::fermata:
        arresto_ricerca = Arresto::limite_split;
        return termina(false);
      case Passo::fallita: {
        segna_nodo(nodo, EsitoNodo::box);
        // A failed call fails every call above it up to the nearest split still in its
        // first branch, which goes on with the opposite literal.
        if (aperti.empty()) return termina(false);
        const Split<Ricerca> split = aperti.back();
        aperti.pop_back();
        per_profondita.torna(split.profondita);
        backtrack(ricerca, split);
        const Cella opposto = opposto_di(split.letterale_scelto);
        notifica([&](Osservatore& o) { o.backtrack(opposto); });
        prossima = {split.nodo, Arco::backtrack, opposto, split.profondita + 1};
        break;
      }
    }
  }
}

}  // namespace

std::optional<bool> ricerca_compatta_forzata;

bool esegui_DPLL(int32_t euristica_scelta) {
  const bool compatta = ricerca_compatta_forzata.value_or(true) && !traccia_attiva &&
                        RicercaCompatta::adatta(euristica_scelta);
  if (compatta) {
    Compatta ricerca(euristica_scelta);
    return cerca(ricerca);
  }
  SuMatrice ricerca(euristica_scelta);
  return cerca(ricerca);
}
