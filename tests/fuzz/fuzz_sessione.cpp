// Fuzz target: any bytes as the standard input of a whole session. Each input runs the
// program in a child process, in a working folder holding a small "formule.dat" and a few
// .cnf files. A finding is a child that dies of a signal, prints anything on standard error
// (a sanitizer report), ends with a status other than 0 or 1, does not end within the time
// limit although its input is finite, or leaves "formule.dat" other than its old content
// followed by whole formula lines.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/fuzz/copertura_condivisa.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The child's counters, read by the fuzzer as coverage of its own after each input.
__attribute__((used, section("__libfuzzer_extra_counters")))
uint8_t contatori_figlio[DIMENSIONE_COPERTURA];

// Inputs beyond this length add nothing a shorter one cannot reach and slow every run.
constexpr size_t MASSIMA_LUNGHEZZA = 8192;

struct Ambiente {
  fs::path cartella;  // this process's own: the working folder and the files around it
  fs::path lavoro;    // the child's working folder
  std::string programma;
  std::string formule_originale;  // the content of "formule.dat" before every session
  std::vector<std::string> variabili;
  int copertura = -1;  // the shared counters' file descriptor
  uint8_t* condivisa = nullptr;
  int secondi = 10;
};
Ambiente ambiente;

[[noreturn]] void segnala(const std::string& messaggio, const std::string& errori = "") {
  std::fprintf(stderr, "ERRORE TROVATO: %s\n", messaggio.c_str());
  if (!errori.empty()) std::fprintf(stderr, "errore standard del programma:\n%s\n", errori.c_str());
  std::abort();
}

std::string leggi_tutto(const fs::path& percorso) {
  std::ifstream file(percorso, std::ios::binary);
  std::ostringstream contenuto;
  contenuto << file.rdbuf();
  return contenuto.str();
}

void scrivi_tutto(const fs::path& percorso, const uint8_t* dati, size_t n) {
  std::ofstream file(percorso, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(dati), static_cast<std::streamsize>(n));
  if (!file) segnala("non si scrive " + percorso.string());
}

void rimuovi_cartella() {
  std::error_code errore;
  fs::remove_all(ambiente.cartella, errore);
}

// The working folder: the fixture files, and a folder with a .cnf name.
void prepara_cartella(const char* origine) {
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : P_tmpdir;
  std::string modello = std::string(base) + "/dpll_fuzz_sessione_XXXXXX";
  if (mkdtemp(modello.data()) == nullptr) segnala("nessuna cartella temporanea");
  ambiente.cartella = modello;
  std::atexit(rimuovi_cartella);
  ambiente.lavoro = ambiente.cartella / "lavoro";
  fs::copy(origine, ambiente.lavoro, fs::copy_options::recursive);
  fs::create_directory(ambiente.lavoro / "cartella.cnf");
  ambiente.formule_originale = leggi_tutto(ambiente.lavoro / "formule.dat");
}

void prepara_copertura() {
  ambiente.copertura = static_cast<int>(syscall(SYS_memfd_create, "dpll_copertura", 0));
  if (ambiente.copertura < 0 || ftruncate(ambiente.copertura, DIMENSIONE_COPERTURA) != 0) {
    segnala("nessuna memoria condivisa per la copertura");
  }
  void* mappa = mmap(nullptr, DIMENSIONE_COPERTURA, PROT_READ | PROT_WRITE, MAP_SHARED,
                     ambiente.copertura, 0);
  if (mappa == MAP_FAILED) segnala("la memoria condivisa non si mappa");
  ambiente.condivisa = static_cast<uint8_t*>(mappa);
}

// The child's environment: a plain terminal, sanitizers that stop at the first report with
// statuses of their own, and the shared counters. The leak check at the end of a process
// would double the time of every session; the transcript tests keep it for the real program.
void prepara_variabili() {
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string variabile = *v;
    if (variabile.rfind("ASAN_OPTIONS=", 0) == 0 || variabile.rfind("UBSAN_OPTIONS=", 0) == 0 ||
        variabile.rfind("TERM=", 0) == 0) {
      continue;
    }
    ambiente.variabili.push_back(variabile);
  }
  ambiente.variabili.push_back("TERM=dumb");
  ambiente.variabili.push_back("ASAN_OPTIONS=exitcode=86:detect_leaks=0:abort_on_error=0");
  ambiente.variabili.push_back("UBSAN_OPTIONS=halt_on_error=1:exitcode=87:print_stacktrace=1");
  ambiente.variabili.push_back(std::string(VARIABILE_COPERTURA) + "=" +
                               std::to_string(ambiente.copertura));
}

