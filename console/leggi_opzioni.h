// Reading the command line's arguments with getopt_long, by the table of options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// What the arguments ask for; every field holds its option's default when not given.
struct Opzioni {
  int32_t euristica = 1;
  std::optional<std::string> formula;  // --formula: the text to solve
  std::vector<std::string> file;       // the arguments that are no option
  bool senza_traccia = false;
  bool dimacs = false;
  std::string albero;   // --albero: the DOT file, or empty
  std::string esplora;  // --esplora: the page, or empty
  int64_t esplora_max = 20000;
  std::string prova;  // --prova: the DRAT file, or empty
  bool prova_binaria = false;
  bool risoluzione = false;
  std::optional<uint64_t> seme;
  bool statistiche = false;
  double limite_tempo = -1;  // seconds; negative: none
  std::optional<int64_t> limite_split;
  std::optional<int32_t> profondita_traccia;
  bool silenzioso = false;
  bool aiuto = false;
  bool versione = false;
};

// The options, or the one-line reason (in Italian, without "dpll: ") why they are wrong.
// Accepts "--euristica=3", "--euristica 3", "-e 3" and "-e3"; "--" ends the options; "-"
// alone is a file (standard input). May be called again for another argument vector.
std::variant<Opzioni, std::string> leggi_opzioni(int argc, char** argv);
