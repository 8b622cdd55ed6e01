// The refutation of a recorded search, checked on random formulas against an independent
// reading of resolution: every derived clause is the resolvent of its premises, every
// original clause is a row of the formula, and an unsatisfiable formula ends in the empty
// clause at the root, under every heuristic, from a formula text and from DIMACS alike.

#include "dpll/refutazione.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>

#include "dpll/esegui_dpll.h"
#include "dpll/init_dpll.h"
#include "dpll/osservatore.h"
#include "formula/pulisci_matrice.h"
#include "formula/valorizza_matrice.h"
#include "sources/lettore_cnf.h"
#include "tests/unit/formule_casuali.h"
#include "tests/unit/orologio_fisso.h"
#include "tests/unit/supporto.h"

namespace {

std::string dimacs(const FormulaCasuale& f) {
  std::string testo =
      "p cnf " + std::to_string(f.variabili) + " " + std::to_string(f.clausole.size()) + "\n";
  for (const Clausola& c : f.clausole) {
    for (const Letterale& l : c) testo += (l.negato ? "-" : "") + std::to_string(l.variabile) + " ";
    testo += "0\n";
  }
  return testo;
}

// Fills the matrix as a run does, from the text or from DIMACS.
void riempi(const FormulaCasuale& f, bool da_dimacs, std::mt19937& caso) {
  azzera_contatori_corsa();
  soluzione.clear();
  if (!da_dimacs) {
    valorizza_matrice(f.testo(caso, false));
    return;
  }
  pulisci_matrice();
  std::istringstream ingresso(dimacs(f));
  const auto esito = leggi_cnf(ingresso, matrix_cnf);
  conta_clau = static_cast<int32_t>(std::get<ContiCnf>(esito).righe() - 1);
}

std::set<Cella> insieme(const std::vector<Cella>& c) { return {c.begin(), c.end()}; }

// Every derivation is what it claims to be.
void controlla_derivazioni(const Refutazione& ref, const Esplorazione& reg) {
  for (size_t i = 0; i < ref.derivazioni.size(); ++i) {
    const Derivazione& d = ref.derivazioni[i];
    if (d.originale >= 0) {
      ASSERT_EQ(insieme(d.clausola), insieme(reg.clausole()[static_cast<size_t>(d.originale)]));
      continue;
    }
    ASSERT_LT(d.da[0], static_cast<int32_t>(i));
    ASSERT_LT(d.da[1], static_cast<int32_t>(i));
    const auto a = insieme(ref.derivazioni[static_cast<size_t>(d.da[0])].clausola);
    const auto b = insieme(ref.derivazioni[static_cast<size_t>(d.da[1])].clausola);
    const Cella v = d.su;
    // One premise holds v, the other its opposite.
    ASSERT_TRUE((a.count(v) && b.count(opposto_di(v))) || (a.count(opposto_di(v)) && b.count(v)));
    std::set<Cella> atteso;
    for (Cella c : a) {
      if (positivo_di(c) != v) atteso.insert(c);
    }
    for (Cella c : b) {
      if (positivo_di(c) != v) atteso.insert(c);
    }
    ASSERT_EQ(insieme(d.clausola), atteso) << "derivazione " << i;
  }
}

}  // namespace

TEST(Refutazione, FormuleCasualiDaTestoEDaDimacs) {
  std::mt19937 caso(77);
  Cattura cattura;
  int insoddisfatte = 0;
  for (int prova = 0; prova < 300; ++prova) {
    const FormulaCasuale f = formula_casuale(caso, 8, 30, 4);
    const bool atteso = f.soddisfacibile();
    insoddisfatte += atteso ? 0 : 1;
    for (int h = 1; h <= 4; ++h) {
      SCOPED_TRACE("prova " + std::to_string(prova) + " euristica " + std::to_string(h));
      OrologioFisso orologio(prova * 4 + h);
      riempi(f, prova % 2 == 1, caso);
      traccia_attiva = prova % 10 == 0;
      Esplorazione registrazione(1'000'000, 0);
      osservatori.push_back(&registrazione);
      const bool risposta = esegui_DPLL(h);
      osservatori.clear();
      registrazione.chiudi();
      traccia_attiva = true;
      ASSERT_EQ(risposta, atteso);
      const Refutazione ref = deriva_refutazione(registrazione);
      controlla_derivazioni(ref, registrazione);
      if (!risposta) {
        ASSERT_GE(ref.per_nodo[0], 0);
        EXPECT_TRUE(ref.derivazioni[static_cast<size_t>(ref.per_nodo[0])].clausola.empty());
      }
    }
    cattura.nuovo();
  }
  EXPECT_GT(insoddisfatte, 50);
}
