// Bit i of a table of 64-bit words (a std::vector or VettoreGrande of uint64_t): read, set,
// cleared, or written without a branch, for the bitmaps of rows and of literal codes.
#pragma once

#include <cstddef>
#include <cstdint>

template <typename Parole>
bool bit(const Parole& parole, size_t i) {
  return (parole[i / 64] >> (i % 64) & 1) != 0;
}
template <typename Parole>
void metti_bit(Parole& parole, size_t i) {
  parole[i / 64] |= uint64_t{1} << (i % 64);
}
template <typename Parole>
void togli_bit(Parole& parole, size_t i) {
  parole[i / 64] &= ~(uint64_t{1} << (i % 64));
}
template <typename Parole>
void scrivi_bit(Parole& parole, size_t i, bool valore) {
  const uint64_t maschera = uint64_t{1} << (i % 64);
  auto& parola = parole[i / 64];
  parola = (parola & ~maschera) | ((uint64_t{0} - uint64_t{valore}) & maschera);
}
