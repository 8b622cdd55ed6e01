// The runs of a comparison in files: one CSV row or one JSON object (one line) per run, with
// the same fields in the same order, and the strict reader of the lab's own JSON lines that
// --unisci merges.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "console/esito_corsa.h"
#include "sources/lettore_cnf.h"

// The fields of every row and object, in order.
inline constexpr const char* CAMPI_CORSA[] = {
    "file",      "euristica", "risposta", "motivo",    "split",    "nodi", "propagazioni", "puri",
    "backtrack", "secondi",   "seme",     "variabili", "clausole", "byte", "versione"};

// The header row and one row per run, each ended by "\n" (RFC 4180 quoting).
std::string testo_csv(const std::vector<EsitoCorsa>& esiti);
// One JSON object per run, each on a line of its own.
std::string testo_json(const std::vector<EsitoCorsa>& esiti);
std::string riga_json(const EsitoCorsa& e);

// The runs of a file written by testo_json, or the message of the first error: the file that
// does not open, or the file, line and reason (told as a CNF reader's error is). Every line
// must be one object with exactly the fields above, each once, of its type; an empty line,
// a field unknown or missing is an error. Never ends the process.
using CorseLette = std::variant<std::vector<EsitoCorsa>, std::string>;
CorseLette leggi_json_corse(const std::string& nome);
// As leggi_json_corse, on the text of a file named `nome`.
CorseLette leggi_testo_json_corse(const std::string& nome, const std::string& testo);
