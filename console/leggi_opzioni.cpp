// The parser: getopt_long's tables made from the table of options, each value checked
// against its range, then the combinations that cannot go together.

#include "console/leggi_opzioni.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>

#include "console/opzioni.h"

namespace {

// getopt_long's view of the table: a long entry and a short letter for each option; an
// option with no short form is known to getopt_long by a code past every character.
constexpr int PRIMO_CODICE_SOLO_LUNGA = 256;

// The two views that getopt_long wants of the same table: the array of long names and the string
// of short letters.
struct TabelleGetopt {
  std::vector<option> lunghe;
  std::string corte = ":";  // leading ':': a missing value is told apart from an unknown option
};

// The code of an option without a letter comes from its position in the table, found by
// subtracting pointers, so o must be an element of opzioni() and not a copy. The element at index
// 2 gets 256 + 2 = 258.
int codice(const Opzione& o) {
  if (o.corta != 0) return o.corta;
  return PRIMO_CODICE_SOLO_LUNGA + static_cast<int>(&o - opzioni().data());
}

TabelleGetopt tabelle_getopt() {
  TabelleGetopt t;
  for (const Opzione& o : opzioni()) {
    const int con_valore = o.argomento == Argomento::nessuno ? no_argument : required_argument;
    // getopt_long reads the name as a C string, so the text behind o.lunga must end with a null
    // character. The null flag pointer makes the call return the code itself.
    t.lunghe.push_back({o.lunga.data(), con_valore, nullptr, codice(o)});
    if (o.corta == 0) continue;
    t.corte += o.corta;
    // A colon after a letter tells getopt_long that the letter takes a value.
    if (con_valore == required_argument) t.corte += ':';
  }
  // getopt_long finds the end of the array by this entry of zeros.
  t.lunghe.push_back({nullptr, 0, nullptr, 0});
  return t;
}

// The inverse of codice, for the values getopt_long returns and for those it leaves in optopt;
// nullptr when no option has the code.
const Opzione* per_codice(int valore) {
  for (const Opzione& o : opzioni()) {
    if (codice(o) == valore) return &o;
  }
  return nullptr;
}

std::string nome(const Opzione& o) { return "--" + std::string(o.lunga); }

// The whole text as an integer within the option's range.
std::optional<int64_t> intero(const Opzione& o, std::string_view testo) {
  int64_t valore = 0;
  const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
  // from_chars takes no leading blank or '+', fails on an empty text and reports overflow;
  // comparing fine with the end refuses a tail, as in "12a".
  if (errore != std::errc() || fine != testo.data() + testo.size()) return std::nullopt;
  if (valore < o.minimo || valore > o.massimo) return std::nullopt;
  return valore;
}

// The whole text as a finite decimal number within the option's range.
std::optional<double> reale(const Opzione& o, const char* testo) {
  char* fine = nullptr;
  const double valore = std::strtod(testo, &fine);
  // strtod accepts "inf" and "nan", hence the isfinite test. fine == testo means that no number
  // was read, and a character left at fine means that something follows it, as in "2x".
  if (fine == testo || *fine != '\0' || !std::isfinite(valore)) return std::nullopt;
  if (valore < static_cast<double>(o.minimo) || valore > static_cast<double>(o.massimo)) {
    return std::nullopt;
  }
  return valore;
}

std::string valore_non_valido(const Opzione& o, const char* testo) {
  std::string atteso = o.argomento == Argomento::reale ? "un numero di secondi" : "un intero";
  atteso += " da " + std::to_string(o.minimo);
  // An upper limit equal to the largest int64_t counts as no limit and is left out of the message.
  if (o.massimo != std::numeric_limits<int64_t>::max()) atteso += " a " + std::to_string(o.massimo);
  return "valore non valido per '" + nome(o) + "': '" + testo + "' (atteso " + atteso + ")";
}

// The heuristics of "1,3,4": each within --euristica's range, none twice, at least one.
std::optional<std::vector<int32_t>> elenco_euristiche(std::string_view testo) {
  // Borrowed for its range alone, so both options accept the same numbers.
  const Opzione& una = opzione(Chiave::euristica);
  std::vector<int32_t> elenco;
  for (size_t da = 0;;) {
    // Without a further comma a becomes the end of the text, which marks the last piece. "1,3"
    // gives a = 1, then da = 2 and a = 3, the size. An empty piece, as in "1,,3" or "1,", is
    // refused by intero.
    const size_t a = std::min(testo.find(',', da), testo.size());
    const auto numero = intero(una, testo.substr(da, a - da));
    if (!numero) return std::nullopt;
    const auto n = static_cast<int32_t>(*numero);
    if (std::find(elenco.begin(), elenco.end(), n) != elenco.end()) return std::nullopt;
    elenco.push_back(n);
    if (a == testo.size()) return elenco;
    da = a + 1;
  }
}

// "K/N" with 1 <= K <= N.
std::optional<Parte> parte_di(std::string_view testo) {
  const size_t barra = testo.find('/');
  if (barra == std::string_view::npos) return std::nullopt;
  // Not an option of the table, only a carrier for the limits that intero reads.
  Opzione positivo{};
  positivo.minimo = 1;
  positivo.massimo = std::numeric_limits<int32_t>::max();
  const auto k = intero(positivo, testo.substr(0, barra));
  // Takes all that follows the first '/', so "1/2/3" is refused because "2/3" is not an integer.
  const auto n = intero(positivo, testo.substr(barra + 1));
  if (!k || !n || *k > *n) return std::nullopt;
  return Parte{*k, *n};
}

std::string elenco_non_valido(const Opzione& o, const char* testo, std::string_view atteso) {
  return "valore non valido per '" + nome(o) + "': '" + testo + "' (atteso " + std::string(atteso) +
         ")";
}

// Records the option in `scelte`; the reason when its value is wrong.
std::optional<std::string> applica(const Opzione& o, const char* valore, Opzioni& scelte) {
  // The kind is tested first because valore is null for an option that takes no value.
  if (o.argomento == Argomento::file && *valore == '\0') {
    return "manca il nome del file di '" + nome(o) + "'";
  }
  // Filled only for options whose kind in the table is intero; the cases below that read *numero
  // depend on that kind.
  std::optional<int64_t> numero;
  if (o.argomento == Argomento::intero) {
    numero = intero(o, valore);
    if (!numero) return valore_non_valido(o, valore);
  }
  // Records which options were written, each once, so the combination checks need not guess from
  // the values. When an option is repeated its last value stays, except for --formula, which is
  // refused.
  if (std::find(scelte.date.begin(), scelte.date.end(), o.chiave) == scelte.date.end()) {
    scelte.date.push_back(o.chiave);
  }
  switch (o.chiave) {
    case Chiave::euristica:
      scelte.euristica = static_cast<int32_t>(*numero);
      break;
    case Chiave::formula:
      if (scelte.formula) return std::string("una sola --formula alla volta");
      scelte.formula = valore;
      break;
    case Chiave::senza_traccia:
      scelte.senza_traccia = true;
      break;
    case Chiave::dimacs:
      scelte.dimacs = true;
      break;
    case Chiave::albero:
      scelte.albero = valore;
      break;
    case Chiave::esplora:
      scelte.esplora = valore;
      break;
    case Chiave::esplora_max:
      scelte.esplora_max = *numero;
      break;
    case Chiave::prova:
      scelte.prova = valore;
      break;
    case Chiave::prova_binaria:
      scelte.prova_binaria = true;
      break;
    case Chiave::risoluzione:
      scelte.risoluzione = true;
      break;
    case Chiave::seme:
      scelte.seme = static_cast<uint64_t>(*numero);
      break;
    case Chiave::statistiche:
      scelte.statistiche = true;
      break;
    case Chiave::limite_tempo:
      // The one value converted inside the switch, since numero holds integers only.
      if (const auto secondi = reale(o, valore)) {
        scelte.limite_tempo = *secondi;
      } else {
        return valore_non_valido(o, valore);
      }
      break;
    case Chiave::limite_split:
      scelte.limite_split = *numero;
      break;
    case Chiave::profondita_traccia:
      scelte.profondita_traccia = static_cast<int32_t>(*numero);
      break;
    case Chiave::silenzioso:
      scelte.silenzioso = true;
      break;
    case Chiave::confronta:
      scelte.confronta = true;
      break;
    case Chiave::euristiche:
      if (auto elenco = elenco_euristiche(valore)) {
        scelte.euristiche = std::move(*elenco);
      } else {
        return elenco_non_valido(o, valore,
                                 "euristiche da 1 a 4 separate da virgole, ognuna una volta");
      }
      break;
    case Chiave::processi:
      scelte.processi = static_cast<int32_t>(*numero);
      break;
    case Chiave::parte:
      // Assigns first and then tests what was assigned: a text that parte_di refuses leaves the
      // field empty and ends in the message.
      if (!(scelte.parte = parte_di(valore))) {
        return elenco_non_valido(o, valore, "K/N con 1 <= K <= N, per esempio 2/8");
      }
      break;
    case Chiave::unisci:
      scelte.unisci = true;
      break;
    case Chiave::csv:
      scelte.csv = valore;
      break;
    case Chiave::json:
      scelte.json = valore;
      break;
    case Chiave::grafico:
      scelte.grafico = valore;
      break;
    case Chiave::aiuto:
      scelte.aiuto = true;
      break;
    case Chiave::versione:
      scelte.versione = true;
      break;
  }
  return std::nullopt;
}

// What getopt_long could not take: the argument as the user wrote it.
std::string rifiuto(int esito, char** argv) {
  // For a long option getopt_long has already moved optind past the argument it refused, so the
  // one before optind is the text as written.
  const std::string scritto = optind > 0 ? argv[optind - 1] : "";
  const bool lunga = scritto.rfind("--", 0) == 0;
  // This result comes from the leading ':' of corte. optopt then holds the code of the option, so
  // even one given by its letter is named in its long form.
  if (esito == ':') {
    const Opzione* o = per_codice(optopt);
    return "manca il valore di '" + (o != nullptr ? nome(*o) : scritto) + "'";
  }
  // glibc leaves the option's code in optopt when a long option gets a value it does not take, and
  // 0 when the long name is unknown or ambiguous. So "--dimacs=3" ends here and is reported as
  // '--dimacs'.
  if (optopt != 0 && lunga) {
    return "l'opzione '" + scritto.substr(0, scritto.find('=')) + "' non vuole un valore";
  }
  // Reached with a short letter that is not in the table, which optopt holds.
  if (optopt != 0) return std::string("opzione sconosciuta '-") + static_cast<char>(optopt) + "'";
  if (lunga) {
    // getopt_long refuses a prefix of several long names as it refuses an unknown one.
    const std::string prefisso = scritto.substr(2, scritto.find('=') - 2);
    std::string candidate;
    int quante = 0;
    for (const Opzione& o : opzioni()) {
      // An empty prefix would match every option, so it lists none.
      if (prefisso.empty() || o.lunga.rfind(prefisso, 0) != 0) continue;
      candidate += (quante++ == 0 ? "" : " o ") + nome(o);
    }
    // With a single candidate or none the name is simply unknown. "--prov" is ambiguous, since
    // both --prova and --prova-binaria begin with it.
    if (quante > 1) return "opzione ambigua '--" + prefisso + "': " + candidate;
  }
  return "opzione sconosciuta '" + scritto + "'";
}

// Tells whether the user wrote the option, whatever value it was given.
bool data(const Opzioni& o, Chiave chiave) {
  return std::find(o.date.begin(), o.date.end(), chiave) != o.date.end();
}

// The options of one run, which the comparison of heuristics does not take.
constexpr Chiave SOLO_UNA_CORSA[] = {
    Chiave::euristica,   Chiave::formula,           Chiave::dimacs,
    Chiave::albero,      Chiave::esplora,           Chiave::esplora_max,
    Chiave::prova,       Chiave::prova_binaria,     Chiave::risoluzione,
    Chiave::statistiche, Chiave::profondita_traccia};
// The options of the comparison, and those of them that merging takes too.
constexpr Chiave DEL_CONFRONTO[] = {Chiave::euristiche, Chiave::processi, Chiave::parte,
                                    Chiave::csv,        Chiave::json,     Chiave::grafico};
// --limite-tempo is in none of these lists, so a single run, the comparison and the merge all
// accept it.
constexpr Chiave SOLO_NELLE_CORSE[] = {Chiave::euristiche, Chiave::processi, Chiave::parte,
                                       Chiave::seme, Chiave::limite_split};

// The combinations the comparison and the merge cannot take.
std::optional<std::string> combinazione_errata_confronto(const Opzioni& o) {
  const std::string comando = o.unisci ? "--unisci" : "--confronta";
  if (o.confronta && o.unisci) return "--confronta e --unisci non vanno insieme";
  // Goes by the list's order, so with several unsuitable options the message names the first in
  // the list, not the first on the command line.
  for (Chiave c : SOLO_UNA_CORSA) {
    if (data(o, c)) return nome(opzione(c)) + " vale per una corsa sola, non con " + comando;
  }
  if (o.unisci) {
    for (Chiave c : SOLO_NELLE_CORSE) {
      if (data(o, c)) return nome(opzione(c)) + " vale solo con --confronta";
    }
    if (o.file.empty()) return "nessun file da unire: indicare i file JSON di --json";
    return std::nullopt;
  }
  if (o.file.empty()) return "nessun file: indicare i file CNF o le cartelle da confrontare";
  for (const std::string& f : o.file) {
    if (f == "-") return "l'ingresso standard ('-') non vale con --confronta";
  }
  if (o.parte && !o.seme) return "--parte vuole --seme, perché ogni parte usi lo stesso seme";
  return std::nullopt;
}

// The combinations the run cannot take.
std::optional<std::string> combinazione_errata(const Opzioni& o) {
  // The comparison and the merge have rules of their own, and the checks below, such as the single
  // file, do not apply to them.
  if (o.confronta || o.unisci) return combinazione_errata_confronto(o);
  for (Chiave c : DEL_CONFRONTO) {
    if (data(o, c)) return nome(opzione(c)) + " vale solo con --confronta o --unisci";
  }
  if (o.file.size() > 1) return "un solo file CNF alla volta";
  // This test and the next together require exactly one source, a file or --formula.
  if (!o.file.empty() && o.formula) return "indicare un file CNF oppure --formula, non entrambi";
  if (o.file.empty() && !o.formula) return "nessuna formula: indicare un file CNF o --formula";
  if (o.dimacs && o.formula) return "--dimacs vale solo per i file CNF";
  if (o.prova_binaria && o.prova.empty()) return "--prova-binaria vale solo con --prova FILE";
  return std::nullopt;
}

}  // namespace

