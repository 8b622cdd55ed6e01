// The clear string, looked up once in the terminfo database and kept.

#include "state/schermo.h"

#include <unistd.h>

#include <string>

#include "state/uscita.h"

// term.h defines a macro for every capability name: it comes last, and nothing below
// names one.
#include <curses.h>
#include <term.h>

namespace {

std::string* raccolta = nullptr;

int raccogli(int carattere) {
  raccolta->push_back(static_cast<char>(carattere));
  return carattere;
}

// The bytes tputs makes of the entry's "clear" string (its padding included), without the
// E3 string that would also erase the scrollback.
std::string leggi_stringa_pulizia() {
  std::string testo;
  int esito_terminfo = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &esito_terminfo) != OK) return testo;
  char* stringa = tigetstr("clear");
  if (stringa == nullptr || stringa == reinterpret_cast<char*>(-1)) return testo;
  const int righe = tigetnum("lines");
  raccolta = &testo;
  tputs(stringa, righe > 0 ? righe : 1, raccogli);
  raccolta = nullptr;
  return testo;
}

}  // namespace

void pulisci_schermo() {
  static const std::string pulizia = leggi_stringa_pulizia();
  svuota_uscita();
  if (pulizia.empty()) return;
  stampa(pulizia);
  svuota_uscita();
}
