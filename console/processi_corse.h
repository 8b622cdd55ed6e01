// The runs of the comparison, each in a child process of its own, N at a time: a crash, a
// hang or a limit in one run never stops the others.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/corsa_figlia.h"
#include "console/esito_corsa.h"

struct Lavoro {
  RichiestaCorsa richiesta;
  std::string rifiuto;  // not empty: refused before any run (a folder that cannot be read)
};

struct EsitoProcessi {
  // By the order of the jobs; nullopt for a run that did not end (the lab was interrupted).
  std::vector<std::optional<EsitoCorsa>> esiti;
  int segnale = 0;  // the signal (SIGINT, SIGTERM) that interrupted the lab, or 0
};

// Runs every job in a forked child, at most `processi` at a time, each writing its record
// back over a pipe. A child killed by a signal is an error naming the signal; one that
// outlives twice the limit of time by 5 s is killed and its run is unknown. `avanza` is
// called with the number of runs done after each one ends and a few times a second.
// SIGINT or SIGTERM kill the children still running and end the runs early.
EsitoProcessi esegui_in_processi(const std::vector<Lavoro>& lavori, int32_t processi,
                                 const std::function<void(size_t)>& avanza);

// The cores this process may run on (its affinity mask), at least 1.
int32_t core_disponibili();

// "terminato dal segnale 11 (SIGSEGV)".
std::string testo_segnale(int segnale);
