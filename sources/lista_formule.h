// The formula list "formule.dat", one formula text per line: its load into the formula
// table at start-up, the listing of the table, the choice of the current formula (menu
// option 1) and the append of a new formula.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class EsitoLista {
  caricata,    // the table holds the file's formulas
  non_aperta,  // the file is missing or not a readable regular file; the error line is out
};

// Loads every line of "formule.dat" into the table from record 0 on, echoing each line, and
// then shows each formula's counts. A last line without a line end counts as well. Prints
// "Errore apertura file" and loads nothing when the file cannot be read; never exits.
EsitoLista carica_lista_formule();

// Prints one line per formula of the table, with its index.
void mostra_lista();

// Shows the list and asks for the index of a formula until a valid one is typed. With an
// empty table there is nothing to choose: a note, the wait for Enter, and nullopt.
std::optional<int32_t> seleziona_formula();

// Adds the text as a new last line of "formule.dat", creating the file when missing. A
// file whose last line lacks its line end gets one first. Failures are not reported.
void append_nuova_formula(std::string testo);
