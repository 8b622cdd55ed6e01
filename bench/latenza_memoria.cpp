// The machine's own cost of a read at a random place, by the size of the memory read: the
// mean nanoseconds of a read that waits for the one before (a walk along a random cycle) and
// of reads that do not (random places known in advance), in tables taken as the search takes
// its own (VettoreGrande: huge pages advised). Prints a Markdown table.
//
//   dpll_latenza_memoria [MiB ...]     (by default 1 4 12 32 100 300)

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "state/memoria_grande.h"

namespace {

constexpr size_t LETTURE = 20'000'000;

struct Misura {
  double catena_ns;
  double indipendenti_ns;
};

// A table of `mib` MiB of 32-bit entries: entry i names the next entry of one random cycle
// through all of them (Sattolo's shuffle of the identity gives a single cycle), so that a walk
// from any entry meets every other before coming back.
VettoreGrande<uint32_t> ciclo_casuale(size_t mib) {
  VettoreGrande<uint32_t> tabella(mib * (size_t{1} << 20) / sizeof(uint32_t));
  std::iota(tabella.begin(), tabella.end(), 0u);
  std::mt19937_64 caso(1);
  for (size_t i = tabella.size() - 1; i > 0; --i) std::swap(tabella[i], tabella[caso() % i]);
  return tabella;
}

template <typename Passo>
double nanosecondi_per_lettura(Passo&& passo) {
  const auto inizio = std::chrono::steady_clock::now();
  passo();
  const auto fine = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(fine - inizio).count() / LETTURE;
}

Misura misura(size_t mib) {
  const VettoreGrande<uint32_t> tabella = ciclo_casuale(mib);
  const size_t n = tabella.size();
  uint64_t somma = 0;
  Misura m{};
  m.catena_ns = nanosecondi_per_lettura([&] {
    uint32_t x = 0;
    for (size_t i = 0; i < LETTURE; ++i) x = tabella[x];
    somma += x;
  });
  m.indipendenti_ns = nanosecondi_per_lettura([&] {
    // xorshift: the next place does not depend on what was read.
    uint64_t h = 88172645463325252ull;
    for (size_t i = 0; i < LETTURE; ++i) {
      h ^= h << 13;
      h ^= h >> 7;
      h ^= h << 17;
      somma += tabella[h % n];
    }
  });
  // Printed so that the reads cannot be left out.
  std::fprintf(stderr, "(%llu)\n", static_cast<unsigned long long>(somma));
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> dimensioni;
  for (int i = 1; i < argc; ++i) {
    const long mib = std::strtol(argv[i], nullptr, 10);
    if (mib <= 0) {
      std::fprintf(stderr, "dimensione non valida (MiB): %s\n", argv[i]);
      return 2;
    }
    dimensioni.push_back(static_cast<size_t>(mib));
  }
  if (dimensioni.empty()) dimensioni = {1, 4, 12, 32, 100, 300};
  std::printf("| memoria letta (MiB) | lettura dopo lettura (ns) | letture indipendenti (ns) |\n");
  std::printf("|---|---|---|\n");
  for (const size_t mib : dimensioni) {
    const Misura m = misura(mib);
    std::printf("| %zu | %.1f | %.1f |\n", mib, m.catena_ns, m.indipendenti_ns);
  }
  return 0;
}
