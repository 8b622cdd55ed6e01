// The interned table of literal texts: one entry per variable text, two codes per entry.

#include "state/letterali.h"

#include "state/memoria_grande.h"
#include "state/uscita.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

std::string dettaglio::testi;
std::vector<size_t> dettaglio::inizi{0};
size_t dettaglio::lunghezza_massima = dettaglio::MARCATORI[FALSA].size();

namespace {

// Variables named X<n>, n a number written without leading zeros, by n: the texts of a
// DIMACS file and most typed ones. Every other variable text is in the map.
VettoreGrande<Cella> per_numero;                       // n -> positive code, 0 if none
std::unordered_map<std::string, Cella> per_variabile;  // other variable text -> positive code

// The number of a variable text "X<n>" in canonical form, when the table by number holds it;
// otherwise 0.
uint64_t numero_canonico(std::string_view variabile) {
  const uint64_t n = numero_di_variabile(variabile);
  return n < LIMITE_NUMERO_DIRETTO ? n : 0;
}

// A new pair of codes for the variable text.
Cella interna(std::string_view variabile) {
  const Cella codice = limite_codici();
  // The texts are what the trace prints: a literal of a hand-written line may hold any
  // byte, and none of them may reach a terminal as a control sequence.
  dettaglio::testi.resize(dettaglio::inizi.back());  // the padding goes after the new text
  dettaglio::testi += '!';
  dettaglio::testi += testo_mostrabile(variabile);
  dettaglio::lunghezza_massima =
      std::max(dettaglio::lunghezza_massima, dettaglio::testi.size() - dettaglio::inizi.back());
  dettaglio::inizi.push_back(dettaglio::testi.size());
  dettaglio::testi.append(dettaglio::MARGINE_TESTI, '\0');
  return codice;
}

Cella codice_del_numero(uint64_t n, std::string_view variabile) {
  if (n >= per_numero.size()) {
    per_numero.resize(
        std::min<size_t>(std::max<size_t>(n + 1, per_numero.size() * 2), LIMITE_NUMERO_DIRETTO), 0);
  }
  Cella& codice = per_numero[n];
  if (codice != 0) return codice;
  if (!variabile.empty()) return codice = interna(variabile);
  std::string testo(1, 'X');
  testo += std::to_string(n);
  return codice = interna(testo);
}

}  // namespace

uint64_t numero_di_variabile(std::string_view variabile) {
  if (variabile.size() < 2 || variabile.size() > 20 || variabile[0] != 'X' || variabile[1] == '0') {
    return 0;
  }
  uint64_t n = 0;
  for (char c : variabile.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  return n;
}

Cella codice_letterale(std::string_view testo) {
  const bool negato = !testo.empty() && testo.front() == '!';
  std::string_view variabile = negato ? testo.substr(1) : testo;
  assert(!variabile.empty() && variabile.front() != '!');
  if (const uint64_t n = numero_canonico(variabile); n != 0) {
    return codice_del_numero(n, variabile) + (negato ? 1 : 0);
  }
  auto [pos, nuova] = per_variabile.try_emplace(std::string(variabile), 0);
  if (nuova) pos->second = interna(variabile);
  return pos->second + (negato ? 1 : 0);
}

Cella codice_numero(uint64_t numero, bool negato) {
  return codice_del_numero(numero, {}) + (negato ? 1 : 0);
}

void dimentica_letterali() {
  per_variabile.clear();
  per_numero.clear();
  dettaglio::testi.clear();
  dettaglio::inizi.assign(1, 0);
  dettaglio::lunghezza_massima = dettaglio::MARCATORI[FALSA].size();
}
