// Memory for the large tables of the search (cells, rows, undo log, index, counts): from
// 2 MiB on, whole 2 MiB pages that the kernel may back with huge pages, so that the random
// reads of a search over a formula far larger than the caches miss the address translation
// less often. Smaller tables come from the ordinary allocator.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace dettaglio {
inline constexpr size_t SOGLIA_MEMORIA_GRANDE = size_t{2} << 20;
// An anonymous mapping of at least `byte` bytes aligned to 2 MiB, advised for huge pages;
// throws std::bad_alloc when the system has no room.
void* mappa_grande(size_t byte);
// Gives back a mapping of mappa_grande(byte).
void libera_grande(void* p, size_t byte) noexcept;
}  // namespace dettaglio

template <typename T>
struct MemoriaGrande {
  using value_type = T;

  MemoriaGrande() = default;
  template <typename U>
  MemoriaGrande(const MemoriaGrande<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n * sizeof(T) < dettaglio::SOGLIA_MEMORIA_GRANDE) return std::allocator<T>().allocate(n);
    return static_cast<T*>(dettaglio::mappa_grande(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n * sizeof(T) < dettaglio::SOGLIA_MEMORIA_GRANDE) {
      std::allocator<T>().deallocate(p, n);
      return;
    }
    dettaglio::libera_grande(p, n * sizeof(T));
  }
  friend bool operator==(const MemoriaGrande&, const MemoriaGrande&) { return true; }
};

template <typename T>
using VettoreGrande = std::vector<T, MemoriaGrande<T>>;
