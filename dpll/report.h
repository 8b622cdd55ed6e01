// The report screen of a run: the formula, the answer, a solution, the heuristic, the
// number of splits and the time of the search.
#pragma once

#include <sys/time.h>

#include <string>
#include <string_view>

// Prints the report from its first separator line to its last, after the screen has been
// cleared: the formula is the text given, or the file nome_file while da_file is true.
void stampa_report(const std::string& testo_formula, bool soddisfacibile, double secondi);

// The same report for a search stopped before its answer (a limit, a signal: the command
// line's): in place of the answer, the line "-risposta sconosciuta: " and the reason.
void stampa_report_sconosciuta(const std::string& testo_formula, std::string_view motivo,
                               double secondi);

// Seconds from the first reading to the second: whole seconds plus the difference of the
// microseconds, each part in double precision.
double secondi_trascorsi(const timeval& prima, const timeval& dopo);
