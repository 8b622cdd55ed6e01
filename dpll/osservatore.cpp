// The list of the search's observers, and the default telling of a whole propagation.

#include "dpll/osservatore.h"

std::vector<Osservatore*> osservatori;

void Osservatore::propagazione(std::span<const EventoPropagazione> eventi) {
  for (const EventoPropagazione& e : eventi) {
    switch (e.tipo) {
      case EventoPropagazione::Tipo::assegnato:
        assegnato(e.letterale, e.numero);
        break;
      case EventoPropagazione::Tipo::unitaria:
        unitaria(e.letterale, e.numero);
        break;
      case EventoPropagazione::Tipo::conflitto:
        conflitto(e.numero, e.letterale);
        break;
    }
  }
}
