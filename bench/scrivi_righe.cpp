// The floor of a run: writes a captured output file to /dev/null line by line with
// block-buffered stdio, and prints the seconds the best of its passes took.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: scrivi_righe FILE\n");
    return 2;
  }
  std::FILE* ingresso = std::fopen(argv[1], "rb");
  std::FILE* nulla = std::fopen("/dev/null", "wb");
  if (ingresso == nullptr || nulla == nullptr) return 1;
  static char buffer_uscita[1 << 16];
  std::setvbuf(nulla, buffer_uscita, _IOFBF, sizeof buffer_uscita);
  // The file is read whole first, so that only the writing is timed.
  std::string dati;
  char blocco[1 << 16];
  for (size_t n; (n = std::fread(blocco, 1, sizeof blocco, ingresso)) > 0;) dati.append(blocco, n);
  // The best of several passes, as the runs it is compared with are: at least five, up to
  // fifty while they take less than half a second in all.
  double migliore = 1e300;
  double totale = 0;
  for (int passo = 0; passo < 50 && (passo < 5 || totale < 0.5); ++passo) {
    const auto inizio = std::chrono::steady_clock::now();
    size_t da = 0;
    while (da < dati.size()) {
      size_t a = dati.find('\n', da);
      a = a == std::string::npos ? dati.size() : a + 1;
      fwrite_unlocked(dati.data() + da, 1, a - da, nulla);
      da = a;
    }
    std::fflush(nulla);
    const auto fine = std::chrono::steady_clock::now();
    const double secondi = std::chrono::duration<double>(fine - inizio).count();
    migliore = std::min(migliore, secondi);
    totale += secondi;
  }
  std::printf("%.9f\n", migliore);
  return 0;
}
