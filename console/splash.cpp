// The start-up screen. The two credit texts are fixed when the program is built.

#include "console/splash.h"

#include "state/ingresso.h"
#include "state/schermo.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

void splash() {
  pulisci_schermo();
  stampa_riga("Cariate ed inizializzate ", conta_formule, " formule dal file \"formule.dat\".");
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga();
  stampa_riga("\t\t Autore:\t", DPLL_AUTORE);
  stampa_riga("\t\t Progetto:\tDPLL");
  stampa_riga("\t\t Corso:\t\t", DPLL_CORSO);
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga();
  stampa_riga();
  stampa("                     Premi un invio per continuare");
  attendi_invio();
}
