// The floor of a run: writes a captured output file to /dev/null line by line with
// block-buffered stdio, and prints the seconds the best of its passes took. Also the floor
// of a whole process (--processo), the floor of an output too large to keep (--dal-tubo)
// and the capture of a process's output (--tronca).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The best of several passes writing the file, read whole first, as the runs it is compared
// with are: at least five, up to fifty while they take less than half a second in all.
int pavimento_in_processo(const char* nome) {
  std::FILE* ingresso = std::fopen(nome, "rb");
  std::FILE* nulla = std::fopen("/dev/null", "wb");
  if (ingresso == nullptr || nulla == nullptr) return 1;
  static char buffer_uscita[1 << 16];
  std::setvbuf(nulla, buffer_uscita, _IOFBF, sizeof buffer_uscita);
  // The file is read whole first, so that only the writing is timed.
  std::string dati;
  char blocco[1 << 16];
  for (size_t n; (n = std::fread(blocco, 1, sizeof blocco, ingresso)) > 0;) dati.append(blocco, n);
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

// Writes the whole lines of blocco[0, fine) to the stream, one call each; returns where the
// unfinished last line begins.
size_t scrivi_righe_intere(const char* blocco, size_t fine, std::FILE* flusso) {
  size_t da = 0;
  for (;;) {
    const void* a_capo = std::memchr(blocco + da, '\n', fine - da);
    if (a_capo == nullptr) return da;
    const size_t a = static_cast<size_t>(static_cast<const char*>(a_capo) - blocco) + 1;
    fwrite_unlocked(blocco + da, 1, a - da, flusso);
    da = a;
  }
}

// As a whole process, the file's bytes to standard output line by line, with a 64 KiB
// block buffer as the program sets off a terminal. The file is read in blocks of 1 MiB that
// stay in the cache, so that reading it costs little next to the writes; a line longer than
// a block is written in pieces.
int pavimento_processo(const char* nome) {
  std::FILE* ingresso = std::fopen(nome, "rb");
  if (ingresso == nullptr) return 1;
  static char buffer_uscita[1 << 16];
  std::setvbuf(stdout, buffer_uscita, _IOFBF, sizeof buffer_uscita);
  static char blocco[1 << 20];
  size_t tenuti = 0;  // bytes of an unfinished line carried to the front of the block
  for (;;) {
    const size_t letti = std::fread(blocco + tenuti, 1, sizeof blocco - tenuti, ingresso);
    const size_t fine = tenuti + letti;
    size_t da = scrivi_righe_intere(blocco, fine, stdout);
    if (letti == 0 || (da == 0 && fine == sizeof blocco)) {
      fwrite_unlocked(blocco + da, 1, fine - da, stdout);
      tenuti = 0;
      if (letti == 0) break;
      continue;
    }
    tenuti = fine - da;
    std::memmove(blocco, blocco + da, tenuti);
  }
  std::fclose(ingresso);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The floor of an output read from standard input, for outputs too large to be kept in a
// file: each block read is written to /dev/null line by line with a 64 KiB block buffer, and
// only the writing is timed (the reads wait for the writer at the other end of the pipe).
// Prints the seconds of writing and the bytes.
int pavimento_dal_tubo() {
  std::FILE* nulla = std::fopen("/dev/null", "wb");
  if (nulla == nullptr) return 1;
  static char buffer_uscita[1 << 16];
  std::setvbuf(nulla, buffer_uscita, _IOFBF, sizeof buffer_uscita);
  static char blocco[1 << 20];
  size_t tenuti = 0;  // bytes of an unfinished line carried to the front of the block
  double secondi = 0;
  long long totale = 0;
  for (;;) {
    const ssize_t letti = read(STDIN_FILENO, blocco + tenuti, sizeof blocco - tenuti);
    if (letti < 0) return 1;
    totale += letti;
    const size_t fine = tenuti + static_cast<size_t>(letti);
    const auto inizio = std::chrono::steady_clock::now();
    size_t da = scrivi_righe_intere(blocco, fine, nulla);
    // A line longer than the block goes out in pieces, as the last line does.
    const bool pieno = da == 0 && fine == sizeof blocco;
    if (letti == 0 || pieno) {
      fwrite_unlocked(blocco + da, 1, fine - da, nulla);
      da = fine;
    }
    if (letti == 0) std::fflush(nulla);
    secondi += std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    if (letti == 0) break;
    tenuti = fine - da;
    std::memmove(blocco, blocco + da, tenuti);
  }
  std::printf("%.9f %lld\n", secondi, totale);
  return 0;
}

// Standard input into the file, up to `massimo` bytes; the rest is read and only counted.
// Prints the bytes read in all.
int tronca(const char* nome, long long massimo) {
  std::FILE* file = std::fopen(nome, "wb");
  if (file == nullptr) return 1;
  static char blocco[1 << 20];
  long long totale = 0;
  for (ssize_t n; (n = read(STDIN_FILENO, blocco, sizeof blocco)) != 0;) {
    if (n < 0) return 1;
    const long long resto = massimo - totale;
    if (resto > 0) std::fwrite(blocco, 1, static_cast<size_t>(std::min<long long>(resto, n)), file);
    totale += n;
  }
  std::printf("%lld\n", totale);
  return std::fclose(file) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--processo") == 0) return pavimento_processo(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--dal-tubo") == 0) return pavimento_dal_tubo();
  if (argc == 2) return pavimento_in_processo(argv[1]);
  if (argc == 4 && std::strcmp(argv[1], "--tronca") == 0) {
    return tronca(argv[2], std::atoll(argv[3]));
  }
  std::fprintf(stderr,
               "uso: scrivi_righe FILE | scrivi_righe --processo FILE | "
               "scrivi_righe --dal-tubo | scrivi_righe --tronca FILE MASSIMO\n");
  return 2;
}
