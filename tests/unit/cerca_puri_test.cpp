// The pure literal step: verdicts, the random choice, what it writes.

#include "dpll/cerca_puri.h"

#include <gtest/gtest.h>

#include "tests/unit/orologio_fisso.h"
#include "tests/unit/supporto.h"

// Each case builds a small matrix, sets conta_clau to its row count, runs cerca_puri and checks
// the captured trace against the cells and counters left behind. A literal is pure when its
// opposite is absent from the open rows scanned. One pure literal is picked by the fixed clock and
// written as a new row at index conta_clau, where the next unit propagation can find it. Without a
// pure literal the step returns false and adds no row.
TEST(CercaPuri, EsempioCompletoPerOgniEstrazione) {
  for (std::time_t istante : {1, 2, 3, 4}) {
    Cattura cattura;
    OrologioFisso orologio(istante);
    matrice_da({"X1 X2", "!X1 X3"});
    conta_clau = 2;
    // X2 and X3 are the two candidates in scan order, so position 0 means X2; the four instants
    // vary the draw.
    const char* atteso = OrologioFisso::posizione(2) == 0 ? "X2" : "X3";
    ASSERT_TRUE(cerca_puri());
    EXPECT_EQ(cattura.testo(), std::string("DEBUG: X1 non e' puro\n"
                                           "DEBUG: >>>Trovato PURO: X2\n"
                                           "DEBUG: !X1 non e' puro\n"
                                           "DEBUG: >>>Trovato PURO: X3\n"
                                           "DEBUG: Scelto il letterale puro: ") +
                                   atteso +
                                   "\n"
                                   "DEBUG: impostato matrix_cnf[2][0] con il letterale scelto\n"
                                   "DEBUG: Risoluzione clausole con letterale puro " +
                                   atteso + "\n");
    EXPECT_EQ(riga_testo(2), atteso);
    EXPECT_EQ(unitarie_testo(), atteso);
    EXPECT_EQ(conta_num_unitarie, 1);
    // The step adds row 2 but leaves conta_clau at 2, and row 0 still reads X1 X2: choosing a
    // literal does not yet apply it.
    EXPECT_EQ(conta_clau, 2);
    EXPECT_EQ(riga_testo(0), "X1 X2");
  }
}

TEST(CercaPuri, NessunLetteraleApertoNessunaRiga) {
  Cattura cattura;
  // "true" in column 0 closes a row, so no literal is left to judge.
  matrice_da({"true true", "true"});
  conta_clau = 2;
  EXPECT_FALSE(cerca_puri());
  EXPECT_EQ(cattura.testo(), "");
  EXPECT_EQ(matrix_cnf.num_righe(), 2);
}

TEST(CercaPuri, FalseETrueNonChiudonoLaRigaUnaRigaVuotaChiudeLaScansione) {
  Cattura cattura;
  matrice_da({"false X1 X1", "true true", "X2 !X1", "", "!X2 X5"});
  conta_clau = 5;
  ASSERT_TRUE(cerca_puri());
  // !X2 stands after the empty row 3, so X2 is pure; X1 is listed once, at its first place.
  EXPECT_EQ(cattura.testo(),
            "DEBUG: X1 non e' puro\n"
            "DEBUG: >>>Trovato PURO: X2\n"
            "DEBUG: !X1 non e' puro\n"
            "DEBUG: Scelto il letterale puro: X2\n"
            "DEBUG: impostato matrix_cnf[5][0] con il letterale scelto\n"
            "DEBUG: Risoluzione clausole con letterale puro X2\n");
  EXPECT_EQ(riga_testo(5), "X2");
}

TEST(CercaPuri, SenzaPuriNonScriveNulla) {
  Cattura cattura;
  matrice_da({"X1 X2", "!X1 !X2"});
  conta_clau = 2;
  EXPECT_FALSE(cerca_puri());
  EXPECT_EQ(cattura.testo(),
            "DEBUG: X1 non e' puro\nDEBUG: X2 non e' puro\nDEBUG: !X1 non e' puro\n"
            "DEBUG: !X2 non e' puro\n");
  EXPECT_EQ(matrix_cnf.num_righe(), 2);
  EXPECT_EQ(conta_num_unitarie, 0);
}

TEST(CercaPuri, PiuDiCentoCandidati) {
  Cattura cattura;
  traccia_attiva = false;
  matrix_cnf.svuota();
  for (int i = 0; i < 300; ++i)
    matrix_cnf.aggiungi_in_coda(0, codice_letterale("X" + std::to_string(i)));
  // Only X0 to X298 get an opposite, leaving X299 as the sole pure literal among 599 distinct
  // ones.
  for (int i = 0; i < 299; ++i)
    matrix_cnf.aggiungi_in_coda(1, codice_letterale("!X" + std::to_string(i)));
  conta_clau = 2;
  ASSERT_TRUE(cerca_puri());
  EXPECT_EQ(riga_testo(2), "X299");  // the only pure literal, past 100 candidates
  traccia_attiva = true;
}
