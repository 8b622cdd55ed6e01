// The solver state's definitions, start values and the table of heuristic names.

#include "state/stato.h"

#include <array>

// Holds the process-wide state and puts it back to its start values in one call. The initializers
// here and the assignments in azzera_stato must agree, so a new variable or a changed start value
// needs both.
std::vector<frml> formula(1);
int32_t conta_formule = 0;

int32_t num_formula = 0;
int32_t euristica = 1;
bool da_file = false;
std::string nome_file;
const int32_t max_num_char = 2;

Matrice matrix_cnf;
int32_t conta_clau = 0;
int32_t conta_let = 0;
int64_t clausola_vuota_alla_riga = 0;
std::vector<Cella> unitarie;
int32_t conta_num_unitarie = 0;
std::string soluzione;
int32_t numero_split = 0;

void imposta_num_letterali(frml& record, int32_t k, int32_t valore) {
  const auto indice = static_cast<size_t>(k);
  // Slots skipped by the growth read 0: k = 3 on an empty array leaves four entries, the first
  // three 0.
  if (indice >= record.num_letterali.size()) record.num_letterali.resize(indice + 1, 0);
  record.num_letterali[indice] = valore;
}

std::string_view nome_euristica(int32_t n) {
  static constexpr std::array<std::string_view, 4> nomi{
      "\"random distinct\"",
      "\"random pesato\"",
      "\"letterale segnato più presente\"",
      "\"letterale piu' presente in clausole più corte\"",
  };
  // Names are numbered from 1, so 4 picks nomi[3]; without this check 0 would wrap to a huge
  // index.
  if (n < 1 || n > 4) return "";
  return nomi[static_cast<size_t>(n - 1)];
}

void azzera_stato() {
  // One blank record rather than none, so that formula[conta_formule] still exists at index 0.
  formula.assign(1, frml{});
  conta_formule = 0;
  num_formula = 0;
  euristica = 1;
  da_file = false;
  nome_file.clear();
  matrix_cnf.svuota();
  conta_clau = 0;
  conta_let = 0;
  clausola_vuota_alla_riga = 0;
  unitarie.clear();
  conta_num_unitarie = 0;
  soluzione.clear();
  numero_split = 0;
}
