// The command of the comparison and of the merge: the list of runs and its slice, the pool of
// children with the progress line, then the table, the files and the exit status.

#include "console/confronta.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "console/elenco_file.h"
#include "console/grafico_svg.h"
#include "console/processi_corse.h"
#include "console/registro_corse.h"
#include "console/tabella_confronto.h"
#include "dpll/scelta_casuale.h"
#include "state/errori.h"
#include "state/uscita.h"

namespace {

constexpr int STATO_ALLARME = 1;
constexpr int STATO_NON_UTILIZZABILE = 2;

using Orologio = std::chrono::steady_clock;

// "42 s", "3 min 04 s", "2 h 05 min".
std::string durata(double secondi) {
  const auto s = static_cast<int64_t>(std::llround(std::max(0.0, secondi)));
  char testo[64];
  if (s < 60) {
    std::snprintf(testo, sizeof testo, "%lld s", static_cast<long long>(s));
  } else if (s < 3600) {
    std::snprintf(testo, sizeof testo, "%lld min %02lld s", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  } else {
    std::snprintf(testo, sizeof testo, "%lld h %02lld min", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60));
  }
  return testo;
}

// The progress line on standard error, when it is a terminal: done/total, elapsed, and the
// time left as the mean time per run so far makes it; redrawn at most 4 times a second.
class Avanzamento {
 public:
  Avanzamento(size_t totale, bool attivo) : totale_(totale), attivo_(attivo) {}
  ~Avanzamento() {
    if (attivo_ && disegnata_) std::fputs("\r\033[K", stderr);
  }
  Avanzamento(const Avanzamento&) = delete;
  Avanzamento& operator=(const Avanzamento&) = delete;

  void operator()(size_t fatte) {
    if (!attivo_) return;
    const auto adesso = Orologio::now();
    if (disegnata_ && fatte == ultime_ && adesso - ultima_ < std::chrono::milliseconds(250)) {
      return;
    }
    const double trascorsi = std::chrono::duration<double>(adesso - inizio_).count();
    std::string riga = "\r";
    riga += std::to_string(fatte) + "/" + std::to_string(totale_) + " corse, " + durata(trascorsi) +
            " trascorsi";
    if (fatte > 0 && fatte < totale_) {
      const double restanti =
          trascorsi / static_cast<double>(fatte) * static_cast<double>(totale_ - fatte);
      riga += ", circa " + durata(restanti) + " alla fine";
    }
    riga += "\033[K";
    std::fputs(riga.c_str(), stderr);
    disegnata_ = true;
    ultime_ = fatte;
    ultima_ = adesso;
  }

