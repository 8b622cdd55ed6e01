// The interned table of literal texts: one entry per variable text, two codes per entry.

#include "state/letterali.h"

#include <cassert>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct TabellaLetterali {
  // testi[c] is the text of code c; the first four are the markers.
  std::vector<std::string> testi{"", "false", "true", ""};
  std::unordered_map<std::string, Cella> per_variabile;  // variable text -> positive code
};

TabellaLetterali& tabella() {
  static TabellaLetterali t;
  return t;
}

}  // namespace

Cella codice_letterale(std::string_view testo) {
  const bool negato = !testo.empty() && testo.front() == '!';
  std::string_view variabile = negato ? testo.substr(1) : testo;
  assert(!variabile.empty() && variabile.front() != '!');
  TabellaLetterali& t = tabella();
  auto [pos, nuova] = t.per_variabile.try_emplace(std::string(variabile), 0);
  if (nuova) {
    pos->second = static_cast<Cella>(t.testi.size());
    t.testi.emplace_back(variabile);
    t.testi.push_back("!" + std::string(variabile));
  }
  return pos->second + (negato ? 1 : 0);
}

const std::string& testo_cella(Cella c) {
  const TabellaLetterali& t = tabella();
  assert(c >= 0 && static_cast<size_t>(c) < t.testi.size());
  return t.testi[static_cast<size_t>(c)];
}

Cella limite_codici() { return static_cast<Cella>(tabella().testi.size()); }
