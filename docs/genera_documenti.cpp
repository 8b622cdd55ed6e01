// Writes, at build time, the documents made from the table of command-line options: the
// Italian man page dpll.1, the bash completion script and, for the tests, a plain list of
// the options. Usage: genera_documenti man FILE | completamento FILE | elenco

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "console/opzioni.h"

#ifndef DPLL_VERSIONE
#define DPLL_VERSIONE "sconosciuta"
#endif
#ifndef DPLL_DATA_DOCUMENTI
#define DPLL_DATA_DOCUMENTI ""
#endif

namespace {

// The widest range of integer values the completion offers one by one.
constexpr int64_t MASSIMI_VALORI_COMPLETATI = 20;

std::string_view nome_argomento(Argomento argomento) {
  switch (argomento) {
    case Argomento::nessuno:
      return "nessuno";
    case Argomento::intero:
      return "intero";
    case Argomento::reale:
      return "reale";
    case Argomento::file:
      return "file";
    case Argomento::testo:
      return "testo";
  }
  return "nessuno";
}

bool ha_intervallo(const Opzione& o) {
  return o.argomento == Argomento::intero || o.argomento == Argomento::reale;
}

// ---------------------------------------------------------------------------------------
// Roff

// Text of the table as roff input: backslashes and hyphens escaped (a hyphen of an option
// or a command line must stay a plain '-' when copied), and a leading '.' or '\'' kept from
// being read as a request.
std::string testo_roff(std::string_view testo) {
  std::string r;
  for (char c : testo) {
    if (c == '\\') {
      r += "\\e";
    } else if (c == '-') {
      r += "\\-";
    } else {
      if (r.empty() && (c == '.' || c == '\'')) r += "\\&";
      r += c;
    }
  }
  return r;
}

// The roff input with every non-ASCII UTF-8 character written as a \[uXXXX] escape, so that
// the page reads the same whatever encoding the formatter assumes; a malformed byte is '?'.
std::string ascii_roff(std::string_view utf8) {
  std::string r;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      r += static_cast<char>(c);
      ++i;
      continue;
    }
    size_t lunghezza = 0;
    uint32_t codice = 0;
    if ((c & 0xE0) == 0xC0) {
      lunghezza = 2;
      codice = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      lunghezza = 3;
      codice = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      lunghezza = 4;
      codice = c & 0x07;
    }
    bool valido = lunghezza != 0 && i + lunghezza <= utf8.size();
    for (size_t k = 1; valido && k < lunghezza; ++k) {
      const auto seguito = static_cast<unsigned char>(utf8[i + k]);
      valido = (seguito & 0xC0) == 0x80;
      codice = (codice << 6) | (seguito & 0x3F);
    }
    if (!valido || codice < 0x80) {
      r += '?';
      ++i;
      continue;
    }
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(codice));
    r += escape;
    i += lunghezza;
  }
  return r;
}

// "--lunga" of an option, bold, for the hand-written sections.
std::string lunga(Chiave chiave) {
  return "\\fB\\-\\-" + testo_roff(opzione(chiave).lunga) + "\\fR";
}

// The heading line of an option's entry: "-c, --lunga VALORE".
std::string intestazione(const Opzione& o) {
  std::string r;
  if (o.corta != 0) {
    r += "\\fB\\-";
    r += testo_roff(std::string_view(&o.corta, 1));
    r += "\\fR, ";
  }
  r += "\\fB\\-\\-" + testo_roff(o.lunga) + "\\fR";
  if (!o.nome_valore.empty()) r += " \\fI" + testo_roff(o.nome_valore) + "\\fR";
  return r;
}

// The body of an option's entry: its description as a sentence, then the default and the
// range of values when it has them (each number kept on the line of the word before it).
std::string corpo(const Opzione& o) {
  std::string frase(o.descrizione);
  if (!frase.empty() && frase[0] >= 'a' && frase[0] <= 'z') frase[0] = frase[0] - 'a' + 'A';
  if (!frase.empty() && frase.back() != '.') frase += '.';
  if (!o.predefinito.empty()) frase += " Predefinito: " + std::string(o.predefinito) + ".";
  std::string r = testo_roff(frase);
  if (ha_intervallo(o)) {
    r += " Valori: da\\~" + std::to_string(o.minimo);
    if (o.massimo == std::numeric_limits<int64_t>::max()) {
      r += " in\\~su";
    } else {
      r += " a\\~" + std::to_string(o.massimo);
    }
    if (o.argomento == Argomento::reale) r += ", anche non interi";
    r += ".";
  }
  return r;
}

