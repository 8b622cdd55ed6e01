// One run of the comparison as the child process makes it: the file read, the search without
// trace under one heuristic and seed, the model checked against the file's clauses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/esito_corsa.h"
#include "state/letterali.h"

struct RichiestaCorsa {
  std::string file;
  int32_t euristica = 1;
  uint64_t seme = 0;
  double limite_tempo = -1;  // seconds; negative: none
  std::optional<int64_t> limite_split;
};

// Runs the request in this process, which must be a fresh child (it fills the solver's
// process-wide state) and returns its record. Prints nothing. The fields file, euristica,
// seme and versione are set; byte is left to the caller.
EsitoCorsa esegui_corsa_figlia(const RichiestaCorsa& richiesta);

// Empty when the model, a list of literal texts each followed by a blank as the search
// leaves it, gives no literal with its opposite and makes each clause (a list of cell codes)
// true; otherwise the reason, starting with MOTIVO_MODELLO_ERRATO.
std::string controlla_modello(const std::vector<std::vector<Cella>>& clausole,
                              const std::string& modello);
