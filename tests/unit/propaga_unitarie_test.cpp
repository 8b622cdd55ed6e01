// Unit propagation and the clause check: the worked example, boxes, duplicate units.

#include "dpll/propaga_unitarie.h"

#include <gtest/gtest.h>

#include "tests/unit/supporto.h"

namespace {

// Separator line of the trace: it opens INIZIO and comes before the messages of each row that a
// unit changes, so a unit that changes no row prints none.
const std::string L64 = "DEBUG: ________________________________________________________________\n";
// Must stay below L64: strings at namespace scope are initialised in order of definition within a
// file, and this one is built from L64.
const std::string INIZIO =
    L64 + "DEBUG: ______________________Inizio Unit Propagate_____________________\n";
const std::string FINE =
    "DEBUG: _______________________fine unit propagate______________________\n";

// Sets the unit list to the given literals.
void unitarie_da(std::initializer_list<const char*> letterali) {
  // The list is global, so entries left by an earlier test have to go first.
  unitarie.clear();
  for (const char* l : letterali) unitarie.push_back(codice_letterale(l));
  // The count is kept apart from the vector and must match its size; the tests read it back to see
  // how many units were added.
  conta_num_unitarie = static_cast<int32_t>(unitarie.size());
}

}  // namespace

// A chain of two units: X1 satisfies row 0 and falsifies !X1 in row 1, which leaves X2 alone
// there. X2 joins the list, satisfies row 1 and falsifies !X2 in row 2, where X3 and X4 remain, so
// nothing more follows.
TEST(PropagaUnitarie, EsempioCompleto) {
  Cattura cattura;
  matrice_da({"X1", "!X1 X2", "!X2 X3 X4"});
  conta_clau = 3;
  unitarie_da({"X1"});
  EXPECT_FALSE(propaga_unitarie());
  // The whole trace is compared, so the order of messages counts too: rows in ascending order for
  // each unit, then the partial solution once that unit has passed over the rows.
  EXPECT_EQ(cattura.testo(),
            INIZIO +
                "DEBUG: numero clausole unitarie totale: 1\n"
                "DEBUG: VETTORE UNITARIE : [ X1 ]\n"
                "DEBUG: ______________Selezionato clausola unitaria: \"X1\"______________\n" +
                L64 +
                "DEBUG: Trovato matrix_cnf[0][0] == X1 (let_selezionato)\n"
                "DEBUG: impostato matrix_cnf[0][0] = \"true\"\n"
                "DEBUG: Clausola 0 modificata! Inizio controllo\n"
                "DEBUG: matrix_cnf[0][0] = true. Imposto tutta la clausola a true\n"
                "DEBUG: NON ho trovato box nella clausola 0\n" +
                L64 +
                "DEBUG: matrix_cnf[1][0] = !X1 è opposto di X1 (let_selezionato)\n"
                "DEBUG: impostato matrix_cnf[1][0] = false\n"
                "DEBUG: Clausola 1 modificata! Inizio controllo\n"
                "DEBUG: Trovato un letterale! sicuramente NON ho box\n"
                "DEBUG: la clausola matrix_cnf[1] ora ha solo la clausola: X2\n"
                "DEBUG: Impostato unitarie[1]=X2\n"
                "DEBUG: SOLUZIONE PARZIALE: X1 \n"
                "DEBUG: VETTORE UNITARIE : [ X1 X2 ]\n"
                "DEBUG: ______________Selezionato clausola unitaria: \"X2\"______________\n" +
                L64 +
                "DEBUG: Trovato matrix_cnf[1][1] == X2 (let_selezionato)\n"
                "DEBUG: impostato matrix_cnf[1][0] = \"true\"\n"
                "DEBUG: Clausola 1 modificata! Inizio controllo\n"
                "DEBUG: matrix_cnf[1][0] = true. Imposto tutta la clausola a true\n"
                "DEBUG: NON ho trovato box nella clausola 1\n" +
                L64 +
                "DEBUG: matrix_cnf[2][0] = !X2 è opposto di X2 (let_selezionato)\n"
                "DEBUG: impostato matrix_cnf[2][0] = false\n"
                "DEBUG: Clausola 2 modificata! Inizio controllo\n"
                "DEBUG: Trovato un letterale! sicuramente NON ho box\n"
                "DEBUG: SOLUZIONE PARZIALE: X1 X2 \n" +
                FINE);
  EXPECT_EQ(riga_testo(0), "true");
  // This row was "false X2" after the first unit; satisfying it overwrites the false cell as well.
  EXPECT_EQ(riga_testo(1), "true true");
  EXPECT_EQ(riga_testo(2), "false X3 X4");
  EXPECT_EQ(soluzione, "X1 X2 ");
  // One unit given plus the derived X2.
  EXPECT_EQ(conta_num_unitarie, 2);
}

