// The mappings behind the large tables: aligned to the huge page, advised for it.

#include "state/memoria_grande.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr size_t PAGINA_GRANDE = size_t{2} << 20;

size_t arrotonda(size_t n) { return (n + PAGINA_GRANDE - 1) / PAGINA_GRANDE * PAGINA_GRANDE; }

}  // namespace

void* dettaglio::mappa_grande(size_t byte) {
  const size_t dimensione = arrotonda(byte);
  // One page more than asked, so that a stretch aligned to it lies inside; the rest goes back.
  const size_t con_margine = dimensione + PAGINA_GRANDE;
  void* p = mmap(nullptr, con_margine, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  const auto inizio = reinterpret_cast<uintptr_t>(p);
  const uintptr_t allineato = arrotonda(inizio);
  const uintptr_t fine = allineato + dimensione;
  if (allineato > inizio) munmap(p, allineato - inizio);
  if (inizio + con_margine > fine)
    munmap(reinterpret_cast<void*>(fine), inizio + con_margine - fine);
  // Only advice: without huge pages the mapping works the same.
  madvise(reinterpret_cast<void*>(allineato), dimensione, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(allineato);
}

void dettaglio::libera_grande(void* p, size_t byte) noexcept { munmap(p, arrotonda(byte)); }
