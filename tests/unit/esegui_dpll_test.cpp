// The search: its edge cases, backtracking, split counting, and soundness against a
// brute-force check on random formulas under every heuristic.

#include "dpll/esegui_dpll.h"

#include <gtest/gtest.h>

#include <random>

#include "formula/valorizza_matrice.h"
#include "tests/unit/formule_casuali.h"
#include "tests/unit/orologio_fisso.h"
#include "tests/unit/supporto.h"

namespace {

// Fills the matrix with the formula as a run would and searches it.
bool risolvi(const FormulaCasuale& f, Riempimento modo, int euristica_scelta, std::mt19937& caso) {
  riempi_matrice_da(f, modo, caso);
  return esegui_DPLL(euristica_scelta);
}

// Restarts one character after each hit, so overlapping matches count too.
size_t conta(const std::string& testo, const std::string& parte) {
  size_t n = 0;
  for (size_t p = testo.find(parte); p != std::string::npos; p = testo.find(parte, p + 1)) ++n;
  return n;
}

const std::string FINE_SODDISFATTA =
    "DEBUG: tutte le variabili sono state assegnate!\n"
    "DEBUG: Soluzione formula: X1 \n"
    "DEBUG: ________________________________________________________________\n"
    "DEBUG: Fine esecuzone DPLL\n";

}  // namespace

TEST(EseguiDPLL, LeUnitarieSoddisfanoTutto) {
  Cattura cattura;
  valorizza_matrice("(X1),(X1 or X2)");
  // Drops the trace of the fill, so the next call to nuovo returns the search's own output.
  cattura.nuovo();
  EXPECT_TRUE(esegui_DPLL(1));
  const std::string t = cattura.nuovo();
  EXPECT_EQ(t.substr(t.size() - FINE_SODDISFATTA.size()), FINE_SODDISFATTA);
  EXPECT_EQ(numero_split, 0);
  // X1 stands only in column 0, yet the traced run overwrites X2 as well: X2 is never assigned and
  // does not appear in the solution.
  EXPECT_EQ(riga_testo(1), "true true");
}

TEST(EseguiDPLL, NessunaRigaInUso) {
  Cattura cattura;
  valorizza_matrice("");
  // With no clause to satisfy the answer is true, with an empty solution.
  EXPECT_TRUE(esegui_DPLL(2));
  EXPECT_EQ(soluzione, "");
  EXPECT_EQ(numero_split, 0);
}

TEST(EseguiDPLL, BoxSubito) {
  Cattura cattura;
  valorizza_matrice("(X1),(!X1)");
  cattura.nuovo();
  // The two unit clauses contradict each other in the first propagation, so the search ends there,
  // before it looks for an open clause or splits.
  EXPECT_FALSE(esegui_DPLL(1));
  const std::string t = cattura.nuovo();
  const std::string box = "DEBUG: **************** Trovato BOX! ****************\n";
  EXPECT_EQ(t.substr(t.size() - box.size()), box);
  EXPECT_EQ(t.find("DEBUG: la clausola"), std::string::npos);
  EXPECT_EQ(numero_split, 0);
}

TEST(EseguiDPLL, RigaConFalseInColonnaZeroNonESoddisfatta) {
  Cattura cattura;
  // Unit X1 closes row 0 and turns column 0 of row 1 into false. Row 1 still has X3 and X4 open,
  // so it must be reported as the first open clause rather than skipped because its first cell is
  // already assigned.
  valorizza_matrice("(X1 or X2),(!X1 or X3 or X4),(X1),(X3 or X5)");
  cattura.nuovo();
  OrologioFisso orologio(7);
  EXPECT_TRUE(esegui_DPLL(3));
  EXPECT_NE(cattura.nuovo().find("DEBUG: la clausola 1 e' la prima che non ha tutti i letterali "
                                 "assegnati! \nDEBUG: Cerco se c'è un letterale puro: \n"),
            std::string::npos);
}

