// The parser: getopt_long's tables made from the table of options, each value checked
// against its range, then the combinations that cannot go together.

#include "console/leggi_opzioni.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>

#include "console/opzioni.h"

namespace {

// getopt_long's view of the table: a long entry and a short letter for each option.
struct TabelleGetopt {
  std::vector<option> lunghe;
  std::string corte = ":";  // leading ':': a missing value is told apart from an unknown option
};

TabelleGetopt tabelle_getopt() {
  TabelleGetopt t;
  for (const Opzione& o : opzioni()) {
    const int con_valore = o.argomento == Argomento::nessuno ? no_argument : required_argument;
    t.lunghe.push_back({o.lunga.data(), con_valore, nullptr, o.corta});
    t.corte += o.corta;
    if (con_valore == required_argument) t.corte += ':';
  }
  t.lunghe.push_back({nullptr, 0, nullptr, 0});
  return t;
}

const Opzione* per_lettera(int lettera) {
  for (const Opzione& o : opzioni()) {
    if (o.corta == lettera) return &o;
  }
  return nullptr;
}

std::string nome(const Opzione& o) { return "--" + std::string(o.lunga); }

// The whole text as an integer within the option's range.
std::optional<int64_t> intero(const Opzione& o, std::string_view testo) {
  int64_t valore = 0;
  const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
  if (errore != std::errc() || fine != testo.data() + testo.size()) return std::nullopt;
  if (valore < o.minimo || valore > o.massimo) return std::nullopt;
  return valore;
}

// The whole text as a finite decimal number within the option's range.
std::optional<double> reale(const Opzione& o, const char* testo) {
  char* fine = nullptr;
  const double valore = std::strtod(testo, &fine);
  if (fine == testo || *fine != '\0' || !std::isfinite(valore)) return std::nullopt;
  if (valore < static_cast<double>(o.minimo) || valore > static_cast<double>(o.massimo)) {
    return std::nullopt;
  }
  return valore;
}

std::string valore_non_valido(const Opzione& o, const char* testo) {
  std::string atteso = o.argomento == Argomento::reale ? "un numero di secondi" : "un intero";
  atteso += " da " + std::to_string(o.minimo);
  if (o.massimo != std::numeric_limits<int64_t>::max()) atteso += " a " + std::to_string(o.massimo);
  return "valore non valido per '" + nome(o) + "': '" + testo + "' (atteso " + atteso + ")";
}

// Records the option in `scelte`; the reason when its value is wrong.
std::optional<std::string> applica(const Opzione& o, const char* valore, Opzioni& scelte) {
  if (o.argomento == Argomento::file && *valore == '\0') {
    return "manca il nome del file di '" + nome(o) + "'";
  }
  std::optional<int64_t> numero;
  if (o.argomento == Argomento::intero) {
    numero = intero(o, valore);
    if (!numero) return valore_non_valido(o, valore);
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
  const std::string scritto = optind > 0 ? argv[optind - 1] : "";
  const bool lunga = scritto.rfind("--", 0) == 0;
  if (esito == ':') {
    const Opzione* o = per_lettera(optopt);
    return "manca il valore di '" + (o != nullptr ? nome(*o) : scritto) + "'";
  }
  if (optopt != 0 && lunga) {
    return "l'opzione '" + scritto.substr(0, scritto.find('=')) + "' non vuole un valore";
  }
  if (optopt != 0) return std::string("opzione sconosciuta '-") + static_cast<char>(optopt) + "'";
  return "opzione sconosciuta '" + scritto + "'";
}

// The combinations the run cannot take.
std::optional<std::string> combinazione_errata(const Opzioni& o) {
  if (o.file.size() > 1) return "un solo file CNF alla volta";
  if (!o.file.empty() && o.formula) return "indicare un file CNF oppure --formula, non entrambi";
  if (o.file.empty() && !o.formula) return "nessuna formula: indicare un file CNF o --formula";
  if (o.dimacs && o.formula) return "--dimacs vale solo per i file CNF";
  if (o.prova_binaria && o.prova.empty()) return "--prova-binaria vale solo con --prova FILE";
  return std::nullopt;
}

}  // namespace

std::variant<Opzioni, std::string> leggi_opzioni(int argc, char** argv) {
  static const TabelleGetopt tabelle = tabelle_getopt();
  Opzioni scelte;
  // 0, not 1: glibc then starts over, as for a new argument vector.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int esito =
        getopt_long(argc, argv, tabelle.corte.c_str(), tabelle.lunghe.data(), nullptr);
    if (esito == -1) break;
    const Opzione* o = esito == '?' || esito == ':' ? nullptr : per_lettera(esito);
    if (o == nullptr) return rifiuto(esito, argv);
    if (auto motivo = applica(*o, optarg, scelte)) return *motivo;
  }
  for (int i = optind; i < argc; ++i) scelte.file.emplace_back(argv[i]);
  if (scelte.aiuto || scelte.versione) return scelte;
  if (auto motivo = combinazione_errata(scelte)) return *motivo;
  return scelte;
}
