// The solver state: every process-wide variable of the program, declared once, grouped by
// who writes it. All of them exist with their start values before main runs and live until
// the process ends. No table has a fixed capacity: each grows as its contents need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/letterali.h"
#include "state/matrice.h"

// One formula of the formula table.
struct frml {
  std::string stringa;       // the formula text, as typed or as read from "formule.dat"
  int32_t num_clausole = 0;  // number of its clauses
  // num_letterali[k]: literals of clause k, for k below num_clausole (set by whoever sets
  // num_clausole); no room kept beyond, so that a long list costs per clause, not per 100.
  std::vector<int32_t> num_letterali;
};

// Sets num_letterali[k] of the record, growing the array when k is past its end.
void imposta_num_letterali(frml& record, int32_t k, int32_t valore);

// --- The formula table: written by the formula list load and by formula entry.
// Records 0 .. conta_formule-1 are in use; formula[conta_formule] always exists and is the
// free record that formula entry fills (so formula.size() == conta_formule + 1).
extern std::vector<frml> formula;
extern int32_t conta_formule;

// --- The current choice: written by the menu and the dialogues of options 1 to 4.
extern int32_t num_formula;    // index of the current formula, 0 .. conta_formule-1 (0 if none)
extern int32_t euristica;      // the splitting heuristic, 1 to 4 whenever the menu is shown
extern bool da_file;           // true while the current formula is the CNF file nome_file
extern std::string nome_file;  // the CNF file name last typed at option 3
extern const int32_t max_num_char;  // most digits of a typed variable index (2: X0 .. X99)

// --- The run: written by the fillers of the matrix and by the search.
// Within a search call rows 0 .. conta_clau-1 of matrix_cnf are in use with no gap (clauses,
// then one one-literal row per pure or splitting literal of the path) and no row from
// conta_clau on exists. After filling, conta_clau is the index of the last clause row.
extern Matrice matrix_cnf;
extern int32_t conta_clau;
extern int32_t conta_let;  // column of the next literal while a formula text is written in
// Line of the CNF file's first empty clause, 0 when there is none (always 0 for a formula
// text): when set, the run answers unsatisfiable without searching.
extern int64_t clausola_vuota_alla_riga;
// The unit list: literals still to propagate in this call. Positions from
// conta_num_unitarie on read as ""; whenever a propagation starts, unitarie.size() equals
// conta_num_unitarie (the search empties the list before refilling both).
extern std::vector<Cella> unitarie;
extern int32_t conta_num_unitarie;
// The literals propagated on the current search path, each followed by one blank.
extern std::string soluzione;
extern int32_t numero_split;  // splits of the current run, failed branches included

// Name of heuristic n as the menu header and the report print it ("" outside 1..4).
std::string_view nome_euristica(int32_t n);

// Puts every variable above back to its start value (tests use it between cases).
void azzera_stato();

// The switches of the search live with the step they steer, each declared once there:
//   traccia_attiva (state/uscita.h): false while the trace is off (command line);
//   profondita_traccia (dpll/traccia_profondita.h): the deepest call whose trace is printed;
//   orologio_estrazione, seme (dpll/scelta_casuale.h): what the random draws come from;
//   osservatori (dpll/osservatore.h): who listens to the search (the tree, the statistics);
//   limite_split, arresto_richiesto (dpll/arresto.h): what stops a search before its answer;
//   ricerca_compatta_forzata (dpll/esegui_dpll.h): which search runs without the trace.
