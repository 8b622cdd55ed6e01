// The comparison's printed result: the table of the runs, the reasons of the runs without an
// answer, the disagreements and wrong models, and the summary per heuristic with PAR-2.
#pragma once

#include <string>
#include <vector>

#include "console/esito_corsa.h"

// One line per file on which two heuristics disagree (one says SAT, another UNSAT) and one
// per run whose model failed the check; empty when there is none.
std::vector<std::string> allarmi(const std::vector<EsitoCorsa>& esiti);

// The whole text: a heading line, the table (one row per run, in the order of `esiti`, which
// the caller sorts by `prima`), the reasons grouped per file, the alarms, the summary. PAR-2
// counts an unanswered run (unknown or error) as twice `limite_par2` seconds; a refused file
// counts in no heuristic's PAR-2. The same runs give the same text, byte for byte, but for
// the seconds columns.
std::string testo_confronto(const std::vector<EsitoCorsa>& esiti, double limite_par2);
