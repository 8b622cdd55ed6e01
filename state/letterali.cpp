// The interned table of literal texts: one entry per variable text, two codes per entry.

#include "state/letterali.h"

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
    testi.emplace_back(variabile);
    std::string negativo(1, '!');
    negativo.append(variabile);
    testi.push_back(std::move(negativo));
  }
  return pos->second + (negato ? 1 : 0);
}

void dimentica_letterali() {
  per_variabile.clear();
  dettaglio::testi_celle.resize(PRIMO_LETTERALE);
}
