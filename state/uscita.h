// Everything the program prints goes through here to one C stdio stream (standard output,
// or a stream a test sets). Each line is built in one reused buffer and written whole, so a
// trace line costs no allocation and, off a terminal, no system call of its own.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

// The stream written to; standard output unless a test sets another.
void imposta_destinazione(std::FILE* flusso);
std::FILE* destinazione();

// False while the trace is switched off: traccia() then prints nothing.
extern bool traccia_attiva;

namespace dettaglio {

std::string& buffer_riga();
void scrivi_buffer();

inline void aggiungi(std::string& b, std::string_view t) { b.append(t); }
inline void aggiungi(std::string& b, const char* t) { b.append(t); }
inline void aggiungi(std::string& b, const std::string& t) { b.append(t); }
inline void aggiungi(std::string& b, char c) { b.push_back(c); }
template <typename N>
requires(std::is_integral_v<N> && !std::is_same_v<N, char> &&
         !std::is_same_v<N, bool>) void aggiungi(std::string& b, N n) {
  char cifre[24];
  auto [fine, errore] = std::to_chars(cifre, cifre + sizeof cifre, n);
  (void)errore;
  b.append(cifre, fine);
}

}  // namespace dettaglio

// Prints the pieces (texts, characters, integers in decimal) with no line end.
template <typename... Pezzi>
void stampa(const Pezzi&... pezzi) {
  std::string& b = dettaglio::buffer_riga();
  b.clear();
  (dettaglio::aggiungi(b, pezzi), ...);
  dettaglio::scrivi_buffer();
}

// Prints the pieces followed by a line end.
template <typename... Pezzi>
void stampa_riga(const Pezzi&... pezzi) {
  stampa(pezzi..., '\n');
}

// A trace line: printed as stampa_riga does, unless the trace is off.
template <typename... Pezzi>
void traccia(const Pezzi&... pezzi) {
  if (traccia_attiva) stampa_riga(pezzi...);
}

// A double in the stream's default form (printf %g with precision 6).
std::string formato_reale(double valore);

// Writes out whatever is buffered (before reading input, clearing the screen, timing).
void svuota_uscita();

// Clears the terminal by running "clear"; what it prints is the terminal's matter.
void pulisci_schermo();
