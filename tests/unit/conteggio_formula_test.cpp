// The counting rule of the formula list: clauses by commas, literals by capital 'X'.

#include "sources/conteggio_formula.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/supporto.h"

namespace {

struct Caso {
  std::string testo;
  std::vector<int32_t> letterali;  // one entry per clause
};

std::string piu_di_cento_clausole() {
  std::string testo = "(X1 or X2)";
  for (int i = 0; i < 149; ++i) testo += ",(X3)";
  return testo;
}

}  // namespace

TEST(ContaClausoleELetterali, SegueVirgoleEXMaiuscole) {
  std::vector<int32_t> centocinquanta(150, 1);
  centocinquanta[0] = 2;
  const Caso casi[] = {
      {"(X1 or !X2),(X3)", {2, 1}},
      {"(!X12)", {1}},
      {"", {0}},
      {"(X7)\r", {1}},
      {"(x1 or X2)", {1}},  // a lower-case x is not a literal's mark
      {",,", {0, 0, 0}},    // counted without any check of the text
      {"(X1),(X2),(X3 or X4)", {1, 1, 2}},
      {"(X1 or X1 or !!X1)", {3}},
      {piu_di_cento_clausole(), centocinquanta},
  };
  for (const Caso& c : casi) {
    frml record;
    record.stringa = c.testo;
    conta_clausole_e_letterali(record);
    ASSERT_EQ(record.num_clausole, static_cast<int32_t>(c.letterali.size())) << c.testo;
    for (size_t i = 0; i < c.letterali.size(); ++i) {
      EXPECT_EQ(record.num_letterali[i], c.letterali[i]) << c.testo << " clausola " << i;
    }
  }
}

TEST(StampaLetteraliPerClausola, UnaRigaPerClausola) {
  Cattura cattura;
  frml record;
  record.stringa = "(X1 or !X2),(X3)";
  conta_clausole_e_letterali(record);
  stampa_letterali_per_clausola(record);
  EXPECT_EQ(cattura.testo(),
            "2 letterali/e nella clausola numero 1\n1 letterali/e nella clausola numero 2\n");
}
