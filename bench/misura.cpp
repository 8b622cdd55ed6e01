// One measured workload: fills the matrix from a formula text or a CNF file exactly as a
// run does, times the search with its trace written to /dev/null (best of several runs,
// the random draws pinned so every run takes the same path), then writes the trace of one
// more run to a file for the floor. Prints one line of JSON.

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
  bool senza_traccia = false;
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

std::FILE* apri_uscita(const char* nome) {
  std::FILE* f = std::fopen(nome, "wb");
  if (f == nullptr) std::exit(1);
  std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
  return f;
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
  }
  std::string testo;
  if (!o.formula.empty()) {
    std::ifstream f(o.formula);
    std::getline(f, testo);
  }
  orologio_estrazione = [](std::time_t*) { return std::time_t{1700000000}; };
  traccia_attiva = !o.senza_traccia;

  double migliore = 1e300;
  bool soddisfacibile = false;
  for (int r = 0; r < o.ripetizioni; ++r) {
    std::FILE* nulla = apri_uscita("/dev/null");
    imposta_destinazione(nulla);
    if (!riempi(o, testo)) return 1;
    const auto inizio = std::chrono::steady_clock::now();
    soddisfacibile = esegui_DPLL(o.euristica);
    svuota_uscita();
    const auto fine = std::chrono::steady_clock::now();
    migliore = std::min(migliore, std::chrono::duration<double>(fine - inizio).count());
    imposta_destinazione(nullptr);
    std::fclose(nulla);
  }
  int64_t celle = 0;
  for (int32_t r = 0; r < matrix_cnf.num_righe(); ++r) celle += matrix_cnf.lunghezza(r);
  if (!o.cattura.empty()) {
    // Only the search's own bytes make the floor: the filling writes to /dev/null.
    std::FILE* nulla = apri_uscita("/dev/null");
    imposta_destinazione(nulla);
    riempi(o, testo);
    svuota_uscita();
    std::FILE* f = apri_uscita(o.cattura.c_str());
    imposta_destinazione(f);
    esegui_DPLL(o.euristica);
    svuota_uscita();
    imposta_destinazione(nullptr);
    std::fclose(f);
    std::fclose(nulla);
  }
  std::printf(
      "{\"secondi\": %.9f, \"soddisfacibile\": %s, \"split\": %d, \"celle_finali\": %lld}\n",
      migliore, soddisfacibile ? "true" : "false", numero_split, static_cast<long long>(celle));
  return 0;
}
