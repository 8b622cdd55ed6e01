// The reasons a run gives when it has no answer, shared by the single run and by the
// comparison of heuristics, each text written here once.
#pragma once

#include <cstdint>
#include <string>

// "impossibile aprire il file NOME": the file does not open as a regular file.
std::string testo_file_non_aperto(const std::string& nome);

// Why the last search stopped without an answer (dpll/arresto.h), given the limits it ran
// with; empty when it answered.
std::string motivo_arresto(double limite_tempo, int64_t limite_split);