// Waits for the child for the time limit; false when it has not ended by then.
bool attendi(pid_t figlio, int& stato) {
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, figlio, 0));
  if (pidfd >= 0) {
    pollfd attesa{pidfd, POLLIN, 0};
    const int pronto = poll(&attesa, 1, ambiente.secondi * 1000);
    close(pidfd);
    if (pronto == 0) return false;
  } else {
    // Without pidfd, look every millisecond.
    const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(ambiente.secondi);
    while (waitpid(figlio, &stato, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > scadenza) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
  }
  return true;
}

// Runs one session; returns the exit status, or stops the process with the finding.
int esegui_sessione(const fs::path& ingresso, const fs::path& errori) {
  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  posix_spawn_file_actions_addopen(&azioni, 0, ingresso.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&azioni, 2, errori.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&azioni, ambiente.lavoro.c_str());
  std::vector<char*> argomenti{ambiente.programma.data(), nullptr};
  std::vector<char*> variabili;
  for (std::string& v : ambiente.variabili) variabili.push_back(v.data());
  variabili.push_back(nullptr);
  pid_t figlio = 0;
  const int esito = posix_spawn(&figlio, ambiente.programma.c_str(), &azioni, nullptr,
                                argomenti.data(), variabili.data());
  posix_spawn_file_actions_destroy(&azioni);
  if (esito != 0) segnala("il programma non parte: " + std::string(std::strerror(esito)));
  int stato = 0;
  if (!attendi(figlio, stato)) {
    kill(figlio, SIGKILL);
    waitpid(figlio, &stato, 0);
    segnala("la sessione non finisce entro " + std::to_string(ambiente.secondi) + " s",
            leggi_tutto(errori));
  }
  const std::string testo_errori = leggi_tutto(errori);
  if (WIFSIGNALED(stato)) {
    segnala("il programma muore per il segnale " + std::to_string(WTERMSIG(stato)), testo_errori);
  }
  if (!testo_errori.empty()) segnala("il programma scrive sull'errore standard", testo_errori);
  const int uscita = WEXITSTATUS(stato);
  if (uscita != 0 && uscita != 1) segnala("stato di uscita " + std::to_string(uscita));
  return uscita;
}

// "formule.dat" after the session: its old content, then (after the line end it lacked, if
// any) whole lines, each a formula text as the entry builds it.
void controlla_lista() {
  const std::string dopo = leggi_tutto(ambiente.lavoro / "formule.dat");
  const std::string& prima = ambiente.formule_originale;
  if (dopo.compare(0, prima.size(), prima) != 0) segnala("formule.dat: righe di prima perdute");
  if (dopo.size() == prima.size()) return;
  size_t da = prima.size();
  if (!prima.empty() && prima.back() != '\n') {
    if (dopo[da] != '\n') segnala("formule.dat: nuova formula unita all'ultima riga");
    ++da;
  }
  while (da < dopo.size()) {
    const size_t fine = dopo.find('\n', da);
    if (fine == std::string::npos) segnala("formule.dat: ultima riga senza a capo");
    if (fine - da < 3 || dopo[da] != '(' || dopo[fine - 1] != ')') {
      segnala("formule.dat: riga aggiunta che non e' una formula: " + dopo.substr(da, fine - da));
    }
    da = fine + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ambiente.programma = DPLL_PROGRAMMA_SESSIONE;
  if (const char* secondi = std::getenv("DPLL_FUZZ_SECONDI_SESSIONE")) {
    ambiente.secondi = std::max(1, std::atoi(secondi));
  }
  prepara_cartella(DPLL_CARTELLA_SESSIONE);
  prepara_copertura();
  prepara_variabili();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  if (n > MASSIMA_LUNGHEZZA) return -1;
  const fs::path ingresso = ambiente.cartella / "ingresso";
  const fs::path errori = ambiente.cartella / "errori";
  scrivi_tutto(ingresso, dati, n);
  scrivi_tutto(ambiente.lavoro / "formule.dat",
               reinterpret_cast<const uint8_t*>(ambiente.formule_originale.data()),
               ambiente.formule_originale.size());
  std::memset(ambiente.condivisa, 0, DIMENSIONE_COPERTURA);
  esegui_sessione(ingresso, errori);
  std::memcpy(contatori_figlio, ambiente.condivisa, DIMENSIONE_COPERTURA);
  controlla_lista();
  return 0;
}
