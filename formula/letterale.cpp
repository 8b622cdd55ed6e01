// Literal syntax, opposite literals and negation, on texts.

#include "formula/letterale.h"

#include "state/stato.h"

bool check_scrittura_letterale(std::string t) {
  size_t inizio = 0;
  while (inizio < t.size() && t[inizio] == '!') ++inizio;
  const size_t lunghezza = t.size() - inizio;
  // The + 1 is for the 'X': with max_num_char at 3, "X123" passes and "X" fails. A text of only
  // '!' leaves length 0 and stops here, before t[inizio] is read.
  if (lunghezza < 2 || lunghezza > static_cast<size_t>(max_num_char) + 1) return false;
  if (t[inizio] != 'X') return false;
  for (size_t i = inizio + 1; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
  }
  return true;
}

bool opposto(std::string a, std::string b) {
  if (a.empty() || b.empty()) return false;
  // Only one '!' is taken off: "!!X1" is opposite to "!X1", not to "X1".
  if (a.front() == '!') return a.compare(1, std::string::npos, b) == 0;
  return b.front() == '!' && b.compare(1, std::string::npos, a) == 0;
}

std::string nega_letterale(const std::string& l) {
  if (!l.empty() && l.front() == '!') return l.substr(1);
  std::string negato(1, '!');
  return negato.append(l);
}
