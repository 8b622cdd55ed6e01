// Helpers shared by the unit tests.

#include "tests/unit/supporto.h"

#include <sstream>

#include "formula/valorizza_matrice.h"

std::string riga_testo(int32_t r) {
  std::string testo;
  for (Cella c : matrix_cnf.riga(r)) {
    if (!testo.empty()) testo += ' ';
    testo += testo_cella(c);
  }
  return testo;
}

std::string unitarie_testo() {
  std::string testo;
  // Bounded by the counter and not by the size of the list: entries beyond it are not in use.
  for (int32_t i = 0; i < conta_num_unitarie; ++i) {
    if (!testo.empty()) testo += ' ';
    testo += testo_cella(unitarie[static_cast<size_t>(i)]);
  }
  return testo;
}

void matrice_da(std::initializer_list<const char*> righe) {
  matrix_cnf.svuota();
  int32_t r = 0;
  for (const char* riga : righe) {
    std::istringstream parole(riga);
    std::string parola;
    while (parole >> parola) {
      // A marker cell is written over a placeholder literal, as the search would write it.
      const bool marcatore = parola == "true" || parola == "false";
      // The cell is first appended as an ordinary literal and then replaced in place, at the last
      // position of the row.
      matrix_cnf.aggiungi_in_coda(r, codice_letterale(marcatore ? "X0" : parola));
      if (marcatore) {
        matrix_cnf.imposta(r, matrix_cnf.lunghezza(r) - 1, parola == "true" ? VERA : FALSA);
      }
    }
    ++r;
  }
  // Appending creates only rows that receive a cell; this makes empty strings at the end count as
  // rows too. An empty list leaves conta_clau at -1.
  matrix_cnf.estendi_a(r);
  conta_clau = r - 1;
}

void riempi_matrice_da(const FormulaCasuale& f, Riempimento modo, std::mt19937& caso) {
  // These go back to zero before the modes part, since the text mode returns early.
  conta_let = 0;
  conta_num_unitarie = 0;
  numero_split = 0;
  soluzione.clear();
  if (modo == Riempimento::testo) {
    valorizza_matrice(f.testo(caso, true));
    return;
  }
  matrix_cnf.svuota();
  unitarie.clear();
  int32_t r = 0;
  for (const Clausola& c : f.clausole) {
    for (const Letterale& l : c) {
      matrix_cnf.aggiungi_in_coda(
          r, codice_letterale((l.negato ? "!X" : "X") + std::to_string(l.variabile)));
    }
    ++r;
  }
  // Adds one to three empty rows, and conta_clau counts them: 5 clauses give a last index between
  // 5 and 7.
  if (modo == Riempimento::file_con_buco) r += 1 + static_cast<int32_t>(caso() % 3);
  matrix_cnf.estendi_a(r);
  conta_clau = r - 1;
}
