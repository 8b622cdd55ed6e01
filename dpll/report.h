// The report screen of a run: the formula, the answer, a solution, the heuristic, the
// number of splits and the time of the search.
#pragma once

#include <sys/time.h>

#include <string>

// Prints the report from its first separator line to its last, after the screen has been
// cleared: the formula is the text given, or the file nome_file while da_file is true.
void stampa_report(const std::string& testo_formula, bool soddisfacibile, double secondi);

// Seconds from the first reading to the second: whole seconds plus the difference of the
// microseconds, each part in double precision.
double secondi_trascorsi(const timeval& prima, const timeval& dopo);
