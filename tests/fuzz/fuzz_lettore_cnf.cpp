// Fuzz target: any bytes as a DIMACS CNF file. They are read once from memory and once as a
// file through the filling of a run; both readings must agree, an accepted file must leave
// the matrix in the shape the search expects, and a small accepted formula must be decided
// by the search as an exhaustive check decides it.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <variant>

#include "dpll/init_dpll.h"
#include "sources/carica_da_file.h"
#include "sources/file_cnf.h"
#include "sources/lettore_cnf.h"
#include "state/matrice.h"
#include "state/stato.h"
#include "state/uscita.h"
#include "tests/fuzz/controllo_formula.h"

namespace {

std::filesystem::path cartella;  // a folder of this process's own, for the file
std::string percorso_file;

void rimuovi_cartella() {
  std::error_code errore;
  std::filesystem::remove_all(cartella, errore);
}

void scrivi_file(const uint8_t* dati, size_t n) {
  std::FILE* file = std::fopen(percorso_file.c_str(), "wb");
  if (file == nullptr || std::fwrite(dati, 1, n, file) != n || std::fclose(file) != 0) {
    segnala("il file di prova non si scrive");
  }
}

// A literal as the reader makes it: "X" or "!X", then a number written without leading
// zeros, never 0.
bool letterale_del_lettore(Cella c) {
  const std::string_view t = testo_cella(c);
  const size_t cifre = t.rfind('X') + 1;
  if (cifre == 0 || cifre != (t[0] == '!' ? 2u : 1u) || cifre == t.size()) return false;
  if (t[cifre] == '0') return false;
  for (size_t i = cifre; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
  }
  return true;
}

// Clause rows first, each non-empty and of reader literals, then empty rows up to C.
void controlla_forma(const Matrice& matrice, const ContiCnf& conti) {
  if (matrice.num_righe() != conti.righe()) segnala("righe diverse da righe()");
  for (int32_t r = 0; r < matrice.num_righe(); ++r) {
    const bool clausola = r < conti.clausole_lette;
    if ((matrice.lunghezza(r) > 0) != clausola) segnala("riga di clausola vuota o viceversa");
    for (Cella c : matrice.riga(r)) {
      if (!e_letterale(c) || !letterale_del_lettore(c)) segnala("letterale mal formato");
    }
  }
}

bool compresso(std::string_view testo) {
  return testo.starts_with("\x1f\x8b") || testo.starts_with("BZh") ||
         testo.starts_with(std::string_view("\xfd"
                                            "7zXZ\0",
                                            6));
}

EsitoLetturaCnf leggi_testo(const std::string& testo, Matrice& matrice) {
  std::istringstream ingresso(testo);
  return leggi_cnf(ingresso, matrice);
}

EsitoLetturaCnf leggi_decompresso(Matrice& matrice) {
  const int descrittore = open(percorso_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descrittore < 0) segnala("il file di prova non si apre");
  EsitoFileCnf esito = leggi_descrittore_cnf(descrittore, percorso_file, matrice);
  close(descrittore);
  if (auto* errore = std::get_if<ErroreCnf>(&esito)) return *errore;
  return std::get<ContiCnf>(esito);
}

bool matrici_uguali(const Matrice& a, const Matrice& b) {
  if (a.num_righe() != b.num_righe()) return false;
  for (int32_t r = 0; r < a.num_righe(); ++r) {
    const auto ra = a.riga(r);
    const auto rb = b.riga(r);
    if (!std::equal(ra.begin(), ra.end(), rb.begin(), rb.end())) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  imposta_destinazione(std::fopen("/dev/null", "w"));
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : P_tmpdir;
  std::string modello = std::string(base) + "/dpll_fuzz_cnf_XXXXXX";
  if (mkdtemp(modello.data()) == nullptr) segnala("nessuna cartella temporanea");
  cartella = modello;
  percorso_file = (cartella / "prova.cnf").string();
  std::atexit(rimuovi_cartella);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  // Each input starts from a fresh state, with no literal known from the inputs before it.
  azzera_stato();
  dimentica_letterali();
  const std::string testo(reinterpret_cast<const char*>(dati), n);
  scrivi_file(dati, n);
  Matrice in_memoria;
  // A compressed input is decompressed by the file's reading only: its reference is the
  // same stream read from the file's descriptor.
  const EsitoLetturaCnf esito =
      compresso(testo) ? leggi_decompresso(in_memoria) : leggi_testo(testo, in_memoria);

  nome_file = percorso_file;
  da_file = true;
  const EsitoCarica caricato = carica_da_file();
  if (caricato == EsitoCarica::non_aperto) segnala("il file di prova non si apre");

  if (const auto* errore = std::get_if<ErroreCnf>(&esito)) {
    if (caricato != EsitoCarica::non_valido) segnala("rifiutato in memoria, accettato da file");
    if (errore->riga < 1 || errore->motivo.empty()) segnala("errore senza riga o motivo");
    if (matrix_cnf.num_righe() != 0) segnala("righe rimaste dopo un rifiuto");
    return 0;
  }
  if (caricato != EsitoCarica::caricato) segnala("accettato in memoria, rifiutato da file");
  const ContiCnf& conti = std::get<ContiCnf>(esito);
  controlla_forma(in_memoria, conti);
  if (!matrici_uguali(in_memoria, matrix_cnf)) segnala("letture da memoria e da file diverse");
  if (conta_clau != conti.righe() - 1) segnala("conta_clau non e' l'ultima riga");
  if (!unitarie.empty() || conta_num_unitarie != 0) segnala("unitarie da un file CNF");
  if (conti.riga_clausola_vuota != clausola_vuota_alla_riga) segnala("clausola vuota persa");
  if (conti.riga_clausola_vuota < 0 || conti.riga_clausola_vuota > static_cast<int64_t>(n) + 1) {
    segnala("clausola vuota a una riga che non c'e'");
  }
  if (clausola_vuota_alla_riga != 0) {
    // No search runs: the answer is unsatisfiable, whatever the rows hold.
    traccia_attiva = false;
    if (ricerca_cronometrata(1).soddisfacibile) segnala("clausola vuota soddisfatta");
    if (numero_split != 0) segnala("ricerca con una clausola vuota");
    return 0;
  }

  const Clausole clausole = clausole_della_matrice();
  // Each heuristic searches the same filling; the matrix is filled again before each one.
  for (int32_t euristica_scelta = 1; euristica_scelta <= 4; ++euristica_scelta) {
    if (euristica_scelta > 1 && carica_da_file() != EsitoCarica::caricato) {
      segnala("seconda lettura diversa");
    }
    // What a run resets before it fills the matrix.
    soluzione.clear();
    conta_let = 0;
    conta_num_unitarie = 0;
    numero_split = 0;
    // The first search prints its trace, so that the trace lines are built too.
    traccia_attiva = euristica_scelta == 1;
    if (!decidi_e_confronta(clausole, euristica_scelta, true)) break;
  }
  return 0;
}
