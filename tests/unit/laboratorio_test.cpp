// The comparison of heuristics in process: the check of a model against the clauses (against
// a brute-force evaluation), and the JSON lines of the runs read back as written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "console/corsa_figlia.h"
#include "console/registro_corse.h"

namespace {

std::vector<std::vector<Cella>> clausole(const std::vector<std::vector<std::string>>& testi) {
  std::vector<std::vector<Cella>> r;
  for (const auto& c : testi) {
    r.emplace_back();
    for (const auto& l : c) r.back().push_back(codice_letterale(l));
  }
  return r;
}

TEST(ControllaModello, CasiNoti) {
  const auto f = clausole({{"X1", "!X2"}, {"X3"}});
  struct Caso {
    const char* modello;
    const char* motivo;
  };
  for (const Caso& c : {
           Caso{"X1 X3 ", ""},
           Caso{"!X2 X3 ", ""},
           Caso{"!X1 X3 ", "modello errato: la clausola 1 del file è falsa"},
           Caso{"X1 ", "modello errato: la clausola 2 del file è falsa"},
           Caso{"", "modello errato: la clausola 1 del file è falsa"},
           Caso{"X1 X3 !X1 ", "modello errato: X1 vi è vero e falso"},
       }) {
    EXPECT_EQ(controlla_modello(f, c.modello), c.motivo) << c.modello;
  }
  EXPECT_EQ(controlla_modello({}, ""), "");
}

// Every assignment of some variables to random formulas: the check passes exactly when each
// clause has a literal made true.
TEST(ControllaModello, ComeLaValutazioneDiretta) {
  std::mt19937 caso(11);
  for (int prova = 0; prova < 300; ++prova) {
    const int variabili = 1 + static_cast<int>(caso() % 5);
    std::vector<std::vector<std::string>> testi(1 + caso() % 6);
    for (auto& c : testi) {
      for (size_t k = 0, n = 1 + caso() % 3; k < n; ++k) {
        c.push_back((caso() % 2 ? "!" : "") + std::string("X") +
                    std::to_string(1 + caso() % variabili));
      }
    }
    const auto f = clausole(testi);
    std::string modello;
    std::vector<std::string> veri;
    for (int v = 1; v <= variabili; ++v) {
      const unsigned scelta = caso() % 3;  // true, false, unassigned
      if (scelta == 2) continue;
      veri.push_back((scelta == 1 ? "!" : "") + std::string("X") + std::to_string(v));
      modello += veri.back() + " ";
    }
    bool atteso = true;
    for (const auto& c : testi) {
      bool vera = false;
      for (const auto& l : c) vera = vera || std::find(veri.begin(), veri.end(), l) != veri.end();
      atteso = atteso && vera;
    }
    EXPECT_EQ(controlla_modello(f, modello).empty(), atteso) << modello;
  }
}

std::string testo_casuale(std::mt19937& caso) {
  std::string t;
  for (size_t k = 0, n = caso() % 12; k < n; ++k) {
    const char scelte[] = {'a', '"', '\\', '\n', '\t', '\x01', '\x7f', ',', '/', 'z'};
    t += caso() % 3 == 0 ? static_cast<char>(0x80 + caso() % 0x80) : scelte[caso() % 10];
  }
  return t;
}

// Any run, its texts holding quotes, backslashes, control bytes and bytes past ASCII, reads
// back from its JSON line as it was (the seconds to the microsecond written).
TEST(JsonCorse, SiRileggeComeScritta) {
  std::mt19937 caso(5);
  std::vector<EsitoCorsa> esiti;
  for (int k = 0; k < 200; ++k) {
    EsitoCorsa e;
    e.file = testo_casuale(caso);
    e.euristica = 1 + static_cast<int32_t>(caso() % 4);
    e.risposta = static_cast<RispostaCorsa>(caso() % 5);
    e.motivo = testo_casuale(caso);
    e.split = caso();
    e.nodi = static_cast<int64_t>(caso()) << 20;
    e.propagazioni = caso() % 7;
    e.puri = 0;
    e.backtrack = caso();
    e.secondi = static_cast<double>(caso() % 100000000) / 1e6;
    e.seme = static_cast<uint64_t>(caso()) << 32 | caso();
    e.variabili = caso();
    e.clausole = caso();
    e.byte = caso();
    e.versione = testo_casuale(caso);
    esiti.push_back(e);
  }
  const auto letto = leggi_testo_json_corse("prova.json", testo_json(esiti));
  ASSERT_TRUE(std::holds_alternative<std::vector<EsitoCorsa>>(letto))
      << std::get<std::string>(letto);
  const auto& riletti = std::get<std::vector<EsitoCorsa>>(letto);
  ASSERT_EQ(riletti.size(), esiti.size());
  for (size_t k = 0; k < esiti.size(); ++k) {
    EXPECT_EQ(riga_json(riletti[k]), riga_json(esiti[k]));
    EXPECT_EQ(riletti[k].file, esiti[k].file);
    EXPECT_EQ(riletti[k].motivo, esiti[k].motivo);
    EXPECT_EQ(riletti[k].seme, esiti[k].seme);
  }
}

// Every line cut short is refused with its line number, never read as a run.
TEST(JsonCorse, UnaRigaTroncataERifiutata) {
  EsitoCorsa e;
  e.file = "a \"b\".cnf";
  e.euristica = 2;
  e.risposta = RispostaCorsa::sconosciuta;
  e.motivo = "raggiunto il limite";
  e.versione = "1.0.0";
  const std::string riga = riga_json(e);
  for (size_t n = 0; n < riga.size(); ++n) {
    const auto letto = leggi_testo_json_corse("t.json", riga + "\n" + riga.substr(0, n));
    if (n == 0) {
      EXPECT_TRUE(std::holds_alternative<std::vector<EsitoCorsa>>(letto));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(letto)) << n;
    EXPECT_TRUE(std::get<std::string>(letto).starts_with("Errore nel file t.json alla riga 2: "))
        << std::get<std::string>(letto);
  }
}

}  // namespace
