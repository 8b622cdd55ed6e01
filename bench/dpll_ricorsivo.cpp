// The yardstick per node: the textbook recursive DPLL on a DIMACS CNF file, with full clause
// scans at every call (no watched literals, no occurrence lists, no learning), splitting on
// the most frequent signed literal. Prints the answer, the calls, the splits, the pure
// literals and the seconds of the search.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<int32_t>> clausole;
std::vector<int8_t> valore;      // per variable: 1 true, -1 false, 0 unassigned
std::vector<int32_t> percorso;   // the assigned literals, in order, for backtracking
std::vector<int32_t> conteggio;  // per signed literal, its cells in the open clauses
std::vector<int32_t> ordine;     // the literals in the order of their first cell in the scan
int64_t nodi = 0;
int64_t split = 0;
int64_t puri = 0;

// Reads the clauses as the program's lenient reading takes them: comment and problem lines
// skipped, tokens read across lines, a '%' line ending the clauses. False if unreadable.
bool leggi_cnf(const char* nome, int32_t& variabili) {
  std::ifstream file(nome);
  if (!file) return false;
  std::string riga;
  std::vector<int32_t> aperta;
  variabili = 0;
  while (std::getline(file, riga)) {
    const size_t primo = riga.find_first_not_of(" \t\r");
    if (primo == std::string::npos || riga[primo] == 'c' || riga[primo] == 'p') continue;
    if (riga[primo] == '%') break;
    std::istringstream parole(riga);
    for (long long v; parole >> v;) {
      if (v == 0) {
        if (!aperta.empty()) clausole.push_back(aperta);
        aperta.clear();
        continue;
      }
      aperta.push_back(static_cast<int32_t>(v));
      variabili = std::max(variabili, static_cast<int32_t>(std::llabs(v)));
    }
  }
  if (!aperta.empty()) clausole.push_back(aperta);
  return true;
}

inline int8_t vale(int32_t l) { return l > 0 ? valore[l] : static_cast<int8_t>(-valore[-l]); }

inline size_t indice(int32_t l) { return static_cast<size_t>(2 * std::abs(l) + (l < 0)); }

void assegna(int32_t l) {
  valore[std::abs(l)] = l > 0 ? 1 : -1;
  percorso.push_back(l);
}

// Undoes the assignments made after the trail had `lunghezza` entries.
void disfa(size_t lunghezza) {
  while (percorso.size() > lunghezza) {
    valore[std::abs(percorso.back())] = 0;
    percorso.pop_back();
  }
}

// Unit propagation by rescanning every clause until a scan finds no unit; false at a clause
// whose literals are all false.
bool propaga() {
  for (bool cambiato = true; cambiato;) {
    cambiato = false;
    for (const auto& c : clausole) {
      int32_t liberi = 0;
      int32_t ultimo = 0;
      bool soddisfatta = false;
      for (const int32_t l : c) {
        const int8_t v = vale(l);
        if (v > 0) {
          soddisfatta = true;
          break;
        }
        if (v == 0) {
          ++liberi;
          ultimo = l;
        }
      }
      if (soddisfatta) continue;
      if (liberi == 0) return false;
      if (liberi == 1) {
        assegna(ultimo);
        cambiato = true;
      }
    }
  }
  return true;
}

// Counts the unassigned literals of the open clauses into `conteggio`, listing them in
// `ordine` by first cell; false when no clause is open (every clause is satisfied).
bool conta_aperte() {
  for (const int32_t l : ordine) conteggio[indice(l)] = 0;
  ordine.clear();
  bool aperte = false;
  for (const auto& c : clausole) {
    bool soddisfatta = false;
    for (const int32_t l : c) soddisfatta = soddisfatta || vale(l) > 0;
    if (soddisfatta) continue;
    aperte = true;
    for (const int32_t l : c) {
      if (vale(l) != 0) continue;
      if (conteggio[indice(l)]++ == 0) ordine.push_back(l);
    }
  }
  return aperte;
}

// One call of the recursion; the assignments it makes are undone unless the answer is SAT.
bool dpll() {
  ++nodi;
  const size_t inizio = percorso.size();
  if (!propaga()) {
    disfa(inizio);
    return false;
  }
  if (!conta_aperte()) return true;
  // The first pure literal of the scan (clauses in order, literals in order).
  for (const int32_t l : ordine) {
    if (conteggio[indice(-l)] != 0) continue;
    ++puri;
    assegna(l);
    if (dpll()) return true;
    disfa(inizio);
    return false;
  }
  int32_t scelto = ordine.front();
  for (const int32_t l : ordine) {
    if (conteggio[indice(l)] > conteggio[indice(scelto)]) scelto = l;
  }
  ++split;
  const size_t dopo_propagazione = percorso.size();
  assegna(scelto);
  if (dpll()) return true;
  disfa(dopo_propagazione);
  assegna(-scelto);
  if (dpll()) return true;
  disfa(inizio);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: dpll_ricorsivo FILE.cnf\n");
    return 2;
  }
  int32_t variabili = 0;
  if (!leggi_cnf(argv[1], variabili)) {
    std::fprintf(stderr, "impossibile leggere %s\n", argv[1]);
    return 1;
  }
  valore.assign(static_cast<size_t>(variabili) + 1, 0);
  conteggio.assign(2 * (static_cast<size_t>(variabili) + 1), 0);
  const auto inizio = std::chrono::steady_clock::now();
  const bool soddisfacibile = dpll();
  const auto fine = std::chrono::steady_clock::now();
  std::printf(
      "risposta: %s\nnodi: %lld\nsplit: %lld\nletterali puri: %lld\nsecondi di ricerca: %.6f\n",
      soddisfacibile ? "SAT" : "UNSAT", static_cast<long long>(nodi), static_cast<long long>(split),
      static_cast<long long>(puri), std::chrono::duration<double>(fine - inizio).count());
  return soddisfacibile ? 10 : 20;
}
