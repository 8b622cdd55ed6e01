// The list of the search's observers, and the default telling of a whole propagation.

#include "dpll/osservatore.h"

std::vector<Osservatore*> osservatori;

void Osservatore::propagazione(const Propagazione& p) {
  size_t da_dire = p.iniziali;  // the first unit not told yet
  for (size_t j = 0; j < p.dopo.size(); ++j) {
    for (; da_dire < p.dopo[j]; ++da_dire) unitaria(p.elenco[da_dire], p.ragioni[da_dire]);
    if (j == p.assegnati()) {
      conflitto(p.riga_box, p.elenco[j]);
    } else {
      assegnato(p.elenco[j], static_cast<int32_t>(j));
    }
  }
}
