// One measured workload: fills the matrix from a formula text or a CNF file exactly as a
// run does, times the search with its trace written to /dev/null (best of several runs,
// the random draws pinned so every run takes the same path), then writes the trace of one
// more run to a file for the floor. Prints one line of JSON.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "dpll/esegui_dpll.h"
#include "dpll/scelta_casuale.h"
#include "formula/valorizza_matrice.h"
#include "sources/carica_da_file.h"
#include "state/stato.h"
#include "state/uscita.h"

namespace {

struct Opzioni {
  std::string formula;  // file holding a formula text on its first line
  std::string cnf;
  std::string cattura;
  int euristica = 1;
  int ripetizioni = 3;
  long long cattura_max = 1LL << 31;  // bytes kept in the capture; the rest is only counted
  bool senza_traccia = false;
  unsigned limite = 0;  // seconds a timed search may take; past them the process ends
};

bool riempi(const Opzioni& o, const std::string& testo) {
  conta_let = 0;
  conta_num_unitarie = 0;
  numero_split = 0;
  soluzione.clear();
  if (o.cnf.empty()) {
    da_file = false;
    valorizza_matrice(testo);
    return true;
  }
  da_file = true;
  nome_file = o.cnf;
  return carica_da_file() == EsitoCarica::caricato;
}

// A stream that keeps the first `massimo` bytes in a file and counts all of them.
struct Troncato {
  std::FILE* file;
  long long massimo;
  long long scritti;
};

std::FILE* apri_troncato(Troncato& t) {
  cookie_io_functions_t funzioni{};
  funzioni.write = [](void* c, const char* dati, size_t n) -> ssize_t {
    auto* t = static_cast<Troncato*>(c);
    const long long resto = t->massimo - t->scritti;
    if (resto > 0)
      std::fwrite(dati, 1, std::min<long long>(resto, static_cast<long long>(n)), t->file);
    t->scritti += static_cast<long long>(n);
    return static_cast<ssize_t>(n);
  };
  std::FILE* f = fopencookie(&t, "w", funzioni);
  std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
  return f;
}

std::FILE* apri_uscita(const char* nome) {
  std::FILE* f = std::fopen(nome, "wb");
  if (f == nullptr) std::exit(1);
  std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
  return f;
}

// Peak resident memory of this process in KiB (VmHWM: the high-water mark of its own
// address space, which starts afresh at exec).
long picco_memoria_kib() {
  std::ifstream stato("/proc/self/status");
  std::string riga;
  while (std::getline(stato, riga)) {
    if (riga.rfind("VmHWM:", 0) == 0) return std::atol(riga.c_str() + 6);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Opzioni o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string nome = argv[i];
    const std::string valore = argv[i + 1];
    if (nome == "--formula") o.formula = valore;
    if (nome == "--cnf") o.cnf = valore;
    if (nome == "--cattura") o.cattura = valore;
    if (nome == "--euristica") o.euristica = std::atoi(valore.c_str());
    if (nome == "--ripetizioni") o.ripetizioni = std::atoi(valore.c_str());
    if (nome == "--senza-traccia") o.senza_traccia = valore == "1";
    if (nome == "--cattura-max") o.cattura_max = std::atoll(valore.c_str());
    if (nome == "--limite") o.limite = static_cast<unsigned>(std::atoi(valore.c_str()));
  }
  std::string testo;
  if (!o.formula.empty()) {
    std::ifstream f(o.formula);
    std::getline(f, testo);
  }
  orologio_estrazione = [](std::time_t*) { return std::time_t{1700000000}; };
  traccia_attiva = !o.senza_traccia;

  int64_t celle_iniziali = 0;
  double migliore = 1e300;
  bool soddisfacibile = false;
  for (int r = 0; r < o.ripetizioni; ++r) {
    std::FILE* nulla = apri_uscita("/dev/null");
    imposta_destinazione(nulla);
    if (!riempi(o, testo)) return 1;
    celle_iniziali = 0;
    for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) celle_iniziali += matrix_cnf.lunghezza(r);
    // A search past the limit ends the process (SIGALRM): the workload is out of reach.
    alarm(o.limite);
    const auto inizio = std::chrono::steady_clock::now();
    soddisfacibile = esegui_DPLL(o.euristica);
    svuota_uscita();
    const auto fine = std::chrono::steady_clock::now();
    alarm(0);
    migliore = std::min(migliore, std::chrono::duration<double>(fine - inizio).count());
    imposta_destinazione(nullptr);
    std::fclose(nulla);
  }
  long long byte_uscita = -1;
  if (!o.cattura.empty()) {
    // Only the search's own bytes make the floor: the filling writes to /dev/null.
    std::FILE* nulla = apri_uscita("/dev/null");
    imposta_destinazione(nulla);
    riempi(o, testo);
    svuota_uscita();
    Troncato troncato{apri_uscita(o.cattura.c_str()), o.cattura_max, 0};
    std::FILE* f = apri_troncato(troncato);
    imposta_destinazione(f);
    esegui_DPLL(o.euristica);
    svuota_uscita();
    imposta_destinazione(nullptr);
    std::fclose(f);
    std::fclose(troncato.file);
    std::fclose(nulla);
    byte_uscita = troncato.scritti;
  }
  std::printf(
      "{\"secondi\": %.9f, \"soddisfacibile\": %s, \"split\": %d, \"celle\": %lld, "
      "\"byte\": %lld, \"memoria_kib\": %ld}\n",
      migliore, soddisfacibile ? "true" : "false", numero_split,
      static_cast<long long>(celle_iniziali), byte_uscita, picco_memoria_kib());
  return 0;
}
