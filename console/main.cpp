// Entry point of dpll: with arguments, the command-line form; without, the interactive
// program: loads the formula list, shows the start-up screen, then hands over to the menu,
// which ends the process.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>

#include "console/menu.h"
#include "console/riga_di_comando.h"
#include "console/splash.h"
#include "sources/lista_formule.h"
#include "state/schermo.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

// A descriptor 0, 1 or 2 closed by whoever started the program would be handed to the
// first file it opens (a search tree, formule.dat), which would then receive the output
// meant for the screen: each closed one is opened on /dev/null first.
void apri_descrittori_chiusi() {
  for (int descrittore = 0; descrittore <= 2; ++descrittore) {
    if (fcntl(descrittore, F_GETFD) != -1 || errno != EBADF) continue;
    if (open("/dev/null", O_RDWR) != descrittore) std::_Exit(EXIT_FAILURE);
  }
}

// Off a terminal (a pipe, a file) a search trace of many lines should cost a few writes, not
// one per line; on a terminal each line shows as it is printed.
void prepara_uscita() {
  static char buffer[64 * 1024];
  if (isatty(fileno(stdout)) == 0) std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

}  // namespace

int main(int argc, char** argv) {
  apri_descrittori_chiusi();
  prepara_uscita();
  if (argc > 1) return esegui_riga_di_comando(argc, argv);
  if (carica_lista_formule() != EsitoLista::caricata) {
    svuota_uscita();
    return EXIT_FAILURE;
  }
  stampa_riga(LINEA_SEPARATRICE);
  splash();
  pulisci_schermo();
  esegui_menu();
}
