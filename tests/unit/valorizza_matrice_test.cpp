// Translation of formula texts into the clause matrix and the unit list.

#include "formula/valorizza_matrice.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/supporto.h"

namespace {

// One formula and the state expected after its translation. `unitarie` lists the unit entries in
// order, blank-separated, and `conta_clau` is the index of the last row, so three rows give 2.
struct Caso {
  const char* testo;
  std::vector<std::string> righe;  // cells of each row in use, blank-separated
  const char* unitarie;
  int32_t conta_clau;
};

// Cattura comes first because it resets the solver state, which makes each case independent of the
// one before; it also keeps the trace out of the test's output.
void controlla(const Caso& caso) {
  Cattura cattura;
  valorizza_matrice(caso.testo);
  SCOPED_TRACE(caso.testo);
  // Stops the case when the number of rows is wrong, so the loop below does not compare rows that
  // do not correspond.
  ASSERT_EQ(matrix_cnf.num_righe(), static_cast<int32_t>(caso.righe.size()));
  for (size_t r = 0; r < caso.righe.size(); ++r) {
    EXPECT_EQ(riga_testo(static_cast<int32_t>(r)), caso.righe[r]) << "riga " << r;
  }
  EXPECT_EQ(unitarie_testo(), caso.unitarie);
  EXPECT_EQ(conta_clau, caso.conta_clau);
}

}  // namespace

TEST(ValorizzaMatrice, EsempioCompletoStampaLaSuaTraccia) {
  Cattura cattura;
  valorizza_matrice("(X1 or !X2),(X3)");
  EXPECT_EQ(cattura.testo(),
            "DEBUG: ___________________Valorizzazione matrice_cnf___________________\n"
            "DEBUG: matrix_cnf[0][0]=X1\n"
            "DEBUG: matrix_cnf[0][1]=!X2\n"
            "DEBUG: matrix_cnf[1][0]=X3\n"
            "DEBUG: ***inserito unitarie[0]=X3\n"
            "DEBUG: ________________fine valorizzazione matrice_cnf_________________\n");
  EXPECT_EQ(riga_testo(0), "X1 !X2");
  EXPECT_EQ(riga_testo(1), "X3");
  EXPECT_EQ(conta_clau, 1);
  EXPECT_EQ(conta_let, 1);
  EXPECT_EQ(conta_num_unitarie, 1);
}

TEST(ValorizzaMatrice, TabellaDeiCasi) {
  // A text that makes no row leaves conta_clau at 0, the same value as a single row, so the row
  // count is checked separately. Repetitions are kept: "(X1 or X1)" is a row of two cells and not
  // a unit, and two equal unit clauses give two entries.
  const Caso casi[] = {
      {"(X1)", {"X1"}, "X1", 0},
      {"(X1),(X2),(X3 or X4)", {"X1", "X2", "X3 X4"}, "X1 X2", 2},
      {"(X3 or X4),(X5)", {"X3 X4", "X5"}, "X5", 1},
      {"(X1 or X1)", {"X1 X1"}, "", 0},
      {"", {}, "", 0},
      {"(X12 or !X05),(!X99)", {"X12 !X05", "!X99"}, "!X99", 1},
      // Two or more '!' make one literal, pairs of '!' cancelling out.
      {"(!!X7)", {"X7"}, "X7", 0},
      {"(!!!X7 or X2)", {"!X7 X2"}, "", 0},
      {"(X1),(!!X1)", {"X1", "X1"}, "X1 X1", 1},
      // A clause with no literal adds no row.
      {"(X1),,(X2)", {"X1", "X2"}, "X1 X2", 1},
      {"(X1),()", {"X1"}, "X1", 0},
      {"(),(X1)", {"X1"}, "X1", 0},
      {"()", {}, "", 0},
      // A literal cut off by the end of the text ends there.
      {"(X1 or X2", {"X1 X2"}, "", 0},
      {"(X1 or !", {"X1"}, "", 0},
      {"(X1 or !!", {"X1"}, "", 0},
      {"(X1 or !X", {"X1 !X"}, "", 0},
      // A ')' followed by more literals of the same row: that entry stands for no clause.
      {"(X1)X2", {"X1 X2"}, "", 0},
      {"(X1),(!X1)X05", {"X1", "!X1 X05"}, "X1", 1},
      {"(X1))", {"X1"}, "X1 X1", 0},
  };
  for (const Caso& caso : casi) controlla(caso);
}

TEST(ValorizzaMatrice, LaRigaDellaCellaMostraIlLetteraleRidotto) {
  Cattura cattura;
  valorizza_matrice("(!!!X3)");
  // Of the three '!' one pair cancels out, and the trace shows the single one left, both for the
  // cell and for the unit entry.
  EXPECT_NE(cattura.testo().find("DEBUG: matrix_cnf[0][0]=!X3\n"), std::string::npos);
  EXPECT_NE(cattura.testo().find("DEBUG: ***inserito unitarie[0]=!X3\n"), std::string::npos);
}

TEST(ValorizzaMatrice, UnaNuovaFormulaNonLasciaRigheDellaPrecedente) {
  Cattura cattura;
  valorizza_matrice("(X1 or X3),(X4),(X5 or X6)");
  // The counters are set back by hand between the two formulas, as riempi_matrice_da does before
  // it translates a text.
  conta_let = 0;
  conta_num_unitarie = 0;
  valorizza_matrice("(X2)");
  EXPECT_EQ(matrix_cnf.num_righe(), 1);
  EXPECT_EQ(riga_testo(0), "X2");
  // Rows 1 and 2 existed for the first formula; reading them now must give the empty cell and not
  // X4 or X5.
  EXPECT_EQ(matrix_cnf.cella(1, 0), VUOTA);
  EXPECT_EQ(matrix_cnf.cella(2, 0), VUOTA);
}

TEST(ValorizzaMatrice, NessunLimiteDiRigheOColonne) {
  std::string lunga = "(";
  // Row 0 gets the 150 literals X0 to X149, with " or " before each one but the first.
  for (int i = 0; i < 150; ++i) lunga += (i ? " or X" : "X") + std::to_string(i);
  lunga += ")";
  std::string testo = lunga;
  // Rows 1 to 249 have one literal each. With row 0 that makes 250 rows, a last index of 249, and
  // 249 units, because row 0 is not one.
  for (int r = 1; r < 250; ++r) testo += ",(X" + std::to_string(r) + ")";
  Cattura cattura;
  valorizza_matrice(testo);
  EXPECT_EQ(matrix_cnf.num_righe(), 250);
  EXPECT_EQ(matrix_cnf.lunghezza(0), 150);
  EXPECT_EQ(conta_clau, 249);
  EXPECT_EQ(conta_num_unitarie, 249);
}
