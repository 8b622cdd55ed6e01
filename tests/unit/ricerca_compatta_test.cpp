// The compact search against the search over the matrix: the same answer, solution string,
// splits, stop and every event in the same order, on random formulas under heuristics 3 and
// 4, filled as a text and as CNF files fill them; its sets and counts against a recount
// between its steps; and the answer against brute force.

#include "dpll/ricerca_compatta.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dpll/arresto.h"
#include "dpll/esegui_dpll.h"
#include "dpll/init_dpll.h"
#include "dpll/osservatore.h"
#include "dpll/scelta_casuale.h"
#include "dpll/statistiche.h"
#include "state/stato.h"
#include "state/uscita.h"
#include "tests/unit/formule_casuali.h"
#include "tests/unit/supporto.h"

namespace {

// Every event of a search, one line each, literals by their text.
class Registro : public Osservatore {
 public:
  std::vector<std::string> eventi;

  void nodo(int64_t n, int64_t padre, Arco arco, Cella l, int32_t profondita) override {
    scrivi("nodo", n, padre, static_cast<int>(arco), testo_cella(l), profondita);
  }
  void esito(int64_t n, EsitoNodo e) override { scrivi("esito", n, static_cast<int>(e)); }
  void assegnato(Cella l, int32_t posizione) override {
    scrivi("assegnato", testo_cella(l), posizione);
  }
  void unitaria(Cella l, int32_t riga) override { scrivi("unitaria", testo_cella(l), riga); }
  void conflitto(int32_t riga, Cella l) override { scrivi("conflitto", riga, testo_cella(l)); }
  void puro(Cella l) override { scrivi("puro", testo_cella(l)); }
  void split(Cella l) override { scrivi("split", testo_cella(l)); }
  void backtrack(Cella l) override { scrivi("backtrack", testo_cella(l)); }

 private:
  template <typename... Parti>
  void scrivi(const Parti&... parti) {
    std::ostringstream riga;
    ((riga << parti << ' '), ...);
    eventi.push_back(riga.str());
  }
};

// Checks the compact search's sets and counts against a recount after every event that
// comes between two steps, and after each whole propagation, keeping the first difference.
class Ricalcolo : public Osservatore {
 public:
  std::string prima_differenza;

  void nodo(int64_t, int64_t, Arco, Cella, int32_t) override { controlla("nodo"); }
  // The compact search tells a propagation at its end: the counts hold then, but after a box.
  void propagazione(const Propagazione& p) override {
    if (p.riga_box < 0) controlla("propagazione");
  }
  void puro(Cella) override { controlla("puro"); }
  void split(Cella) override { controlla("split"); }
  void backtrack(Cella) override { controlla("backtrack"); }

