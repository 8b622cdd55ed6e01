// The menu loop, its dispatch, the choice of heuristic and the end of the program.

#include "console/menu.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "dpll/init_dpll.h"
#include "sources/inserisci_formula.h"
#include "sources/lista_formule.h"
#include "sources/scegli_file_cnf.h"
#include "state/ingresso.h"
#include "state/risposte.h"
#include "state/schermo.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

// Option 1: the formula chosen from the list becomes current. With nothing chosen (an empty
// list) the current formula stays as it was.
void cambia_formula_corrente() {
  const std::optional<int32_t> indice = seleziona_formula();
  if (!indice) return;
  da_file = false;
  num_formula = *indice;
}

// Option 4: the list of heuristics, then numbers read until one is from 1 to 4.
void scegli_euristica() {
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga("Inserire euristica per selezione letterale di splitting tra:");
  stampa_riga("1- Scelta letterale in maniera random tra i letterali distinti");
  stampa_riga("2- Scelta letterale in maniera random ma pesata (cioe' se un letterale");
  stampa_riga("   e' presente piu' volte ha piu' probabilita' di esser selezionato)");
  stampa_riga("3- Ritorna il letterale più ricorrente tenendo conto anche del segno");
  stampa_riga("4- Cerca il letterale più presente nelle clausole piu' piccole");
  stampa_riga(LINEA_SEPARATRICE);
  for (;;) {
    const std::optional<int32_t> scelta = leggi_numero_risposta();
    if (scelta && *scelta >= 1 && *scelta <= 4) {
      euristica = *scelta;
      return;
    }
    stampa_riga("Errore inserire numero compreso tra 1 e 4");
  }
}

// Option 6.
[[noreturn]] void esci_dal_programma() {
  stampa_riga(FINE_PROGRAMMA);
  svuota_uscita();
  std::exit(0);
}

}  // namespace

void stampa_menu() {
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga();
  if (da_file) {
    stampa_riga("Formula ", "caricata da file: \"", esterno(nome_file), "\"");
  } else {
    stampa_riga("Formula ",
                "corrente : ", esterno(formula[static_cast<size_t>(num_formula)].stringa));
  }
  stampa_riga("Euristica corrente: ", nome_euristica(euristica));
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga("1 = Cambia formula corrente con una tra quelle già inserite");
  stampa_riga("2 = Inserisci nuova formula");
  stampa_riga("3 = Carica formula da file *.cnf");
  stampa_riga("4 = Cambia euristica corrente");
  stampa_riga("5 = Esegui DPLL con formula ed euristica corrente");
  stampa_riga("6 = Esci dal programma");
  stampa_riga(LINEA_SEPARATRICE);
  stampa("Inserisci scelta: ");
}

void esegui_scelta(char scelta) {
  switch (scelta) {
    case '1':
      pulisci_schermo();
      cambia_formula_corrente();
      pulisci_schermo();
      break;
    case '2':
      pulisci_schermo();
      esegui_opzione_2();
      pulisci_schermo();
      break;
    case '3':
      // The file dialogue's first prompt follows the typed choice directly.
      scegli_file_cnf();
      pulisci_schermo();
      break;
    case '4':
      pulisci_schermo();
      scegli_euristica();
      pulisci_schermo();
      break;
    case '5':
      // The run clears the screen itself, at its start and after its own wait.
      esegui_opzione_5();
      break;
    case '6':
      esci_dal_programma();
    default:
      pulisci_schermo();
      stampa_riga("************* Errore inserimento!!!***********");
      break;
  }
}

void esegui_menu() {
  for (;;) {
    stampa_menu();
    const std::optional<char> scelta = leggi_carattere();
    // Input has ended between two choices: nothing is left undone.
    if (!scelta) termina_fine_input(0);
    esegui_scelta(*scelta);
  }
}
