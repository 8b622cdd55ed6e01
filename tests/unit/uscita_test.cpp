// The output layer: numbers in decimal, texts of every length, lines in order.

#include "state/uscita.h"

#include <gtest/gtest.h>

#include "tests/unit/supporto.h"

TEST(Uscita, NumeriInDecimaleSenzaZeriDavanti) {
  Cattura cattura;
  for (long long n : {0LL, 7LL, 10LL, 99LL, 100LL, 101LL, 999LL, 1000LL, 9999LL, 10000LL, 123456LL,
                      -5LL, -10000LL, 2147483647LL}) {
    stampa(n, ' ');
  }
  stampa(size_t{42}, ' ', int32_t{-2147483647 - 1});
  EXPECT_EQ(cattura.testo(),
            "0 7 10 99 100 101 999 1000 9999 10000 123456 -5 -10000 2147483647 42 -2147483648");
}

TEST(Uscita, TestiDiOgniLunghezzaEBloccoPieno) {
  Cattura cattura;
  std::string atteso;
  for (size_t n = 0; n <= 40; ++n) {
    const std::string pezzo(n, static_cast<char>('a' + n % 26));
    stampa_riga(pezzo, "|", std::string_view(pezzo), '.');
    atteso += pezzo + "|" + pezzo + ".\n";
  }
  // More than a block at once, then a few bytes more.
  const std::string lungo(200000, 'z');
  stampa_riga(lungo);
  traccia("DEBUG: ", 12);
  atteso += lungo + "\nDEBUG: 12\n";
  EXPECT_EQ(cattura.testo(), atteso);
}

TEST(Uscita, TracciaSpenta) {
  Cattura cattura;
  traccia_attiva = false;
  traccia("DEBUG: nascosta");
  stampa_riga("visibile");
  traccia_attiva = true;
  EXPECT_EQ(cattura.testo(), "visibile\n");
}
