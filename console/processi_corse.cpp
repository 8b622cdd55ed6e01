// The pool of children: fork, one pipe per child, poll over the pipes, waitpid when a pipe
// closes, and the record that crosses the pipe (a fixed header, then the reason's bytes).

#include "console/processi_corse.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "state/errori.h"
#include "state/uscita.h"

namespace {

using Orologio = std::chrono::steady_clock;

// What the child writes: the header, then lunghezza_motivo bytes of reason.
struct Intestazione {
  int32_t risposta;
  int32_t lunghezza_motivo;
  int64_t split, nodi, propagazioni, puri, backtrack, variabili, clausole, byte;
  double secondi;
};

volatile std::sig_atomic_t segnale_ricevuto = 0;
void ricevi(int segnale) { segnale_ricevuto = segnale; }

// The lab's own handlers of SIGINT and SIGTERM while its children run (no SA_RESTART: poll
// returns at once); the old ones back at the end.
class SegnaliLaboratorio {
 public:
  SegnaliLaboratorio() {
    segnale_ricevuto = 0;
    struct sigaction azione {};
    azione.sa_handler = ricevi;
    sigemptyset(&azione.sa_mask);
    sigaction(SIGINT, &azione, &vecchio_int_);
    sigaction(SIGTERM, &azione, &vecchio_term_);
  }
  ~SegnaliLaboratorio() {
    sigaction(SIGINT, &vecchio_int_, nullptr);
    sigaction(SIGTERM, &vecchio_term_, nullptr);
  }
  SegnaliLaboratorio(const SegnaliLaboratorio&) = delete;
  SegnaliLaboratorio& operator=(const SegnaliLaboratorio&) = delete;

 private:
  struct sigaction vecchio_int_ {};
  struct sigaction vecchio_term_ {};
};

bool scrivi_tutto(int fd, const char* dati, size_t n) {
  while (n > 0) {
    const ssize_t scritti = ::write(fd, dati, n);
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti <= 0) return false;
    dati += scritti;
    n -= static_cast<size_t>(scritti);
  }
  return true;
}

// The child's whole life: the run, its record on the pipe, _exit (no stdio buffer of the
// parent is flushed twice, no destructor runs).
[[noreturn]] void vita_del_figlio(const RichiestaCorsa& richiesta, int scrittura) {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  const int nulla = ::open("/dev/null", O_WRONLY);
  if (nulla >= 0) ::dup2(nulla, STDOUT_FILENO);
  EsitoCorsa e = esegui_corsa_figlia(richiesta);
  struct stat informazioni {};
  if (::stat(richiesta.file.c_str(), &informazioni) == 0) e.byte = informazioni.st_size;
  const Intestazione t{static_cast<int32_t>(e.risposta),
                       static_cast<int32_t>(e.motivo.size()),
                       e.split,
                       e.nodi,
                       e.propagazioni,
                       e.puri,
                       e.backtrack,
                       e.variabili,
                       e.clausole,
                       e.byte,
                       e.secondi};
  std::string record(reinterpret_cast<const char*>(&t), sizeof t);
  record += e.motivo;
  _exit(scrivi_tutto(scrittura, record.data(), record.size()) ? 0 : 1);
}

// The record read from the child's pipe, or nullopt when it is not whole.
std::optional<EsitoCorsa> decodifica(const std::string& dati) {
  if (dati.size() < sizeof(Intestazione)) return std::nullopt;
  Intestazione t{};
  std::memcpy(&t, dati.data(), sizeof t);
  if (t.lunghezza_motivo < 0 || dati.size() != sizeof t + static_cast<size_t>(t.lunghezza_motivo))
    return std::nullopt;
  if (t.risposta < 0 || t.risposta > static_cast<int32_t>(RispostaCorsa::errore))
    return std::nullopt;
  EsitoCorsa e;
  e.risposta = static_cast<RispostaCorsa>(t.risposta);
  e.motivo = dati.substr(sizeof t);
  e.split = t.split;
  e.nodi = t.nodi;
  e.propagazioni = t.propagazioni;
  e.puri = t.puri;
  e.backtrack = t.backtrack;
  e.variabili = t.variabili;
  e.clausole = t.clausole;
  e.byte = t.byte;
  e.secondi = t.secondi;
  return e;
}

