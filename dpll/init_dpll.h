// The solver run: filling the matrix, the one timed search, the report; and menu option 5.
#pragma once

#include <cstdint>
#include <string>

#include "state/stato.h"

// Runs the search on the formula of the record (or on the CNF file while da_file is true)
// with the given heuristic, prints the report and waits for Enter.
void init_DPLL(frml formula_corrente, int32_t euristica_scelta);

// Menu option 5: empties soluzione and runs the current formula with the current heuristic.
void esegui_opzione_5();

// The pieces a run is made of, shared with the command-line form.
// Resets the run's counters (conta_let, conta_num_unitarie, numero_split) and
// clausola_vuota_alla_riga.
void azzera_contatori_corsa();
// Fills the matrix from a formula text, after the run's opening trace lines.
void riempi_da_testo(const std::string& testo);
// The run's trace lines before and after the matrix is filled from the CNF file.
void annuncia_corsa_da_file();
void conferma_corsa_da_file();

struct EsitoRicerca {
  bool soddisfacibile;
  double secondi;  // wall-clock time of the search, its trace included
};
// The one timed search of a run: the wall clock read around esegui_DPLL, the trace written
// out before the second reading. With an empty clause in the file the clock is read twice
// with no search between, and the answer is unsatisfiable.
EsitoRicerca ricerca_cronometrata(int32_t euristica_scelta);
