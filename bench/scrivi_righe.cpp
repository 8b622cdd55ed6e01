// The floor of a run: writes a captured output file to /dev/null line by line with
// block-buffered stdio, and prints the seconds the best of five passes took.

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
  // The best of five passes, as the runs it is compared with are.
  double migliore = 1e300;
  for (int passo = 0; passo < 5; ++passo) {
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
    migliore = std::min(migliore, std::chrono::duration<double>(fine - inizio).count());
  }
  std::printf("%.9f\n", migliore);
  return 0;
}