struct Figlio {
  size_t lavoro;
  pid_t pid;
  int lettura;
  Orologio::time_point inizio;
  std::optional<Orologio::time_point> scadenza;
  bool ucciso_per_tempo = false;
  std::string dati;
};

double secondi_da(Orologio::time_point inizio) {
  return std::chrono::duration<double>(Orologio::now() - inizio).count();
}

// The record of a child that has ended with `stato` (waitpid's), its pipe read to the end.
EsitoCorsa esito_del_figlio(const Figlio& f, int stato, const RichiestaCorsa& richiesta) {
  EsitoCorsa e;
  if (f.ucciso_per_tempo) {
    e.risposta = RispostaCorsa::sconosciuta;
    e.motivo = "oltre il limite di tempo di " + formato_reale(richiesta.limite_tempo) +
               " s: fermata dal confronto dopo " + formato_reale(secondi_da(f.inizio)) + " s";
    e.secondi = secondi_da(f.inizio);
  } else if (WIFSIGNALED(stato)) {
    e.motivo = testo_segnale(WTERMSIG(stato));
    e.secondi = secondi_da(f.inizio);
  } else if (auto letto =
                 WIFEXITED(stato) && WEXITSTATUS(stato) == 0 ? decodifica(f.dati) : std::nullopt) {
    e = std::move(*letto);
  } else {
    e.motivo = "il processo della corsa è finito con lo stato " +
               std::to_string(WIFEXITED(stato) ? WEXITSTATUS(stato) : -1) + " senza risultato";
    e.secondi = secondi_da(f.inizio);
  }
  e.file = richiesta.file;
  e.euristica = richiesta.euristica;
  e.seme = richiesta.seme;
  e.versione = DPLL_VERSIONE;
  return e;
}

EsitoCorsa rifiutato_senza_corsa(const Lavoro& l) {
  EsitoCorsa e;
  e.file = l.richiesta.file;
  e.euristica = l.richiesta.euristica;
  e.seme = l.richiesta.seme;
  e.versione = DPLL_VERSIONE;
  e.risposta = RispostaCorsa::rifiutato;
  e.motivo = l.rifiuto;
  return e;
}

EsitoCorsa non_avviato(const Lavoro& l, int numero_errore) {
  EsitoCorsa e = rifiutato_senza_corsa(l);
  e.risposta = RispostaCorsa::errore;
  e.motivo = "impossibile avviare il processo della corsa: " + motivo_errore(numero_errore);
  return e;
}

// The pool's state between two polls.
class Pool {
 public:
  Pool(const std::vector<Lavoro>& lavori, int32_t processi)
      : lavori_(lavori), processi_(static_cast<size_t>(processi)), esiti_(lavori.size()) {}

  EsitoProcessi esegui(const std::function<void(size_t)>& avanza) {
    SegnaliLaboratorio segnali;
    while ((prossimo_ < lavori_.size() || !figli_.empty()) && segnale_ricevuto == 0) {
      avvia_fino_al_massimo();
      attendi();
      uccidi_gli_scaduti();
      avanza(fatte_);
    }
    EsitoProcessi risultato;
    risultato.segnale = segnale_ricevuto;
    for (Figlio& f : figli_) {
      ::kill(f.pid, SIGKILL);
      ::close(f.lettura);
      ::waitpid(f.pid, nullptr, 0);
    }
    figli_.clear();
    risultato.esiti = std::move(esiti_);
    return risultato;
  }

 private:
  void concludi(size_t lavoro, EsitoCorsa e) {
    esiti_[lavoro] = std::move(e);
    ++fatte_;
  }

