// Random formulas and their brute-force check.

#include "tests/unit/formule_casuali.h"

#include <set>
#include <sstream>

// Generates random CNF formulas from a seeded generator, writes them as text and judges them
// without the solver. Tests take the expected answer from the exhaustive check, then pass the
// solver's solution string to the verifier, which looks for contradictions first and for
// unsatisfied clauses second.
std::string FormulaCasuale::testo(std::mt19937& caso, bool doppi_segni) const {
  std::string t;
  for (size_t i = 0; i < clausole.size(); ++i) {
    t += i == 0 ? "(" : "),(";
    for (size_t j = 0; j < clausole[i].size(); ++j) {
      if (j > 0) t += " or ";
      // The generator is drawn from only when doppi_segni is set, so printing a formula without
      // doubled signs leaves the random sequence untouched.
      if (doppi_segni && caso() % 4 == 0) t += "!!";
      if (clausole[i][j].negato) t += "!";
      t += "X" + std::to_string(clausole[i][j].variabile);
    }
  }
  return t + ")";
}

bool FormulaCasuale::soddisfacibile() const {
  // The shift needs variabili below 32.
  for (uint32_t assegnamento = 0; assegnamento < (1u << variabili); ++assegnamento) {
    bool tutte = true;
    for (const Clausola& c : clausole) {
      bool vera = false;
      for (const Letterale& l : c) {
        // Bit v-1 holds variable v: assignment 5 (binary 101) makes X1 and X3 true and X2 false.
        const bool valore = (assegnamento >> (l.variabile - 1)) & 1u;
        if (valore != l.negato) vera = true;
      }
      if (!vera) {
        tutte = false;
        break;
      }
    }
    if (tutte) return true;
  }
  return false;
}

std::string FormulaCasuale::verifica_soluzione(const std::string& soluzione) const {
  std::set<std::string> veri;
  std::istringstream parole(soluzione);
  for (std::string p; parole >> p;) veri.insert(p);
  for (const std::string& l : veri) {
    const std::string opposto = l[0] == '!' ? l.substr(1) : "!" + l;
    if (veri.count(opposto)) return "soluzione incoerente: " + l + " e " + opposto;
  }
  for (const Clausola& c : clausole) {
    bool vera = false;
    for (const Letterale& l : c) {
      // A variable missing from the solution makes neither of its literals true, so partial
      // solutions must already satisfy each clause.
      vera = vera || veri.count((l.negato ? "!X" : "X") + std::to_string(l.variabile));
    }
    if (!vera) return "una clausola resta falsa";
  }
  return "";
}

FormulaCasuale formula_casuale(std::mt19937& caso, int max_variabili, int max_clausole,
                               int max_lunghezza) {
  FormulaCasuale f;
  f.variabili = 1 + static_cast<int>(caso() % static_cast<unsigned>(max_variabili));
  const int clausole = 1 + static_cast<int>(caso() % static_cast<unsigned>(max_clausole));
  for (int i = 0; i < clausole; ++i) {
    Clausola c;
    const int lunghezza = 1 + static_cast<int>(caso() % static_cast<unsigned>(max_lunghezza));
    for (int j = 0; j < lunghezza; ++j) {
      // Braces evaluate left to right, so the variable is drawn before the sign and a seed
      // reproduces the same formula.
      c.push_back(
          {1 + static_cast<int>(caso() % static_cast<unsigned>(f.variabili)), caso() % 2 == 1});
    }
    f.clausole.push_back(c);
  }
  return f;
}
