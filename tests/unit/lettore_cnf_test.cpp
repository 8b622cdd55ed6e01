// The DIMACS CNF reader and the filling of the matrix from the current file.
// Most cases are fixture files under tests/cnf: accettati/NAME.cnf with NAME.atteso holding
// "conta_clau N" and then the cells of each matrix row, one row per line; rifiutati/NAME.cnf
// with NAME.atteso holding "N: reason", the line and reason of the refusal.

#include "sources/lettore_cnf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "sources/carica_da_file.h"
#include "state/testi.h"
#include "tests/unit/supporto.h"

namespace {

namespace fs = std::filesystem;

const fs::path CARTELLA_FIXTURE = fs::path(DPLL_CARTELLA_PROVE) / "cnf";

std::string contenuto(const fs::path& percorso) {
  std::ifstream file(percorso, std::ios::binary);
  std::ostringstream testo;
  testo << file.rdbuf();
  return testo.str();
}

// The .cnf files of a fixture folder, in name order.
std::vector<fs::path> file_cnf_in(const fs::path& cartella) {
  std::vector<fs::path> file;
  for (const auto& voce : fs::directory_iterator(cartella)) {
    if (voce.path().extension() == ".cnf") file.push_back(voce.path());
  }
  std::sort(file.begin(), file.end());
  return file;
}

// What a run finds after filling: conta_clau, then every row of the matrix.
std::string matrice_riempita() {
  std::string testo = "conta_clau " + std::to_string(conta_clau) + "\n";
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) testo += riga_testo(r) + "\n";
  return testo;
}

EsitoLetturaCnf leggi_testo(const std::string& testo, Matrice& matrice) {
  std::istringstream ingresso(testo);
  return leggi_cnf(ingresso, matrice);
}

std::string intestazione(const std::string& nome) {
  return std::string(LINEA_SEPARATRICE) + "\n\nInizializzazione formule da file: " + nome + "\n" +
         std::string(LINEA_SEPARATRICE) + "\n";
}

// A file in a temporary folder of its own, removed with it.
class CartellaTemporanea {
 public:
  CartellaTemporanea() {
    std::string modello = (fs::temp_directory_path() / "lettore_cnf_XXXXXX").string();
    percorso_ = mkdtemp(modello.data());
  }
  ~CartellaTemporanea() { fs::remove_all(percorso_); }
  CartellaTemporanea(const CartellaTemporanea&) = delete;
  CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

  std::string scrivi(const std::string& nome, const std::string& testo) const {
    std::ofstream(percorso_ / nome, std::ios::binary) << testo;
    return (percorso_ / nome).string();
  }
  const fs::path& percorso() const { return percorso_; }

 private:
  fs::path percorso_;
};

}  // namespace

TEST(LettoreCnf, FileAccettati) {
  const auto file = file_cnf_in(CARTELLA_FIXTURE / "accettati");
  ASSERT_FALSE(file.empty());
  for (const fs::path& cnf : file) {
    SCOPED_TRACE(cnf.filename().string());
    Cattura cattura;
    nome_file = cnf.string();
    ASSERT_EQ(carica_da_file(), EsitoCarica::caricato) << cattura.testo();
    EXPECT_EQ(matrice_riempita(), contenuto(fs::path(cnf).replace_extension(".atteso")));
    EXPECT_EQ(conta_num_unitarie, 0);
    EXPECT_TRUE(unitarie.empty());
    EXPECT_EQ(cattura.testo(), intestazione(nome_file));
  }
}

TEST(LettoreCnf, FileRifiutati) {
  const auto file = file_cnf_in(CARTELLA_FIXTURE / "rifiutati");
  ASSERT_FALSE(file.empty());
  for (const fs::path& cnf : file) {
    SCOPED_TRACE(cnf.filename().string());
    Cattura cattura;
    Matrice matrice;
    std::ifstream ingresso(cnf, std::ios::binary);
    const EsitoLetturaCnf esito = leggi_cnf(ingresso, matrice);
    const auto* errore = std::get_if<ErroreCnf>(&esito);
    ASSERT_NE(errore, nullptr);
    EXPECT_EQ(std::to_string(errore->riga) + ": " + errore->motivo + "\n",
              contenuto(fs::path(cnf).replace_extension(".atteso")));
    EXPECT_EQ(cattura.testo(), "") << "the reader prints nothing";
  }
}

TEST(LettoreCnf, UnFileRifiutatoStampaLaRigaDiErroreENonLasciaRighe) {
  CartellaTemporanea cartella;
  Cattura cattura;
  nome_file = cartella.scrivi("rotto.cnf", "p cnf 2 2\n1 -2 0\n2 x 0\n");
  EXPECT_EQ(carica_da_file(), EsitoCarica::non_valido);
  EXPECT_EQ(cattura.testo(),
            intestazione(nome_file) + "Errore nel file " + nome_file +
                " alla riga 3: letterale non valido (atteso un intero, con un eventuale '-' "
                "davanti)\n");
  EXPECT_EQ(matrix_cnf.num_righe(), 0);
}

TEST(LettoreCnf, NomiCheNonSiAprono) {
  CartellaTemporanea cartella;
  const std::string nomi[] = {
      (cartella.percorso() / "manca.cnf").string(),
      cartella.percorso().string(),  // a directory opens with fopen but is no file
      std::string(10000, 'a') + ".cnf",
      std::string("esiste.cnf\0coda", 15),
      "/dev/null",
      "",
  };
  cartella.scrivi("esiste.cnf", "p cnf 1 1\n1 0\n");
  for (const std::string& nome : nomi) {
    SCOPED_TRACE(nome.substr(0, 80));
    Cattura cattura;
    nome_file = nome;
    EXPECT_EQ(carica_da_file(), EsitoCarica::non_aperto);
    EXPECT_EQ(cattura.testo(), intestazione(nome) + "Errore apertura file!\n");
  }
}

