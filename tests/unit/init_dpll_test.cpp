// The solver run: the road of one run byte for byte, the report's layouts and time formats.

#include "dpll/init_dpll.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "dpll/esegui_dpll.h"
#include "dpll/report.h"
#include "tests/unit/orologio_fisso.h"
#include "tests/unit/supporto.h"

namespace {

// Runs the solver from the menu option down to the printed report and compares the output with
// text assembled from the constants below. A run fills the matrix, propagates units, takes pure
// literals or splits, then prints the report and waits for return. Two things vary between runs:
// the random choice, pinned by a fixed clock, and the elapsed time, masked before comparing. The
// report is also tested alone, since it reads its heuristic, split count, solution and file name
// from globals that a test can set directly.
const std::string L64 = "DEBUG: ________________________________________________________________\n";
const std::string L32 = "DEBUG: ________________________________\n";
const std::string SEP = "_______________________________________________________________________\n";
const std::string INIZIO_UP =
    L64 + "DEBUG: ______________________Inizio Unit Propagate_____________________\n";
const std::string FINE_UP =
    "DEBUG: _______________________fine unit propagate______________________\n";

// The report's time line, with the number replaced by <TEMPO>.
std::string maschera_tempo(std::string testo) {
  // Must match the report's label exactly, tab and space included; otherwise the text comes back
  // unmasked and the comparison fails on the real time.
  const std::string etichetta = "-tempo di esecuzione impiegato (sec):\t ";
  const size_t p = testo.find(etichetta);
  if (p == std::string::npos) return testo;
  const size_t inizio = p + etichetta.size();
  // Replaces only up to the line end, so the separator and the prompt after the time are still
  // compared.
  return testo.replace(inizio, testo.find('\n', inizio) - inizio, "<TEMPO>");
}

class InitDPLL : public ::testing::Test {
 protected:
  // The run ends by waiting for return; with standard input at end of file that wait finishes at
  // once instead of hanging the test.
  void SetUp() override { ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr); }
};

}  // namespace

