// The help: the forms of the command, then one entry per option of the table, then the exit
// statuses.

#include "console/aiuto.h"

#include <string_view>

#include "console/opzioni.h"

namespace {

// "-e, --euristica N", as the help and the usage lines name an option.
std::string forma(const Opzione& o) {
  std::string testo = o.corta != 0 ? std::string("-") + o.corta + ", " : "    ";
  testo += "--";
  testo += o.lunga;
  if (!o.nome_valore.empty()) {
    testo += ' ';
    testo += o.nome_valore;
  }
  return testo;
}

// What the table says of the value: its default and its range.
std::string valori(const Opzione& o) {
  std::string testo;
  if (!o.predefinito.empty()) testo += "predefinito: " + std::string(o.predefinito);
  if (o.argomento == Argomento::intero && o.massimo - o.minimo < 100) {
    if (!testo.empty()) testo += "; ";
    testo += "da " + std::to_string(o.minimo) + " a " + std::to_string(o.massimo);
  }
  return testo;
}

// The words of `testo` on lines of at most LARGHEZZA columns, each after the first indented
// to `rientro`; `riga` already holds the start of the first one.
constexpr size_t LARGHEZZA = 96;

std::string a_capo(std::string riga, std::string_view testo, size_t rientro) {
  std::string tutto;
  size_t colonne = riga.size();
  size_t da = 0;
  while (da < testo.size()) {
    size_t a = testo.find(' ', da);
    if (a == std::string_view::npos) a = testo.size();
    const std::string_view parola = testo.substr(da, a - da);
    if (colonne + 1 + parola.size() > LARGHEZZA && colonne > rientro) {
      tutto += riga + "\n";
      riga.assign(rientro, ' ');
    } else if (colonne > rientro) {
      riga += ' ';
    }
    riga += parola;
    colonne = riga.size();
    da = a + 1;
  }
  return tutto + riga + "\n";
}

}  // namespace

std::string testo_aiuto() {
  std::string testo =
      "Uso: dpll                            programma interattivo, con il menu\n"
      "     dpll [opzioni] FILE             risolve un file DIMACS CNF, anche compresso con\n"
      "                                     gzip, bzip2 o xz (\"-\": l'ingresso standard)\n"
      "     dpll [opzioni] --formula TESTO  risolve una formula scritta come in formule.dat\n"
      "     dpll --confronta [opzioni] FILE|CARTELLA...\n"
      "                                     confronta le euristiche su una famiglia di file\n"
      "     dpll --unisci [opzioni] FILE.json...\n"
      "                                     unisce le parti di un confronto (--parte)\n"
      "Stampa la traccia della ricerca e il resoconto, senza menu e senza attese.\n"
      "\n"
      "Opzioni:\n";
  constexpr size_t COLONNA = 30;
  for (const Opzione& o : opzioni()) {
    std::string riga = "  " + forma(o);
    riga.append(riga.size() < COLONNA ? COLONNA - riga.size() : 1, ' ');
    std::string descrizione(o.descrizione);
    if (const std::string v = valori(o); !v.empty()) descrizione += " (" + v + ")";
    testo += a_capo(riga, descrizione, COLONNA);
  }
  testo +=
      "\n"
      "Stato di uscita: 10 soddisfacibile, 20 non soddisfacibile, 0 risposta sconosciuta\n"
      "(un limite raggiunto), 1 file o formula non utilizzabile o uscita non scrivibile,\n"
      "2 opzioni errate, 128+N ricerca interrotta dal segnale N.\n"
      "Con --confronta e --unisci: 0, oppure 1 se due euristiche danno SAT e UNSAT sullo\n"
      "stesso file, se un modello non soddisfa le clausole o se un'uscita non si scrive,\n"
      "2 opzioni errate o file da unire non utilizzabili, 128+N interrotto dal segnale N.\n";
  return testo;
}
