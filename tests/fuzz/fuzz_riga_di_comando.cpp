// Fuzz target of the command line: argument vectors made of options, values, fixture files
// and formula texts, run through the same entry point main uses, one after the other in one
// process. The input's lines are the arguments; a line "@N" names a copy of the N-th fixture
// file (a copy: an argument such as --albero may write over the file it names).
// A finding: a crash or undefined behaviour (the sanitizers), an exit status the command line
// never gives, or a run that leaves behind a setting the next one would inherit.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console/riga_di_comando.h"
#include "dpll/arresto.h"
#include "dpll/osservatore.h"
#include "dpll/traccia_profondita.h"
#include "state/letterali.h"
#include "state/stato.h"
#include "state/uscita.h"
#include "tests/fuzz/controllo_formula.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> fixture;  // copies of the files of tests/cnf, in name order
std::string cartella_di_lavoro;    // where the runs write their tree files
int cartella_del_fuzzer = -1;      // the working folder libFuzzer reads and writes in

// Limits put before the fuzzer's arguments, whose own limits are dropped: every run ends
// within a couple of seconds whatever it is given.
const std::vector<std::string> LIMITI = {"--limite-split", "2000", "--limite-tempo", "2"};

bool opzione_di_limite(const std::string& a) {
  for (const char* nome : {"--limite-split", "--limite-tempo", "-L", "-T"}) {
    if (a.rfind(nome, 0) == 0) return true;
  }
  // "--limite" and its prefixes abbreviate one of the two.
  return a.size() > 2 && std::string("--limite-").rfind(a.substr(0, a.find('=')), 0) == 0;
}

std::vector<std::string> argomenti(const uint8_t* dati, size_t n) {
  std::vector<std::string> lista = {"dpll"};
  lista.insert(lista.end(), LIMITI.begin(), LIMITI.end());
  std::string corrente;
  auto chiudi = [&] {
    // No argument names a file outside the working folder but the fixture copies: a tree
    // written over some other file would be a fuzzer's accident, not the program's.
    for (char& c : corrente) c = c == '/' ? '_' : c;
    if (corrente.size() > 1 && corrente[0] == '@' && !fixture.empty()) {
      corrente = fixture[std::strtoul(corrente.c_str() + 1, nullptr, 10) % fixture.size()];
    }
    // A short option cluster may hide -L or -T: such an argument is dropped whole.
    const bool grappolo = corrente.size() > 1 && corrente[0] == '-' && corrente[1] != '-' &&
                          corrente.find_first_of("LT") != std::string::npos;
    if (!opzione_di_limite(corrente) && !grappolo) lista.push_back(corrente);
    corrente.clear();
  };
  for (size_t i = 0; i < n && lista.size() < 24; ++i) {
    if (dati[i] == '\n') {
      chiudi();
    } else if (dati[i] != '\0') {
      corrente.push_back(static_cast<char>(dati[i]));
    }
  }
  if (!corrente.empty()) chiudi();
  return lista;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  imposta_destinazione(std::fopen("/dev/null", "w"));
  // "-" reads standard input: an empty one.
  if (std::freopen("/dev/null", "r", stdin) == nullptr) segnala("nessun /dev/null");
  // The runs work in a folder of this process's own, on copies of the fixture files.
  std::string modello = (fs::temp_directory_path() / "dpll_fuzz_riga_XXXXXX").string();
  if (mkdtemp(modello.data()) == nullptr) segnala("nessuna cartella temporanea");
  cartella_di_lavoro = modello;
  cartella_del_fuzzer = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::atexit([] { fs::remove_all(cartella_di_lavoro); });
  for (const char* cartella : {"accettati", "rifiutati"}) {
    for (const auto& voce : fs::directory_iterator(fs::path(DPLL_CARTELLA_FIXTURE) / cartella)) {
      if (voce.path().extension() == ".atteso") continue;
      const fs::path copia = fs::path(cartella_di_lavoro) /
                             (std::string(cartella) + "_" + voce.path().filename().string());
      fs::copy_file(voce.path(), copia);
      fixture.push_back(copia.string());
    }
  }
  std::sort(fixture.begin(), fixture.end());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  azzera_stato();
  dimentica_letterali();
  std::vector<std::string> lista = argomenti(dati, n);
  std::vector<char*> argv;
  for (std::string& a : lista) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (chdir(cartella_di_lavoro.c_str()) != 0) segnala("cartella di lavoro perduta");
  const int stato = esegui_riga_di_comando(static_cast<int>(lista.size()), argv.data());
  if (fchdir(cartella_del_fuzzer) != 0) segnala("cartella del fuzzer perduta");
  static const std::set<int> stati = {0, 1, 2, 10, 20};
  if (stati.count(stato) == 0) segnala(("stato di uscita " + std::to_string(stato)).c_str());
  if (!traccia_attiva || !osservatori.empty() || limite_split != INT64_MAX ||
      arresto_richiesto != 0 || profondita_traccia != INT32_MAX) {
    segnala("la corsa lascia un'impostazione alla successiva");
  }
  return 0;
}
