// The trace as the explorer page holds it: every block the run writes out is cut into pieces
// (a line with its line end, or the end of a block that ends inside a line), each distinct
// piece is kept once in a dictionary, and the trace is the list of its pieces' numbers. The
// blocks are cut up on other threads while the search goes on; the dictionaries are
// compressed there as they grow.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "state/uscita.h"

// The encoded trace. Each block of the trace was cut up by one worker, with the worker's own
// dictionary: a gzip member of its entries in the order they were made, each entry its length
// as a base-128 number (low digits first, 0x80 on all but the last) and its bytes. A block's
// pieces are numbers written in base 32, high digits first, one character a digit: a digit of
// CIFRE_CONTINUA followed by more, one of CIFRE_ULTIME the last. Within a block, 0 is the
// piece that followed the previous piece the last time that one was met by the same worker
// (never the first of a block), and n > 0 is entry n - 1.
struct TracciaPagina {
  struct Blocco {
    uint32_t dizionario;  // the worker, and the index of its dictionary and of its numbers
    uint64_t inizio;      // the block's numbers in numeri[dizionario]
    uint64_t fine;
  };
  uint64_t byte = 0;                   // bytes of the trace
  std::vector<std::string> dizionari;  // one gzip member per worker, in base64
  std::vector<std::string> numeri;     // per worker, the numbers of its blocks one after another
  std::vector<Blocco> blocchi;         // in the order of the trace
};

inline constexpr char CIFRE_ULTIME[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";
inline constexpr char CIFRE_CONTINUA[] = "ghijklmnopqrstuvwxyz0123456789-_";

// Collects the output from its making to chiudi() (or its end): the blocks written out are
// handed to `lavoratori` threads, which cut them up as they come.
class RaccoltaTraccia : public RaccoltaUscita {
 public:
  explicit RaccoltaTraccia(unsigned lavoratori = lavoratori_predefiniti());
  ~RaccoltaTraccia() override;
  RaccoltaTraccia(const RaccoltaTraccia&) = delete;
  RaccoltaTraccia& operator=(const RaccoltaTraccia&) = delete;

  BloccoUscita prendi(BloccoUscita scritto) override;

  // Stops collecting (what is buffered is written out and collected first): the workers
  // finish on their own.
  void concludi();
  // Stops collecting if still on, waits for the workers and returns the trace; called once.
  TracciaPagina chiudi();

  // One core fewer than the machine has, from one to three.
  static unsigned lavoratori_predefiniti();

  class Lavoratore;

 private:
  BloccoUscita libero();
  void accoda(BloccoUscita blocco);
  void lavora(Lavoratore& lavoratore);
  void ferma();

  size_t in_giro_ = 0;  // buffers made so far
  uint64_t accodati_ = 0;
  uint64_t byte_ = 0;
  BloccoUscita raccolto_;  // small blocks (a terminal's lines) gathered into one
  bool attiva_ = false;
  std::atomic<bool> finito_{false};
  std::vector<std::unique_ptr<Lavoratore>> lavoratori_;
  std::vector<std::thread> fili_;
};
