// The "s" and "v" lines, and the variables of a matrix.

#include "console/risposta_dimacs.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "state/stato.h"
#include "state/uscita.h"

namespace {

constexpr size_t MASSIMO_RIGA_V = 4096;  // bytes of a "v" line, its line end included

// The number of a variable from its text "X12"; numbers are ordered by length, then text.
std::string_view numero(Cella variabile) {
  std::string_view testo = testo_cella(variabile);
  return testo.substr(testo.find('X') + 1);
}

// What a variable is sorted by: the length of its number, the number while it fits, then
// its digits.
struct Chiave {
  size_t cifre;
  uint64_t valore;
  std::string_view testo;
  Cella variabile;
  bool operator<(const Chiave& altra) const {
    if (cifre != altra.cifre) return cifre < altra.cifre;
    if (valore != altra.valore) return valore < altra.valore;
    return testo < altra.testo;
  }
};

Chiave chiave(Cella variabile) {
  const std::string_view cifre = numero(variabile);
  uint64_t valore = 0;
  for (size_t i = 0; i < cifre.size() && i < 19; ++i) {
    valore = valore * 10 + static_cast<uint64_t>(cifre[i] - '0');
  }
  return {cifre.size(), valore, cifre, variabile};
}

// The literals made true on the search's path.
std::unordered_set<Cella> veri_della_soluzione() {
  std::unordered_set<Cella> veri;
  std::istringstream parole(soluzione);
  for (std::string parola; parole >> parola;) veri.insert(codice_letterale(parola));
  return veri;
}

}  // namespace

namespace {

// Calls visita(v) once for each variable of the matrix's cells, in the order met.
template <typename Visita>
void per_ogni_variabile(Visita&& visita) {
  std::vector<bool> vista(static_cast<size_t>(limite_codici()), false);
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) {
    for (Cella c : matrix_cnf.riga(r)) {
      if (!e_letterale(c) || vista[static_cast<size_t>(positivo_di(c))]) continue;
      vista[static_cast<size_t>(positivo_di(c))] = true;
      visita(positivo_di(c));
    }
  }
}

}  // namespace

int64_t conta_variabili() {
  int64_t quante = 0;
  per_ogni_variabile([&](Cella) { ++quante; });
  return quante;
}

std::vector<Cella> variabili_della_matrice() {
  std::vector<Chiave> chiavi;
  per_ogni_variabile([&](Cella v) { chiavi.push_back(chiave(v)); });
  std::sort(chiavi.begin(), chiavi.end());
  std::vector<Cella> variabili;
  variabili.reserve(chiavi.size());
  for (const Chiave& k : chiavi) variabili.push_back(k.variabile);
  return variabili;
}

void stampa_risposta_dimacs(Risposta risposta, const std::vector<Cella>& variabili) {
  if (risposta == Risposta::sconosciuta) {
    stampa_riga("s UNKNOWN");
    return;
  }
  if (risposta == Risposta::insoddisfacibile) {
    stampa_riga("s UNSATISFIABLE");
    return;
  }
  stampa_riga("s SATISFIABLE");
  const std::unordered_set<Cella> veri = veri_della_soluzione();
  std::string riga(1, 'v');
  for (Cella v : variabili) {
    const std::string_view segno = veri.count(v) != 0 ? " " : " -";
    const std::string_view cifre = numero(v);
    // Room is kept on every line for the closing " 0" and the line end.
    if (riga.size() + segno.size() + cifre.size() + 3 > MASSIMO_RIGA_V) {
      stampa_riga(riga);
      riga.resize(1);
    }
    riga.append(segno).append(cifre);
  }
  stampa_riga(riga, " 0");
}
