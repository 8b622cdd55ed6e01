// The progress line, written straight to standard error.

#include "console/avanzamento.h"

#include <unistd.h>

#include <cstdio>

// Each tick reads the search's live counters through a stored reference, so the `Statistiche`
// passed in must outlive this object.
Avanzamento::Avanzamento(const Statistiche& conti)
    : conti_(conti), inizio_(std::chrono::steady_clock::now()) {}

Avanzamento::~Avanzamento() {
  if (mostrata_) std::fputs("\r\x1b[K", stderr);
}

void Avanzamento::battito() {
  const double secondi =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio_).count();
  // Returning before `mostrata_` is set spares short searches the erase too, and keeps the nodes/s
  // divisor at least 1.
  if (secondi < 1.0) return;
  mostrata_ = true;
  // The trailing erase clears leftovers when the line shrinks, as when depth goes from 10 to 9.
  std::fprintf(stderr, "\rtempo %.1f s  nodi %lld  split %lld  profondita' %d  nodi/s %.0f\x1b[K",
               secondi, static_cast<long long>(conti_.nodi), static_cast<long long>(conti_.split),
               profondita_, static_cast<double>(conti_.nodi) / secondi);
  std::fflush(stderr);
}