 private:
  void controlla(const char* evento) {
    const RicercaCompatta* ricerca = RicercaCompatta::in_corso();
    if (ricerca == nullptr || !prima_differenza.empty()) return;
    const std::string d = ricerca->differenze_dal_ricalcolo();
    if (!d.empty()) prima_differenza = std::string(evento) + ": " + d;
  }
};

struct Corsa {
  bool compatta = false;  // whether the compact search could take the matrix
  std::string ricalcolo;  // the first difference from a recount, or ""
  bool soddisfacibile = false;
  std::string soluzione;
  int32_t split = 0;
  Arresto arresto = Arresto::nessuno;
  std::vector<std::string> eventi;
  Statistiche conti;  // the statistics' counters, kept from the same events
};

// One trace-free search of the matrix that riempi() fills, with the choices drawn from
// `seme`, over the matrix or, where it can, compact, stopping past `limite` splits.
template <typename Riempi>
Corsa corsa(Riempi&& riempi, int euristica, unsigned seme, bool compatta,
            int64_t limite = INT64_MAX) {
  Cattura cattura;
  // The literals of earlier tests would widen every table by literal code.
  dimentica_letterali();
  riempi();
  Corsa c;
  c.compatta = RicercaCompatta::adatta(euristica);
  traccia_attiva = false;
  ricerca_compatta_forzata = compatta;
  limite_split = limite;
  usa_seme(seme);
  Registro registro;
  Ricalcolo ricalcolo;
  ContaStatistiche contatore(c.conti);
  osservatori = {&registro, &ricalcolo, &contatore};
  c.soddisfacibile = esegui_DPLL(euristica);
  osservatori.clear();
  c.ricalcolo = ricalcolo.prima_differenza;
  c.soluzione = soluzione;
  c.split = numero_split;
  c.arresto = arresto_ricerca;
  c.eventi = std::move(registro.eventi);
  ricerca_compatta_forzata.reset();
  azzera_arresto();
  usa_orologio();
  traccia_attiva = true;
  return c;
}

// The same formula with no literal twice in a clause (both signs of a variable may stay).
FormulaCasuale senza_ripetizioni(FormulaCasuale f) {
  for (Clausola& c : f.clausole) {
    Clausola tenuta;
    for (const Letterale& l : c) {
      bool gia = false;
      for (const Letterale& t : tenuta)
        gia = gia || (t.variabile == l.variabile && t.negato == l.negato);
      if (!gia) tenuta.push_back(l);
    }
    c = tenuta;
  }
  return f;
}

// The first difference between the two runs, or "".
std::string differenza(const Corsa& a, const Corsa& b) {
  if (a.soddisfacibile != b.soddisfacibile) return "risposta";
  if (a.soluzione != b.soluzione)
    return "soluzione \"" + a.soluzione + "\" contro \"" + b.soluzione + "\"";
  if (a.split != b.split) return "split";
  if (a.arresto != b.arresto) return "arresto";
  for (size_t i = 0; i < a.eventi.size() && i < b.eventi.size(); ++i) {
    if (a.eventi[i] != b.eventi[i]) {
      return "evento " + std::to_string(i) + ": " + a.eventi[i] + "contro " + b.eventi[i];
    }
  }
  if (a.eventi.size() != b.eventi.size()) return "numero di eventi";
  const auto contatori = [](const Statistiche& s) {
    return std::vector<int64_t>{s.nodi,      s.split,     s.propagazioni,      s.puri,
                                s.backtrack, s.conflitti, s.profondita_massima};
  };
  if (contatori(a.conti) != contatori(b.conti)) return "statistiche";
  return "";
}

struct Serie {
  const char* nome;
  FormulaCasuale (*formula)(std::mt19937&);
  int prove;
  bool ripetizioni;  // clauses may hold a literal twice, which the compact search declines
};

FormulaCasuale piccola(std::mt19937& caso) {
  return senza_ripetizioni(formula_casuale(caso, 7, 16, 4));
}
FormulaCasuale con_ripetizioni(std::mt19937& caso) { return formula_casuale(caso, 5, 10, 4); }
// A few hundred rows: the sets of rows span several words.
FormulaCasuale grande(std::mt19937& caso) {
  return senza_ripetizioni(formula_casuale(caso, 40, 300, 4));
}
// Long clauses among short ones: heuristic 4's lengths reach far.
FormulaCasuale lunghe(std::mt19937& caso) {
  return senza_ripetizioni(formula_casuale(caso, 12, 40, 9));
}

const Serie SERIE[] = {{"piccole", piccola, 600, false},
                       {"con ripetizioni", con_ripetizioni, 100, true},
                       {"grandi", grande, 24, false},
                       {"lunghe", lunghe, 200, false}};

}  // namespace

