// Everything the program prints goes through here to one C stdio stream (standard output,
// or a stream a test sets). Texts are gathered in one buffer of the program's own and handed
// to the stream in large blocks, or at every line end when the stream is a terminal, so that
// a line appears on the screen as soon as it ends and a trace costs no call per line.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

// The stream written to; standard output unless a test sets another (nullptr: back to it).
// What is buffered for the previous stream is written out first.
void imposta_destinazione(std::FILE* flusso);
std::FILE* destinazione();

// False while the trace is switched off: traccia() then prints nothing.
extern bool traccia_attiva;

namespace dettaglio {

struct Uscita {
  std::string buffer;
  bool per_righe = false;  // the stream is a terminal: write out at every line end
  bool deciso = false;     // per_righe has been worked out for the current stream
};
extern Uscita uscita;

// Writes the buffer out to the stream.
void scarica();
void fine_riga();

inline constexpr size_t BLOCCO = 1 << 16;

template <size_t N>
void aggiungi(std::string& b, const char (&t)[N]) {
  b.append(t, N - 1);
}
inline void aggiungi(std::string& b, std::string_view t) { b.append(t); }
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
  std::string& b = dettaglio::uscita.buffer;
  (dettaglio::aggiungi(b, pezzi), ...);
  if (b.size() >= dettaglio::BLOCCO) dettaglio::scarica();
}

// Prints the pieces followed by a line end.
template <typename... Pezzi>
void stampa_riga(const Pezzi&... pezzi) {
  std::string& b = dettaglio::uscita.buffer;
  (dettaglio::aggiungi(b, pezzi), ...);
  b.push_back('\n');
  dettaglio::fine_riga();
}

// A trace line: printed as stampa_riga does, unless the trace is off.
template <typename... Pezzi>
void traccia(const Pezzi&... pezzi) {
  if (traccia_attiva) stampa_riga(pezzi...);
}

// A double in the stream's default form (printf %g with precision 6).
std::string formato_reale(double valore);

// Writes out everything printed so far and flushes the stream (before reading input,
// clearing the screen, reading the clock, ending the process).
void svuota_uscita();

// Clears the terminal by running "clear"; what it prints is the terminal's matter.
void pulisci_schermo();
