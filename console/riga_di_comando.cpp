// Options, the one run and its answer, for `dpll [opzioni] FILE.cnf` and
// `dpll [opzioni] --formula "TESTO"`.

#include "console/riga_di_comando.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "dpll/albero_ricerca.h"
#include "dpll/init_dpll.h"
#include "dpll/report.h"
#include "sources/carica_da_file.h"
#include "sources/file_cnf.h"
#include "state/errori.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

constexpr char USO[] =
    "Uso: dpll                           programma interattivo, con il menu\n"
    "     dpll [opzioni] FILE.cnf         risolve un file DIMACS CNF (anche compresso con\n"
    "                                     gzip, bzip2 o xz; \"-\" e' l'ingresso standard)\n"
    "     dpll [opzioni] --formula TESTO  risolve una formula scritta come in formule.dat,\n"
    "                                     per esempio \"(X1 or !X2),(X3)\"\n"
    "Stampa la traccia della ricerca e il resoconto, senza menu e senza attese.\n"
    "\n"
    "Opzioni:\n"
    "  --euristica N      euristica di split, da 1 a 4 (predefinita: 1)\n"
    "  --senza-traccia    nessuna riga \"DEBUG: \": solo il resoconto\n"
    "  --dimacs           al posto del resoconto la risposta delle competizioni:\n"
    "                     \"s SATISFIABLE\" e una riga \"v ... 0\", o \"s UNSATISFIABLE\"\n"
    "                     (solo per i file CNF)\n"
    "  --albero FILE.dot  scrive l'albero di ricerca in Graphviz DOT (dot -Tsvg lo disegna)\n"
    "  -h, --help         mostra questo aiuto\n"
    "  --version          mostra la versione\n"
    "\n"
    "Stato di uscita: 10 soddisfacibile, 20 non soddisfacibile, 1 file o formula non\n"
    "utilizzabile, 2 opzioni errate.\n";

struct Opzioni {
  int32_t euristica_scelta = 1;
  bool senza_traccia = false;
  bool dimacs = false;
  std::string albero;
  std::optional<std::string> formula_testo;
  std::vector<std::string> file;
  bool aiuto = false;
  bool versione = false;
};

// The options, or the one-line reason they are wrong.
std::variant<Opzioni, std::string> leggi_opzioni(int argc, char** argv) {
  Opzioni o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto valore = [&](std::string& dove) -> bool {
      if (i + 1 >= argc) return false;
      dove = argv[++i];
      return true;
    };
    std::string v;
    if (a == "-h" || a == "--help") {
      o.aiuto = true;
    } else if (a == "--version") {
      o.versione = true;
    } else if (a == "--senza-traccia") {
      o.senza_traccia = true;
    } else if (a == "--dimacs") {
      o.dimacs = true;
    } else if (a == "--euristica") {
      if (!valore(v)) return "manca il valore di --euristica";
      if (v.size() != 1 || v[0] < '1' || v[0] > '4') {
        return "euristica non valida: " + v + " (deve essere un numero da 1 a 4)";
      }
      o.euristica_scelta = v[0] - '0';
    } else if (a == "--albero") {
      if (!valore(o.albero)) return "manca il nome del file di --albero";
    } else if (a == "--formula") {
      if (!valore(v)) return "manca il testo di --formula";
      if (o.formula_testo) return "una sola --formula alla volta";
      o.formula_testo = v;
    } else if (a.size() > 1 && a[0] == '-') {  // "-" alone is standard input
      return "opzione sconosciuta: " + a;
    } else {
      o.file.push_back(a);
    }
  }
  if (o.aiuto || o.versione) return o;
  if (o.file.size() > 1) return "un solo file CNF alla volta";
  if (!o.file.empty() && o.formula_testo)
    return "indicare un file CNF oppure --formula, non entrambi";
  if (o.file.empty() && !o.formula_testo)
    return "nessuna formula: indicare un file CNF o --formula";
  if (o.dimacs && o.formula_testo) return "--dimacs vale solo per i file CNF";
  return o;
}

// Empty when the text is a formula in the written form: clauses in parentheses joined by
// commas, literals ('!'s, 'X', digits) joined by " or "; otherwise what is wrong.
std::string controlla_formula(const std::string& t) {
  if (t.empty()) return "la formula è vuota";
  size_t i = 0;
  auto atteso = [&](const char* parola) {
    const size_t n = std::strlen(parola);
    if (t.compare(i, n, parola) != 0) return false;
    i += n;
    return true;
  };
  auto posizione = [&] { return " (carattere " + std::to_string(i + 1) + ")"; };
  for (;;) {
    if (!atteso("(")) return "attesa '('" + posizione();
    for (;;) {
      while (i < t.size() && t[i] == '!') ++i;
      if (!atteso("X")) return "atteso un letterale come X1 o !X2" + posizione();
      const size_t cifre = i;
      while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
      if (i == cifre) return "attese le cifre dell'indice" + posizione();
      if (!atteso(" or ")) break;
    }
    if (!atteso(")")) return "attesa ')' o \" or \"" + posizione();
    if (i == t.size()) return "";
    if (!atteso(",")) return "attesa ',' fra due clausole" + posizione();
  }
}