// A command line of the examples, bold, as the heading of an indented explanation.
void esempio(std::ostream& out, const std::string& comando, std::string_view spiegazione) {
  out << ".TP\n\\fB" << comando << "\\fR\n" << spiegazione << "\n";
}

std::string pagina_man() {
  const Opzione& euristica = opzione(Chiave::euristica);
  const std::string da_a_euristica =
      "da " + std::to_string(euristica.minimo) + " a " + std::to_string(euristica.massimo);
  const Opzione& formula = opzione(Chiave::formula);
  std::ostringstream m;

  m << ".\\\" Written by genera_documenti from the table of options; do not edit.\n";
  m << ".TH DPLL 1 \"" << DPLL_DATA_DOCUMENTI << "\" \"dpll " << DPLL_VERSIONE
    << "\" \"Comandi generali\"\n";
  // Italian words must not be split by the English hyphenation patterns.
  m << ".nh\n";

  // Plain ASCII, as whatis shows it without formatting.
  m << ".SH NOME\n"
       "dpll \\- risolutore SAT con la procedura DPLL, che mostra ogni passo della ricerca\n";

  m << ".SH SINTASSI\n"
       ".B dpll\n"
       ".br\n"
       ".B dpll\n"
       "[\\fIopzioni\\fR] \\fIFILE\\fR\n"
       ".br\n"
       ".B dpll\n"
       "[\\fIopzioni\\fR] "
    << lunga(Chiave::formula) << " \\fI" << testo_roff(formula.nome_valore)
    << "\\fR\n"
       ".br\n"
       ".B dpll\n"
    << lunga(Chiave::confronta)
    << " [\\fIopzioni\\fR] \\fIFILE\\fR|\\fICARTELLA\\fR...\n"
       ".br\n"
       ".B dpll\n"
    << lunga(Chiave::unisci) << " [\\fIopzioni\\fR] \\fIFILE.json\\fR...\n";

  m << ".SH DESCRIZIONE\n"
       ".B dpll\n"
       "decide se una formula proposizionale in forma normale congiuntiva (CNF) è "
       "soddisfacibile con la procedura DPLL: propagazione delle clausole unitarie, "
       "eliminazione dei letterali puri, split con backtracking cronologico e una fra le "
       "euristiche di "
    << lunga(Chiave::euristica)
    << " per scegliere il letterale di split. Mentre cerca stampa, passo per passo, righe "
       "che cominciano con \"DEBUG: \"; alla fine mostra un resoconto: se la formula è "
       "soddisfacibile, una soluzione, l'euristica, il numero di split e il tempo della "
       "ricerca.\n"
       ".PP\n"
       "Senza argomenti è un programma interattivo: legge\n"
       ".I formule.dat\n"
       "dalla cartella di lavoro, mostra la schermata iniziale e, premuto Invio, il menu "
       "descritto in \\fBIL MENU\\fR.\n"
       ".PP\n"
       "Con degli argomenti non mostra né schermata iniziale né menu e non aspetta: risolve "
       "una sola formula, quella del \\fIFILE\\fR DIMACS CNF o quella di "
    << lunga(Chiave::formula)
    << ", stampa la traccia e il resoconto ed esce con lo stato delle competizioni (vedere "
       "\\fBSTATO DI USCITA\\fR). Il \\fIFILE\\fR può essere compresso con gzip, bzip2 o xz, "
       "e \\(lq\\-\\(rq è l'ingresso standard.\n"
       ".PP\n"
       "Con "
    << lunga(Chiave::confronta)
    << " confronta le euristiche: risolve ogni \\fIFILE\\fR, e ogni file .cnf, .cnf.gz, "
       ".cnf.bz2 o .cnf.xz di ogni \\fICARTELLA\\fR e delle sue sottocartelle, con ognuna "
       "delle euristiche di "
    << lunga(Chiave::euristiche) << ", senza traccia, ogni corsa in un processo figlio a sé ("
    << lunga(Chiave::processi)
    << " insieme), e stampa la tabella delle corse, i motivi delle corse senza risposta e il "
       "riepilogo per euristica con PAR-2, che conta ogni corsa non risolta come il doppio del "
       "limite di "
    << lunga(Chiave::limite_tempo)
    << " (60 secondi se manca). Ogni modello è controllato contro le clausole del file. "
    << lunga(Chiave::parte) << " ne esegue una parte e " << lunga(Chiave::unisci)
    << " unisce i file di " << lunga(Chiave::json) << " delle parti.\n";

  m << ".SH OPZIONI\n";
  for (const Opzione& o : opzioni()) {
    m << ".TP\n" << intestazione(o) << "\n" << corpo(o) << "\n";
  }

  m << ".SH IL MENU\n"
       "Il menu offre sei scelte; si risponde con il numero e Invio.\n"
       ".TP\n"
       ".B 1\n"
       "cambia la formula corrente con una fra quelle già inserite, cioè le righe di\n"
       ".IR formule.dat ;\n"
       ".TP\n"
       ".B 2\n"
       "inserisce una nuova formula, clausola per clausola: il programma chiede il numero di "
       "clausole, per ogni clausola il numero di letterali e poi i letterali uno alla volta; "
       "la formula si aggiunge alla lista e in fondo a\n"
       ".IR formule.dat ;\n"
       ".TP\n"
       ".B 3\n"
       "carica come formula corrente un file *.cnf, letto come dice \\fBDIMACS\\fR "
       "(\\(lqexit\\(rq per rinunciare);\n"
       ".TP\n"
       ".B 4\n"
       "cambia l'euristica di split ("
    << da_a_euristica << ", come " << lunga(Chiave::euristica)
    << ");\n"
       ".TP\n"
       ".B 5\n"
       "esegue DPLL sulla formula corrente con l'euristica corrente;\n"
       ".TP\n"
       ".B 6\n"
       "esce.\n"
       ".PP\n"
       "Quando l'ingresso standard finisce il programma stampa \\(lqFine programma\\(rq ed "
       "esce, con stato 0 se aspettava una scelta del menu, con stato 1 se era a metà di un "
       "dialogo.\n";

  m << ".SH FORMULE.DAT\n"
       "Il file\n"
       ".I formule.dat\n"
       "tiene una formula per riga. Il programma interattivo lo legge all'avvio dalla "
       "cartella di lavoro (se manca si ferma con \\(lqErrore apertura file\\(rq), e la "
       "scelta 2 del menu vi aggiunge in fondo ogni formula inserita. Una formula si scrive "
       "così, e così la legge anche "
    << lunga(Chiave::formula)
    << ":\n"
       ".PP\n"
       ".RS\n"
       ".nf\n"
       "(X1 or !X2),(X3)\n"
       ".fi\n"
       ".RE\n"
       ".PP\n"
       "Un letterale è X seguito da un indice decimale, eventualmente preceduto da "
       "\\(lq!\\(rq per la negazione; i letterali di una clausola sono uniti da "
       "\\(lq or \\(rq fra parentesi, le clausole separate da virgole, senza altri spazi. I "
       "letterali sono testi: X5 e X05 sono variabili diverse. Una formula che non si può "
       "aggiungere al file (file in sola lettura, disco pieno) resta nella lista per la "
       "sessione, e l'errore standard lo dice.\n";

  m << ".SH DIMACS\n"
       "I file CNF, quello della scelta 3 del menu come il \\fIFILE\\fR della riga di "
       "comando, sono letti nel formato DIMACS CNF, con indulgenza:\n"
       ".IP \\(bu 2\n"
       "le righe prima della riga del problema sono ignorate;\n"
       ".IP \\(bu 2\n"
       "la riga del problema è la prima che comincia con \\(lqp\\(rq: \\(lqp cnf \\fIV "
       "C\\fR\\(rq, con \\fIC\\fR intero non negativo (\\fIV\\fR non è usato);\n"
       ".IP \\(bu 2\n"
       "dopo di essa una riga che comincia con \\(lqc\\(rq è un commento, e una riga il cui "
       "primo carattere non bianco è \\(lq%\\(rq chiude le clausole;\n"
       ".IP \\(bu 2\n"
       "i numeri si leggono come un unico flusso: ogni 0 chiude una clausola, più clausole "
       "possono stare su una riga e una clausola può continuare sulla riga dopo; letterali "
       "rimasti aperti alla fine formano un'ultima clausola;\n"
       ".IP \\(bu 2\n"
       "uno 0 che non chiude alcun letterale è la clausola vuota: la formula non è "
       "soddisfacibile;\n"
       ".IP \\(bu 2\n"
       "ogni token è il numero intero che scrive: \\(lq\\-07\\(rq è !X7, \\(lq12\\(rq e "
       "\\(lq012\\(rq sono X12;\n"
       ".IP \\(bu 2\n"
       "un file compresso con gzip, bzip2 o xz, riconosciuto dalla firma qualunque sia il "
       "nome, viene decompresso mentre si legge;\n"
       ".IP \\(bu 2\n"
       "sulla riga di comando \\(lq\\-\\(rq è l'ingresso standard.\n"
       ".PP\n"
       "Un file senza riga del problema, con un token che non è un intero o con una riga del "
       "problema malformata è rifiutato con il numero della riga e il motivo.\n";

  m << ".SH STATO DI USCITA\n"
       "Dalla riga di comando:\n"
       ".TP\n"
       ".B 10\n"
       "la formula è soddisfacibile;\n"
       ".TP\n"
       ".B 20\n"
       "la formula non è soddisfacibile;\n"
       ".TP\n"
       ".B 0\n"
       "risposta sconosciuta, perché la ricerca si è fermata a un limite ("
    << lunga(Chiave::limite_tempo) << ", " << lunga(Chiave::limite_split) << "); anche dopo "
    << lunga(Chiave::aiuto) << " e " << lunga(Chiave::versione)
    << ";\n"
       ".TP\n"
       ".B 1\n"
       "file o formula non utilizzabile, o uscita che non si può scrivere; il motivo è "
       "sull'errore standard;\n"
       ".TP\n"
       ".B 2\n"
       "opzioni errate;\n"
       ".TP\n"
       ".BI 128+ N\n"
       "interrotto dal segnale \\fIN\\fR.\n"
       ".PP\n"
       "Con "
    << lunga(Chiave::confronta) << " e " << lunga(Chiave::unisci)
    << ": 0; 1 se due euristiche danno SAT e UNSAT sullo stesso file, se un modello non "
       "soddisfa le clausole o se un file di uscita non si può scrivere; 2 per opzioni errate, "
       "nessun file CNF o file da unire non utilizzabili; 128+\\fIN\\fR se il segnale "
       "\\fIN\\fR ha interrotto il confronto (le corse fatte sono riportate).\n";

  const std::string q = lunga(Chiave::senza_traccia);
  m << ".SH ESEMPI\n"
       "I file di esempio sono installati con il programma in share/doc/dpll/esempi sotto "
       "il prefisso d'installazione (/usr/share/doc/dpll/esempi con il pacchetto), insieme "
       "a un\n"
       ".IR formule.dat .\n";
  esempio(m, "dpll soddisfacibile.cnf", "traccia della ricerca e resoconto; stato 10.");
  esempio(m, "dpll " + lunga(Chiave::euristica) + " 3 " + q + " insoddisfacibile.cnf",
          "solo il resoconto, con l'euristica 3; stato 20.");
  esempio(m, "dpll " + lunga(Chiave::formula) + " \"(X1 or !X2),(X3)\"",
          "una formula scritta come in \\fIformule.dat\\fR.");
  esempio(m, "dpll " + lunga(Chiave::dimacs) + " " + q + " soddisfacibile.cnf",
          "la risposta delle competizioni: \\(lqs SATISFIABLE\\(rq e una riga \\(lqv\\(rq.");
  esempio(m,
          "xzcat grande.cnf.xz | dpll " + lunga(Chiave::limite_tempo) + " 60 " +
              lunga(Chiave::statistiche) + " " + q + " \\-",
          "un file compresso dall'ingresso standard, per al più un minuto, con i contatori "
          "della ricerca.");
  esempio(m, "dpll " + q + " " + lunga(Chiave::albero) + " albero.dot insoddisfacibile.cnf",
          "l'albero di ricerca in albero.dot; \\fBdot \\-Tsvg albero.dot > albero.svg\\fR lo "
          "disegna.");
  esempio(m, "cp \\-r /usr/share/doc/dpll/esempi prove; cd prove; dpll",
          "il programma interattivo, con il menu, in una copia scrivibile degli esempi.");

  m << ".SH VEDERE ANCHE\n"
       ".BR picosat (1),\n"
       ".BR minisat (1),\n"
       ".BR dot (1)\n";
  return ascii_roff(m.str());
}

