// The counts of the open rows against a count made from scratch after every step of searches
// on random formulas, and the search's trace with the counts and with the scans.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/unit/formule_casuali.h"
#include "tests/unit/supporto.h"
#include "tests/unit/verifica_passi.h"

namespace {

// What the counts must say, counted from the cells alone.
struct Conto {
  std::vector<int32_t> aperte;
  std::vector<int32_t> occorrenze;
  Cella piu_presente = VUOTA;
  std::vector<Cella> puri;    // in the order a scan meets them
  std::vector<Cella> ordine;  // every literal with open cells, by first open cell
  int32_t insoddisfatte_oltre = 0;
};

Conto conta_da_capo() {
  Conto conto;
  conto.occorrenze.assign(static_cast<size_t>(limite_codici()), 0);
  int32_t limite = matrix_cnf.num_righe();
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) {
    if (matrix_cnf.lunghezza(r) == 0) {
      limite = r;
      break;
    }
  }
  std::vector<Cella>& ordine = conto.ordine;
  for (int32_t r = 0; r < limite; ++r) {
    if (matrix_cnf.cella(r, 0) == VERA) continue;
    conto.aperte.push_back(r);
    for (Cella c : matrix_cnf.riga(r)) {
      if (!e_letterale(c)) continue;
      if (conto.occorrenze[static_cast<size_t>(c)]++ == 0) ordine.push_back(c);
    }
  }
  for (Cella c : ordine) {
    const int32_t o = conto.occorrenze[static_cast<size_t>(c)];
    if (conto.piu_presente == VUOTA ||
        o > conto.occorrenze[static_cast<size_t>(conto.piu_presente)]) {
      conto.piu_presente = c;
    }
    if (conto.occorrenze[static_cast<size_t>(opposto_di(c))] == 0) conto.puri.push_back(c);
  }
  for (int32_t r = limite; r < matrix_cnf.num_righe(); ++r) {
    if (matrix_cnf.lunghezza(r) > 0 && matrix_cnf.cella(r, 0) != VERA) ++conto.insoddisfatte_oltre;
  }
  return conto;
}

// What differs between the counts and the count from scratch, or "".
std::string differenze() {
  const Conto atteso = conta_da_capo();
  const Aperte& a = *matrix_cnf.conteggi();
  std::ostringstream d;
  std::vector<int32_t> aperte;
  for (int32_t r = a.prima(); r != Aperte::NESSUNA && aperte.size() <= atteso.aperte.size();
       r = a.dopo(r)) {
    aperte.push_back(r);
  }
  if (aperte != atteso.aperte) d << "righe aperte; ";
  for (Cella c = PRIMO_LETTERALE; c < limite_codici(); ++c) {
    if (a.occorrenze(c) != atteso.occorrenze[static_cast<size_t>(c)]) {
      d << "occorrenze di " << testo_cella(c) << "; ";
    }
  }
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) {
    int32_t letterali = 0;
    for (Cella c : matrix_cnf.riga(r)) letterali += e_letterale(c) ? 1 : 0;
    if (matrix_cnf.letterali(r) != letterali) d << "letterali della riga " << r << "; ";
  }
  if (a.piu_presente(matrix_cnf) != atteso.piu_presente) d << "piu' presente; ";
  if (a.insoddisfatte_oltre() != atteso.insoddisfatte_oltre) d << "oltre il limite; ";
  std::vector<Cella> puri;
  for (int32_t k = 0; k < a.numero_puri(); ++k) puri.push_back(a.puro_numero(matrix_cnf, k));
  if (puri != atteso.puri) d << "puri; ";
  std::vector<Cella> aperti;
  a.per_letterali_aperti(matrix_cnf, [&aperti](Cella c) { aperti.push_back(c); });
  if (aperti != atteso.ordine) d << "letterali per prima cella; ";
  return d.str();
}

FormulaCasuale formula_di_prova(std::mt19937& caso) { return formula_casuale(caso, 7, 16, 4); }

// Formulas of a few hundred rows: the open rows and the pure literals span many words and
// blocks of the counts.
FormulaCasuale formula_grande(std::mt19937& caso) { return formula_casuale(caso, 60, 400, 3); }

// A formula with a row of more cells than a byte counts: the counts by row take four bytes.
FormulaCasuale formula_con_riga_lunga(std::mt19937& caso) {
  FormulaCasuale f = formula_casuale(caso, 12, 30, 3);
  Clausola lunga;
  std::uniform_int_distribution<int> variabile(1, f.variabili);
  for (int i = 0; i < 300; ++i) lunga.push_back({variabile(caso), i % 7 == 0});
  f.clausole.insert(f.clausole.begin() + static_cast<std::ptrdiff_t>(f.clausole.size() / 2), lunga);
  return f;
}

}  // namespace

// With the trace and without it: the trace writes "true" into every cell of a satisfied row,
// so an undo then puts back cells of closed rows and column 0 in either order.
TEST(ConteggiAperte, UgualiAlConteggioDaCapoDopoOgniPasso) {
  for (const bool con_traccia : {false, true}) {
    for (const SerieCasuale serie :
         {SerieCasuale{formula_di_prova, 300}, SerieCasuale{formula_grande, 12},
          SerieCasuale{formula_con_riga_lunga, 12}}) {
      ASSERT_EQ(verifica_serie(
                    serie, 2026, con_traccia, [] { matrix_cnf.forza_conteggi(true); }, differenze),
                "");
    }
  }
  matrix_cnf.forza_conteggi(std::nullopt);
  usa_orologio();
}

// The counts choose what the scans choose: the same trace, byte for byte.
TEST(ConteggiAperte, LaTracciaEQuellaDelleScansioni) {
  ASSERT_EQ(
      prima_traccia_diversa(SerieCasuale{formula_di_prova, 300}, 7,
                            [](bool con_conteggi) { matrix_cnf.forza_conteggi(con_conteggi); }),
      "");
  matrix_cnf.forza_conteggi(std::nullopt);
  usa_orologio();
}