TEST(EseguiDPLL, SplitConPrimoRamoCheFallisceSubito) {
  Cattura cattura;
  // The four clauses hold every sign combination of X1 and X2: no unit, no pure literal, and
  // either value of X1 leaves both X2 and !X2 as units.
  valorizza_matrice("(X1 or X2),(X1 or !X2),(!X1 or X2),(!X1 or !X2)");
  cattura.nuovo();
  EXPECT_FALSE(esegui_DPLL(3));
  const std::string t = cattura.nuovo();
  // A split is counted when its literal is chosen; trying the opposite afterwards does not count
  // again.
  EXPECT_EQ(numero_split, 1);
  EXPECT_NE(t.find("DEBUG: Non ho trovato puri, devo per forza fare uno split\n"
                   "DEBUG: salvo gli array per un eventuale backtrack\n"
                   "DEBUG: ___________________SPLITTING con euristica: 3___________________\n"),
            std::string::npos);
  EXPECT_NE(t.find("DEBUG: letterale scelto: X1\n"
                   "DEBUG: impostato matrix_cnf[4][0] con il letterale scelto\n"
                   "DEBUG: ___________________DPLL con nuova clausola: X1___________________\n"
                   "DEBUG: ________________________________________________________________\n"
                   "DEBUG: ______________________Inizio Unit Propagate_____________________\n"),
            std::string::npos);
  // The second branch starts right after the backtrack line, with the opposite in row 4.
  EXPECT_NE(t.find("DEBUG: **************** Trovato BOX! ****************\n"
                   "DEBUG: backtracking... ripristino stato precedente\n"
                   "DEBUG: ________________________________________________________________\n"
                   "DEBUG: ______________________Inizio Unit Propagate_____________________\n"
                   "DEBUG: numero clausole unitarie totale: 1\n"
                   "DEBUG: VETTORE UNITARIE : [ !X1 ]\n"),
            std::string::npos);
  EXPECT_NE(t.find("DEBUG: Trovato matrix_cnf[4][0] == !X1 (let_selezionato)\n"),
            std::string::npos);
  // Only the failure of the first branch backtracks. When the second one fails, no untried branch
  // remains and the search returns false.
  EXPECT_EQ(conta(t, "DEBUG: backtracking"), 1u);
  // Four clauses plus the split row: the second branch reuses row 4 for !X1 instead of adding a
  // row.
  EXPECT_EQ(matrix_cnf.num_righe(), 5);
  // An unsatisfiable answer does not clear the solution: it keeps what the last branch had
  // assigned before its box.
  EXPECT_EQ(soluzione, "!X1 ");
}

TEST(EseguiDPLL, PrimoRamoCheFallisceDopoAltriSplit) {
  // All eight clauses over X1, X2, X3: no pure literal anywhere, three splits.
  Cattura cattura;
  valorizza_matrice(
      "(X1 or X2 or X3),(X1 or X2 or !X3),(X1 or !X2 or X3),(X1 or !X2 or !X3),"
      "(!X1 or X2 or X3),(!X1 or X2 or !X3),(!X1 or !X2 or X3),(!X1 or !X2 or !X3)");
  cattura.nuovo();
  EXPECT_FALSE(esegui_DPLL(3));
  const std::string t = cattura.nuovo();
  // X1 is split once and X2 once under each value of X1, giving 1 + 2 = 3; each of these splits
  // then backtracks once.
  EXPECT_EQ(numero_split, 3);
  EXPECT_EQ(conta(t, "DEBUG: backtracking"), 3u);
  // The inner split lands on row 9 both times, which holds only if the return to row 8 removed the
  // earlier row 9.
  EXPECT_EQ(conta(t,
                  "DEBUG: letterale scelto: X2\n"
                  "DEBUG: impostato matrix_cnf[9][0] con il letterale scelto\n"),
            2u);
  // Backtracking at row 8 drops row 9 and every change below it; the last box leaves the
  // rows of its own path only.
  EXPECT_EQ(matrix_cnf.num_righe(), 10);
  EXPECT_NE(t.find("DEBUG: Trovato matrix_cnf[8][0] == !X1 (let_selezionato)\n"),
            std::string::npos);
  // A split row is itself satisfied when its literal is propagated, so !X1 in row 8 and !X2 in row
  // 9 both end as true.
  EXPECT_EQ(riga_testo(8), "true");
  EXPECT_EQ(riga_testo(9), "true");
  EXPECT_EQ(conta_clau, 10);
  EXPECT_EQ(soluzione, "!X1 !X2 ");
}

TEST(EseguiDPLL, BacktrackRiportaLoStatoDelloSplit) {
  // No pure literal; heuristic 3 picks X1, whose branch fails on X4 and !X4. The second
  // branch must see the matrix exactly as at the split: rows 3 and 4 hold !X1 again.
  Cattura cattura;
  // X1 occurs three times, more than any other literal. Setting it closes rows 0 to 2 and leaves
  // X4 against !X4. With !X1, row 0 gives X2, then row 1 gives X3, and no second split is needed.
  valorizza_matrice("(X1 or X2),(X1 or !X2 or X3),(X1 or !X3 or X2),(!X1 or X4),(!X1 or !X4)");
  cattura.nuovo();
  EXPECT_TRUE(esegui_DPLL(3));
  const std::string t = cattura.nuovo();
  const size_t dopo = t.find("DEBUG: backtracking... ripristino stato precedente\n");
  ASSERT_NE(dopo, std::string::npos);
  // Searching only the text after the backtrack keeps lines of the first branch from satisfying
  // the checks below.
  const std::string ramo = t.substr(dopo);
  // Rows 0 and 1 were closed by X1 in the first branch; finding X1 in their column 0 again shows
  // that the "true" cells were undone.
  EXPECT_NE(ramo.find("DEBUG: matrix_cnf[0][0] = X1 è opposto di !X1 (let_selezionato)\n"),
            std::string::npos);
  EXPECT_NE(ramo.find("DEBUG: matrix_cnf[1][0] = X1 è opposto di !X1 (let_selezionato)\n"),
            std::string::npos);
  EXPECT_NE(ramo.find("DEBUG: Trovato matrix_cnf[3][0] == !X1 (let_selezionato)\n"),
            std::string::npos);
  EXPECT_NE(ramo.find("DEBUG: Trovato matrix_cnf[4][0] == !X1 (let_selezionato)\n"),
            std::string::npos);
  EXPECT_EQ(numero_split, 1);
  EXPECT_EQ(soluzione, "!X1 X2 X3 ");
}

