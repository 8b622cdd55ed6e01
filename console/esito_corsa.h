// The result of one run of the comparison of heuristics (one file under one heuristic): the
// record that the table, the summary, the plot and the CSV and JSON files are made from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class RispostaCorsa { sat, unsat, sconosciuta, rifiutato, errore };

// "SAT", "UNSAT", "sconosciuta", "rifiutato", "errore": the words of the table and the files.
std::string_view testo_risposta(RispostaCorsa risposta);
std::optional<RispostaCorsa> risposta_da_testo(std::string_view testo);

inline bool risolta(RispostaCorsa r) {
  return r == RispostaCorsa::sat || r == RispostaCorsa::unsat;
}

struct EsitoCorsa {
  std::string file;
  int32_t euristica = 0;
  RispostaCorsa risposta = RispostaCorsa::errore;
  std::string motivo;  // why there is no answer (or why it is wrong); empty for an answer
  int64_t split = 0;
  int64_t nodi = 0;
  int64_t propagazioni = 0;
  int64_t puri = 0;
  int64_t backtrack = 0;
  double secondi = 0;  // the search's wall-clock time, as the single run's report gives it
  uint64_t seme = 0;
  int64_t variabili = 0;
  int64_t clausole = 0;
  int64_t byte = 0;  // the file's size on disk (compressed, when it is)
  std::string versione;
};

// The start of the reason of a model that does not satisfy the clauses: such a run is an
// error that makes the comparison's exit status 1.
inline constexpr std::string_view MOTIVO_MODELLO_ERRATO = "modello errato";
inline bool modello_errato(const EsitoCorsa& e) {
  return e.risposta == RispostaCorsa::errore && e.motivo.starts_with(MOTIVO_MODELLO_ERRATO);
}

// The order of the table and of every file: by file name (bytes), then by heuristic.
inline bool prima(const EsitoCorsa& a, const EsitoCorsa& b) {
  if (a.file != b.file) return a.file < b.file;
  return a.euristica < b.euristica;
}
