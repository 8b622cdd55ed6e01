// The output buffer, its writing out, the flush and the screen clearing.

#include "state/uscita.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "state/errori.h"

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

namespace {

// Output lost: ends the process on the spot, skipping the exit hooks, which would try to
// write the same output again.
[[noreturn]] void uscita_fallita(int numero_errore) {
  avvisa("impossibile scrivere l'uscita: " + motivo_errore(numero_errore));
  std::_Exit(1);
}

}  // namespace

namespace {

std::string prefisso_righe;  // written before every line, when not empty
bool a_inizio_riga = true;   // the next byte written out begins a line
uint64_t scaricati = 0;      // bytes handed to the stream so far, before the prefix
std::string* copia_attiva = nullptr;
RaccoltaUscita* raccolta_attiva = nullptr;

// A stream with a file under it takes the block straight through write(2), after what the
// stream itself holds: its own buffer would only copy the block once more.
void scrivi_blocco(const char* dati, size_t n) {
  std::FILE* const flusso = destinazione();
  const int descrittore = fileno(flusso);
  errno = 0;
  if (descrittore < 0) {
    if (fwrite_unlocked(dati, 1, n, flusso) != n) uscita_fallita(errno);
    return;
  }
  if (std::fflush(flusso) != 0) uscita_fallita(errno);
  while (n > 0) {
    const ssize_t scritti = write(descrittore, dati, n);
    if (scritti < 0) {
      if (errno == EINTR) continue;
      uscita_fallita(errno);
    }
    dati += scritti;
    n -= static_cast<size_t>(scritti);
  }
}

// The buffer with the prefix before each line; only the competition output pays for it.
void scrivi_con_prefisso(const char* dati, size_t n) {
  std::string blocco;
  blocco.reserve(n + n / 8);
  for (size_t i = 0; i < n; ++i) {
    if (a_inizio_riga) blocco += prefisso_righe;
    blocco.push_back(dati[i]);
    a_inizio_riga = dati[i] == '\n';
  }
  scrivi_blocco(blocco.data(), blocco.size());
}

}  // namespace

void dettaglio::scarica() {
  if (uscita.usati == 0) return;
  scaricati += uscita.usati;
  if (copia_attiva != nullptr) copia_attiva->append(uscita.dati, uscita.usati);
  if (prefisso_righe.empty()) {
    scrivi_blocco(uscita.dati, uscita.usati);
    a_inizio_riga = uscita.dati[uscita.usati - 1] == '\n';
  } else {
    scrivi_con_prefisso(uscita.dati, uscita.usati);
  }
  if (raccolta_attiva != nullptr) {
    const BloccoUscita vuoto =
        raccolta_attiva->prendi({uscita.dati, uscita.usati, uscita.capacita});
    uscita.dati = vuoto.dati;
    uscita.capacita = vuoto.capacita;
  }
  uscita.usati = 0;
}

uint64_t byte_stampati() { return scaricati + dettaglio::uscita.usati; }

void copia_uscita_in(std::string* copia) {
  dettaglio::scarica();
  copia_attiva = copia;
}

void raccogli_uscita_in(RaccoltaUscita* raccolta) {
  dettaglio::scarica();
  raccolta_attiva = raccolta;
}

void imposta_prefisso_righe(std::string_view prefisso) {
  dettaglio::scarica();
  prefisso_righe = prefisso;
}

bool uscita_su_terminale() {
  if (!dettaglio::uscita.deciso) {
    dettaglio::uscita.per_righe = isatty(fileno(destinazione())) != 0;
    dettaglio::uscita.deciso = true;
  }
  return dettaglio::uscita.per_righe;
}

namespace {
bool controllo(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == 0x7f;
}
}  // namespace

std::string testo_mostrabile(std::string_view testo) {
  std::string mostrato(testo);
  if (uscita_su_terminale()) {
    for (char& c : mostrato) c = controllo(c) ? '?' : c;
  }
  return mostrato;
}

char* dettaglio::scrivi(char* d, const Esterno& testo) {
  if (!uscita_su_terminale()) return scrivi(d, testo.testo);
  for (const char c : testo.testo) *d++ = controllo(c) ? '?' : c;
  return d;
}

namespace {

// A literal's text of less than 16 bytes is one copy of 16 (the table of texts has room
// after each), whatever its length.
char* scrivi_testo(char* d, Cella c) {
  const std::string_view testo = testo_cella(c);
  if (!e_letterale(c) || testo.size() >= dettaglio::MARGINE_TESTI) {
    return dettaglio::scrivi(d, testo);
  }
  std::memcpy(d, testo.data(), dettaglio::MARGINE_TESTI);
  return d + testo.size();
}

}  // namespace

void stampa_celle(std::span<const Cella> celle) {
  using dettaglio::uscita;
  // By stretches, so that a list of millions of cells does not grow the buffer to its size.
  constexpr size_t TRATTO = 4096;
  for (size_t da = 0; da < celle.size(); da += TRATTO) {
    const std::span<const Cella> tratto = celle.subspan(da, std::min(TRATTO, celle.size() - da));
    const size_t n =
        tratto.size() * (std::max(dettaglio::lunghezza_massima, dettaglio::MARGINE_TESTI) + 1);
    if (uscita.usati + n > uscita.capacita) uscita.cresci(n);
    char* d = uscita.dati + uscita.usati;
    for (const Cella c : tratto) {
      d = scrivi_testo(d, c);
      *d++ = ' ';
    }
    uscita.usati = static_cast<size_t>(d - uscita.dati);
    if (uscita.usati >= dettaglio::BLOCCO) dettaglio::scarica();
  }
}

void dettaglio::fine_riga_lenta() {
  if (uscita_su_terminale() || uscita.usati >= BLOCCO) scarica();
}

std::string formato_reale(double valore) {
  char testo[32];
  std::snprintf(testo, sizeof testo, "%g", valore);
  return testo;
}

void svuota_uscita() {
  dettaglio::scarica();
  errno = 0;
  if (std::fflush(destinazione()) != 0) uscita_fallita(errno);
}
