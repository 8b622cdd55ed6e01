// The one run of `dpll [opzioni] FILE` and `dpll [opzioni] --formula TESTO`: the options, the
// filling, the search with its observers, limits and signals, the answer.

#include "console/riga_di_comando.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "console/aiuto.h"
#include "console/avanzamento.h"
#include "console/confronta.h"
#include "console/controlla_formula.h"
#include "console/leggi_opzioni.h"
#include "console/motivi_corsa.h"
#include "console/pagina_esplora.h"
#include "console/risposta_dimacs.h"
#include "console/segnali.h"
#include "dpll/albero_ricerca.h"
#include "dpll/arresto.h"
#include "dpll/esplorazione.h"
#include "dpll/init_dpll.h"
#include "dpll/osservatore.h"
#include "dpll/prova_drat.h"
#include "dpll/refutazione.h"
#include "dpll/report.h"
#include "dpll/scelta_casuale.h"
#include "dpll/stampa_risoluzione.h"
#include "dpll/statistiche.h"
#include "dpll/traccia_profondita.h"
#include "sources/carica_da_file.h"
#include "sources/file_cnf.h"
#include "state/errori.h"
#include "state/stato.h"
#include "state/uscita.h"

namespace {

constexpr const char* SUGGERIMENTO = " (prova 'dpll --help')";
constexpr int STATO_SCONOSCIUTA = 0;

void errore(const std::string& testo) {
  svuota_uscita();
  avvisa(testo);
}

// Fills the matrix; false (with the message on standard error) when it cannot be used.
bool riempi(const Opzioni& o) {
  azzera_contatori_corsa();
  soluzione.clear();
  if (o.formula) {
    if (const std::string motivo = controlla_formula(*o.formula); !motivo.empty()) {
      errore("formula non valida: " + motivo);
      return false;
    }
    da_file = false;
    riempi_da_testo(*o.formula);
    return true;
  }
  da_file = true;
  nome_file = o.file.front();
  annuncia_corsa_da_file();
  const EsitoFileCnf esito = nome_file == NOME_INGRESSO ? riempi_da_ingresso_standard_cnf()
                                                        : riempi_da_file_cnf(nome_file);
  if (traccia_attiva) stampa_intestazione_file_cnf();
  if (std::holds_alternative<FileCnfNonAperto>(esito)) {
    errore(testo_file_non_aperto(nome_file));
    return false;
  }
  if (const auto* e = std::get_if<ErroreCnf>(&esito)) {
    errore(testo_errore_file_cnf(*e));
    return false;
  }
  conferma_corsa_da_file();
  // The lines of the loading reach a pipe before the search begins: a long run shows at
  // once that its file has been read.
  svuota_uscita();
  return true;
}

std::string motivo_sconosciuta(const Opzioni& o) {
  return motivo_arresto(o.limite_tempo, o.limite_split.value_or(0));
}

Risposta risposta_di(bool soddisfacibile) {
  if (arresto_ricerca != Arresto::nessuno) return Risposta::sconosciuta;
  return soddisfacibile ? Risposta::soddisfacibile : Risposta::insoddisfacibile;
}

// The search with what listens to it: the tree when asked for, the counts when they are
// printed or shown, the progress line on a terminal's standard error.
struct Ascolto {
  Statistiche conti;
  ContaStatistiche contatore{conti};
  AlberoRicerca albero;
  std::unique_ptr<Avanzamento> avanzamento;

  std::unique_ptr<Esplorazione> esplorazione;
  std::unique_ptr<ProvaDrat> prova;

