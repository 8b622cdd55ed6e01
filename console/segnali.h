// The signals of a command-line search: SIGINT and SIGTERM ask it to stop, a timer asks it
// to stop at the limit of time, another one ticks for the progress line.
#pragma once

// Installs the handlers and starts the timers for the length of one search; the destructor
// puts back the default handlers and stops the timers.
class SegnaliRicerca {
 public:
  // limite_secondi: the limit of time, none when negative. battiti: tick 4 times a second.
  SegnaliRicerca(double limite_secondi, bool battiti);
  ~SegnaliRicerca();
  SegnaliRicerca(const SegnaliRicerca&) = delete;
  SegnaliRicerca& operator=(const SegnaliRicerca&) = delete;
};
