// Everything the program prints goes through here to one C stdio stream (standard output,
// or a stream a test sets). Texts are gathered in one buffer of the program's own and handed
// to the stream in large blocks, or at every line end when the stream is a terminal, so that
// a line appears on the screen as soon as it ends and a trace costs no call per line.
#pragma once

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "state/letterali.h"

// The stream written to; standard output unless a test sets another (nullptr: back to it).
// What is buffered for the previous stream is written out first.
void imposta_destinazione(std::FILE* flusso);
std::FILE* destinazione();

// False while the trace is switched off: traccia() then prints nothing.
extern bool traccia_attiva;

// A text that came from a file or from input (a formula text, a file name). On a terminal
// its control bytes (below 0x20 but the tab, and 0x7f) are shown as '?', as ls shows them,
// so that no escape sequence of a file reaches the terminal; elsewhere it passes unchanged.
struct Esterno {
  std::string_view testo;
};
inline Esterno esterno(std::string_view testo) { return {testo}; }
// The text as the stream may show it: on a terminal with its control bytes made '?'.
std::string testo_mostrabile(std::string_view testo);

// The decimal text of a number made once, for a number printed on many lines: each of them
// copies it in one fixed-size move.
struct NumeroScritto {
  char cifre[16];
  uint8_t lunghezza;
};
inline NumeroScritto numero_scritto(int32_t numero) {
  NumeroScritto n{};
  n.lunghezza = static_cast<uint8_t>(std::to_chars(n.cifre, n.cifre + 16, numero).ptr - n.cifre);
  return n;
}

namespace dettaglio {

// The program's own output buffer: a plain growing array, so that appending a text of a
// length known at compile time is a fixed-size copy.
struct Uscita {
  char* dati = nullptr;
  size_t usati = 0;
  size_t capacita = 0;
  bool per_righe = false;  // the stream is a terminal: write out at every line end
  bool deciso = false;     // per_righe has been worked out for the current stream

