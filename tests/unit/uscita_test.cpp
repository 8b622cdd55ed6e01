// The output layer: numbers in decimal, texts of every length, lines in order, texts from
// outside kept from sending control bytes to a terminal.

#include "state/uscita.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// Literal texts of every length, a negated one and the last one interned (read 16 bytes at a
// time), alone and in a list longer than one stretch of the buffer.
TEST(Uscita, TestiDeiLetteraliDiOgniLunghezza) {
  Cattura cattura;
  std::vector<Cella> celle;
  std::vector<std::string> testi;
  for (size_t n = 1; n <= 40; ++n) {
    const std::string testo =
        (n % 3 == 0 ? "!" : "") + std::string(n, static_cast<char>('a' + n % 26));
    celle.push_back(codice_letterale(testo));
    testi.push_back(testo);
  }
  celle.push_back(codice_letterale("ultimo_corto"));
  testi.push_back("ultimo_corto");
  celle.push_back(FALSA);
  testi.push_back("false");
  std::string atteso;
  for (size_t i = 0; i < celle.size(); ++i) {
    stampa_riga("[", testo_di(celle[i]), "]");
    atteso += "[" + testi[i] + "]\n";
  }
  std::vector<Cella> elenco;
  for (size_t i = 0; i < 10000; ++i) {
    elenco.push_back(celle[i * 7 % celle.size()]);
    atteso += testi[i * 7 % celle.size()] + " ";
  }
  stampa_celle(elenco);
  stampa_riga();
  atteso += "\n";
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

namespace {

// What the program writes to a terminal (the slave side of a pseudo-terminal that does not
// turn "\n" into "\r\n"), read back from the master side.
std::string scritto_su_terminale(void (*scrivi)()) {
  const int padrone = posix_openpt(O_RDWR | O_NOCTTY);
  EXPECT_GE(padrone, 0);
  grantpt(padrone);
  unlockpt(padrone);
  const int schiavo = open(ptsname(padrone), O_RDWR | O_NOCTTY);
  termios modo{};
  tcgetattr(schiavo, &modo);
  cfmakeraw(&modo);
  tcsetattr(schiavo, TCSANOW, &modo);
  std::FILE* terminale = fdopen(schiavo, "w");
  imposta_destinazione(terminale);
  scrivi();
  imposta_destinazione(nullptr);
  std::fclose(terminale);
  std::string letto;
  char blocco[256];
  for (ssize_t n; (n = read(padrone, blocco, sizeof blocco)) > 0;) letto.append(blocco, n);
  close(padrone);
  return letto;
}

constexpr std::string_view CON_CONTROLLI = "a\x1b[2Jb\tc\x7f\x01\xc3\xa8";

}  // namespace

// Texts from files and input reach a terminal with their control bytes as '?', the tab and
// the bytes of UTF-8 letters as they are; anywhere else every byte passes.
TEST(Uscita, ByteDiControlloSoloFuoriDalTerminale) {
  {
    Cattura cattura;
    stampa_riga(esterno(CON_CONTROLLI), "\x1b");
    EXPECT_EQ(cattura.testo(), std::string(CON_CONTROLLI) + "\x1b\n");
  }
  const std::string sul_terminale =
      scritto_su_terminale([] { stampa_riga(esterno(CON_CONTROLLI), "|", "\x1b"); });
  EXPECT_EQ(sul_terminale, "a?[2Jb\tc??\xc3\xa8|\x1b\n") << "only texts from outside are changed";
}
