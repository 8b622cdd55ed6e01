// Linked into the program that the session fuzz target runs as a child process. It hands the
// edge counters of the child's instrumented code to the fuzz target through a shared memory
// file, so that the fuzzer is guided by what a session reaches inside the program.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/copertura_condivisa.h"

namespace {

struct Tratto {
  uint8_t* inizio;
  uint8_t* fine;
};
Tratto tratti[16];
size_t num_tratti = 0;
uint8_t* condivisa = nullptr;

// Copies the counters, one after the other, into the shared file.
void esporta() {
  if (condivisa == nullptr) return;
  size_t scritti = 0;
  for (size_t t = 0; t < num_tratti && scritti < DIMENSIONE_COPERTURA; ++t) {
    const size_t n = static_cast<size_t>(tratti[t].fine - tratti[t].inizio);
    const size_t copiati = n < DIMENSIONE_COPERTURA - scritti ? n : DIMENSIONE_COPERTURA - scritti;
    std::memcpy(condivisa + scritti, tratti[t].inizio, copiati);
    scritti += copiati;
  }
}

// Runs before every other constructor, so that its exit hook, registered first, runs last,
// after the program's own hooks have done their work.
__attribute__((constructor(101))) void prepara() {
  const char* descrittore = std::getenv(VARIABILE_COPERTURA);
  if (descrittore == nullptr) return;
  void* mappa = mmap(nullptr, DIMENSIONE_COPERTURA, PROT_READ | PROT_WRITE, MAP_SHARED,
                     std::atoi(descrittore), 0);
  if (mappa == MAP_FAILED) return;
  condivisa = static_cast<uint8_t*>(mappa);
  std::atexit(esporta);
}

}  // namespace

// Called by the instrumentation of each module with the range of its counters.
extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* inizio, uint8_t* fine) {
  if (num_tratti < sizeof tratti / sizeof tratti[0] && inizio < fine) {
    tratti[num_tratti++] = {inizio, fine};
  }
}
