// The output stream: the line buffer, the flush and the screen clearing.

#include "state/uscita.h"

#include <cstdlib>

namespace {
std::FILE* flusso_uscita = nullptr;
}

bool traccia_attiva = true;

void imposta_destinazione(std::FILE* flusso) { flusso_uscita = flusso; }

std::FILE* destinazione() { return flusso_uscita != nullptr ? flusso_uscita : stdout; }

std::string& dettaglio::buffer_riga() {
  static std::string buffer;
  return buffer;
}

void dettaglio::scrivi_buffer() {
  const std::string& b = buffer_riga();
  fwrite_unlocked(b.data(), 1, b.size(), destinazione());
}

std::string formato_reale(double valore) {
  char testo[32];
  std::snprintf(testo, sizeof testo, "%g", valore);
  return testo;
}

void svuota_uscita() { std::fflush(destinazione()); }

void pulisci_schermo() {
  svuota_uscita();
  std::fflush(stdout);
  // The result says nothing the program needs: a terminal that cannot clear stays as it is.
  [[maybe_unused]] int esito = std::system("clear");
}
