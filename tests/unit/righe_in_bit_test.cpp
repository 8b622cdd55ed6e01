// The index as bits against the matrix after every step of searches on random formulas, and
// the search's trace with the bits and with the lists of the index.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "dpll/esegui_dpll.h"
#include "dpll/osservatore.h"
#include "dpll/scelta_casuale.h"
#include "tests/unit/formule_casuali.h"
#include "tests/unit/supporto.h"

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

// Compares the bits after every event of the search; keeps the first difference.
class Verifica : public Osservatore {
 public:
  std::string prima_differenza;
  int64_t passi = 0;

  void nodo(int64_t, int64_t, Arco, Cella, int32_t) override { controlla("nodo"); }
  void esito(int64_t, EsitoNodo) override { controlla("esito"); }
  void assegnato(Cella, int32_t) override { controlla("assegnato"); }
  void unitaria(Cella, int32_t) override { controlla("unitaria"); }
  void conflitto(int32_t, Cella) override { controlla("conflitto"); }
  void puro(Cella) override { controlla("puro"); }
  void split(Cella) override { controlla("split"); }
  void backtrack(Cella) override { controlla("backtrack"); }

 private:
  void controlla(const char* evento) {
    ++passi;
    if (!prima_differenza.empty()) return;
    const std::string d = differenze();
    if (!d.empty()) prima_differenza = std::string(evento) + " " + std::to_string(passi) + ": " + d;
  }
};

struct Serie {
  FormulaCasuale (*formula)(std::mt19937&);
  int prove;
};

// Small formulas (variables repeat within a clause: rows with a literal twice, or with both
// signs), and formulas of a few hundred rows, whose bits span several words.
FormulaCasuale formula_piccola(std::mt19937& caso) { return formula_casuale(caso, 7, 16, 4); }
FormulaCasuale formula_grande(std::mt19937& caso) { return formula_casuale(caso, 40, 300, 4); }
constexpr Serie SERIE[] = {{formula_piccola, 300}, {formula_grande, 20}};

}  // namespace

// With the trace and without it, under every heuristic and every way of filling the matrix
// (the file with a gap puts empty rows before the end of the scan).
TEST(RigheInBit, SeguonoLaMatriceDopoOgniPasso) {
  for (const bool con_traccia : {false, true}) {
    for (const Serie serie : SERIE) {
      std::mt19937 caso(2027);
      Cattura cattura;
      traccia_attiva = con_traccia;
      for (int prova = 0; prova < serie.prove; ++prova) {
        const FormulaCasuale f = serie.formula(caso);
        const auto modo = static_cast<Riempimento>(prova % 3);
        const int euristica_scelta = 1 + prova % 4;
        riempi_matrice_da(f, modo, caso);
        matrix_cnf.forza_bit(true);
        usa_seme(static_cast<uint64_t>(prova));
        Verifica verifica;
        osservatori = {&verifica};
        esegui_DPLL(euristica_scelta);
        osservatori.clear();
        ASSERT_EQ(verifica.prima_differenza, "")
            << "formula " << prova << " (euristica " << euristica_scelta
            << (con_traccia ? ", con la traccia)" : ")");
        EXPECT_GT(verifica.passi, 0);
      }
    }
  }
  traccia_attiva = true;
  matrix_cnf.forza_bit(std::nullopt);
  usa_orologio();
}

// The bits find the rows the lists find, in the same order: the same trace, byte for byte.
TEST(RigheInBit, LaTracciaEQuellaDelleListe) {
  for (const Serie serie : SERIE) {
    std::mt19937 caso(11);
    for (int prova = 0; prova < serie.prove; ++prova) {
      const FormulaCasuale f = serie.formula(caso);
      const auto modo = static_cast<Riempimento>(prova % 3);
      const int euristica_scelta = 1 + prova % 4;
      std::string tracce[2];
      for (int con_bit = 0; con_bit < 2; ++con_bit) {
        Cattura cattura;
        std::mt19937 stesso_caso(static_cast<unsigned>(prova));
        riempi_matrice_da(f, modo, stesso_caso);
        matrix_cnf.forza_bit(con_bit == 1);
        usa_seme(static_cast<uint64_t>(prova));
        esegui_DPLL(euristica_scelta);
        tracce[con_bit] = cattura.testo();
      }
      ASSERT_EQ(tracce[0], tracce[1])
          << "formula " << prova << " (euristica " << euristica_scelta << ")";
    }
  }
  matrix_cnf.forza_bit(std::nullopt);
  usa_orologio();
}