TEST(PropagaUnitarie, ListaVuotaNonCambiaNulla) {
  Cattura cattura;
  matrice_da({"X1 X2"});
  conta_clau = 1;
  EXPECT_FALSE(propaga_unitarie());
  EXPECT_EQ(cattura.testo(), INIZIO + "DEBUG: numero clausole unitarie totale: 0\n" + FINE);
  EXPECT_EQ(riga_testo(0), "X1 X2");
}

// X1 satisfies row 0, then falsifies the only literal of row 1, and the call returns true at once.
// The second unit is never selected.
TEST(PropagaUnitarie, BoxFermaTuttoESoluzioneResta) {
  Cattura cattura;
  matrice_da({"X1", "!X1", "X1 X2"});
  conta_clau = 3;
  soluzione = "X9 ";
  unitarie_da({"X1", "!X1"});
  EXPECT_TRUE(propaga_unitarie());
  const std::string t = cattura.testo();
  // The trace has to end on the box message: neither the partial solution nor FINE follows it.
  const std::string coda =
      "DEBUG: Clausola 1 modificata! Inizio controllo\n"
      "DEBUG: **************** Trovato BOX! ****************\n";
  // Stops the test on a short trace, where the subtraction below would wrap around and substr
  // would throw.
  ASSERT_GE(t.size(), coda.size());
  EXPECT_EQ(t.substr(t.size() - coda.size()), coda);
  // A unit joins the solution only after its pass over the rows, so X1, cut short by the box, is
  // missing.
  EXPECT_EQ(soluzione, "X9 ");
  EXPECT_EQ(riga_testo(2), "X1 X2");  // rows after the box are not reached
}

// !X1 reduces row 0 to X2, which the list already holds at positions 1 and 2. Both positions are
// reported and nothing is appended.
TEST(PropagaUnitarie, LetteraleGiaInListaNonSiAggiungeDiNuovo) {
  Cattura cattura;
  matrice_da({"X1 X2", "X2"});
  conta_clau = 2;
  unitarie_da({"!X1", "X2", "X2"});
  EXPECT_FALSE(propaga_unitarie());
  const std::string t = cattura.testo();
  EXPECT_NE(t.find("DEBUG: la clausola matrix_cnf[0] ora ha solo la clausola: X2\n"
                   "DEBUG: X2 era già presente nelle unitarie alla posizione: 1\n"
                   "DEBUG: X2 era già presente nelle unitarie alla posizione: 2\n"
                   "DEBUG: SOLUZIONE PARZIALE: !X1 \n"),
            std::string::npos);
  EXPECT_EQ(t.find("Impostato unitarie"), std::string::npos);
  EXPECT_EQ(conta_num_unitarie, 3);
  // The second X2 finds every row holding it satisfied.
  EXPECT_NE(t.find("DEBUG: SOLUZIONE PARZIALE: !X1 X2 \n"
                   "DEBUG: VETTORE UNITARIE : [ !X1 X2 X2 ]\n"
                   "DEBUG: ______________Selezionato clausola unitaria: \"X2\"______________\n"
                   "DEBUG: SOLUZIONE PARZIALE: !X1 X2 X2 \n"),
            std::string::npos);
  // Duplicates given at the start are not merged: each entry of the list is processed and written
  // to the solution.
  EXPECT_EQ(soluzione, "!X1 X2 X2 ");
}

