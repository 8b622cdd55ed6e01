// Random small CNF formulas for property tests, with a brute-force check of their answer
// and of a solution string.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct Letterale {
  int variabile;  // 1 .. n
  bool negato;
};
using Clausola = std::vector<Letterale>;

struct FormulaCasuale {
  int variabili = 0;
  std::vector<Clausola> clausole;

  // The formula text, literals written X<i> or !X<i>; with `doppi_segni`, some literals
  // get an extra pair of '!' in front, which means the same literal.
  std::string testo(std::mt19937& caso, bool doppi_segni) const;
  // True when some assignment satisfies every clause (tries all 2^variabili).
  bool soddisfacibile() const;
  // Empty when the solution string names no literal with its opposite and makes some
  // literal of every clause true; otherwise what is wrong.
  std::string verifica_soluzione(const std::string& soluzione) const;
};

// A formula with 1..max_variabili variables and 1..max_clausole clauses of 1..max_lunghezza
// literals; variables may repeat within a clause.
FormulaCasuale formula_casuale(std::mt19937& caso, int max_variabili, int max_clausole,
                               int max_lunghezza);