TEST_F(InitDPLL, LaStradaDiUnaCorsa) {
  // Several instants vary the draw between the two pure literals, and the expected text follows
  // whichever one comes out.
  for (std::time_t istante : {100, 101, 102, 103}) {
    Cattura cattura;
    OrologioFisso orologio(istante);
    formula[0].stringa = "(X1 or !X2),(X3)";
    conta_formule = 1;
    formula.emplace_back();
    // Once X3 has closed row 1, the open row 0 offers X1 and !X2 in that order, so position 0
    // stands for X1. It is computed under the same fixed clock that the run will use.
    const bool primo = OrologioFisso::posizione(2) == 0;
    const std::string puro = primo ? "X1" : "!X2";
    // Column of the chosen literal in row 0. Only the "Trovato" line depends on it: the cell then
    // set to "true" is column 0 in both cases, because that cell marks the row as satisfied.
    const std::string colonna = primo ? "0" : "1";
    esegui_opzione_5();
    // Two propagations are expected. The first takes unit X3 and closes row 1; the pure literal
    // then goes into row 2, and the second closes rows 0 and 2 with it. No split happens, so the
    // report shows 0. The whole output is compared, so a changed, missing or reordered line fails
    // the test.
    EXPECT_EQ(maschera_tempo(cattura.testo()),
              "DEBUG: esecuzione DPLL su formula: (X1 or !X2),(X3)\n" + L64 +
                  "DEBUG: ___________________Valorizzazione matrice_cnf___________________\n"
                  "DEBUG: matrix_cnf[0][0]=X1\n"
                  "DEBUG: matrix_cnf[0][1]=!X2\n"
                  "DEBUG: matrix_cnf[1][0]=X3\n"
                  "DEBUG: ***inserito unitarie[0]=X3\n"
                  "DEBUG: ________________fine valorizzazione matrice_cnf_________________\n" +
                  INIZIO_UP +
                  "DEBUG: numero clausole unitarie totale: 1\n"
                  "DEBUG: VETTORE UNITARIE : [ X3 ]\n"
                  "DEBUG: ______________Selezionato clausola unitaria: \"X3\"______________\n" +
                  L64 +
                  "DEBUG: Trovato matrix_cnf[1][0] == X3 (let_selezionato)\n"
                  "DEBUG: impostato matrix_cnf[1][0] = \"true\"\n"
                  "DEBUG: Clausola 1 modificata! Inizio controllo\n"
                  "DEBUG: matrix_cnf[1][0] = true. Imposto tutta la clausola a true\n"
                  "DEBUG: NON ho trovato box nella clausola 1\n"
                  "DEBUG: SOLUZIONE PARZIALE: X3 \n" +
                  FINE_UP +
                  "DEBUG: la clausola 0 e' la prima che non ha tutti i letterali assegnati! \n"
                  "DEBUG: Cerco se c'è un letterale puro: \n" +
                  L32 +
                  "DEBUG: >>>Trovato PURO: X1\n"
                  "DEBUG: >>>Trovato PURO: !X2\n"
                  "DEBUG: Scelto il letterale puro: " +
                  puro +
                  "\n"
                  "DEBUG: impostato matrix_cnf[2][0] con il letterale scelto\n"
                  "DEBUG: Risoluzione clausole con letterale puro " +
                  puro + "\n" + L32 + INIZIO_UP +
                  "DEBUG: numero clausole unitarie totale: 1\n"
                  "DEBUG: VETTORE UNITARIE : [ " +
                  puro +
                  " ]\n"
                  "DEBUG: ______________Selezionato clausola unitaria: \"" +
                  puro + "\"______________\n" + L64 + "DEBUG: Trovato matrix_cnf[0][" + colonna +
                  "] == " + puro +
                  " (let_selezionato)\n"
                  "DEBUG: impostato matrix_cnf[0][0] = \"true\"\n"
                  "DEBUG: Clausola 0 modificata! Inizio controllo\n"
                  "DEBUG: matrix_cnf[0][0] = true. Imposto tutta la clausola a true\n"
                  "DEBUG: NON ho trovato box nella clausola 0\n" +
                  L64 + "DEBUG: Trovato matrix_cnf[2][0] == " + puro +
                  " (let_selezionato)\n"
                  "DEBUG: impostato matrix_cnf[2][0] = \"true\"\n"
                  "DEBUG: Clausola 2 modificata! Inizio controllo\n"
                  "DEBUG: matrix_cnf[2][0] = true. Imposto tutta la clausola a true\n"
                  "DEBUG: NON ho trovato box nella clausola 2\n"
                  "DEBUG: SOLUZIONE PARZIALE: X3 " +
                  puro + " \n" + FINE_UP +
                  "DEBUG: tutte le variabili sono state assegnate!\n"
                  "DEBUG: Soluzione formula: X3 " +
                  puro + " \n" + L64 + "DEBUG: Fine esecuzone DPLL\n" + SEP +
                  "La formula: (X1 or !X2),(X3)\n"
                  "-e' soddisfacibile! \n"
                  "-una sua soluzione e': X3 " +
                  puro + " \n" + SEP +
                  "Algoritmo DPLL:\n"
                  "-euristica scelta letterale di split:\t\"random distinct\"\n"
                  "-numero operazioni di split eseguite:\t 0\n"
                  "-tempo di esecuzione impiegato (sec):\t <TEMPO>\n" +
                  SEP + "Premi invio per tornare al menu'...\n");
  }
}