void errore(const std::string& testo) {
  svuota_uscita();
  avvisa(testo);
}

// Fills the matrix; false (with the message on standard error) when it cannot be used.
bool riempi(const Opzioni& o) {
  azzera_contatori_corsa();
  soluzione.clear();
  if (o.formula_testo) {
    if (const std::string motivo = controlla_formula(*o.formula_testo); !motivo.empty()) {
      errore("formula non valida: " + motivo);
      return false;
    }
    da_file = false;
    riempi_da_testo(*o.formula_testo);
    return true;
  }
  da_file = true;
  nome_file = o.file.front();
  annuncia_corsa_da_file();
  const EsitoFileCnf esito = nome_file == NOME_INGRESSO ? riempi_da_ingresso_standard_cnf()
                                                        : riempi_da_file_cnf(nome_file);
  if (traccia_attiva) stampa_intestazione_file_cnf();
  if (std::holds_alternative<FileCnfNonAperto>(esito)) {
    errore("impossibile aprire il file " + nome_file);
    return false;
  }
  if (const auto* e = std::get_if<ErroreCnf>(&esito)) {
    errore(testo_errore_file_cnf(*e));
    return false;
  }
  conferma_corsa_da_file();
  return true;
}

// The competition form of the answer; the solution's literals as signed variable numbers.
void stampa_dimacs(bool soddisfacibile) {
  if (!soddisfacibile) {
    stampa_riga("s UNSATISFIABLE");
    return;
  }
  stampa_riga("s SATISFIABLE");
  std::string riga = "v";
  std::set<std::string> visti;
  size_t da = 0;
  while (da < soluzione.size()) {
    size_t a = soluzione.find(' ', da);
    if (a == std::string::npos) a = soluzione.size();
    std::string letterale = soluzione.substr(da, a - da);
    da = a + 1;
    const bool negato = !letterale.empty() && letterale[0] == '!';
    std::string cifre = letterale.substr(negato ? 2 : 1);
    while (cifre.size() > 1 && cifre[0] == '0') cifre.erase(0, 1);
    if (cifre.empty() || !visti.insert((negato ? "-" : "") + cifre).second) continue;
    riga += (negato ? " -" : " ") + cifre;
  }
  stampa_riga(riga, " 0");
}

}  // namespace

int esegui_riga_di_comando(int argc, char** argv) {
  const auto lette = leggi_opzioni(argc, argv);
  if (const auto* motivo = std::get_if<std::string>(&lette)) {
    errore(*motivo);
    std::fputs(USO, stderr);
    return STATO_OPZIONI_ERRATE;
  }
  const Opzioni& o = std::get<Opzioni>(lette);
  if (o.aiuto) {
    stampa(USO);
    return 0;
  }
  if (o.versione) {
    stampa_riga("dpll ", DPLL_VERSIONE);
    return 0;
  }
  euristica = o.euristica_scelta;
  traccia_attiva = !o.senza_traccia;
  std::FILE* file_albero = nullptr;
  if (!o.albero.empty()) {
    file_albero = std::fopen(o.albero.c_str(), "w");
    if (file_albero == nullptr) {
      errore("impossibile scrivere il file " + o.albero);
      return STATO_NON_UTILIZZABILE;
    }
  }
  if (!riempi(o)) {
    if (file_albero != nullptr) std::fclose(file_albero);
    return STATO_NON_UTILIZZABILE;
  }
  AlberoRicerca albero;
  if (file_albero != nullptr) albero_ricerca = &albero;
  const EsitoRicerca esito = ricerca_cronometrata(euristica);
  const bool soddisfacibile = esito.soddisfacibile;
  albero_ricerca = nullptr;
  if (o.dimacs) {
    stampa_dimacs(soddisfacibile);
  } else {
    stampa_report(o.formula_testo.value_or(""), soddisfacibile, esito.secondi);
  }
  svuota_uscita();
  if (file_albero != nullptr) {
    const bool scritto = albero.scrivi_dot(file_albero);
    if (std::fclose(file_albero) != 0 || !scritto) {
      errore("impossibile scrivere il file " + o.albero);
      return STATO_NON_UTILIZZABILE;
    }
  }
  return soddisfacibile ? STATO_SODDISFACIBILE : STATO_INSODDISFACIBILE;
}
