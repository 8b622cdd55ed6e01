// Handlers and POSIX timers; the handlers only set the search's request flags.

#include "console/segnali.h"

#include <csignal>
#include <ctime>

#include "dpll/arresto.h"

namespace {

// Turns signals into requests that the search reads: the handlers only store into
// arresto_richiesto and battito_richiesto, so no other work happens in signal context. Both timers
// deliver SIGALRM and are told apart by the number carried in the signal's value. The timer
// handles and their active flags belong to the whole process, so only one SegnaliRicerca may live
// at a time.
constexpr int TIMER_LIMITE = 1;
constexpr int TIMER_BATTITO = 2;
constexpr long QUARTO_DI_SECONDO_NS = 250'000'000;

timer_t timer_limite{};
timer_t timer_battito{};
bool limite_attivo = false;
bool battito_attivo = false;

void ferma_ricerca(int segnale) { arresto_richiesto = segnale; }

void suona(int, siginfo_t* informazioni, void*) {
  if (informazioni->si_value.sival_int == TIMER_LIMITE) {
    arresto_richiesto = ARRESTO_PER_TEMPO;
  } else {
    battito_richiesto = 1;
  }
}

void installa(int segnale, void (*gestore)(int)) {
  struct sigaction azione {};
  azione.sa_handler = gestore;
  sigemptyset(&azione.sa_mask);
  // Output interrupted by a signal goes on where it was: the search stops at its next call.
  azione.sa_flags = SA_RESTART;
  sigaction(segnale, &azione, nullptr);
}

bool crea_timer(timer_t& timer, int quale, time_t secondi, long nanosecondi, bool periodico) {
  sigevent evento{};
  evento.sigev_notify = SIGEV_SIGNAL;
  evento.sigev_signo = SIGALRM;
  // Comes back to suona as si_value, which is filled in only because SIGALRM is installed with
  // SA_SIGINFO.
  evento.sigev_value.sival_int = quale;
  if (timer_create(CLOCK_MONOTONIC, &evento, &timer) != 0) return false;
  itimerspec quando{};
  quando.it_value = {secondi, nanosecondi};
  if (periodico) quando.it_interval = quando.it_value;
  return timer_settime(timer, 0, &quando, nullptr) == 0;
}

}  // namespace

SegnaliRicerca::SegnaliRicerca(double limite_secondi, bool battiti) {
  installa(SIGINT, ferma_ricerca);
  installa(SIGTERM, ferma_ricerca);
  struct sigaction azione {};
  azione.sa_sigaction = suona;
  sigemptyset(&azione.sa_mask);
  azione.sa_flags = SA_SIGINFO | SA_RESTART;
  // SIGALRM ends the process by default, so its handler is in place before either timer starts.
  sigaction(SIGALRM, &azione, nullptr);
  // Zero asks for the stop directly, because a zero it_value would disarm the timer instead of
  // firing it.
  if (limite_secondi == 0) {
    arresto_richiesto = ARRESTO_PER_TEMPO;
  } else if (limite_secondi > 0) {
    const auto secondi = static_cast<time_t>(limite_secondi);
    // The fraction in nanoseconds: a limit of 2.5 gives secondi 2 and resto 500000000.
    const auto resto = static_cast<long>((limite_secondi - static_cast<double>(secondi)) * 1e9);
    limite_attivo = crea_timer(timer_limite, TIMER_LIMITE, secondi, resto, false);
  }
  if (battiti)
    battito_attivo = crea_timer(timer_battito, TIMER_BATTITO, 0, QUARTO_DI_SECONDO_NS, true);
}

SegnaliRicerca::~SegnaliRicerca() {
  if (limite_attivo) timer_delete(timer_limite);
  if (battito_attivo) timer_delete(timer_battito);
  limite_attivo = battito_attivo = false;
  // A tick already on its way must not end the process.
  std::signal(SIGALRM, SIG_IGN);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}