// A row with both signs of the unit ends satisfied whichever comes first; falsifying !X1 in column
// 0 must not turn the row into a box.
TEST(PropagaUnitarie, LetteraleEOppostoNellaStessaRiga) {
  for (const char* riga : {"X1 !X1", "!X1 X1"}) {
    Cattura cattura;
    matrice_da({riga});
    conta_clau = 1;
    unitarie_da({"X1"});
    EXPECT_FALSE(propaga_unitarie()) << riga;
    EXPECT_EQ(riga_testo(0), "true true") << riga;
    EXPECT_NE(cattura.testo().find("Imposto tutta la clausola a true"), std::string::npos);
  }
}

// The literal is found in column 3 but the trace reports the write in column 0, the cell that
// marks a row as satisfied; the other cells become true after it.
TEST(PropagaUnitarie, LetteraleInColonnaTre) {
  Cattura cattura;
  matrice_da({"X2 X3 X4 X1"});
  conta_clau = 1;
  unitarie_da({"X1"});
  EXPECT_FALSE(propaga_unitarie());
  EXPECT_NE(cattura.testo().find("DEBUG: Trovato matrix_cnf[0][3] == X1 (let_selezionato)\n"
                                 "DEBUG: impostato matrix_cnf[0][0] = \"true\"\n"),
            std::string::npos);
  EXPECT_EQ(riga_testo(0), "true true true true");
}

// conta_clau bounds the scan: with 1, row 1 keeps its !X1 although X1 is assigned.
TEST(PropagaUnitarie, EsaminaSoloLeRigheSottoContaClau) {
  Cattura cattura;
  matrice_da({"X1 X2", "!X1 X3"});
  conta_clau = 1;
  unitarie_da({"X1"});
  EXPECT_FALSE(propaga_unitarie());
  EXPECT_EQ(riga_testo(1), "!X1 X3");
}

// The list is processed in order. X1 derives X2, which goes to position 2, behind X3; X3 is
// therefore taken next and meets the box before X2 gets its turn.
TEST(PropagaUnitarie, UnitariaAggiuntaSiPropagaDopoLeAltre) {
  Cattura cattura;
  matrice_da({"!X1 X2", "X3 X4", "!X3"});
  conta_clau = 3;
  unitarie_da({"X1", "X3"});
  EXPECT_TRUE(propaga_unitarie());  // X3 then meets (!X3)
  EXPECT_EQ(soluzione, "X1 ");
  const std::string t = cattura.testo();
  EXPECT_NE(t.find("DEBUG: numero clausole unitarie totale: 2\n"), std::string::npos);
  EXPECT_NE(t.find("DEBUG: Impostato unitarie[2]=X2\n"), std::string::npos);
  EXPECT_NE(t.find("DEBUG: VETTORE UNITARIE : [ X1 X3 X2 ]\n"), std::string::npos);
}

// The list grows while it is being walked, far beyond its initial single entry, and every appended
// unit must still be reached.
TEST(PropagaUnitarie, ListaOltreCentoVoci) {
  Cattura cattura;
  traccia_attiva = false;
  matrix_cnf.svuota();
  // X0, and X(i) -> X(i+1) for 300 steps: one unit becomes 301 entries.
  matrix_cnf.aggiungi_in_coda(0, codice_letterale("X0"));
  for (int i = 0; i < 300; ++i) {
    matrix_cnf.aggiungi_in_coda(i + 1, codice_letterale("!X" + std::to_string(i)));
    matrix_cnf.aggiungi_in_coda(i + 1, codice_letterale("X" + std::to_string(i + 1)));
  }
  // Row 0 plus the 300 implications; a smaller value would cut the chain short.
  conta_clau = 301;
  unitarie_da({"X0"});
  EXPECT_FALSE(propaga_unitarie());
  EXPECT_EQ(conta_num_unitarie, 301);
  // Entry i holds X(i), so the last one shows that the chain was followed to its end.
  EXPECT_EQ(testo_cella(unitarie[300]), "X300");
  // The flag is global and other tests compare the trace. The checks above are EXPECTs, which do
  // not leave the test on failure, so this line is still reached.
  traccia_attiva = true;
}
