// Helpers shared by the unit tests: a fresh solver state and the capture of the output.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "state/stato.h"
#include "state/uscita.h"
#include "tests/unit/formule_casuali.h"

// Captures everything the program prints while it lives; resets the solver state first.
class Cattura {
 public:
  Cattura() {
    azzera_stato();
    traccia_attiva = true;
    flusso_ = open_memstream(&dati_, &lunghezza_);
    imposta_destinazione(flusso_);
  }
  ~Cattura() {
    imposta_destinazione(nullptr);
    std::fclose(flusso_);
    std::free(dati_);
  }
  Cattura(const Cattura&) = delete;
  Cattura& operator=(const Cattura&) = delete;

  // Everything printed so far.
  std::string testo() {
    svuota_uscita();
    return std::string(dati_, lunghezza_);
  }
  // Everything printed since the last call of nuovo().
  std::string nuovo() {
    std::string tutto = testo();
    std::string parte = tutto.substr(letto_);
    letto_ = tutto.size();
    return parte;
  }

 private:
  char* dati_ = nullptr;
  size_t lunghezza_ = 0;
  size_t letto_ = 0;
  std::FILE* flusso_ = nullptr;
};

// Text of matrix row r as "a b c" (the cells in use), for compact assertions.
std::string riga_testo(int32_t r);
// The unit list in use as "a b".
std::string unitarie_testo();
// Builds the matrix from rows of cell texts separated by blanks ("true" and "false" are the
// markers), one row per string, and sets conta_clau to the index of the last row.
void matrice_da(std::initializer_list<const char*> righe);

// How a run fills the matrix with a formula.
enum class Riempimento {
  testo,         // from the formula text: one-literal clauses wait in the unit list
  file,          // as a CNF file fills it: no unit list
  file_con_buco  // as a CNF file whose clause count exceeds its clauses: empty rows follow
};

// Fills the matrix with the formula as a run would, with the run's counters at their start.
void riempi_matrice_da(const FormulaCasuale& f, Riempimento modo, std::mt19937& caso);
