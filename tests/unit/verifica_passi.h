// Property tests of the search's own bookkeeping: a check of the solver state after every
// event of a search, and the trace of one search, for comparing two modes of the matrix.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "dpll/esegui_dpll.h"
#include "dpll/osservatore.h"
#include "dpll/scelta_casuale.h"
#include "tests/unit/formule_casuali.h"
#include "tests/unit/supporto.h"

// Calls differenze() after every event of the search (it says what is wrong, or ""), and keeps
// the first difference with the event and its number.
class VerificaPassi : public Osservatore {
 public:
  explicit VerificaPassi(std::string (*differenze)()) : differenze_(differenze) {}

  std::string prima_differenza;
  int64_t passi = 0;

  void nodo(int64_t, int64_t, Arco, Cella, int32_t) override { controlla("nodo"); }
  void esito(int64_t, EsitoNodo) override { controlla("esito"); }
  void assegnato(Cella, int32_t) override { controlla("assegnato"); }
  void unitaria(Cella, int32_t) override { controlla("unitaria"); }
  void conflitto(int32_t, Cella) override { controlla("conflitto"); }
  void puro(Cella) override { controlla("puro"); }
  void split(Cella) override { controlla("split"); }
  void backtrack(Cella) override { controlla("backtrack"); }

 private:
  void controlla(const char* evento) {
    ++passi;
    if (!prima_differenza.empty()) return;
    const std::string d = differenze_();
    if (!d.empty()) prima_differenza = std::string(evento) + " " + std::to_string(passi) + ": " + d;
  }

  std::string (*differenze_)();
};

struct EsitoVerifica {
  std::string prima_differenza;  // "" when every check passed
  int64_t passi = 0;             // events checked
};

// Runs the search under `euristica` on the matrix as it stands, with the choices drawn from
// `seme`, checking differenze() after every event.
inline EsitoVerifica ricerca_verificata(int euristica, uint64_t seme, std::string (*differenze)()) {
  usa_seme(seme);
  VerificaPassi verifica(differenze);
  osservatori = {&verifica};
  esegui_DPLL(euristica);
  osservatori.clear();
  return {verifica.prima_differenza, verifica.passi};
}

// The trace of a search under `euristica` of f filled in `modo`, the fill's and the choices'
// draws from `seme`; prepara() runs between the fill and the search (it sets the matrix's
// modes), so that two calls differing only in prepara must print the same.
template <typename Prepara>
std::string traccia_della_ricerca(const FormulaCasuale& f, Riempimento modo, int euristica,
                                  unsigned seme, Prepara&& prepara) {
  Cattura cattura;
  std::mt19937 caso(seme);
  riempi_matrice_da(f, modo, caso);
  prepara();
  usa_seme(seme);
  esegui_DPLL(euristica);
  return cattura.testo();
}

// A series of random formulas for the property tests.
struct SerieCasuale {
  FormulaCasuale (*formula)(std::mt19937&);
  int prove;
};

// For each formula of the series, drawn from a generator seeded with `seme` (which then
// fills the matrix: the way of filling and the heuristic go with the formula's number):
// prepara() sets the matrix's modes, then the search runs with the trace on or off, checking
// differenze() after every event. Returns the first failure, or "".
template <typename Prepara>
std::string verifica_serie(const SerieCasuale& serie, unsigned seme, bool con_traccia,
                           Prepara&& prepara, std::string (*differenze)()) {
  std::mt19937 caso(seme);
  Cattura cattura;
  traccia_attiva = con_traccia;
  std::string fallita;
  for (int prova = 0; prova < serie.prove && fallita.empty(); ++prova) {
    const FormulaCasuale f = serie.formula(caso);
    const int euristica = 1 + prova % 4;
    riempi_matrice_da(f, static_cast<Riempimento>(prova % 3), caso);
    prepara();
    const EsitoVerifica esito =
        ricerca_verificata(euristica, static_cast<uint64_t>(prova), differenze);
    if (esito.prima_differenza.empty() && esito.passi > 0) continue;
    fallita = "formula " + std::to_string(prova) + " (euristica " + std::to_string(euristica) +
              (con_traccia ? ", con la traccia): " : "): ") +
              (esito.passi > 0 ? esito.prima_differenza : "nessun passo");
  }
  traccia_attiva = true;
  return fallita;
}

// For each formula of the series, drawn from a generator seeded with `seme` (the way of
// filling and the heuristic go with its number), the trace of its search after prepara(false)
// and after prepara(true). Returns the first formula whose two traces differ, with their first
// differing line, or "".
template <typename Prepara>
std::string prima_traccia_diversa(const SerieCasuale& serie, unsigned seme, Prepara&& prepara) {
  std::mt19937 caso(seme);
  for (int prova = 0; prova < serie.prove; ++prova) {
    const FormulaCasuale f = serie.formula(caso);
    const auto modo = static_cast<Riempimento>(prova % 3);
    const int euristica = 1 + prova % 4;
    std::string tracce[2];
    for (int secondo = 0; secondo < 2; ++secondo) {
      tracce[secondo] = traccia_della_ricerca(f, modo, euristica, static_cast<unsigned>(prova),
                                              [&] { prepara(secondo == 1); });
    }
    if (tracce[0] == tracce[1]) continue;
    size_t da = 0;
    while (da < tracce[0].size() && da < tracce[1].size() && tracce[0][da] == tracce[1][da]) ++da;
    da = tracce[0].rfind('\n', da) == std::string::npos ? 0 : tracce[0].rfind('\n', da) + 1;
    const auto riga = [da](const std::string& t) { return t.substr(da, t.find('\n', da) - da); };
    return "formula " + std::to_string(prova) + " (euristica " + std::to_string(euristica) +
           "): \"" + riga(tracce[0]) + "\" contro \"" + riga(tracce[1]) + "\"";
  }
  return "";
}
