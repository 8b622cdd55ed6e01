// The append to "formule.dat": a new last line, never joined to the line before it.

#include "sources/lista_formule.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh empty folder, and goes back to the old one afterwards.
class AppendNuovaFormula : public ::testing::Test {
 protected:
  void SetUp() override {
    precedente_ = fs::current_path();
    char modello[] = "/tmp/dpll_lista_XXXXXX";
    ASSERT_NE(mkdtemp(modello), nullptr);
    cartella_ = modello;
    fs::current_path(cartella_);
  }
  void TearDown() override {
    fs::current_path(precedente_);
    fs::remove_all(cartella_);
  }

  static void scrivi(const std::string& contenuto) {
    std::ofstream("formule.dat", std::ios::binary) << contenuto;
  }
  static std::optional<std::string> leggi() {
    std::ifstream file("formule.dat", std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream contenuto;
    contenuto << file.rdbuf();
    return contenuto.str();
  }

 private:
  fs::path precedente_;
  fs::path cartella_;
};

}  // namespace

TEST_F(AppendNuovaFormula, AggiungeUnaRigaSenzaUnirlaAllaPrecedente) {
  struct Caso {
    std::optional<std::string> prima;  // nullopt: no file
    std::string dopo;
  };
  const Caso casi[] = {
      {std::nullopt, "(X1 or !X2),(X3)\n"},       {"", "(X1 or !X2),(X3)\n"},
      {"(X5)\n", "(X5)\n(X1 or !X2),(X3)\n"},     {"(X5)", "(X5)\n(X1 or !X2),(X3)\n"},
      {"(X5)\n\n", "(X5)\n\n(X1 or !X2),(X3)\n"}, {"(X5)\r", "(X5)\r\n(X1 or !X2),(X3)\n"},
  };
  for (const Caso& c : casi) {
    fs::remove("formule.dat");
    if (c.prima) scrivi(*c.prima);
    append_nuova_formula("(X1 or !X2),(X3)");
    EXPECT_EQ(leggi(), c.dopo) << "prima: " << c.prima.value_or("<nessun file>");
  }
}

TEST_F(AppendNuovaFormula, DueAggiunteDanDueRighe) {
  scrivi("(X5)");
  append_nuova_formula("(X1)");
  append_nuova_formula("(X2)");
  EXPECT_EQ(leggi(), "(X5)\n(X1)\n(X2)\n");
}

TEST_F(AppendNuovaFormula, UnaCartellaAlPostoDelFileNonEToccata) {
  fs::create_directory("formule.dat");
  append_nuova_formula("(X1)");
  EXPECT_TRUE(fs::is_directory("formule.dat"));
  EXPECT_TRUE(fs::is_empty("formule.dat"));
}

// Places where no formula can be written, whoever runs the program (root too): a device that
// is always full, a path through a regular file, a path through a missing folder. The append
// gives up without a word and changes nothing around it.
TEST_F(AppendNuovaFormula, UnFileCheNonSiPuoScrivereNonCambiaNulla) {
  struct Caso {
    const char* nome;
    const char* collegamento;  // where formule.dat points
  };
  const Caso casi[] = {
      {"disco pieno", "/dev/full"},
      {"cartella che e' un file", "file/formule.dat"},
      {"cartella che manca", "manca/formule.dat"},
  };
  scrivi("(X5)\n");
  fs::rename("formule.dat", "file");
  for (const Caso& c : casi) {
    fs::remove("formule.dat");
    fs::create_symlink(c.collegamento, "formule.dat");
    append_nuova_formula("(X1)");
    EXPECT_TRUE(fs::is_symlink("formule.dat")) << c.nome;
    EXPECT_FALSE(fs::exists("manca")) << c.nome;
    std::ifstream file("file", std::ios::binary);
    std::ostringstream contenuto;
    contenuto << file.rdbuf();
    EXPECT_EQ(contenuto.str(), "(X5)\n") << c.nome;
  }
}

// A file that stops growing partway through the line (a full disk, a size limit): the write
// that is cut short ends the append, the file goes back to the lines it held, the user is
// told on standard error, and the next formula is appended as usual.
TEST_F(AppendNuovaFormula, UnaScritturaInterrottaNonToccaLeRighePrecedenti) {
  scrivi("(X5)\n");
  rlimit prima{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
  // Past the limit a write fails with EFBIG instead of raising SIGXFSZ.
  const auto gestore = signal(SIGXFSZ, SIG_IGN);
  rlimit limite = prima;
  limite.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  // Standard error goes to a pipe: a capture file would be cut short by the same limit.
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  const int errore_standard = dup(STDERR_FILENO);
  dup2(tubo[1], STDERR_FILENO);
  append_nuova_formula("(X1 or !X2),(X3)");
  dup2(errore_standard, STDERR_FILENO);
  close(errore_standard);
  close(tubo[1]);
  char letti[256];
  const ssize_t n = read(tubo[0], letti, sizeof letti);
  close(tubo[0]);
  const std::string errori(letti, static_cast<size_t>(n > 0 ? n : 0));
  setrlimit(RLIMIT_FSIZE, &prima);
  signal(SIGXFSZ, gestore);
  EXPECT_EQ(leggi(), "(X5)\n");
  EXPECT_EQ(errori, "dpll: formula non salvata in formule.dat: file troppo grande\n");
  append_nuova_formula("(X2)");
  EXPECT_EQ(leggi(), "(X5)\n(X2)\n");
}
