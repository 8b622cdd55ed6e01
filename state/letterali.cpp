// The interned table of literal texts: one entry per variable text, two codes per entry.

#include "state/letterali.h"

#include "state/uscita.h"

#include <cassert>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

std::vector<std::string> dettaglio::testi_celle{"", "false", "true", ""};

namespace {
std::unordered_map<std::string, Cella> per_variabile;  // variable text -> positive code
}

Cella codice_letterale(std::string_view testo) {
  const bool negato = !testo.empty() && testo.front() == '!';
  std::string_view variabile = negato ? testo.substr(1) : testo;
  assert(!variabile.empty() && variabile.front() != '!');
  auto [pos, nuova] = per_variabile.try_emplace(std::string(variabile), 0);
  if (nuova) {
    auto& testi = dettaglio::testi_celle;
    pos->second = static_cast<Cella>(testi.size());
    // The texts are what the trace prints: a literal of a hand-written line may hold any
    // byte, and none of them may reach a terminal as a control sequence.
    std::string mostrato = testo_mostrabile(variabile);
    std::string negativo = "!" + mostrato;
    testi.push_back(std::move(mostrato));
    testi.push_back(std::move(negativo));
  }
  return pos->second + (negato ? 1 : 0);
}

void dimentica_letterali() {
  per_variabile.clear();
  dettaglio::testi_celle.resize(PRIMO_LETTERALE);
}