// ---------------------------------------------------------------------------------------
// Bash completion

// The words of a compgen -W list, single-quoted (option names hold no quote).
std::string parole(const std::string& elenco) { return "'" + elenco + "'"; }

// The case pattern matching an option's long and short form.
std::string forme(const Opzione& o) {
  std::string r = "--" + std::string(o.lunga);
  if (o.corta != 0) {
    r += " | -";
    r += o.corta;
  }
  return r;
}

std::string script_completamento() {
  std::string lunghe;
  std::string corte;
  for (const Opzione& o : opzioni()) {
    if (!lunghe.empty()) lunghe += ' ';
    lunghe += "--" + std::string(o.lunga);
    if (o.corta != 0) {
      if (!corte.empty()) corte += ' ';
      corte += '-';
      corte += o.corta;
    }
  }

  std::ostringstream s;
  s << "# bash completion of dpll, written by genera_documenti from the table of its options;\n"
       "# do not edit.\n"
       "\n"
       "# The file names starting with $1, as file names (a folder gets its '/').\n"
       "_dpll_nomi_file()\n"
       "{\n"
       "    compopt -o filenames 2>/dev/null\n"
       "    mapfile -t COMPREPLY < <(compgen -f -- \"$1\")\n"
       "}\n"
       "\n"
       "_dpll()\n"
       "{\n"
       "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
       "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
       "    COMPREPLY=()\n"
       "\n"
       "    # The argument of the option before.\n"
       "    case $prev in\n";
  for (const Opzione& o : opzioni()) {
    if (o.argomento == Argomento::nessuno) continue;
    s << "        " << forme(o) << ")\n";
    if (o.argomento == Argomento::file) {
      s << "            _dpll_nomi_file \"$cur\"\n";
    } else if (o.argomento == Argomento::intero &&
               o.massimo - o.minimo < MASSIMI_VALORI_COMPLETATI) {
      std::string valori;
      for (int64_t v = o.minimo; v <= o.massimo; ++v) {
        if (!valori.empty()) valori += ' ';
        valori += std::to_string(v);
      }
      s << "            mapfile -t COMPREPLY < <(compgen -W " << parole(valori)
        << " -- \"$cur\")\n";
    }
    s << "            return\n"
         "            ;;\n";
  }
  s << "    esac\n"
       "\n"
       "    case $cur in\n"
       "        --*)\n"
       "            mapfile -t COMPREPLY < <(compgen -W "
    << parole(lunghe)
    << " -- \"$cur\")\n"
       "            ;;\n"
       "        -?*|-)\n"
       "            mapfile -t COMPREPLY < <(compgen -W "
    << parole(corte)
    << " -- \"$cur\")\n"
       "            ;;\n"
       "        *)\n"
       "            _dpll_nomi_file \"$cur\"\n"
       "            ;;\n"
       "    esac\n"
       "}\n"
       "\n"
       "complete -F _dpll dpll\n";
  return s.str();
}