std::variant<Opzioni, std::string> leggi_opzioni(int argc, char** argv) {
  // Built at the first call and kept, since the tables depend only on opzioni() and not on the
  // arguments.
  static const TabelleGetopt tabelle = tabelle_getopt();
  Opzioni scelte;
  // 0, not 1: glibc then starts over, as for a new argument vector.
  optind = 0;
  // Silences getopt_long's own messages, so that the text made by rifiuto is the only one.
  opterr = 0;
  for (;;) {
    const int esito =
        getopt_long(argc, argv, tabelle.corte.c_str(), tabelle.lunghe.data(), nullptr);
    if (esito == -1) break;
    // '?' and ':' are getopt_long's two ways of refusing an argument; anything else is a code made
    // by codice.
    const Opzione* o = esito == '?' || esito == ':' ? nullptr : per_codice(esito);
    if (o == nullptr) return rifiuto(esito, argv);
    if (auto motivo = applica(*o, optarg, scelte)) return *motivo;
  }
  // glibc moves the arguments that are not options to the end of argv while it reads, unless
  // POSIXLY_CORRECT is set, so names written between options are found here too.
  for (int i = optind; i < argc; ++i) scelte.file.emplace_back(argv[i]);
  // Must come before the combination checks, which would refuse a lone request for help for having
  // no formula. A wrong value or an unknown option has already been reported by the loop.
  if (scelte.aiuto || scelte.versione) return scelte;
  if (auto motivo = combinazione_errata(scelte)) return *motivo;
  return scelte;
}
