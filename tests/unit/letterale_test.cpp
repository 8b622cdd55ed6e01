// The literal operations on texts: syntax test, opposite test, negation.

#include "formula/letterale.h"

#include <gtest/gtest.h>

TEST(CheckScritturaLetterale, AccettaLaSintassiDeiLetterali) {
  // Signs may pile up, but one or two digits must follow the X; a leading zero is fine, as in X05.
  for (const char* t : {"X0", "X99", "X05", "!X7", "!!X7", "!!!X12"}) {
    EXPECT_TRUE(check_scrittura_letterale(t)) << t;
  }
}

TEST(CheckScritturaLetterale, RifiutaTuttoIlResto) {
  // The whole text has to match, so a space at either end or a sign after the digits is enough to
  // refuse it.
  for (const char* t :
       {"X", "X100", "x1", "X1a", "!X", "!", "", " X1", "X 1", "X1 ", "Y1", "X-1", "!!", "X1!"}) {
    EXPECT_FALSE(check_scrittura_letterale(t)) << '"' << t << '"';
  }
}

TEST(Opposto, SegueLaRegolaSuiTesti) {
  struct Caso {
    const char* a;
    const char* b;
    bool atteso;
  };
  // The order of the pair matters: a leading sign on the first text is stripped and the rest
  // compared, so !!X1 with !X1 holds but !X1 with !!X1 does not. Empty texts never match, even
  // against a lone sign.
  const Caso casi[] = {
      {"X1", "!X1", true},    {"!X1", "X1", true},     {"X1", "X1", false},   {"!X1", "!X1", false},
      {"X1", "!X12", false},  {"!X1", "X12", false},   {"", "!X1", false},    {"X1", "", false},
      {"", "", false},        {"!X1", "false", false}, {"X1", "true", false}, {"!!X1", "!X1", true},
      {"!X1", "!!X1", false}, {"!", "", false},
  };
  for (const Caso& c : casi) EXPECT_EQ(opposto(c.a, c.b), c.atteso) << c.a << " / " << c.b;
}

TEST(NegaLetterale, TogliOMetteUnSoloSegno) {
  EXPECT_EQ(nega_letterale("X3"), "!X3");
  EXPECT_EQ(nega_letterale("!X3"), "X3");
  EXPECT_EQ(nega_letterale("!!X3"), "!X3");
  // Doubly negated literals are left out because the second check would fail for them: !!X3
  // negates to !X3, whose opposite is X3.
  for (const char* l : {"X0", "!X42", "X7"}) {
    EXPECT_TRUE(opposto(l, nega_letterale(l))) << l;
    EXPECT_TRUE(opposto(nega_letterale(l), l)) << l;
  }
}
