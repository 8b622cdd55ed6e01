// verifica: checks a solver's answers on its own, sharing no code with the solver. "prova"
// checks a DRAT proof of unsatisfiability (text or binary) by forward RUP; "modello" checks
// that a solver output's model satisfies every clause. Exit 0 verified, 1 not, 2 unreadable.

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "lettura.h"
#include "verificatore.h"

namespace {

// Runs one of two checks chosen by the first argument and turns the outcome into a verdict on
// standard output and an exit status. For a proof, the formula's clauses go into a Verificatore,
// which then takes the steps one at a time as they are read. For a model, the literals become a
// table of signs against which each clause is tested. Refusals go through non_verificata, while
// unreadable input arrives in main as an exception and ends with ERRORE and a message on standard
// error.
constexpr int VERIFICATA = 0;
constexpr int NON_VERIFICATA = 1;
constexpr int ERRORE = 2;
constexpr size_t AVVISI_MOSTRATI = 10;

const char* const USO =
    "uso: verifica prova [--binaria] FORMULA.cnf PROVA\n"
    "     verifica modello FORMULA.cnf SOLUZIONE\n";

int non_verificata(const std::string& motivo) {
  std::printf("s NOT VERIFIED\n%s\n", motivo.c_str());
  return NON_VERIFICATA;
}

// Checks the proof step by step against the formula; prints the verdict, returns the exit
// status. The check ends at the first empty lemma accepted or the first lemma refused.
int verifica_prova(const std::string& percorso_formula, const std::string& percorso_prova,
                   bool binaria) {
  const Formula formula = leggi_formula(percorso_formula);
  Verificatore verificatore;
  std::vector<uint32_t> codici;
  for (size_t i = 0; i < formula.clausole(); ++i) {
    codici.clear();
    for (const int64_t* l = formula.inizio(i); l != formula.fine(i); ++l) {
      codici.push_back(codice_letterale(*l));
    }
    verificatore.aggiungi(codici);
  }

  // Built after the formula, whose variable count bounds the proof's literals. The format may be
  // detected while opening, so binaria() is asked afterwards to name the unit of the positions.
  LettoreProva prova(percorso_prova, binaria, formula.variabili);
  const char* const dove = prova.binaria() ? "al byte" : "alla riga";
  Passo passo;
  size_t lemmi = 0;
  size_t assenti = 0;
  // Called before each verdict. With 13 absent clauses, ten were reported one by one and this adds
  // a line for the other 3.
  const auto riassunto = [&assenti]() {
    if (assenti > AVVISI_MOSTRATI) {
      std::fprintf(stderr, "verifica: avviso: altre %zu cancellazioni di clausole assenti\n",
                   assenti - AVVISI_MOSTRATI);
    }
    std::fflush(stderr);
  };
  while (prova.prossimo(passo)) {
    if (passo.cancellazione) {
      // An absent clause is counted only when cancella returns false, and the check goes on:
      // failing to delete something leaves the clauses as they were.
      if (!verificatore.cancella(passo.codici) && ++assenti <= AVVISI_MOSTRATI) {
        std::fprintf(stderr, "verifica: avviso: la clausola da cancellare %s %zu non c'è\n", dove,
                     passo.posizione);
      }
      continue;
    }
    if (!verificatore.rup(passo.codici)) {
      riassunto();
      return non_verificata("lemma " + std::string(dove) + " " + std::to_string(passo.posizione) +
                            " non derivabile per propagazione unitaria");
    }
    ++lemmi;
    // An accepted empty lemma means that propagation alone refutes the clauses held, so the steps
    // after it are not read.
    if (passo.codici.empty()) {
      riassunto();
      std::printf("s VERIFIED\nprova verificata: %zu lemmi\n", lemmi);
      return VERIFICATA;
    }
    // Added only after rup has accepted it, so a lemma cannot serve in its own derivation; later
    // lemmas may rely on it.
    verificatore.aggiungi(passo.codici);
  }
  riassunto();
  // Lemmas that all pass prove nothing about unsatisfiability until the empty one is reached.
  return non_verificata("la prova non arriva alla clausola vuota");
}

// The clause as the messages show it: its literals and the closing 0.
std::string mostra_clausola(const Formula& formula, size_t i) {
  std::string testo;
  for (const int64_t* l = formula.inizio(i); l != formula.fine(i); ++l) {
    testo += std::to_string(*l) + " ";
  }
  return testo + "0";
}

// Checks the solver output's model against every clause; prints the verdict, returns the
// exit status.
int verifica_modello(const std::string& percorso_formula, const std::string& percorso_soluzione) {
  const Formula formula = leggi_formula(percorso_formula);
  const Modello modello = leggi_modello(percorso_soluzione);
  if (!modello.trovato) return non_verificata("la soluzione non ha righe 'v' con un modello");
  if (!modello.chiuso) return non_verificata("il modello delle righe 'v' non termina con 0");
  // Indexed by variable: 1 true, -1 false, 0 not named by the model. Entry 0 stays unused, since a
  // 0 in the model is its terminator.
  std::vector<int8_t> valore(static_cast<size_t>(formula.variabili) + 1, 0);
  for (size_t i = 0; i < modello.letterali.size(); ++i) {
    const int64_t letterale = modello.letterali[i];
    const int64_t variabile = letterale < 0 ? -letterale : letterale;
    const int8_t segno = letterale < 0 ? -1 : 1;
    // Must come before the table is indexed, because leggi_modello does not know the formula's
    // variable count.
    if (variabile > formula.variabili) {
      return non_verificata("il modello nomina la variabile " + std::to_string(variabile) +
                            " (riga " + std::to_string(modello.righe[i]) + "), oltre le " +
                            std::to_string(formula.variabili) + " della formula");
    }
    int8_t& attuale = valore[static_cast<size_t>(variabile)];
    // Only the opposite sign is a conflict; naming the same literal twice is accepted.
    if (attuale == -segno) {
      return non_verificata("il modello dà alla variabile " + std::to_string(variabile) +
                            " entrambi i segni (riga " + std::to_string(modello.righe[i]) + ")");
    }
    attuale = segno;
  }
  for (size_t i = 0; i < formula.clausole(); ++i) {
    bool soddisfatta = false;
    for (const int64_t* l = formula.inizio(i); l != formula.fine(i) && !soddisfatta; ++l) {
      const int8_t v = valore[static_cast<size_t>(*l < 0 ? -*l : *l)];
      // A variable left at 0 satisfies neither of its literals. With 3 false and 5 unnamed, the
      // clause "-3 5 0" holds through -3, while "3 5 0" fails. An empty clause never enters the
      // loop and so is refused.
      soddisfatta = *l < 0 ? v < 0 : v > 0;
    }
    if (!soddisfatta) {
      return non_verificata("la clausola " + std::to_string(i + 1) + " (" +
                            mostra_clausola(formula, i) + ") non è soddisfatta dal modello");
    }
  }
  std::printf("s VERIFIED\nmodello verificato: tutte le %zu clausole soddisfatte\n",
              formula.clausole());
  return VERIFICATA;
}

int uso() {
  std::fprintf(stderr, "verifica: argomenti non validi\n%s", USO);
  return ERRORE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> argomenti(argv + 1, argv + argc);
  try {
    if (argomenti.size() == 1 && (argomenti[0] == "--help" || argomenti[0] == "-h")) {
      std::printf("%s", USO);
      return VERIFICATA;
    }
    if (argomenti.empty()) return uso();
    if (argomenti[0] == "prova") {
      bool binaria = false;
      std::vector<std::string> file;
      for (size_t i = 1; i < argomenti.size(); ++i) {
        if (argomenti[i] == "--binaria") {
          // The option may stand before, between or after the two file names.
          binaria = true;
        } else if (argomenti[i].starts_with("--")) {
          // An unknown option is refused here rather than taken for a file name.
          return uso();
        } else {
          file.push_back(argomenti[i]);
        }
      }
      if (file.size() != 2) return uso();
      return verifica_prova(file[0], file[1], binaria);
    }
    if (argomenti[0] == "modello" && argomenti.size() == 3) {
      return verifica_modello(argomenti[1], argomenti[2]);
    }
    return uso();
  } catch (const ErroreLettura& errore) {
    // Pushes out pending standard output before the message, then control falls to the return of
    // ERRORE below.
    std::fflush(stdout);
    std::fprintf(stderr, "verifica: %s\n", errore.what());
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr, "verifica: memoria esaurita\n");
  }
  return ERRORE;
}
