// Reading the command line's arguments with getopt_long, by the table of options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/opzioni.h"

// The slice of --parte: the K-th (from 1) of N.
struct Parte {
  int64_t k = 1;
  int64_t n = 1;
};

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
  bool confronta = false;
  std::vector<int32_t> euristiche{1, 2, 3, 4};  // --euristiche, in the order given
  std::optional<int32_t> processi;              // -j; none: the cores available
  std::optional<Parte> parte;
  bool unisci = false;
  std::string csv;           // --csv FILE, or empty
  std::string json;          // --json FILE, or empty
  std::string grafico;       // --grafico FILE.svg, or empty
  std::vector<Chiave> date;  // the options given, each once, in the order first given
  bool aiuto = false;
  bool versione = false;
};

// The options, or the one-line reason (in Italian, without "dpll: ") why they are wrong.
// Accepts "--euristica=3", "--euristica 3", "-e 3" and "-e3"; "--" ends the options; "-"
// alone is a file (standard input). With --confronta the arguments are CNF files and folders,
// with --unisci the JSON files of the slices. May be called again for another argument vector.
std::variant<Opzioni, std::string> leggi_opzioni(int argc, char** argv);