  Ascolto(const Opzioni& o, bool con_albero) {
    const bool avanza = !o.silenzioso && o.senza_traccia && isatty(STDERR_FILENO) != 0;
    if (o.statistiche || avanza || !o.esplora.empty()) osservatori.push_back(&contatore);
    if (con_albero) osservatori.push_back(&albero);
    if (avanza) {
      avanzamento = std::make_unique<Avanzamento>(conti);
      osservatori.push_back(avanzamento.get());
    }
  }
  // The recording of the search for --esplora, once the matrix is filled.
  void esplora(int64_t massimo, uint64_t inizio_copia) {
    esplorazione = std::make_unique<Esplorazione>(massimo, inizio_copia);
    osservatori.push_back(esplorazione.get());
  }
  void prova_in(std::FILE* file, bool binaria) {
    prova = std::make_unique<ProvaDrat>(file, binaria);
    osservatori.push_back(prova.get());
  }
  ~Ascolto() { osservatori.clear(); }
  Ascolto(const Ascolto&) = delete;
  Ascolto& operator=(const Ascolto&) = delete;
};

// Everything a run sets that outlives it, put back when the run ends (the command line can
// be run again in one process, as its fuzz target does).
struct Ripristino {
  ~Ripristino() {
    traccia_attiva = true;
    profondita_traccia = std::numeric_limits<int32_t>::max();
    imposta_prefisso_righe("");
    copia_uscita_in(nullptr);
    usa_orologio();
    osservatori.clear();
    azzera_arresto();
  }
};

int stato_di(Risposta risposta) {
  if (arresto_ricerca == Arresto::segnale) return 128 + segnale_arresto;
  switch (risposta) {
    case Risposta::soddisfacibile:
      return STATO_SODDISFACIBILE;
    case Risposta::insoddisfacibile:
      return STATO_INSODDISFACIBILE;
    case Risposta::sconosciuta:
      break;
  }
  return STATO_SCONOSCIUTA;
}

// The first literal of the matrix with no DIMACS number, or VUOTA.
Cella senza_numero() {
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) {
    for (Cella c : matrix_cnf.riga(r)) {
      if (e_letterale(c) && !ProvaDrat::numerabile(c)) return c;
    }
  }
  return VUOTA;
}

// An output file of the run (tree, proof), closed however the run ends.
using FileUscita = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

FileUscita apri_uscita(const std::string& nome, const char* modo) {
  return {nome.empty() ? nullptr : std::fopen(nome.c_str(), modo), &std::fclose};
}

// The one message for every output file that cannot be written.
void impossibile_scrivere(const std::string& nome) {
  errore("impossibile scrivere il file " + nome);
}

// Closes the file; false, with the message, when not everything reached it.
bool chiudi_uscita(FileUscita& file, bool scritto, const std::string& nome) {
  if (std::fclose(file.release()) != 0 || !scritto) {
    impossibile_scrivere(nome);
    return false;
  }
  return true;
}

// Ends the proof and says in the report's wake what it holds.
bool chiudi_prova(ProvaDrat& prova, FileUscita& file, const std::string& nome, Risposta risposta) {
  if (clausola_vuota_alla_riga != 0) {
    prova.clausola_vuota();
  } else {
    prova.chiudi(risposta == Risposta::insoddisfacibile);
  }
  if (!chiudi_uscita(file, prova.scritta(), nome)) return false;
  if (prova.completa()) {
    stampa_riga("Prova DRAT in ", esterno(nome), ": ", prova.lemmi(), " lemmi");
  } else {
    stampa_riga("Prova DRAT in ", esterno(nome), " incompleta (", prova.lemmi(),
                " lemmi): la formula non e' stata refutata");
  }
  return true;
}

