// The counting rule on a formula text and the lines of the literal counts.

#include "sources/conteggio_formula.h"

#include <vector>

#include "state/uscita.h"

void conta_clausole_e_letterali(frml& record) {
  int32_t clausola = 0;
  // Starts with one entry, so letterali.back() exists before the first comma.
  std::vector<int32_t> letterali(1, 0);
  for (const char c : record.stringa) {
    if (c == ',') {
      ++clausola;
      letterali.push_back(0);
    } else if (c == 'X') {
      ++letterali.back();
    }
  }
  // "(X1 or !X2),(X3)" has one comma: two clauses, with 2 and 1 literals. An empty text gives one
  // clause with 0.
  record.num_clausole = clausola + 1;
  for (int32_t i = 0; i <= clausola; ++i) {
    imposta_num_letterali(record, i, letterali[static_cast<size_t>(i)]);
  }
}

void stampa_letterali_per_clausola(const frml& record) {
  // num_letterali must already hold at least num_clausole entries.
  for (int32_t i = 0; i < record.num_clausole; ++i) {
    stampa_riga(record.num_letterali[static_cast<size_t>(i)], " letterali/e nella clausola numero ",
                i + 1);
  }
}