 private:
  size_t totale_;
  bool attivo_;
  bool disegnata_ = false;
  size_t ultime_ = 0;
  Orologio::time_point inizio_ = Orologio::now();
  Orologio::time_point ultima_{};
};

double limite_di(const Opzioni& o) {
  return o.limite_tempo >= 0 ? o.limite_tempo : LIMITE_TEMPO_CONFRONTO;
}

// Every (file, heuristic) of the comparison in the fixed order (files sorted, heuristics
// increasing), then the slice of --parte: the K-th takes the runs whose index is K-1 modulo
// N, so that the slices of a sorted family take alike of its hard and easy files.
std::vector<Lavoro> lavori_di(const Opzioni& o) {
  const FileTrovati trovati = trova_file_cnf(o.file);
  std::vector<int32_t> euristiche = o.euristiche;
  std::sort(euristiche.begin(), euristiche.end());
  std::vector<std::pair<std::string, std::string>> voci;  // name, reason of a refusal
  for (const std::string& f : trovati.file) voci.emplace_back(f, "");
  for (const auto& c : trovati.cartelle_illeggibili) voci.push_back(c);
  std::sort(voci.begin(), voci.end());
  std::vector<Lavoro> lavori;
  const uint64_t seme = o.seme ? *o.seme : seme_dall_orologio();
  size_t indice = 0;
  for (const auto& [nome, rifiuto] : voci) {
    for (int32_t h : euristiche) {
      const size_t i = indice++;
      if (o.parte && static_cast<int64_t>(i % static_cast<size_t>(o.parte->n)) != o.parte->k - 1) {
        continue;
      }
      lavori.push_back({RichiestaCorsa{nome, h, seme, limite_di(o), o.limite_split}, rifiuto});
    }
  }
  return lavori;
}

// Writes the text to the file; false, with the message, when it cannot.
bool scrivi_file(const std::string& nome, const std::string& testo) {
  std::FILE* file = std::fopen(nome.c_str(), "wb");
  bool scritto =
      file != nullptr && std::fwrite(testo.data(), 1, testo.size(), file) == testo.size();
  if (file != nullptr && std::fclose(file) != 0) scritto = false;
  if (!scritto) avvisa("impossibile scrivere il file " + nome);
  return scritto;
}

// The runs of every JSON file named, or the message of the first that cannot be used.
std::variant<std::vector<EsitoCorsa>, std::string> unisci(const std::vector<std::string>& nomi) {
  std::vector<EsitoCorsa> tutte;
  std::map<std::pair<std::string, int32_t>, std::string> da_dove;
  for (const std::string& nome : nomi) {
    auto letto = leggi_json_corse(nome);
    if (auto* motivo = std::get_if<std::string>(&letto)) return *motivo;
    for (EsitoCorsa& e : std::get<std::vector<EsitoCorsa>>(letto)) {
      auto [posto, nuovo] = da_dove.emplace(std::make_pair(e.file, e.euristica), nome);
      if (!nuovo) {
        return "la corsa di " + e.file + " con l'euristica " + std::to_string(e.euristica) +
               " è sia in " + posto->second + " sia in " + nome;
      }
      tutte.push_back(std::move(e));
    }
  }
  return tutte;
}

// Warns of every (file, heuristic) that the merged runs lack: a slice not merged.
void avvisa_mancanti(const std::vector<EsitoCorsa>& esiti) {
  std::set<std::string> file;
  std::set<int32_t> euristiche;
  std::set<std::pair<std::string, int32_t>> presenti;
  for (const EsitoCorsa& e : esiti) {
    file.insert(e.file);
    euristiche.insert(e.euristica);
    presenti.emplace(e.file, e.euristica);
  }
  const size_t mancanti = file.size() * euristiche.size() - presenti.size();
  if (mancanti == 0) return;
  for (const std::string& f : file) {
    for (int32_t h : euristiche) {
      if (presenti.count({f, h}) == 0) {
        avvisa("manca la corsa di " + f + " con l'euristica " + std::to_string(h) + " (" +
               std::to_string(mancanti) + " corse mancanti in tutto: una parte non unita?)");
        return;
      }
    }
  }
}

// The table on standard output, the alarms again on standard error, the files asked for;
// the exit status.
int riporta(std::vector<EsitoCorsa> esiti, const std::vector<int32_t>& euristiche,
            const Opzioni& o) {
  std::sort(esiti.begin(), esiti.end(), prima);
  const std::string testo = testo_confronto(esiti, limite_di(o));
  for (size_t da = 0; da < testo.size();) {
    const size_t a = testo.find('\n', da);
    stampa_riga(esterno(std::string_view(testo).substr(da, a - da)));
    da = a + 1;
  }
  svuota_uscita();
  const auto righe = allarmi(esiti);
  for (const std::string& r : righe) avvisa(r);
  bool scritti = true;
  if (!o.csv.empty()) scritti = scrivi_file(o.csv, testo_csv(esiti)) && scritti;
  if (!o.json.empty()) scritti = scrivi_file(o.json, testo_json(esiti)) && scritti;
  if (!o.grafico.empty()) {
    scritti = scrivi_file(o.grafico, grafico_svg(esiti, euristiche)) && scritti;
  }
  return righe.empty() && scritti ? 0 : STATO_ALLARME;
}

int esegui_unione(const Opzioni& o) {
  auto unite = unisci(o.file);
  if (auto* motivo = std::get_if<std::string>(&unite)) {
    avvisa(*motivo);
    return STATO_NON_UTILIZZABILE;
  }
  auto& esiti = std::get<std::vector<EsitoCorsa>>(unite);
  avvisa_mancanti(esiti);
  std::set<int32_t> euristiche;
  for (const EsitoCorsa& e : esiti) euristiche.insert(e.euristica);
  return riporta(std::move(esiti), {euristiche.begin(), euristiche.end()}, o);
}

}  // namespace

int esegui_confronto(const Opzioni& o) {
  if (o.unisci) return esegui_unione(o);
  const std::vector<Lavoro> lavori = lavori_di(o);
  if (lavori.empty() && !o.parte) {
    avvisa(
        "nessun file CNF da confrontare (in una cartella contano i file .cnf, .cnf.gz, "
        ".cnf.bz2 e .cnf.xz)");
    return STATO_NON_UTILIZZABILE;
  }
  EsitoProcessi fatti;
  {
    Avanzamento avanzamento(lavori.size(), !o.silenzioso && isatty(STDERR_FILENO) != 0);
    fatti = esegui_in_processi(lavori, o.processi.value_or(core_disponibili()),
                               [&](size_t n) { avanzamento(n); });
  }
  std::vector<EsitoCorsa> esiti;
  for (auto& e : fatti.esiti) {
    if (e) esiti.push_back(std::move(*e));
  }
  const size_t fatte = esiti.size();
  const int stato = riporta(std::move(esiti), o.euristiche, o);
  if (fatti.segnale != 0) {
    avvisa("interrotto dal segnale " + std::to_string(fatti.segnale) + ": " +
           std::to_string(fatte) + " corse fatte su " + std::to_string(lavori.size()));
    return 128 + fatti.segnale;
  }
  return stato;
}
