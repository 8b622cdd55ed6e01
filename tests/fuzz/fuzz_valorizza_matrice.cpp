// Fuzz target: any bytes as a formula text into the clause matrix. The filling must keep the
// matrix's shape; then, when the formula is small enough to be decided by trying every
// assignment, a search with the trace off under each heuristic must agree with that check.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "formula/valorizza_matrice.h"
#include "state/stato.h"
#include "state/uscita.h"
#include "tests/fuzz/controllo_formula.h"

namespace {

// Longer texts only repeat what shorter ones reach, and would make each run slower.
constexpr size_t MASSIMA_LUNGHEZZA = 2048;

// Rows 0 .. conta_clau in use, each holding at least one literal, and no row after them
// (no row at all for a text without literals); every unit is a literal of the matrix.
void controlla_forma() {
  const int32_t righe = matrix_cnf.num_righe();
  if (righe == 0 ? conta_clau != 0 : conta_clau != righe - 1) {
    segnala("conta_clau non e' l'indice dell'ultima riga");
  }
  for (int32_t r = 0; r < righe; ++r) {
    if (matrix_cnf.lunghezza(r) == 0) segnala("riga vuota fra le righe in uso");
  }
  if (static_cast<size_t>(conta_num_unitarie) != unitarie.size()) {
    segnala("conta_num_unitarie diverso dalla lista");
  }
  for (Cella u : unitarie) {
    if (!e_letterale(u) || matrix_cnf.righe_con(u).empty()) segnala("unitaria fuori matrice");
  }
}

// Every entry of the unit list is a row holding that literal alone: the filling drops the
// entries of a ')' that more literals of the same row follow, as in (X1)X2, since the
// search would propagate them as facts the rows do not state.
bool unitarie_sono_clausole() {
  for (Cella u : unitarie) {
    bool trovata = false;
    for (int32_t r : matrix_cnf.righe_con(u)) {
      trovata = trovata || (matrix_cnf.lunghezza(r) == 1 && matrix_cnf.cella(r, 0) == u);
    }
    if (!trovata) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Whatever is printed goes nowhere.
  imposta_destinazione(std::fopen("/dev/null", "w"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  if (n > MASSIMA_LUNGHEZZA) return -1;
  const std::string testo(reinterpret_cast<const char*>(dati), n);
  for (int32_t euristica_scelta = 1; euristica_scelta <= 4; ++euristica_scelta) {
    // Each filling starts from a fresh state, with no literal known from the inputs before.
    azzera_stato();
    dimentica_letterali();
    // The first filling and search print their trace, so that the trace lines are built too.
    traccia_attiva = euristica_scelta == 1;
    valorizza_matrice(testo);
    controlla_forma();
    if (!unitarie_sono_clausole()) segnala("unitaria che non e' una clausola");
    decidi_e_confronta(clausole_della_matrice(), euristica_scelta, true);
  }
  return 0;
}