  // Makes room for `almeno` more bytes.
  void cresci(size_t almeno);
};

// Copies n bytes. Trace pieces are mostly a few dozen bytes long at most: two overlapping
// fixed-size moves inside [testo, testo + n) rather than a call.
inline void copia(char* d, const char* testo, size_t n) {
  if (n > 16 && n <= 32) {
    std::memcpy(d, testo, 16);
    std::memcpy(d + n - 16, testo + n - 16, 16);
  } else if (n > 32 && n <= 64) {
    std::memcpy(d, testo, 32);
    std::memcpy(d + n - 32, testo + n - 32, 32);
  } else if (n >= 8 && n <= 16) {
    std::memcpy(d, testo, 8);
    std::memcpy(d + n - 8, testo + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(d, testo, 4);
    std::memcpy(d + n - 4, testo + n - 4, 4);
  } else if (n < 4) {
    for (size_t i = 0; i < n; ++i) d[i] = testo[i];
  } else {
    std::memcpy(d, testo, n);
  }
}

extern Uscita uscita;

inline constexpr size_t BLOCCO = 1 << 16;

// Writes the buffer out to the stream.
void scarica();
// Works out whether the stream is a terminal, then writes out as fine_riga() requires.
void fine_riga_lenta();

// After a line end: written out at once on a terminal, otherwise when a block is full.
inline void fine_riga() {
  if (!uscita.deciso || uscita.per_righe || uscita.usati >= BLOCCO) fine_riga_lenta();
}

// The digits of 00 .. 99, two by two.
inline constexpr char COPPIE_DI_CIFRE[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "4748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293"
    "949596979899";

// A line's pieces are written at a cursor of their own once the buffer has room for the
// longest they can be: one check of the buffer per line, and the cursor in a register (a
// write through a char pointer could otherwise be a write to the buffer's own fields).
inline std::string_view come_pezzo(TestoCella t) { return testo_cella(t.cella); }
template <typename T>
const T& come_pezzo(const T& pezzo) {
  return pezzo;
}

template <size_t N>
constexpr size_t massimo(const char (&)[N]) {
  return N - 1;
}
inline size_t massimo(std::string_view t) { return t.size(); }
constexpr size_t massimo(char) { return 1; }
inline size_t massimo(const Esterno& t) { return t.testo.size(); }
template <typename N>
requires(std::is_integral_v<N> && !std::is_same_v<N, char> &&
         !std::is_same_v<N, bool>) constexpr size_t massimo(N) {
  return 20;  // "-9223372036854775808"
}

template <size_t N>
char* scrivi(char* d, const char (&t)[N]) {
  std::memcpy(d, t, N - 1);
  return d + (N - 1);
}
inline char* scrivi(char* d, std::string_view t) {
  copia(d, t.data(), t.size());
  return d + t.size();
}
inline char* scrivi(char* d, char c) {
  *d = c;
  return d + 1;
}
char* scrivi(char* d, const Esterno& t);
// Row and column numbers of the trace are mostly below 10000: four digits from the pairs,
// of which the leading zeros are shifted out, in one store (the piece has room for 20),
// with no branch on the number of digits.
template <typename N>
requires(std::is_integral_v<N> && !std::is_same_v<N, char> &&
         !std::is_same_v<N, bool>) char* scrivi(char* d, N numero) {
  const auto n = static_cast<long long>(numero);
  if (n < 0 || n >= 10000 || std::endian::native != std::endian::little) {
    return std::to_chars(d, d + 20, n).ptr;
  }
  uint16_t alte;
  uint16_t basse;
  std::memcpy(&alte, COPPIE_DI_CIFRE + static_cast<size_t>(n / 100) * 2, 2);
  std::memcpy(&basse, COPPIE_DI_CIFRE + static_cast<size_t>(n % 100) * 2, 2);
  const int cifre = 1 + (n >= 10) + (n >= 100) + (n >= 1000);
  const uint32_t quattro = (uint32_t{alte} | uint32_t{basse} << 16) >> (8 * (4 - cifre));
  std::memcpy(d, &quattro, 4);
  return d + cifre;
}

constexpr size_t massimo(const NumeroScritto&) { return 16; }
inline char* scrivi(char* d, const NumeroScritto& n) {
  std::memcpy(d, n.cifre, 16);
  return d + n.lunghezza;
}

// The pieces, then FINE line ends (0 or 1).
template <size_t FINE, typename... Pezzi>
void scrivi_pezzi(const Pezzi&... pezzi) {
  const size_t n = (massimo(pezzi) + ... + FINE);
  if (uscita.usati + n > uscita.capacita) uscita.cresci(n);
  char* d = uscita.dati + uscita.usati;
  ((d = scrivi(d, pezzi)), ...);
  if constexpr (FINE == 1) *d++ = '\n';
  uscita.usati = static_cast<size_t>(d - uscita.dati);
}

}  // namespace dettaglio

// Prints the pieces (texts, characters, integers in decimal) with no line end.
template <typename... Pezzi>
void stampa(const Pezzi&... pezzi) {
  dettaglio::scrivi_pezzi<0>(dettaglio::come_pezzo(pezzi)...);
  if (dettaglio::uscita.usati >= dettaglio::BLOCCO) dettaglio::scarica();
}

// Prints the text of each cell followed by a blank, with no line end: one look at the
// buffer's room for the whole list.
void stampa_celle(std::span<const Cella> celle);

// Prints the pieces followed by a line end.
template <typename... Pezzi>
void stampa_riga(const Pezzi&... pezzi) {
  dettaglio::scrivi_pezzi<1>(dettaglio::come_pezzo(pezzi)...);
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
// clearing the screen, reading the clock, ending the process). Output that cannot be
// written ends the process at once with status 1, after a line on standard error: an
// answer that did not reach the user must not pass for one that did.
void svuota_uscita();

// True when the stream written to is a terminal.
bool uscita_su_terminale();

// Bytes printed so far (written out or still buffered), counted before any line prefix.
uint64_t byte_stampati();
// From now on every byte printed is also appended to *copia (nullptr: no more copies).
// What is buffered when it is set is written out first, and not copied.
void copia_uscita_in(std::string* copia);

// A buffer of output made with malloc: the bytes [dati, dati + usati) of `capacita`.
struct BloccoUscita {
  char* dati = nullptr;
  size_t usati = 0;
  size_t capacita = 0;
};

// Who keeps every byte written out without a copy of its own (the trace of the explorer
// page): each block, once written out, is handed over whole, and the buffer handed back
// (empty, made with malloc, at least 2 * 64 KiB) is the output's buffer from then on.
class RaccoltaUscita {
 public:
  virtual ~RaccoltaUscita() = default;
  virtual BloccoUscita prendi(BloccoUscita scritto) = 0;
};
// From now on every block written out goes to *raccolta (nullptr: to nobody). What is
// buffered when it is set is written out first, and not handed over; what is buffered when
// it is unset is written out and handed over.
void raccogli_uscita_in(RaccoltaUscita* raccolta);

// From now on every line written out begins with `prefisso` ("c " for the competition
// output), or with nothing again when it is empty. What is buffered so far is written out
// first, under the prefix it was printed with.
void imposta_prefisso_righe(std::string_view prefisso);
