// The interactive entry of a new formula (menu option 2).

#include "sources/inserisci_formula.h"

#include <cstdint>

#include "formula/letterale.h"
#include "sources/conteggio_formula.h"
#include "sources/lista_formule.h"
#include "state/ingresso.h"
#include "state/risposte.h"
#include "state/schermo.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

// Most clauses of a typed formula, and most literals of one of its clauses.
constexpr int32_t MAX_CLAUSOLE = 100;
constexpr int32_t MAX_LETTERALI = 100;
// What the literal count's line may still hold after the number and is thrown away.
constexpr int SCARTO_DOPO_CONTEGGIO = 10;

// The highest variable index a typed literal can have: max_num_char nines.
int32_t massimo_indice_variabile() {
  int32_t massimo = 0;
  for (int32_t i = 0; i < max_num_char; ++i) massimo = massimo * 10 + 9;
  return massimo;
}

frml& record_libero() { return formula[static_cast<size_t>(conta_formule)]; }

void mostra_avvertenze() {
  pulisci_schermo();
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga(" Modulo inserimento nuova formula CNF");
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga(" !!ATTENZIONE!!");
  stampa_riga("- Inserire direttamente i letterali senza usare parentesi");
  stampa_riga("- Per operatore not usare simbolo '!' NON separato da spazi(es \"!X!\")");
  stampa_riga("- Usare X<indice> con indice compreso tra 0 e ", massimo_indice_variabile());
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga(" Inserire numero clausole (max = ", MAX_CLAUSOLE, ")");
}

// The screen top shown before each literal count and each literal: the text so far.
void mostra_intestazione(const std::string& testo) {
  pulisci_schermo();
  stampa_riga("Nuova formula da definire: ", testo, "...");
  stampa_riga(LINEA_SEPARATRICE);
}

// Reads the clause count until it lies between 1 and MAX_CLAUSOLE.
int32_t leggi_numero_clausole() {
  for (;;) {
    const std::optional<int32_t> n = leggi_numero_risposta();
    if (n && *n >= 1 && *n <= MAX_CLAUSOLE) return *n;
    stampa_riga("Reinserisci numero clausle (compreso tra 1 e ", MAX_CLAUSOLE, ")");
  }
}

// Reads the literal count of clause i (from 0) until it lies between 1 and MAX_LETTERALI.
// After each number what follows it on the line goes, up to SCARTO_DOPO_CONTEGGIO characters,
// so that the first literal is read from the next line.
int32_t leggi_numero_letterali(int32_t i) {
  for (;;) {
    const std::optional<int32_t> m = leggi_numero_risposta();
    // A reply that is not a number has already lost the rest of its line.
    if (m) scarta_fino_a_capo(SCARTO_DOPO_CONTEGGIO);
    if (m && *m >= 1 && *m <= MAX_LETTERALI) return *m;
    stampa_riga("reinserisci numero letterali (compreso tra 1 e ", MAX_LETTERALI,
                ") per la clausola ", i + 1);
  }
}

// Asks whether the new formula becomes current; true on 's', false on 'n'.
bool chiedi_se_corrente() {
  stampa_riga();
  stampa_riga("Impostare come formula corrente (s o n)?");
  for (;;) {
    const char risposta = leggi_carattere_risposta();
    if (risposta == 's') return true;
    if (risposta == 'n') return false;
    stampa_riga("Errore inserire 's' o 'n'");
  }
}

}  // namespace

std::string inserisci_formula() {
  mostra_avvertenze();
  const int32_t n = leggi_numero_clausole();
  record_libero().num_clausole = n;
  std::string testo = "(";
  for (int32_t i = 0; i < n; ++i) {
    mostra_intestazione(testo);
    stampa_riga("inserire numero letterali (max = ", MAX_LETTERALI, ") per la clausola ", i + 1);
    const int32_t m = leggi_numero_letterali(i);
    imposta_num_letterali(record_libero(), i, m);
    for (int32_t j = 0; j < m; ++j) {
      mostra_intestazione(testo);
      stampa_riga("Clausola corrente: ", i + 1, "/", n, " - ", "Inserire letterale: ", j + 1, "/",
                  m);
      testo += inserisci_letterale();
      if (j < m - 1) testo += " or ";
    }
    testo += i < n - 1 ? "),(" : ")";
  }
  pulisci_schermo();
  stampa_riga("Nuova formula inserita = ", testo);
  return testo;
}

std::string inserisci_letterale() {
  for (;;) {
    std::string riga = leggi_riga_risposta();
    if (check_scrittura_letterale(riga)) return riga;
    stampa_riga("Inserimento non corretto! reinserisci nuovamente il letterale:");
  }
}

void esegui_opzione_2() {
  const std::string testo = inserisci_formula();
  record_libero().stringa = testo;
  stampa_riga("che possiede: ");
  stampa_letterali_per_clausola(record_libero());
  append_nuova_formula(testo);
  if (chiedi_se_corrente()) {
    num_formula = conta_formule;
    da_file = false;
  }
  ++conta_formule;
  formula.emplace_back();
}
