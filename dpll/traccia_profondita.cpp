// The trace of the top of the search tree, and the lines that stand for the hidden subtrees.

#include "dpll/traccia_profondita.h"

#include <limits>

#include "state/uscita.h"

int32_t profondita_traccia = std::numeric_limits<int32_t>::max();

TracciaPerProfondita::TracciaPerProfondita() : richiesta_(traccia_attiva) {}

TracciaPerProfondita::~TracciaPerProfondita() { traccia_attiva = richiesta_; }

void TracciaPerProfondita::entra(int32_t profondita) {
  // Without a requested trace nothing is counted, so no summary line follows. With
  // profondita_traccia at 2, depth 3 is the first hidden.
  if (!richiesta_ || profondita <= profondita_traccia) return;
  traccia_attiva = false;
  ++nascosti_;
}

void TracciaPerProfondita::torna(int32_t profondita) {
  // A return to a call that is itself hidden stays in the same subtree, so the count goes on.
  if (profondita <= profondita_traccia) chiudi_nascosto("fallito");
}

void TracciaPerProfondita::fine(bool soddisfatta) {
  chiudi_nascosto(soddisfatta ? "soddisfatto" : "fallito");
}

void TracciaPerProfondita::chiudi_nascosto(std::string_view esito) {
  // Restored before the summary line, which itself goes through traccia.
  traccia_attiva = richiesta_;
  if (nascosti_ == 0) return;
  traccia("DEBUG: [sottoalbero nascosto di ", nascosti_, " nodi oltre la profondità ",
          profondita_traccia, ": ", esito, "]");
  nascosti_ = 0;
}
