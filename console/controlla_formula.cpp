// The syntax check of a formula text given on the command line.

#include "console/controlla_formula.h"

#include <cstring>

// The index i moves only past text that has matched, so after a failure it still marks the first
// character that does not fit.
std::string controlla_formula(const std::string& t) {
  if (t.empty()) return "la formula è vuota";
  size_t i = 0;
  auto atteso = [&](const char* parola) {
    const size_t n = std::strlen(parola);
    if (t.compare(i, n, parola) != 0) return false;
    i += n;
    return true;
  };
  auto posizione = [&] { return " (carattere " + std::to_string(i + 1) + ")"; };
  for (;;) {
    if (!atteso("(")) return "attesa '('" + posizione();
    for (;;) {
      while (i < t.size() && t[i] == '!') ++i;
      if (!atteso("X")) return "atteso un letterale come X1 o !X2" + posizione();
      const size_t cifre = i;
      while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
      // "(X)" stops here with i = 2, so the message says character 3.
      if (i == cifre) return "attese le cifre dell'indice" + posizione();
      if (!atteso(" or ")) break;
    }
    if (!atteso(")")) return "attesa ')' o \" or \"" + posizione();
    // The only accepting exit; after a trailing comma the loop asks for another '('.
    if (i == t.size()) return "";
    if (!atteso(",")) return "attesa ',' fra due clausole" + posizione();
  }
}
