// The table of the command line's options: the one place that names each option, its short
// form, its argument, its default, its range and what it does. The parser, --help, the man
// page and the bash completion are all made from it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class Chiave {
  euristica,
  formula,
  senza_traccia,
  dimacs,
  albero,
  esplora,
  esplora_max,
  prova,
  prova_binaria,
  risoluzione,
  seme,
  statistiche,
  limite_tempo,
  limite_split,
  profondita_traccia,
  silenzioso,
  confronta,
  euristiche,
  processi,
  parte,
  unisci,
  csv,
  json,
  grafico,
  aiuto,
  versione,
};

// What an option's argument is, for the completion as well as for the parser.
enum class Argomento {
  nessuno,
  intero,  // a decimal integer within [minimo, massimo]
  reale,   // a decimal number of seconds within [minimo, massimo]
  file,    // a file name (completed with the names of files)
  testo,   // any text
};

struct Opzione {
  Chiave chiave;
  std::string_view lunga;  // without the leading "--"
  char corta;              // the short form after '-', or 0 for none
  Argomento argomento;
  std::string_view nome_valore;  // the argument's name in the help ("N", "FILE"), or ""
  std::string_view predefinito;  // the value without the option, or "" when it has none
  int64_t minimo;                // range of an integer or real argument
  int64_t massimo;
  std::string_view descrizione;  // one Italian line
};

// Every option, in the order --help lists them.
std::span<const Opzione> opzioni();

// The option of a key (every key has one).
const Opzione& opzione(Chiave chiave);
