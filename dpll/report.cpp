// The report screen.

#include "dpll/report.h"

#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

// Opens both reports; the closing separator comes from stampa_algoritmo, so the two calls frame
// whatever answer is printed between them.
void stampa_formula(const std::string& testo_formula) {
  stampa_riga(LINEA_SEPARATRICE);
  if (da_file) {
    stampa_riga("La formula caricata da file: \"", esterno(nome_file), "\"");
  } else {
    stampa_riga("La formula: ", esterno(testo_formula));
  }
}

// Only the time is passed in: heuristic and split count are read from shared state, so they must
// still be those of the run reported.
void stampa_algoritmo(double secondi) {
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga("Algoritmo DPLL:");
  stampa_riga("-euristica scelta letterale di split:\t", nome_euristica(euristica));
  stampa_riga("-numero operazioni di split eseguite:\t ", numero_split);
  stampa_riga("-tempo di esecuzione impiegato (sec):\t ", formato_reale(secondi));
  stampa_riga(LINEA_SEPARATRICE);
}

}  // namespace

void stampa_report(const std::string& testo_formula, bool soddisfacibile, double secondi) {
  stampa_formula(testo_formula);
  if (soddisfacibile) {
    stampa_riga("-e' soddisfacibile! ");
    // Shared state too: the search must have written it before the report, as
    // RicercaCompatta::scrivi_soluzione does.
    stampa_riga("-una sua soluzione e': ", soluzione);
  } else {
    stampa_riga("-non è soddisfacibile! ");
  }
  stampa_algoritmo(secondi);
}

void stampa_report_sconosciuta(const std::string& testo_formula, std::string_view motivo,
                               double secondi) {
  stampa_formula(testo_formula);
  stampa_riga("-risposta sconosciuta: ", motivo);
  stampa_algoritmo(secondi);
}

double secondi_trascorsi(const timeval& prima, const timeval& dopo) {
  // The microsecond part may be negative, which needs no borrow: from 10 s 900000 us to 12 s
  // 100000 us gives 2 + (0.1 - 0.9) = 1.2.
  return static_cast<double>(dopo.tv_sec - prima.tv_sec) +
         (static_cast<double>(dopo.tv_usec) / 1e6 + static_cast<double>(prima.tv_usec) / -1e6);
}
