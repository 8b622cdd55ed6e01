// The DIMACS CNF reader and the filling of the matrix from the current file.
// Most cases are fixture files under tests/cnf: accettati/NAME.cnf with NAME.atteso holding
// "conta_clau N", "clausola_vuota_alla_riga L" when the file has an empty clause, and then
// the cells of each matrix row, one row per line; rifiutati/NAME.cnf with NAME.atteso
// holding "N: reason", the line and reason of the refusal. Both are read as the program
// reads a named file, so that the compressed ones among them are decompressed.

#include "sources/lettore_cnf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "dpll/esegui_dpll.h"
#include "sources/carica_da_file.h"
#include "sources/file_cnf.h"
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

// The fixtures of a folder, in name order: every file but the expected outcomes (a fixture
// may be named as it likes, such as a plain text called .gz).
std::vector<fs::path> fixture_in(const fs::path& cartella) {
  std::vector<fs::path> file;
  for (const auto& voce : fs::directory_iterator(cartella)) {
    if (voce.path().extension() != ".atteso") file.push_back(voce.path());
  }
  std::sort(file.begin(), file.end());
  return file;
}

// What a run finds after filling: conta_clau, the empty clause's line, every row.
std::string matrice_riempita() {
  std::string testo = "conta_clau " + std::to_string(conta_clau) + "\n";
  if (clausola_vuota_alla_riga != 0) {
    testo += "clausola_vuota_alla_riga " + std::to_string(clausola_vuota_alla_riga) + "\n";
  }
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
  const auto file = fixture_in(CARTELLA_FIXTURE / "accettati");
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
  const auto file = fixture_in(CARTELLA_FIXTURE / "rifiutati");
  ASSERT_FALSE(file.empty());
  for (const fs::path& cnf : file) {
    SCOPED_TRACE(cnf.filename().string());
    Cattura cattura;
    Matrice matrice;
    const EsitoFileCnf esito = leggi_file_cnf(cnf.string(), matrice);
    const auto* errore = std::get_if<ErroreCnf>(&esito);
    ASSERT_NE(errore, nullptr);
    EXPECT_EQ(errore->file, cnf.string());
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
      (cartella.percorso() / "tubo.cnf").string(),  // opening a pipe would wait for a writer
      "",
  };
  cartella.scrivi("esiste.cnf", "p cnf 1 1\n1 0\n");
  ASSERT_EQ(mkfifo((cartella.percorso() / "tubo.cnf").c_str(), 0600), 0);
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

namespace {

// The status column of the benchmark folder's README: file name -> "SAT" or "UNSAT".
std::map<std::string, std::string> stati_pubblicati(const fs::path& cartella) {
  std::map<std::string, std::string> stati;
  std::istringstream righe(contenuto(cartella / "README.md"));
  const std::regex riga_tabella(R"(^\| *([^ |]+\.cnf) *\|[^|]*\|[^|]*\|[^|]*\| *(SAT|UNSAT) *\|)");
  std::smatch parti;
  for (std::string riga; std::getline(righe, riga);) {
    if (std::regex_search(riga, parti, riga_tabella)) stati[parti[1]] = parti[2];
  }
  return stati;
}

// True when the literals of soluzione hold no pair of opposites and every clause of the
// file holds one of them.
bool soluzione_soddisfa(const fs::path& cnf) {
  std::set<Cella> vere;
  std::istringstream parole(soluzione);
  for (std::string parola; parole >> parola;) vere.insert(codice_letterale(parola));
  for (Cella c : vere) {
    if (vere.count(opposto_di(c)) != 0) return false;
  }
  Matrice clausole;
  std::ifstream ingresso(cnf, std::ios::binary);
  leggi_cnf(ingresso, clausole);
  for (int32_t r = 0; r < clausole.num_righe(); ++r) {
    const auto riga = clausole.riga(r);
    if (std::none_of(riga.begin(), riga.end(), [&](Cella c) { return vere.count(c) != 0; })) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Files the search finishes within a fraction of a second under every heuristic; the others
// of the folder are left to the benchmarks, since some take minutes.
TEST(LettoreCnf, FileDiProvaPubbliciDecisiComeDaPubblicazione) {
  const fs::path cartella = DPLL_CARTELLA_CNF;
  if (!fs::is_directory(cartella)) GTEST_SKIP() << "no benchmark folder at " << cartella;
  const auto stati = stati_pubblicati(cartella);
  const char* veloci[] = {"ais6.cnf",     "anomaly.cnf",  "flat30-1.cnf", "flat50-1.cnf",
                          "hole6.cnf",    "ii8a1.cnf",    "par8-1-c.cnf", "par8-2-c.cnf",
                          "uf20-01.cnf",  "uf20-05.cnf",  "uf50-01.cnf",  "uf50-02.cnf",
                          "uuf50-01.cnf", "uuf50-02.cnf", "uuf50-03.cnf", "aim-50-1_6-yes1-1.cnf"};
  for (const char* nome : veloci) {
    ASSERT_EQ(stati.count(nome), 1u) << nome << " missing from the README table";
    for (int32_t euristica_scelta = 1; euristica_scelta <= 4; ++euristica_scelta) {
      SCOPED_TRACE(std::string(nome) + " euristica " + std::to_string(euristica_scelta));
      Cattura cattura;
      traccia_attiva = false;
      nome_file = (cartella / nome).string();
      ASSERT_EQ(carica_da_file(), EsitoCarica::caricato);
      const bool soddisfacibile = esegui_DPLL(euristica_scelta);
      traccia_attiva = true;
      EXPECT_EQ(soddisfacibile ? "SAT" : "UNSAT", stati.at(nome));
      if (soddisfacibile) {
        EXPECT_TRUE(soluzione_soddisfa(cartella / nome)) << soluzione;
      }
    }
  }
}
