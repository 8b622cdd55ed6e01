// The explorer page: one self-contained HTML file, the page's template with the recorded
// search, its refutation, the run and the trace written into it as JSON.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/traccia_pagina.h"
#include "dpll/esplorazione.h"
#include "dpll/statistiche.h"

// What the page says of the run besides the search itself.
struct CorsaEsplorata {
  std::string sorgente;  // the file name or the formula text
  int32_t euristica = 1;
  uint64_t seme = 0;
  std::string risposta;  // "SAT", "UNSAT" or "sconosciuta"
  std::string motivo;
  int32_t split = 0;
  double secondi = 0;
  Statistiche statistiche;
  int64_t clausola_vuota = 0;  // the line of the file's empty clause, 0 when none
  std::string soluzione;       // the literals of a satisfying path
};

// Writes the page to `file`, closing the trace's collection when the trace's turn comes (its
// workers finish while the rest is written); false (errno set) when it cannot be written.
bool scrivi_pagina_esplora(const std::string& file, const CorsaEsplorata& corsa,
                           const Esplorazione& registrazione, RaccoltaTraccia& traccia);
