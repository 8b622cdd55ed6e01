// The set of rows against std::set under random puts, takes and growth across the sizes
// where a level is added above.

#include "state/insieme_righe.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

std::vector<int32_t> in_ordine(const InsiemeRighe& s) {
  std::vector<int32_t> righe;
  for (int32_t r = s.prima(); r != InsiemeRighe::NESSUNA; r = s.dopo(r)) righe.push_back(r);
  return righe;
}

TEST(InsiemeRighe, ComeUnInsiemeOrdinatoMentreCresce) {
  std::mt19937 caso(12);
  InsiemeRighe s;
  std::set<int32_t> atteso;
  size_t righe = 0;
  // Sizes cross one word, one word of words and one more level, with rows put before and
  // after each growth.
  for (const size_t verso : {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{4095},
                             size_t{4097}, size_t{300000}}) {
    s.cresci(verso);
    righe = verso;
    for (int giro = 0; giro < 2000; ++giro) {
      const auto r = static_cast<int32_t>(caso() % righe);
      if (caso() % 3 == 0) {
        s.togli(r);
        atteso.erase(r);
      } else {
        s.metti(r);
        atteso.insert(r);
      }
    }
    ASSERT_EQ(in_ordine(s), std::vector<int32_t>(atteso.begin(), atteso.end())) << righe;
    for (int prova = 0; prova < 200; ++prova) {
      const auto r = static_cast<int32_t>(caso() % righe);
      const auto dopo = atteso.upper_bound(r);
      EXPECT_EQ(s.dopo(r), dopo == atteso.end() ? InsiemeRighe::NESSUNA : *dopo) << r;
      EXPECT_EQ(s.contiene(r), atteso.count(r) == 1) << r;
    }
  }
  EXPECT_FALSE(s.contiene(static_cast<int32_t>(righe)));
  for (const int32_t r : std::set<int32_t>(atteso)) s.togli(r);
  EXPECT_EQ(s.prima(), InsiemeRighe::NESSUNA);
  s.metti(static_cast<int32_t>(righe) - 1);
  EXPECT_EQ(s.prima(), static_cast<int32_t>(righe) - 1);
  EXPECT_EQ(s.dopo(static_cast<int32_t>(righe) - 1), InsiemeRighe::NESSUNA);
}

TEST(InsiemeRighe, AzzeraToglieTutto) {
  InsiemeRighe s;
  s.azzera(10000);
  s.metti(9000);
  s.azzera(100);
  EXPECT_EQ(s.righe(), 100u);
  EXPECT_EQ(s.prima(), InsiemeRighe::NESSUNA);
  s.cresci(10000);
  EXPECT_FALSE(s.contiene(9000));
}

}  // namespace
