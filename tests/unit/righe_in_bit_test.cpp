// The index as bits against the matrix after every step of searches on random formulas, and
// the search's trace with the bits and with the lists of the index.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/unit/formule_casuali.h"
#include "tests/unit/supporto.h"
#include "tests/unit/verifica_passi.h"

namespace {

// What differs between the bits and the matrix with its index, or "".
std::string differenze() {
  const RigheInBit* bit = matrix_cnf.righe_in_bit();
  if (bit == nullptr) return "bit non costruiti; ";
  std::ostringstream d;
  int32_t prima_vuota = bit->righe();
  for (int32_t r = 0; r < bit->righe(); ++r) {
    const bool aperta = matrix_cnf.lunghezza(r) > 0 && matrix_cnf.cella(r, 0) != VERA;
    if (bit->aperta(r) != aperta) d << "riga " << r << " aperta; ";
    if (matrix_cnf.lunghezza(r) == 0 && prima_vuota == bit->righe()) prima_vuota = r;
  }
  if (bit->prima_vuota() != prima_vuota) d << "prima riga vuota; ";
  for (Cella c = PRIMO_LETTERALE; c < limite_codici(); ++c) {
    std::vector<int32_t> dai_bit;
    for (int32_t r = 0; r < bit->righe(); ++r) {
      if (bit->tiene(c, r)) dai_bit.push_back(r);
    }
    const std::span<const int32_t> elenco = matrix_cnf.righe_indicizzate_con(c);
    if (dai_bit != std::vector<int32_t>(elenco.begin(), elenco.end())) {
      d << "righe di " << testo_cella(c) << "; ";
    }
  }
  return d.str();
}

// Small formulas (variables repeat within a clause: rows with a literal twice, or with both
// signs), and formulas of a few hundred rows, whose bits span several words.
FormulaCasuale formula_piccola(std::mt19937& caso) { return formula_casuale(caso, 7, 16, 4); }
FormulaCasuale formula_grande(std::mt19937& caso) { return formula_casuale(caso, 40, 300, 4); }
constexpr SerieCasuale SERIE[] = {{formula_piccola, 300}, {formula_grande, 20}};

}  // namespace

// With the trace and without it, under every heuristic and every way of filling the matrix
// (the file with a gap puts empty rows before the end of the scan).
TEST(RigheInBit, SeguonoLaMatriceDopoOgniPasso) {
  for (const bool con_traccia : {false, true}) {
    for (const SerieCasuale serie : SERIE) {
      ASSERT_EQ(verifica_serie(
                    serie, 2027, con_traccia, [] { matrix_cnf.forza_bit(true); }, differenze),
                "");
    }
  }
  matrix_cnf.forza_bit(std::nullopt);
  usa_orologio();
}

// The bits find the rows the lists find, in the same order: the same trace, byte for byte.
TEST(RigheInBit, LaTracciaEQuellaDelleListe) {
  for (const SerieCasuale serie : SERIE) {
    ASSERT_EQ(prima_traccia_diversa(serie, 11, [](bool con_bit) { matrix_cnf.forza_bit(con_bit); }),
              "");
  }
  matrix_cnf.forza_bit(std::nullopt);
  usa_orologio();
}
