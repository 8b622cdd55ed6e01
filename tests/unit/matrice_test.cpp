// The clause matrix: reading past the end, the occurrence index and the undo of a split.

#include "state/matrice.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/supporto.h"

TEST(Matrice, FuoriDallaTabellaSiLeggeVuoto) {
  Cattura cattura;
  matrice_da({"X1 X2"});
  EXPECT_EQ(matrix_cnf.cella(0, 2), VUOTA);
  EXPECT_EQ(matrix_cnf.cella(5, 0), VUOTA);
  EXPECT_EQ(matrix_cnf.cella(-1, 0), VUOTA);
  EXPECT_EQ(matrix_cnf.lunghezza(9), 0);
  EXPECT_TRUE(matrix_cnf.riga(9).empty());
  EXPECT_TRUE(matrix_cnf.righe_con(codice_letterale("X77")).empty());
}

TEST(Matrice, RipristinaRiportaCelleRigheEIndice) {
  Cattura cattura;
  matrice_da({"X1 !X2", "X2 X3"});
  const Cella x1 = codice_letterale("X1");
  const Cella x2 = codice_letterale("X2");
  const auto segno = matrix_cnf.segna();
  matrix_cnf.imposta(0, 0, VERA);
  matrix_cnf.imposta_riga(1, FALSA);
  matrix_cnf.scrivi_riga_unitaria(2, x1);
  matrix_cnf.scrivi_riga_unitaria(4, x2);  // row 3 becomes an empty row
  EXPECT_EQ(matrix_cnf.num_righe(), 5);
  EXPECT_EQ(matrix_cnf.righe_con(x1).size(), 2u);
  const auto interno = matrix_cnf.segna();
  matrix_cnf.imposta(2, 0, VERA);
  matrix_cnf.ripristina(interno);
  EXPECT_EQ(riga_testo(2), "X1");
  matrix_cnf.ripristina(segno);
  EXPECT_EQ(matrix_cnf.num_righe(), 2);
  EXPECT_EQ(riga_testo(0), "X1 !X2");
  EXPECT_EQ(riga_testo(1), "X2 X3");
  ASSERT_EQ(matrix_cnf.righe_con(x1).size(), 1u);
  ASSERT_EQ(matrix_cnf.righe_con(x2).size(), 1u);
  EXPECT_EQ(*matrix_cnf.righe_con(x2).begin(), 1);
  EXPECT_EQ(*matrix_cnf.righe_con(opposto_di(x2)).begin(), 0);
}

TEST(Matrice, LetteraliEOppostiInCoppia) {
  const Cella x = codice_letterale("X12");
  EXPECT_EQ(codice_letterale("!X12"), opposto_di(x));
  EXPECT_EQ(positivo_di(codice_letterale("!X12")), x);
  EXPECT_EQ(testo_cella(opposto_di(x)), "!X12");
  EXPECT_NE(codice_letterale("X012"), x);  // texts, not numbers
  EXPECT_EQ(testo_cella(VUOTA), "");
  EXPECT_EQ(testo_cella(FALSA), "false");
  EXPECT_EQ(testo_cella(VERA), "true");
}

// The index is built when first read: a cell that a logged write has hidden by then still
// lists its row, since undoing the write brings the literal back.
TEST(Matrice, LIndiceVedeILetteraliNascostiDalleScrittureRegistrate) {
  Cattura cattura;
  matrice_da({"X1 !X2", "X2 X3", "!X2"});
  const Cella x2 = codice_letterale("X2");
  const auto segno = matrix_cnf.segna();
  matrix_cnf.imposta(1, 0, FALSA);
  matrix_cnf.imposta_riga(2, VERA);
  const auto righe = [](Cella l) {
    const auto r = matrix_cnf.righe_con(l);
    return std::vector<int32_t>(r.begin(), r.end());
  };
  EXPECT_EQ(righe(x2), std::vector<int32_t>({1}));
  EXPECT_EQ(righe(opposto_di(x2)), std::vector<int32_t>({0, 2}));
  matrix_cnf.scrivi_riga_unitaria(3, x2);
  matrix_cnf.scrivi_riga_unitaria(4, opposto_di(x2));
  EXPECT_EQ(righe(x2), std::vector<int32_t>({1, 3}));
  EXPECT_EQ(righe(opposto_di(x2)), std::vector<int32_t>({0, 2, 4}));
  const auto dal_secondo = matrix_cnf.righe_con(opposto_di(x2), 1);
  EXPECT_EQ(std::vector<int32_t>(dal_secondo.begin(), dal_secondo.end()),
            std::vector<int32_t>({2, 4}));
  matrix_cnf.ripristina(segno);
  EXPECT_EQ(riga_testo(1), "X2 X3");
  EXPECT_EQ(righe(x2), std::vector<int32_t>({1}));
  EXPECT_EQ(righe(opposto_di(x2)), std::vector<int32_t>({0, 2}));
}

// Rows added after the index was built are not indexed: they are found while their column 0
// is not "true" and for the literals they hold then, and come back with the undo that
// reopens them.
TEST(Matrice, LeRigheAggiunteContanoFincheSonoAperte) {
  Cattura cattura;
  matrice_da({"X1 !X2", "X2"});
  const Cella x1 = codice_letterale("X1");
  const Cella x2 = codice_letterale("X2");
  using Righe = std::vector<int32_t>;
  EXPECT_EQ(matrix_cnf.righe_con(x1), Righe({0}));
  EXPECT_EQ(matrix_cnf.aggiunta_aperta(0), -1);
  const auto segno = matrix_cnf.segna();
  matrix_cnf.scrivi_riga_unitaria(2, x1);
  matrix_cnf.scrivi_riga_unitaria(3, opposto_di(x2));
  EXPECT_EQ(matrix_cnf.righe_con(x1), Righe({0, 2}));
  EXPECT_EQ(matrix_cnf.righe_con(opposto_di(x2)), Righe({0, 3}));
  EXPECT_EQ(matrix_cnf.righe_con(x1, 1), Righe({2}));
  EXPECT_EQ(matrix_cnf.aggiunta_aperta(0), 2);
  EXPECT_EQ(matrix_cnf.aggiunta_aperta(3), 3);
  const auto interno = matrix_cnf.segna();
  matrix_cnf.imposta(2, 0, VERA);
  EXPECT_EQ(matrix_cnf.righe_con(x1), Righe({0}));
  EXPECT_EQ(matrix_cnf.aggiunta_aperta(0), 3);
  EXPECT_EQ(matrix_cnf.aggiunta_aperta(4), -1);
  matrix_cnf.ripristina(interno);
  EXPECT_EQ(matrix_cnf.righe_con(x1), Righe({0, 2}));
  matrix_cnf.imposta(2, 0, FALSA);  // open, but holding no literal
  EXPECT_EQ(matrix_cnf.righe_con(x1), Righe({0}));
  EXPECT_EQ(matrix_cnf.aggiunta_aperta(0), 2);
  matrix_cnf.ripristina(segno);
  EXPECT_EQ(matrix_cnf.num_righe(), 2);
  EXPECT_EQ(matrix_cnf.righe_con(x1), Righe({0}));
  EXPECT_EQ(matrix_cnf.aggiunta_aperta(0), -1);
  matrix_cnf.scrivi_riga_unitaria(2, x2);
  EXPECT_EQ(matrix_cnf.righe_con(x2), Righe({1, 2}));
}
