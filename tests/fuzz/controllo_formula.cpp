// The exhaustive check behind the fuzz targets' search oracle.

#include "tests/fuzz/controllo_formula.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "dpll/esegui_dpll.h"
#include "state/stato.h"

namespace {

// Most variables and clauses of a formula that is searched and checked: 2^12 assignments of
// a few hundred clauses cost well under a millisecond, and the search stays as small.
constexpr size_t MASSIME_VARIABILI = 12;
constexpr size_t MASSIME_CLAUSOLE = 400;

struct ClausolaBit {
  uint32_t positivi = 0;
  uint32_t negativi = 0;
};

bool soddisfacibile_per_esaustione(const std::vector<ClausolaBit>& clausole, size_t variabili) {
  const uint32_t tutte = uint32_t{1} << variabili;
  for (uint32_t a = 0; a < tutte; ++a) {
    bool tutte_vere = true;
    for (const ClausolaBit& c : clausole) {
      if (((c.positivi & a) | (c.negativi & ~a)) == 0) {
        tutte_vere = false;
        break;
      }
    }
    if (tutte_vere) return true;
  }
  return false;
}

// The literals of soluzione, each followed by one blank; false when it is not of that form.
bool parole_della_soluzione(std::unordered_set<std::string>& parole) {
  size_t inizio = 0;
  while (inizio < soluzione.size()) {
    const size_t blank = soluzione.find(' ', inizio);
    if (blank == std::string::npos || blank == inizio) return false;
    parole.insert(soluzione.substr(inizio, blank - inizio));
    inizio = blank + 1;
  }
  return true;
}

// A satisfying answer: no literal with its opposite in soluzione, and every clause holding
// one of its literals. Checked only when no literal text holds a blank, which would make
// the words of soluzione ambiguous.
void controlla_soluzione(const Clausole& clausole) {
  for (const auto& clausola : clausole) {
    for (Cella c : clausola) {
      if (testo_cella(c).find(' ') != std::string::npos) return;
    }
  }
  std::unordered_set<std::string> parole;
  if (!parole_della_soluzione(parole)) segnala("soluzione non e' una lista di letterali");
  for (const std::string& parola : parole) {
    const std::string opposto = parola[0] == '!' ? parola.substr(1) : "!" + parola;
    if (parole.count(opposto) != 0) segnala("soluzione con un letterale e il suo opposto");
  }
  for (const auto& clausola : clausole) {
    if (clausola.empty()) continue;
    bool vera = false;
    for (Cella c : clausola) vera = vera || parole.count(std::string(testo_cella(c))) != 0;
    if (!vera) segnala("soluzione che non soddisfa una clausola");
  }
}

}  // namespace

void segnala(const char* messaggio) {
  std::fprintf(stderr, "ERRORE TROVATO: %s\n", messaggio);
  std::abort();
}

Clausole clausole_della_matrice() {
  Clausole clausole;
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) {
    std::vector<Cella>& clausola = clausole.emplace_back();
    for (Cella c : matrix_cnf.riga(r)) {
      if (!e_letterale(c)) segnala("cella che non e' un letterale dopo il riempimento");
      clausola.push_back(c);
    }
  }
  return clausole;
}

bool decidi_e_confronta(const Clausole& clausole, int32_t euristica_scelta, bool confronta) {
  if (clausole.size() > MASSIME_CLAUSOLE) return false;
  std::unordered_map<Cella, size_t> indice;  // positive literal code -> bit
  std::vector<ClausolaBit> bit;
  for (const auto& clausola : clausole) {
    // An empty row is no clause: the filler leaves one only where a count asked for it.
    if (clausola.empty()) continue;
    ClausolaBit& b = bit.emplace_back();
    for (Cella c : clausola) {
      auto [pos, nuova] = indice.try_emplace(positivo_di(c), indice.size());
      if (pos->second >= MASSIME_VARIABILI) return false;
      (e_negato(c) ? b.negativi : b.positivi) |= uint32_t{1} << pos->second;
    }
  }
  const bool trovato = esegui_DPLL(euristica_scelta);
  if (!confronta) return true;
  const bool atteso = soddisfacibile_per_esaustione(bit, indice.size());
  if (trovato != atteso) {
    segnala(atteso ? "la ricerca dice insoddisfacibile una formula soddisfacibile"
                   : "la ricerca dice soddisfacibile una formula insoddisfacibile");
  }
  if (trovato) controlla_soluzione(clausole);
  return true;
}
