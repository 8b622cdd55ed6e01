// The child's run: reading, the untraced search with the statistics observer, the model check.

#include "console/corsa_figlia.h"

#include <sys/stat.h>

#include <variant>

#include "console/motivi_corsa.h"
#include "console/risposta_dimacs.h"
#include "console/segnali.h"
#include "dpll/arresto.h"
#include "dpll/init_dpll.h"
#include "dpll/osservatore.h"
#include "dpll/scelta_casuale.h"
#include "dpll/statistiche.h"
#include "sources/carica_da_file.h"
#include "state/stato.h"
#include "state/uscita.h"

namespace {

// The clause rows of the filled matrix (rows 0 .. conta_clau), as cell codes; the empty rows
// up to the problem line's C are no clauses.
std::vector<std::vector<Cella>> clausole_della_matrice() {
  std::vector<std::vector<Cella>> clausole;
  for (int32_t r = 0; r <= conta_clau && r < matrix_cnf.num_righe(); ++r) {
    const auto riga = matrix_cnf.riga(r);
    if (!riga.empty()) clausole.emplace_back(riga.begin(), riga.end());
  }
  return clausole;
}

}  // namespace

std::string controlla_modello(const std::vector<std::vector<Cella>>& clausole,
                              const std::string& modello) {
  // One flag for each literal code. A variable the model leaves out has neither of its two codes
  // set.
  std::vector<bool> vero(static_cast<size_t>(limite_codici()) + 2, false);
  // Cuts the text at blanks: "X1 !X2 " gives the pieces 0-2 and 3-6, then da = 7 ends the loop.
  // Doubled blanks give empty pieces, which are skipped.
  for (size_t da = 0; da < modello.size();) {
    size_t a = modello.find(' ', da);
    if (a == std::string::npos) a = modello.size();
    if (a > da) {
      const Cella c = codice_letterale(std::string_view(modello).substr(da, a - da));
      if (static_cast<size_t>(c) + 1 >= vero.size()) vero.resize(static_cast<size_t>(c) + 2);
      // The test runs as each literal is read, so a contradiction is found whichever of the two
      // comes first.
      if (vero[static_cast<size_t>(opposto_di(c))]) {
        return std::string(MOTIVO_MODELLO_ERRATO).append(": ").append(testo_cella(positivo_di(c))) +
               " vi è vero e falso";
      }
      vero[static_cast<size_t>(c)] = true;
    }
    da = a + 1;
  }
  for (size_t k = 0; k < clausole.size(); ++k) {
    // A clause needs a literal that the model really lists; one whose variable is missing from the
    // model does not count as true.
    bool soddisfatta = false;
    for (Cella c : clausole[k]) {
      soddisfatta = soddisfatta || (e_letterale(c) && static_cast<size_t>(c) < vero.size() &&
                                    vero[static_cast<size_t>(c)]);
    }
    if (!soddisfatta) {
      return std::string(MOTIVO_MODELLO_ERRATO) + ": la clausola " + std::to_string(k + 1) +
             " del file è falsa";
    }
  }
  return "";
}

EsitoCorsa esegui_corsa_figlia(const RichiestaCorsa& richiesta) {
  EsitoCorsa e;
  e.file = richiesta.file;
  e.euristica = richiesta.euristica;
  e.seme = richiesta.seme;
  e.versione = DPLL_VERSIONE;
  // The solver's process-wide state is prepared before the reading; soluzione is emptied because
  // it is read as the model after the search.
  traccia_attiva = false;
  azzera_contatori_corsa();
  soluzione.clear();
  da_file = true;
  nome_file = richiesta.file;
  const EsitoFileCnf letto = riempi_da_file_cnf(richiesta.file);
  if (std::holds_alternative<FileCnfNonAperto>(letto)) {
    e.risposta = RispostaCorsa::rifiutato;
    e.motivo = testo_file_non_aperto(richiesta.file);
    return e;
  }
  if (const auto* errore = std::get_if<ErroreCnf>(&letto)) {
    e.risposta = RispostaCorsa::rifiutato;
    e.motivo = testo_errore_file_cnf(*errore);
    return e;
  }
  // conta_clau is the index of the last clause row, hence the + 1.
  e.clausole = conta_clau + 1;
  e.variabili = conta_variabili();
  // Copied out before the search, so the model is checked against the clauses as read, whatever
  // the search does to the matrix.
  const std::vector<std::vector<Cella>> clausole = clausole_della_matrice();

  Statistiche conti;
  ContaStatistiche contatore(conti);
  osservatori.push_back(&contatore);
  euristica = richiesta.euristica;
  usa_seme(richiesta.seme);
  if (richiesta.limite_split) limite_split = *richiesta.limite_split;
  EsitoRicerca esito{};
  {
    SegnaliRicerca segnali(richiesta.limite_tempo, false);
    esito = ricerca_cronometrata(richiesta.euristica);
  }
  // The list holds a pointer to the local contatore, so it must be emptied before this function
  // returns.
  osservatori.clear();
  e.split = conti.split;
  e.nodi = conti.nodi;
  e.propagazioni = conti.propagazioni;
  e.puri = conti.puri;
  e.backtrack = conti.backtrack;
  e.secondi = esito.secondi;
  // A stop comes first: an interrupted search proves nothing, so esito.soddisfacibile is not
  // consulted then.
  if (arresto_ricerca != Arresto::nessuno) {
    e.risposta = RispostaCorsa::sconosciuta;
    e.motivo = motivo_arresto(richiesta.limite_tempo, richiesta.limite_split.value_or(0));
  } else if (!esito.soddisfacibile) {
    e.risposta = RispostaCorsa::unsat;
  } else if (std::string motivo = controlla_modello(clausole, soluzione); !motivo.empty()) {
    // A model that fails the check turns the positive answer into an error.
    e.risposta = RispostaCorsa::errore;
    e.motivo = std::move(motivo);
  } else {
    e.risposta = RispostaCorsa::sat;
  }
  return e;
}
