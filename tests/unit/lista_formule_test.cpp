// The append to "formule.dat": a new last line, never joined to the line before it.

#include "sources/lista_formule.h"

#include <gtest/gtest.h>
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