// ---------------------------------------------------------------------------------------

// One line per option: "--lunga -c argomento minimo massimo", with "-" for no short form.
std::string elenco() {
  std::ostringstream e;
  for (const Opzione& o : opzioni()) {
    e << "--" << o.lunga << " -";
    if (o.corta != 0) e << o.corta;
    e << ' ' << nome_argomento(o.argomento) << ' ' << o.minimo << ' ' << o.massimo << '\n';
  }
  return e.str();
}

// Writes the whole text to the file, or says why it cannot.
bool scrivi(const char* nome, const std::string& testo) {
  std::ofstream file(nome, std::ios::binary | std::ios::trunc);
  file << testo;
  file.close();
  if (!file) {
    std::cerr << "genera_documenti: impossibile scrivere " << nome << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view comando = argc > 1 ? argv[1] : "";
  if (comando == "man" && argc == 3) return scrivi(argv[2], pagina_man()) ? 0 : 1;
  if (comando == "completamento" && argc == 3) {
    return scrivi(argv[2], script_completamento()) ? 0 : 1;
  }
  if (comando == "elenco" && argc == 2) {
    std::cout << elenco();
    return std::cout.flush() ? 0 : 1;
  }
  std::cerr << "Uso: genera_documenti man FILE | completamento FILE | elenco\n";
  return 2;
}