// Each formula under heuristics 3 and 4, filled in each way, whole and with a small limit of
// splits: the two searches must agree on everything, and the answer with brute force.
TEST(RicercaCompatta, DecideComeLaRicercaSullaMatrice) {
  std::mt19937 caso(2026);
  for (const Serie& serie : SERIE) {
    for (int prova = 0; prova < serie.prove; ++prova) {
      const FormulaCasuale f = serie.formula(caso);
      const auto seme = static_cast<unsigned>(caso());
      const auto modo = static_cast<Riempimento>(prova % 3);
      const int64_t limite = prova % 5 == 4 ? static_cast<int64_t>(caso() % 4) : INT64_MAX;
      for (const int euristica : {3, 4}) {
        const auto riempi = [&] {
          std::mt19937 caso_del_riempimento(seme);
          riempi_matrice_da(f, modo, caso_del_riempimento);
        };
        const Corsa matrice = corsa(riempi, euristica, seme, false, limite);
        const Corsa compatta = corsa(riempi, euristica, seme, true, limite);
        const std::string dove = std::string(serie.nome) + " " + std::to_string(prova) +
                                 ", euristica " + std::to_string(euristica) + ", modo " +
                                 std::to_string(prova % 3);
        ASSERT_TRUE(compatta.compatta || serie.ripetizioni) << dove;
        ASSERT_EQ(differenza(matrice, compatta), "") << dove;
        ASSERT_EQ(compatta.ricalcolo, "") << dove;
        // Brute force only where it is quick.
        if (compatta.arresto != Arresto::nessuno || f.variabili > 16) continue;
        ASSERT_EQ(compatta.soddisfacibile, f.soddisfacibile()) << dove;
        if (compatta.soddisfacibile) {
          ASSERT_EQ(f.verifica_soluzione(compatta.soluzione), "") << dove;
        }
      }
    }
  }
}

// The cases the random formulas meet rarely: a unit twice in the list, a clause with both
// signs, a literal pure from the start, no clause at all; and a random 3-SAT formula where,
// after a backtrack, heuristic 3's first literal with the most cells stands in the row of the
// split's own literal, now false.
TEST(RicercaCompatta, CasiAlMargine) {
  const char* const formule[] = {
      "(X1),(X1),(!X1 or X2)",
      "(X1 or !X1),(X2 or X3),(!X2)",
      "(X1 or X2),(X1 or !X2),(!X1 or X3),(!X3 or X2)",
      "(X1),(!X1)",
      "(X1 or X2 or X3),(!X1 or !X2),(!X3)",
      "(X1 or !X2 or !X9),(!X1 or X2 or !X9),(X4 or !X7 or X9),(X1 or X2 or !X6),"
      "(X8 or X7 or !X1),(!X5 or !X3 or X1),(!X1 or !X9 or X8),(X6 or !X8 or X5),"
      "(!X8 or !X10 or X7),(!X5 or X3 or !X7),(X5 or X9 or X4),(!X5 or X8 or X10),"
      "(!X6 or !X2 or !X4),(!X3 or X5 or X6),(X7 or X1 or X10),(!X2 or X1 or X7),"
      "(!X10 or !X1 or !X4),(X10 or !X8 or X6),(X2 or !X4 or !X6),(X5 or X4 or X9),"
      "(!X6 or X10 or !X4),(X5 or !X2 or X6),(X4 or !X9 or X5),(X5 or !X9 or X3),"
      "(X9 or X7 or X4),(!X10 or !X1 or !X5),(!X5 or !X1 or !X3),(!X9 or X10 or !X4),"
      "(!X8 or X4 or !X6),(!X2 or X1 or X7),(X10 or !X3 or !X5),(!X1 or !X5 or X10),"
      "(!X4 or X8 or X3),(!X3 or !X10 or !X2),(X9 or !X8 or X5),(!X4 or X1 or X8),"
      "(!X2 or !X10 or !X9),(!X10 or !X7 or X1),(!X8 or X4 or X6),(!X7 or X8 or !X2),"
      "(X7 or !X4 or X8),(!X8 or !X6 or X9),(X10 or X8 or !X1),(!X6 or X2 or !X5)"};
  for (const char* testo : formule) {
    for (const int euristica : {3, 4}) {
      const auto riempi = [testo] { riempi_da_testo(testo); };
      const Corsa matrice = corsa(riempi, euristica, 7, false);
      const Corsa compatta = corsa(riempi, euristica, 7, true);
      EXPECT_TRUE(compatta.compatta) << testo;
      EXPECT_EQ(differenza(matrice, compatta), "") << testo << ", euristica " << euristica;
      EXPECT_EQ(compatta.ricalcolo, "") << testo << ", euristica " << euristica;
    }
  }
}