TEST_F(InitDPLL, DueCorseDiSeguitoContanoOgnunaIPropriSplit) {
  Cattura cattura;
  traccia_attiva = false;
  // The rows that a search adds are the matrix's: the search over it, not the compact one.
  ricerca_compatta_forzata = false;
  // Unsatisfiable with exactly one split: no unit or pure literal exists, and both values of X1
  // end in a box.
  const std::string testo = "(X1 or X2),(X1 or !X2),(!X1 or X2),(!X1 or !X2)";
  frml f;
  f.stringa = testo;
  // stampa_report takes no heuristic argument and names the one in this global, so it is set to
  // match the 3 passed to init_DPLL.
  euristica = 3;
  for (int corsa = 0; corsa < 2; ++corsa) {
    // The solution is emptied before each run, so the second does not start with literals from the
    // first.
    soluzione.clear();
    init_DPLL(f, 3);
    // A count carried over from the first run would show 2 here.
    EXPECT_EQ(numero_split, 1);
    // Four clauses and one split row; rows left over from the first run would raise the number.
    EXPECT_EQ(matrix_cnf.num_righe(), 5);
  }
  const std::string t = cattura.testo();
  EXPECT_NE(t.find("La formula: " + testo + "\n-non è soddisfacibile! \n" + SEP),
            std::string::npos);
  EXPECT_NE(t.find("-euristica scelta letterale di split:\t\"letterale segnato più presente\"\n"),
            std::string::npos);
  // Gives the choice of search back to the program, and the next line turns the trace on again, so
  // later tests do not inherit this setup.
  ricerca_compatta_forzata.reset();
  traccia_attiva = true;
}

TEST(Report, FormulaVuotaEFormulaDaFile) {
  {
    Cattura cattura;
    soluzione = "";
    // An empty formula and an empty solution still print their lines, with nothing after the
    // colon.
    stampa_report("", true, 0.5);
    EXPECT_EQ(cattura.testo(),
              SEP + "La formula: \n-e' soddisfacibile! \n-una sua soluzione e': \n" + SEP +
                  "Algoritmo DPLL:\n"
                  "-euristica scelta letterale di split:\t\"random distinct\"\n"
                  "-numero operazioni di split eseguite:\t 0\n"
                  "-tempo di esecuzione impiegato (sec):\t 0.5\n" +
                  SEP);
  }
  {
    Cattura cattura;
    // With da_file set, the report names the file instead of printing the formula text passed to
    // it.
    da_file = true;
    nome_file = "prova.cnf";
    euristica = 4;
    numero_split = 12;
    // An unsatisfiable result drops the solution line altogether, so nothing left in soluzione can
    // appear.
    stampa_report("(X1)", false, 2.5);
    EXPECT_EQ(cattura.testo(),
              SEP + "La formula caricata da file: \"prova.cnf\"\n-non è soddisfacibile! \n" + SEP +
                  "Algoritmo DPLL:\n"
                  "-euristica scelta letterale di split:\t\"letterale piu' presente in clausole "
                  "più corte\"\n"
                  "-numero operazioni di split eseguite:\t 12\n"
                  "-tempo di esecuzione impiegato (sec):\t 2.5\n" +
                  SEP);
  }
}

TEST(Report, FormatiDelTempo) {
  // The start lies 1000 microseconds before a full second, so a later reading can have a smaller
  // microsecond field than the start.
  const timeval zero{10, 999000};
  struct Caso {
    timeval dopo;
    const char* atteso;
  };
  // The first case gives 1 s + 233 - 999000 microseconds = 1233 microseconds, a borrow across the
  // second. The third gives 3 s - 0.5 s = 2.5, printed without trailing zeros. Very small values
  // switch to exponent form: 12 microseconds is 1.2e-05.
  const Caso casi[] = {
      {{11, 233}, "0.001233"},  // 1233 microseconds across a second boundary
      {{10, 999012}, "1.2e-05"},
      {{13, 499000}, "2.5"},
      {{10, 999000}, "0"},
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(formato_reale(secondi_trascorsi(zero, c.dopo)), c.atteso);
  }
  // The plain case, with both readings in the same second and a start of zero.
  EXPECT_EQ(formato_reale(secondi_trascorsi({0, 0}, {0, 1234})), "0.001234");
}
