// The output buffer, its writing out, the flush and the screen clearing.

#include "state/uscita.h"

#include <unistd.h>

#include <cstdlib>

// Defined before the exit hook below, so that it is still alive when the hook runs.
dettaglio::Uscita dettaglio::uscita;

namespace {

std::FILE* flusso_uscita = nullptr;

// Whatever is still buffered when the process ends is written out then.
struct ScaricaAllaFine {
  ScaricaAllaFine() { std::atexit(svuota_uscita); }
} scarica_alla_fine;

}  // namespace

bool traccia_attiva = true;

void imposta_destinazione(std::FILE* flusso) {
  svuota_uscita();
  flusso_uscita = flusso;
  dettaglio::uscita.deciso = false;
}

std::FILE* destinazione() { return flusso_uscita != nullptr ? flusso_uscita : stdout; }

void dettaglio::Uscita::cresci(size_t almeno) {
  size_t nuova = capacita == 0 ? 2 * BLOCCO : capacita;
  while (nuova < usati + almeno) nuova *= 2;
  char* altri = static_cast<char*>(std::realloc(dati, nuova));
  if (altri == nullptr) std::abort();
  dati = altri;
  capacita = nuova;
}

void dettaglio::aggiungi_grande(long long n) {
  char cifre[24];
  auto [fine, errore] = std::to_chars(cifre, cifre + sizeof cifre, n);
  (void)errore;
  uscita.aggiungi(cifre, static_cast<size_t>(fine - cifre));
}

void dettaglio::scarica() {
  if (uscita.usati == 0) return;
  fwrite_unlocked(uscita.dati, 1, uscita.usati, destinazione());
  uscita.usati = 0;
}

void dettaglio::fine_riga_lenta() {
  if (!uscita.deciso) {
    uscita.per_righe = isatty(fileno(destinazione())) != 0;
    uscita.deciso = true;
  }
  if (uscita.per_righe || uscita.usati >= BLOCCO) scarica();
}

std::string formato_reale(double valore) {
  char testo[32];
  std::snprintf(testo, sizeof testo, "%g", valore);
  return testo;
}

void svuota_uscita() {
  dettaglio::scarica();
  std::fflush(destinazione());
}

void pulisci_schermo() {
  svuota_uscita();
  std::fflush(stdout);
  // The result says nothing the program needs: a terminal that cannot clear stays as it is.
  [[maybe_unused]] int esito = std::system("clear");
}
