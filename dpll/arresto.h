// Stopping a search before its answer: a limit of splits, a request set asynchronously (a
// timer at the limit of time, a signal), and the timer's ticks for the observers. The search
// tests the two requests once per call; whoever runs the search makes them.
#pragma once

#include <csignal>
#include <cstdint>

// Why the last search stopped without an answer; nessuno when it answered.
enum class Arresto { nessuno, limite_tempo, limite_split, segnale };

// Set from a signal handler, read by the search at each call. arresto_richiesto: 0, or
// ARRESTO_PER_TEMPO, or the number of the signal that asks the search to stop.
// battito_richiesto: nonzero when the observers are owed a tick.
extern volatile std::sig_atomic_t arresto_richiesto;
extern volatile std::sig_atomic_t battito_richiesto;
inline constexpr std::sig_atomic_t ARRESTO_PER_TEMPO = -1;

// The most splits a search may make; at the next one the search stops.
extern int64_t limite_split;

// Written by the search when it returns: why it stopped early, and the signal that asked.
extern Arresto arresto_ricerca;
extern int segnale_arresto;

// Puts every variable above back to its start value: no limit, no request, no stop.
void azzera_arresto();