TEST(LettoreCnf, UnFileSenzaPermessoDiLetturaNonSiApre) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  CartellaTemporanea cartella;
  Cattura cattura;
  nome_file = cartella.scrivi("chiuso.cnf", "p cnf 1 1\n1 0\n");
  fs::permissions(nome_file, fs::perms::none);
  EXPECT_EQ(carica_da_file(), EsitoCarica::non_aperto);
}

TEST(LettoreCnf, OgniLetturaPulisceTutteLeRigheDellaPrecedente) {
  CartellaTemporanea cartella;
  Cattura cattura;
  // A file with more declared than written clauses, then search rows after the gap, as a
  // run leaves them.
  nome_file = cartella.scrivi("largo.cnf", "p cnf 3 6\n1 2 0\n");
  ASSERT_EQ(carica_da_file(), EsitoCarica::caricato);
  matrix_cnf.scrivi_riga_unitaria(6, codice_letterale("X9"));
  nome_file = cartella.scrivi("stretto.cnf", "p cnf 1 1\n-1 0\n");
  ASSERT_EQ(carica_da_file(), EsitoCarica::caricato);
  EXPECT_EQ(matrice_riempita(), "conta_clau 0\n!X1\n");
  EXPECT_EQ(matrix_cnf.cella(6, 0), VUOTA);
}

TEST(LettoreCnf, EccessoDiDichiarateFinoAUnMilioneAccettato) {
  Matrice matrice;
  const EsitoLetturaCnf esito = leggi_testo("p cnf 2 1000002\n1 0\n-2 0\n", matrice);
  const auto* conti = std::get_if<ContiCnf>(&esito);
  ASSERT_NE(conti, nullptr);
  EXPECT_EQ(conti->clausole_dichiarate, 1'000'002);
  EXPECT_EQ(conti->clausole_lette, 2);
  EXPECT_EQ(matrice.num_righe(), 1'000'002);
  EXPECT_EQ(matrice.lunghezza(1'000'001), 0);
}

TEST(LettoreCnf, UnMilioneDiClausole) {
  std::string mille;
  for (int i = 0; i < 1000; ++i) {
    mille += std::to_string(i + 1) + " -" + std::to_string((i * 7) % 1000 + 1) + " 0\n";
  }
  std::string testo = "p cnf 1000 1000000\n";
  for (int volte = 0; volte < 1000; ++volte) testo += mille;
  Matrice matrice;
  const EsitoLetturaCnf esito = leggi_testo(testo, matrice);
  const auto* conti = std::get_if<ContiCnf>(&esito);
  ASSERT_NE(conti, nullptr);
  EXPECT_EQ(conti->clausole_lette, 1'000'000);
  EXPECT_EQ(matrice.num_righe(), 1'000'000);
  EXPECT_EQ(testo_cella(matrice.cella(999'999, 0)), "X1000");
  EXPECT_EQ(testo_cella(matrice.cella(999'999, 1)), "!X994");
}

TEST(LettoreCnf, UnaRigaLunghissimaDiUnaSolaClausola) {
  std::string testo = "p cnf 200000 1\n";
  for (int i = 1; i <= 200'000; ++i) testo += std::to_string(i) + ' ';
  testo += "0\n";
  Matrice matrice;
  const EsitoLetturaCnf esito = leggi_testo(testo, matrice);
  ASSERT_TRUE(std::holds_alternative<ContiCnf>(esito));
  EXPECT_EQ(matrice.num_righe(), 1);
  EXPECT_EQ(matrice.lunghezza(0), 200'000);
}

TEST(LettoreCnf, ByteCasualiNonFannoDanni) {
  uint32_t stato = 12345;
  std::string casuali;
  for (int i = 0; i < 1 << 20; ++i) {
    stato = stato * 1664525u + 1013904223u;
    casuali.push_back(static_cast<char>(stato >> 24));
  }
  Matrice matrice;
  // Garbage after the problem line is refused; garbage alone has no problem line and no clause.
  EXPECT_TRUE(std::holds_alternative<ErroreCnf>(leggi_testo("p cnf 1 1\n" + casuali, matrice)));
  Matrice altra;
  leggi_testo(casuali, altra);
}

TEST(LettoreCnf, FileDiProvaPubblici) {
  const fs::path cartella = DPLL_CARTELLA_CNF;
  if (!fs::is_directory(cartella)) GTEST_SKIP() << "no benchmark folder at " << cartella;
  for (const fs::path& cnf : file_cnf_in(cartella)) {
    SCOPED_TRACE(cnf.filename().string());
    Matrice matrice;
    std::ifstream ingresso(cnf, std::ios::binary);
    const EsitoLetturaCnf esito = leggi_cnf(ingresso, matrice);
    const auto* conti = std::get_if<ContiCnf>(&esito);
    ASSERT_NE(conti, nullptr) << std::get<ErroreCnf>(esito).riga;
    // Every file of the folder declares exactly the clauses it holds.
    EXPECT_EQ(conti->clausole_lette, conti->clausole_dichiarate);
    EXPECT_GT(conti->clausole_lette, 0);
  }
}