  void avvia_fino_al_massimo() {
    while (figli_.size() < processi_ && prossimo_ < lavori_.size()) {
      const Lavoro& l = lavori_[prossimo_];
      if (!l.rifiuto.empty()) {
        concludi(prossimo_++, rifiutato_senza_corsa(l));
        continue;
      }
      int tubo[2];
      if (::pipe2(tubo, O_CLOEXEC) != 0) return non_avviabile(errno);
      const pid_t pid = ::fork();
      if (pid < 0) {
        const int numero = errno;
        ::close(tubo[0]);
        ::close(tubo[1]);
        return non_avviabile(numero);
      }
      if (pid == 0) {
        ::close(tubo[0]);
        vita_del_figlio(l.richiesta, tubo[1]);
      }
      ::close(tubo[1]);
      Figlio f{prossimo_++, pid, tubo[0], Orologio::now(), std::nullopt, false, {}};
      if (l.richiesta.limite_tempo >= 0) {
        f.scadenza =
            f.inizio + std::chrono::duration_cast<Orologio::duration>(
                           std::chrono::duration<double>(2 * l.richiesta.limite_tempo + 5));
      }
      figli_.push_back(std::move(f));
    }
  }

  // No process or pipe to be had: with children running, wait for one to end; with none,
  // the run is an error and the next one is tried.
  void non_avviabile(int numero_errore) {
    if (!figli_.empty()) return;
    concludi(prossimo_, non_avviato(lavori_[prossimo_], numero_errore));
    ++prossimo_;
  }

  // Waits up to a quarter of a second for the pipes, reading what they hold; a pipe at its
  // end is a child that has ended.
  void attendi() {
    if (figli_.empty()) return;
    std::vector<pollfd> attese;
    for (const Figlio& f : figli_) attese.push_back({f.lettura, POLLIN, 0});
    if (::poll(attese.data(), attese.size(), 250) <= 0) return;
    std::vector<Figlio> ancora;
    for (size_t i = 0; i < figli_.size(); ++i) {
      Figlio& f = figli_[i];
      if (attese[i].revents == 0 || leggi(f)) {
        ancora.push_back(std::move(f));
        continue;
      }
      ::close(f.lettura);
      int stato = 0;
      while (::waitpid(f.pid, &stato, 0) < 0 && errno == EINTR) {
      }
      concludi(f.lavoro, esito_del_figlio(f, stato, lavori_[f.lavoro].richiesta));
    }
    figli_ = std::move(ancora);
  }

  // Reads what the pipe holds; false at its end.
  static bool leggi(Figlio& f) {
    char blocco[4096];
    const ssize_t letti = ::read(f.lettura, blocco, sizeof blocco);
    if (letti < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (letti <= 0) return false;
    f.dati.append(blocco, static_cast<size_t>(letti));
    return true;
  }

  void uccidi_gli_scaduti() {
    const auto adesso = Orologio::now();
    for (Figlio& f : figli_) {
      if (f.scadenza && adesso > *f.scadenza && !f.ucciso_per_tempo) {
        f.ucciso_per_tempo = true;
        ::kill(f.pid, SIGKILL);
      }
    }
  }

  const std::vector<Lavoro>& lavori_;
  size_t processi_;
  std::vector<std::optional<EsitoCorsa>> esiti_;
  std::vector<Figlio> figli_;
  size_t prossimo_ = 0;
  size_t fatte_ = 0;
};

}  // namespace

EsitoProcessi esegui_in_processi(const std::vector<Lavoro>& lavori, int32_t processi,
                                 const std::function<void(size_t)>& avanza) {
  svuota_uscita();
  std::fflush(nullptr);
  return Pool(lavori, processi).esegui(avanza);
}

int32_t core_disponibili() {
  cpu_set_t insieme;
  CPU_ZERO(&insieme);
  if (sched_getaffinity(0, sizeof insieme, &insieme) != 0) return 1;
  return std::max(1, CPU_COUNT(&insieme));
}

std::string testo_segnale(int segnale) {
  const char* abbreviazione = sigabbrev_np(segnale);
  return "terminato dal segnale " + std::to_string(segnale) +
         (abbreviazione != nullptr ? " (SIG" + std::string(abbreviazione) + ")" : "");
}
