// The table and the summary as aligned text columns, two blanks apart.

#include "console/tabella_confronto.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "state/stato.h"
#include "state/uscita.h"

namespace {

// Turns a list of finished runs into one text, joining a heading, a table of runs, the reasons for
// missing answers, the alarms and a summary per heuristic; reasons and alarms are left out when
// there are none. Both tables are first built as rows of strings, then measured and padded
// together by colonne. Nothing is kept between calls. The reasons are grouped over neighbouring
// runs, so the runs of one file must be adjacent in the input; the other groupings use sets and
// maps and do not need this.
std::string decimali(double valore, int cifre) {
  char testo[64];
  std::snprintf(testo, sizeof testo, "%.*f", cifre, valore);
  return testo;
}

// Columns as a terminal shows them: UTF-8 continuation bytes take no column.
size_t colonne_di(const std::string& testo) {
  size_t n = 0;
  // In "è", bytes C3 A8, only C3 is counted: one column, where size() would give 2.
  for (char c : testo) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Rows of cells printed as columns, two blanks apart, no blank at the end of a line;
// allineamento[k] is 's' for a left-aligned column k, anything else for a right-aligned one.
std::string colonne(const std::vector<std::vector<std::string>>& righe,
                    std::string_view allineamento) {
  std::vector<size_t> larghezze;
  for (const auto& riga : righe) {
    // Rows may differ in length; the widths grow to the longest row and new columns start at 0.
    larghezze.resize(std::max(larghezze.size(), riga.size()), 0);
    for (size_t k = 0; k < riga.size(); ++k) {
      larghezze[k] = std::max(larghezze[k], colonne_di(riga[k]));
    }
  }
  std::string testo;
  for (const auto& riga : righe) {
    std::string linea;
    for (size_t k = 0; k < riga.size(); ++k) {
      // The subtraction cannot go below zero: the width is the maximum of the same measure over
      // these very rows.
      const std::string spazio(larghezze[k] - colonne_di(riga[k]), ' ');
      if (k > 0) linea += "  ";
      const bool a_sinistra = k < allineamento.size() && allineamento[k] == 's';
      linea += a_sinistra ? riga[k] + spazio : spazio + riga[k];
    }
    while (!linea.empty() && linea.back() == ' ') linea.pop_back();
    testo += linea + "\n";
  }
  return testo;
}

// "1, 2 e 4".
std::string elenco(const std::vector<int32_t>& numeri) {
  std::string r;
  for (size_t k = 0; k < numeri.size(); ++k) {
    if (k > 0) r += k + 1 == numeri.size() ? " e " : ", ";
    r += std::to_string(numeri[k]);
  }
  return r;
}

std::string con_le_euristiche(const std::vector<int32_t>& numeri) {
  return (numeri.size() == 1 ? "con l'euristica " : "con le euristiche ") + elenco(numeri);
}

// Files, heuristics and seeds pass through sets, so repeats count once and the lists come out
// ascending. Two files each run with heuristics 3 and 1 read "2 file, 4 corse, euristiche 1 e 3".
std::string intestazione(const std::vector<EsitoCorsa>& esiti) {
  std::set<std::string> file;
  std::set<int32_t> euristiche;
  std::set<uint64_t> semi;
  for (const EsitoCorsa& e : esiti) {
    file.insert(e.file);
    euristiche.insert(e.euristica);
    semi.insert(e.seme);
  }
  std::string testo = "Confronto delle euristiche: " + std::to_string(file.size()) + " file, " +
                      std::to_string(esiti.size()) + " corse, euristiche " +
                      elenco({euristiche.begin(), euristiche.end()});
  testo += semi.size() == 1 ? ", seme " : ", semi ";
  bool primo = true;
  for (uint64_t s : semi) {
    testo += (primo ? "" : ", ") + std::to_string(s);
    primo = false;
  }
  return testo + "\n";
}

std::string tabella_corse(const std::vector<EsitoCorsa>& esiti) {
  std::vector<std::vector<std::string>> righe{
      {"file", "euristica", "risposta", "split", "nodi", "propagazioni", "puri", "secondi"}};
  for (const EsitoCorsa& e : esiti) {
    righe.push_back({e.file, std::to_string(e.euristica), std::string(testo_risposta(e.risposta)),
                     std::to_string(e.split), std::to_string(e.nodi),
                     std::to_string(e.propagazioni), std::to_string(e.puri),
                     decimali(e.secondi, 4)});
  }
  // File and answer are left-aligned, the heuristic right-aligned; the columns past the third
  // letter fall to the right-aligned default.
  return colonne(righe, "sds");
}

// Each file's reasons, the heuristics that gave the same answer and reason together.
std::string motivi(const std::vector<EsitoCorsa>& esiti) {
  std::string testo;
  // The loop has no step of its own: i jumps to fine, the first run of the next file.
  for (size_t i = 0; i < esiti.size();) {
    size_t fine = i;
    while (fine < esiti.size() && esiti[fine].file == esiti[i].file) ++fine;
    std::map<std::pair<RispostaCorsa, std::string>, std::vector<int32_t>> gruppi;
    // The map sorts its keys, so this list keeps the order in which each answer and reason was
    // first met.
    std::vector<std::pair<RispostaCorsa, std::string>> ordine;
    for (size_t k = i; k < fine; ++k) {
      if (esiti[k].motivo.empty()) continue;
      const auto chiave = std::make_pair(esiti[k].risposta, esiti[k].motivo);
      // The lookup creates an empty list for a new key, so emptiness marks the first meeting; the
      // test must come before the push below.
      if (gruppi[chiave].empty()) ordine.push_back(chiave);
      gruppi[chiave].push_back(esiti[k].euristica);
    }
    for (const auto& chiave : ordine) {
      testo += "  " + esiti[i].file + ", " + con_le_euristiche(gruppi[chiave]) + ": " +
               std::string(testo_risposta(chiave.first)) + ": " + chiave.second + "\n";
    }
    i = fine;
  }
  return testo.empty() ? "" : "Corse senza risposta e perché:\n" + testo;
}

// Sorts its own copy, so the caller's order stays. It needs at least one value, since n / 2 - 1
// would wrap around for n = 0. The values 9, 1, 4, 2 sort to 1, 2, 4, 9 and give (2 + 4) / 2 = 3.
double mediana(std::vector<int64_t> valori) {
  std::sort(valori.begin(), valori.end());
  const size_t n = valori.size();
  if (n % 2 == 1) return static_cast<double>(valori[n / 2]);
  return (static_cast<double>(valori[n / 2 - 1]) + static_cast<double>(valori[n / 2])) / 2;
}

std::string riepilogo(const std::vector<EsitoCorsa>& esiti, double limite_par2) {
  std::map<int32_t, std::vector<const EsitoCorsa*>> per_euristica;
  // The pointers refer to elements of esiti, which stays unchanged for the whole call.
  for (const EsitoCorsa& e : esiti) per_euristica[e.euristica].push_back(&e);
  std::vector<std::vector<std::string>> righe{
      {"euristica", "nome", "risolte", "SAT", "UNSAT", "sconosciute", "errori", "rifiutati",
       "split mediani", "split medi", "secondi totali", "PAR-2"}};
  for (const auto& [euristica, corse] : per_euristica) {
    // An answer that no run gave still prints as 0, because operator[] creates its count at zero.
    std::map<RispostaCorsa, int64_t> quante;
    std::vector<int64_t> split;
    double secondi = 0;
    double par2 = 0;
    for (const EsitoCorsa* e : corse) {
      ++quante[e->risposta];
      // A refused run is counted in its own column, then skipped before it can add seconds, PAR-2
      // or splits.
      if (e->risposta == RispostaCorsa::rifiutato) continue;
      secondi += e->secondi;
      // With a limit of 10, one run solved in 3 s and one unanswered give 3 + 20 = 23. The total
      // of seconds, instead, takes the real time of both.
      par2 += risolta(e->risposta) ? e->secondi : 2 * limite_par2;
      if (risolta(e->risposta)) split.push_back(e->split);
    }
    double media = 0;
    for (int64_t s : split) media += static_cast<double>(s);
    if (!split.empty()) media /= static_cast<double>(split.size());
    // Each solved run added one entry to split, so its size is also the number of solved runs.
    righe.push_back({std::to_string(euristica), std::string(nome_euristica(euristica)),
                     std::to_string(split.size()), std::to_string(quante[RispostaCorsa::sat]),
                     std::to_string(quante[RispostaCorsa::unsat]),
                     std::to_string(quante[RispostaCorsa::sconosciuta]),
                     std::to_string(quante[RispostaCorsa::errore]),
                     std::to_string(quante[RispostaCorsa::rifiutato]),
                     split.empty() ? "-" : decimali(mediana(split), 1),
                     split.empty() ? "-" : decimali(media, 1), decimali(secondi, 3),
                     decimali(par2, 3)});
  }
  return "Riepilogo per euristica (PAR-2: i secondi di ogni corsa risolta, il doppio del limite "
         "di " +
         formato_reale(limite_par2) +
         " s per ogni altra; le corse dei file rifiutati non contano):\n" + colonne(righe, "ds");
}

}  // namespace

// Wrong models come first, in the order of the runs, then disagreements, in the order of each
// file's first solved run. A run with a wrong model can give both kinds of line if its answer also
// counts as solved.
std::vector<std::string> allarmi(const std::vector<EsitoCorsa>& esiti) {
  std::vector<std::string> righe;
  std::map<std::string, std::pair<std::vector<int32_t>, std::vector<int32_t>>> risposte;
  std::vector<std::string> ordine;
  for (const EsitoCorsa& e : esiti) {
    if (modello_errato(e)) {
      righe.push_back("MODELLO ERRATO: " + e.file + " con l'euristica " +
                      std::to_string(e.euristica) + ": " + e.motivo);
    }
    if (!risolta(e.risposta)) continue;
    auto& coppia = risposte[e.file];
    // Both lists are empty only before the file's first solved run is stored, so each file enters
    // ordine once.
    if (coppia.first.empty() && coppia.second.empty()) ordine.push_back(e.file);
    (e.risposta == RispostaCorsa::sat ? coppia.first : coppia.second).push_back(e.euristica);
  }
  for (const std::string& file : ordine) {
    const auto& [sat, unsat] = risposte[file];
    // A disagreement needs at least one heuristic on each side; files with a single kind of answer
    // give no line.
    if (sat.empty() || unsat.empty()) continue;
    righe.push_back("DISACCORDO: " + file + " è SAT " + con_le_euristiche(sat) + " e UNSAT " +
                    con_le_euristiche(unsat));
  }
  return righe;
}

std::string testo_confronto(const std::vector<EsitoCorsa>& esiti, double limite_par2) {
  std::string testo = intestazione(esiti) + "\n" + tabella_corse(esiti);
  // The blank line before the section is added only together with it, so an absent section leaves
  // no gap.
  if (const std::string m = motivi(esiti); !m.empty()) testo += "\n" + m;
  if (const auto righe = allarmi(esiti); !righe.empty()) {
    testo += "\n";
    for (const std::string& r : righe) testo += "*** " + r + " ***\n";
  }
  return testo + "\n" + riepilogo(esiti, limite_par2);
}
