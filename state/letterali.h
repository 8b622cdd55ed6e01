// Cell codes of the clause matrix and the table of literal texts behind them.
// A cell holds a small integer: the three markers "", "false", "true", or the code of an
// interned literal. Each literal is stored next to its opposite, so negation is one XOR.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Cella = int32_t;

inline constexpr Cella VUOTA = 0;  // ""
inline constexpr Cella FALSA = 1;  // "false"
inline constexpr Cella VERA = 2;   // "true"
inline constexpr Cella PRIMO_LETTERALE = 4;

// Literal codes come in pairs: 4+2k is the k-th variable (its text without '!'),
// 5+2k its negation ("!" in front). Markers are never literals.
inline bool e_letterale(Cella c) { return c >= PRIMO_LETTERALE; }
inline Cella opposto_di(Cella letterale) { return letterale ^ 1; }
inline Cella positivo_di(Cella letterale) { return letterale & ~1; }
inline bool e_negato(Cella letterale) { return (letterale & 1) != 0; }

// Code of the literal written `testo`, interning it (and its opposite) on first use.
// Expects a text with at most one leading '!' and something after it.
Cella codice_letterale(std::string_view testo);

// Code of the literal X<numero> (or !X<numero> when negato): the same code codice_letterale
// gives its text, found without building the text once the variable is known (the DIMACS
// reader's way). Expects 0 < numero < LIMITE_NUMERO_DIRETTO: the table by number takes at
// most that many entries (16 MiB), whatever index a file writes; larger numbers go through
// the texts.
inline constexpr uint64_t LIMITE_NUMERO_DIRETTO = uint64_t{1} << 22;
Cella codice_numero(uint64_t numero, bool negato);

// The number n of a variable text "X<n>" written as DIMACS writes numbers (no leading zero,
// at most 19 digits), or 0 for any other text.
uint64_t numero_di_variabile(std::string_view variabile);
// The DIMACS number of the literal's variable, or 0.
inline uint64_t numero_dimacs(Cella letterale);

// Forgets every literal: the next code handed out is PRIMO_LETTERALE again. Only for a
// process that starts over many times (the fuzz targets, between inputs), when no table
// holds a code.
void dimentica_letterali();

namespace dettaglio {
// The texts of the literals as the trace prints them (on a terminal, control bytes made
// '?'), one after another: variable k is written with its '!' in front, from inizi[k] to
// inizi[k + 1], so that the opposite of its text is the same bytes without the first.
// MARGINE_TESTI bytes of padding follow the last.
extern std::string testi;
extern std::vector<size_t> inizi;
// The longest text of a cell: a literal with its '!', or a marker.
extern size_t lunghezza_massima;
// Bytes that follow the last text in testi, so that a text may be read 16 bytes at a time.
inline constexpr size_t MARGINE_TESTI = 16;
inline constexpr std::string_view MARCATORI[PRIMO_LETTERALE] = {"", "false", "true", ""};
}  // namespace dettaglio

// The text of a cell as the trace prints it: "", "false", "true" or the literal. It stays
// valid until a new literal is interned.
inline std::string_view testo_cella(Cella c) {
  if (c < PRIMO_LETTERALE) return dettaglio::MARCATORI[static_cast<size_t>(c)];
  const auto k = static_cast<size_t>(c - PRIMO_LETTERALE) / 2;
  const size_t inizio = dettaglio::inizi[k] + (e_negato(c) ? 0 : 1);
  return {dettaglio::testi.data() + inizio, dettaglio::inizi[k + 1] - inizio};
}

// A cell to print with its text, looked up only when printed: traccia() takes it at the
// cost of a code while the trace is off.
struct TestoCella {
  Cella cella;
};
inline TestoCella testo_di(Cella c) { return {c}; }

// Number of codes handed out so far (every code is below it); sizes per-literal tables.
inline Cella limite_codici() {
  return static_cast<Cella>(PRIMO_LETTERALE + 2 * (dettaglio::inizi.size() - 1));
}

inline uint64_t numero_dimacs(Cella letterale) {
  return numero_di_variabile(testo_cella(positivo_di(letterale)));
}