int esegui_corsa(const Opzioni& o) {
  Ripristino ripristino;
  euristica = o.euristica;
  traccia_attiva = !o.senza_traccia;
  if (o.profondita_traccia) profondita_traccia = *o.profondita_traccia;
  if (o.limite_split) limite_split = *o.limite_split;
  const uint64_t seme = o.seme ? *o.seme : seme_dall_orologio();
  usa_seme(seme);
  if (o.dimacs) imposta_prefisso_righe("c ");
  FileUscita file_albero = apri_uscita(o.albero, "w");
  if (!o.albero.empty() && !file_albero) {
    impossibile_scrivere(o.albero);
    return STATO_NON_UTILIZZABILE;
  }
  FileUscita file_prova = apri_uscita(o.prova, "wb");
  if (!o.prova.empty() && !file_prova) {
    impossibile_scrivere(o.prova);
    return STATO_NON_UTILIZZABILE;
  }
  Ascolto ascolto(o, file_albero != nullptr);
  // The page holds the trace as printed: its collection begins before the first line.
  std::unique_ptr<RaccoltaTraccia> raccolta;
  if (!o.esplora.empty()) raccolta = std::make_unique<RaccoltaTraccia>();
  const uint64_t inizio_copia = byte_stampati();
  const auto inizio_lettura = std::chrono::steady_clock::now();
  if (!riempi(o)) return STATO_NON_UTILIZZABILE;
  if (file_prova) {
    if (const Cella c = senza_numero(); c != VUOTA) {
      errore("--prova: la variabile " + std::string(testo_cella(positivo_di(c))) +
             " non ha un numero DIMACS (X seguito da un numero senza zeri davanti)");
      return STATO_NON_UTILIZZABILE;
    }
    ascolto.prova_in(file_prova.get(), o.prova_binaria);
  }
  ascolto.conti.secondi_lettura =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio_lettura).count();
  // The model names every variable in order: only the competition output needs the list.
  const std::vector<Cella> variabili = o.dimacs ? variabili_della_matrice() : std::vector<Cella>{};
  ascolto.conti.clausole = conta_clau + 1;
  ascolto.conti.variabili = o.dimacs ? static_cast<int64_t>(variabili.size()) : conta_variabili();
  // --risoluzione reads the same recording, of at most 100000 calls.
  if (!o.esplora.empty() || o.risoluzione) {
    ascolto.esplora(o.esplora.empty() ? 100'000 : o.esplora_max, inizio_copia);
  }

  EsitoRicerca esito{};
  {
    SegnaliRicerca segnali(o.limite_tempo, ascolto.avanzamento != nullptr);
    esito = ricerca_cronometrata(euristica);
  }
  ascolto.avanzamento.reset();
  if (ascolto.esplorazione) ascolto.esplorazione->chiudi();
  ascolto.conti.secondi_ricerca = esito.secondi;
  ascolto.conti.memoria_mib = memoria_di_picco_mib();
  const Risposta risposta = risposta_di(esito.soddisfacibile);
  if (o.dimacs) {
    imposta_prefisso_righe("");
    stampa_risposta_dimacs(risposta, variabili);
    imposta_prefisso_righe("c ");
  } else if (risposta == Risposta::sconosciuta) {
    stampa_report_sconosciuta(o.formula.value_or(""), motivo_sconosciuta(o), esito.secondi);
  } else {
    stampa_report(o.formula.value_or(""), risposta == Risposta::soddisfacibile, esito.secondi);
  }
  stampa_riga("Seme delle estrazioni: ", seme, " (--seme ", seme, " ripete la corsa)");
  if (file_prova && !chiudi_prova(*ascolto.prova, file_prova, o.prova, risposta)) {
    return STATO_NON_UTILIZZABILE;
  }
  if (o.risoluzione) {
    stampa_risoluzione(deriva_refutazione(*ascolto.esplorazione), *ascolto.esplorazione);
  }
  if (o.statistiche) stampa_statistiche(ascolto.conti);
  if (arresto_ricerca == Arresto::segnale) stampa_riga("interrotto");
  svuota_uscita();
  if (!o.esplora.empty()) {
    const CorsaEsplorata corsa{o.formula.value_or(nome_file),
                               euristica,
                               seme,
                               risposta == Risposta::soddisfacibile     ? "SAT"
                               : risposta == Risposta::insoddisfacibile ? "UNSAT"
                                                                        : "sconosciuta",
                               motivo_sconosciuta(o),
                               numero_split,
                               esito.secondi,
                               ascolto.conti,
                               clausola_vuota_alla_riga,
                               risposta == Risposta::soddisfacibile ? soluzione : ""};
    if (!scrivi_pagina_esplora(o.esplora, corsa, *ascolto.esplorazione, *raccolta)) {
      impossibile_scrivere(o.esplora);
      return STATO_NON_UTILIZZABILE;
    }
  }
  if (file_albero) {
    const bool scritto = ascolto.albero.scrivi_dot(file_albero.get());
    if (!chiudi_uscita(file_albero, scritto, o.albero)) return STATO_NON_UTILIZZABILE;
  }
  return stato_di(risposta);
}

}  // namespace

int esegui_riga_di_comando(int argc, char** argv) {
  const auto lette = leggi_opzioni(argc, argv);
  if (const auto* motivo = std::get_if<std::string>(&lette)) {
    errore(*motivo + SUGGERIMENTO);
    return STATO_OPZIONI_ERRATE;
  }
  const Opzioni& o = std::get<Opzioni>(lette);
  if (o.aiuto) {
    stampa(testo_aiuto());
    return 0;
  }
  if (o.versione) {
    stampa_riga("dpll ", DPLL_VERSIONE);
    return 0;
  }
  if (o.confronta || o.unisci) return esegui_confronto(o);
  return esegui_corsa(o);
}
