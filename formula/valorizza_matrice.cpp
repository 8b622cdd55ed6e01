// Scan of a formula text into the clause matrix: literals, clause separators, unit clauses.

#include "formula/valorizza_matrice.h"

#include <string_view>
#include <vector>

#include "formula/pulisci_matrice.h"
#include "state/stato.h"
#include "state/uscita.h"

namespace {

// End (exclusive) of the literal text that runs from `da`: up to a blank, ')' or the end.
size_t fine_letterale(std::string_view testo, size_t da) {
  size_t fine = da;
  while (fine < testo.size() && testo[fine] != ' ' && testo[fine] != ')') ++fine;
  return fine;
}

// Writes the literal into the next cell of the row being filled, with its trace line.
void scrivi_cella(const std::string& letterale) {
  const Cella codice = codice_letterale(letterale);
  matrix_cnf.aggiungi_in_coda(conta_clau, codice);
  traccia("DEBUG: matrix_cnf[", conta_clau, "][", conta_let, "]=", testo_cella(codice));
  ++conta_let;
}

// A literal starting with '!' at position i. One '!': the cell is "!", the next character
// whatever it is, and the text after it up to a blank or ')'. Several '!': the whole literal
// is one cell, reduced so that pairs of '!' cancel out. A literal whose text after its '!'
// is empty writes nothing. Returns the position the scan goes on from.
size_t leggi_negato(std::string_view testo, size_t i) {
  size_t variabile = i + 1;
  while (variabile < testo.size() && testo[variabile] == '!') ++variabile;
  const size_t negazioni = variabile - i;
  std::string letterale;
  if (negazioni == 1) {
    if (variabile >= testo.size()) return testo.size();
    letterale = "!";
    letterale += testo[variabile];
    const size_t da = variabile + 1;
    letterale.append(testo.substr(da, fine_letterale(testo, da) - da));
  } else {
    const size_t fine = fine_letterale(testo, variabile);
    if (fine == variabile) return variabile;
    if (negazioni % 2 == 1) letterale = "!";
    letterale.append(testo.substr(variabile, fine - variabile));
  }
  scrivi_cella(letterale);
  return variabile + 1;
}

// A literal starting with 'X' at position i: the 'X' and the text after it up to a blank
// or ')'. The scan goes on right after the 'X'.
size_t leggi_positivo(std::string_view testo, size_t i) {
  scrivi_cella(std::string(testo.substr(i, fine_letterale(testo, i) - i)));
  return i + 1;
}

// The unit rule trusts the ')' that follows a literal to end its clause. In a text not
// written by the program (a hand-made line of "formule.dat", such as "(X1)X2") more
// literals can follow in the same row: the entry then stands for no clause, and propagating
// it would assert a fact the formula does not hold. Only the entries whose row holds
// exactly one literal stay in the unit list.
void togli_unitarie_senza_clausola(const std::vector<int32_t>& righe_delle_unitarie) {
  size_t tenute = 0;
  for (size_t i = 0; i < unitarie.size(); ++i) {
    if (matrix_cnf.lunghezza(righe_delle_unitarie[i]) == 1) unitarie[tenute++] = unitarie[i];
  }
  unitarie.resize(tenute);
  conta_num_unitarie = static_cast<int32_t>(tenute);
}

}  // namespace

void valorizza_matrice(const std::string& testo) {
  std::vector<int32_t> righe_delle_unitarie;
  conta_clau = 0;
  traccia("DEBUG: ___________________Valorizzazione matrice_cnf___________________");
  pulisci_matrice();
  size_t i = 0;
  while (i < testo.size()) {
    const char c = testo[i];
    if (c == ')' && conta_let == 1) {
      const Cella unitaria = matrix_cnf.cella(conta_clau, 0);
      unitarie.push_back(unitaria);
      righe_delle_unitarie.push_back(conta_clau);
      traccia("DEBUG: ***inserito unitarie[", conta_num_unitarie, "]=", testo_cella(unitaria));
      ++conta_num_unitarie;
    }
    // A clause with no literal adds no row: the comma closes a row only when it has cells.
    if (c == ',' && conta_let > 0) {
      conta_let = 0;
      ++conta_clau;
    }
    if (c == '!') {
      i = leggi_negato(testo, i);
    } else if (c == 'X') {
      i = leggi_positivo(testo, i);
    } else {
      ++i;
    }
  }
  if (conta_let == 0 && conta_clau > 0) --conta_clau;  // an empty last clause is dropped
  togli_unitarie_senza_clausola(righe_delle_unitarie);
  traccia("DEBUG: ________________fine valorizzazione matrice_cnf_________________");
}