TEST(EseguiDPLL, RicercaProfondaSenzaPilaDiChiamate) {
  // 3000 clauses of pure literals: 3000 nested search calls, each a pure literal step.
  Cattura cattura;
  traccia_attiva = false;
  std::string testo;
  for (int i = 0; i < 3000; ++i) {
    // Clause i holds X(2i) and X(2i+1), so clause 1 is (X2 or X3). No variable is shared, hence
    // each pure literal closes one clause only and the search must go 3000 steps deep.
    testo += (i ? ",(X" : "(X") + std::to_string(2 * i) + " or X" + std::to_string(2 * i + 1) + ")";
  }
  valorizza_matrice(testo);
  EXPECT_TRUE(esegui_DPLL(1));
  // 3000 clauses plus one row for each pure literal step.
  EXPECT_EQ(matrix_cnf.num_righe(), 6000);
  EXPECT_EQ(numero_split, 0);
  traccia_attiva = true;
}

TEST(EseguiDPLL, SoundnessSuFormuleCasuali) {
  std::mt19937 caso(2026);
  Cattura cattura;
  int soddisfatte = 0;
  for (int prova = 0; prova < 300; ++prova) {
    const FormulaCasuale f = formula_casuale(caso, 10, 30, 4);
    // The brute-force answer is computed once and shared by the four heuristics, which may choose
    // differently but must agree on it.
    const bool atteso = f.soddisfacibile();
    soddisfatte += atteso ? 1 : 0;
    for (int h = 1; h <= 4; ++h) {
      // Cycles through three ways of filling the matrix, so that the answer is checked for each of
      // them.
      const auto modo = static_cast<Riempimento>(prova % 3);
      // prova * 4 + h gives each pair its own instant: 1 to 4 for the first formula, 5 to 8 for
      // the second.
      OrologioFisso orologio(prova * 4 + h);
      traccia_attiva = prova % 10 == 0;  // now and then with the whole trace
      const bool risposta = risolvi(f, modo, h, caso);
      // Restored before the assertion, which leaves the function when it fails and would otherwise
      // carry the switched-off trace into later tests.
      traccia_attiva = true;
      ASSERT_EQ(risposta, atteso) << "prova " << prova << " euristica " << h << ": "
                                  << f.testo(caso, false);
      if (risposta) {
        EXPECT_EQ(f.verifica_soluzione(soluzione), "")
            << "prova " << prova << " euristica " << h << ": " << f.testo(caso, false)
            << " soluzione " << soluzione;
      }
    }
    // Empties the captured text after each formula so that it does not pile up over 300 of them.
    cattura.nuovo();
  }
  // Both answers must be well represented for the property to mean something.
  EXPECT_GT(soddisfatte, 60);
  EXPECT_LT(soddisfatte, 240);
}

TEST(EseguiDPLL, Oltre100RigheDuranteLaRicerca) {
  // Random 3-SAT at 91 clauses over 20 variables: the path's one-literal rows go past 100.
  std::mt19937 caso(91);
  Cattura cattura;
  traccia_attiva = false;
  int32_t massimo_righe = 0;
  for (int prova = 0; prova < 6; ++prova) {
    FormulaCasuale f;
    f.variabili = 20;
    for (int i = 0; i < 91; ++i) {
      Clausola c;
      for (int j = 0; j < 3; ++j) c.push_back({1 + static_cast<int>(caso() % 20), caso() % 2 == 1});
      f.clausole.push_back(c);
    }
    // Tries up to 2^20 assignments, about a million, for each formula; more variables would double
    // the cost each time.
    const bool atteso = f.soddisfacibile();
    for (int h = 1; h <= 4; ++h) {
      OrologioFisso orologio(prova + h);
      ASSERT_EQ(risolvi(f, Riempimento::file, h, caso), atteso) << prova << " h" << h;
      if (atteso) {
        EXPECT_EQ(f.verifica_soluzione(soluzione), "");
      }
      // Read after the search, when the rows of the final path are still in the matrix. The
      // formula brings 91 rows, so a maximum above 100 proves that at least ten were added.
      massimo_righe = std::max(massimo_righe, matrix_cnf.num_righe());
    }
  }
  EXPECT_GT(massimo_righe, 100);
  traccia_attiva = true;
}
