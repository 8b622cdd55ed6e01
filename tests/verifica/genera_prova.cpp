// genera_prova: a tiny DPLL (unit propagation by counters, no pure literals) that writes the
// DRAT proof of its search for the checker's tests and bench: at each closed node the negation
// of its decisions, deepest first, then the deletion of the two lemmas of its children.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lettura.h"

namespace {

// The proof file, written through a large buffer in the text or the binary format.
class Scrittore {
 public:
  Scrittore(const std::string& percorso, bool binaria) : binaria_(binaria) {
    file_ = std::fopen(percorso.c_str(), "wb");
    if (file_ == nullptr) throw ErroreLettura(percorso + ": impossibile scrivere il file");
    buffer_.reserve(DIMENSIONE + 64 * 1024);
  }
  ~Scrittore() {
    svuota();
    std::fclose(file_);
  }
  Scrittore(const Scrittore&) = delete;
  Scrittore& operator=(const Scrittore&) = delete;

  // One step: the negation of `decisioni`, plus `ultimo` negated when it is not 0.
  void passo(bool cancellazione, const std::vector<uint32_t>& decisioni, uint32_t ultimo) {
    if (binaria_) {
      buffer_.push_back(cancellazione ? 'd' : 'a');
    } else if (cancellazione) {
      buffer_ += "d ";
    }
    for (const uint32_t decisione : decisioni) letterale(decisione ^ 1);
    if (ultimo != 0) letterale(ultimo ^ 1);
    if (binaria_) {
      buffer_.push_back('\0');
    } else {
      buffer_ += "0\n";
    }
    if (buffer_.size() >= DIMENSIONE) svuota();
  }

 private:
  static constexpr size_t DIMENSIONE = size_t{1} << 20;

  void letterale(uint32_t codice) {
    if (binaria_) {
      for (; codice >= 0x80; codice >>= 7) buffer_.push_back(static_cast<char>(codice | 0x80));
      buffer_.push_back(static_cast<char>(codice));
      return;
    }
    if ((codice & 1) != 0) buffer_.push_back('-');
    char cifre[16];
    int n = 0;
    for (uint32_t v = codice >> 1; v > 0; v /= 10) cifre[n++] = static_cast<char>('0' + v % 10);
    while (n > 0) buffer_.push_back(cifre[--n]);
    buffer_.push_back(' ');
  }
  void svuota() {
    std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.clear();
  }

  std::FILE* file_;
  bool binaria_;
  std::string buffer_;
};

// The search state: per clause the counts of true and of false literals already propagated.
class Ricerca {
 public:
  Ricerca(const Formula& formula, Scrittore& scrittore, bool cancellazioni)
      : formula_(formula), scrittore_(scrittore), cancellazioni_(cancellazioni) {
    const size_t codici = static_cast<size_t>(formula.variabili) * 2 + 2;
    occorrenze_.resize(codici);
    valore_.assign(codici, 0);
    veri_.assign(formula.clausole(), 0);
    falsi_.assign(formula.clausole(), 0);
    for (size_t i = 0; i < formula.clausole(); ++i) {
      for (const int64_t* l = formula.inizio(i); l != formula.fine(i); ++l) {
        occorrenze_[codice_letterale(*l)].push_back(static_cast<uint32_t>(i));
      }
      if (formula.inizio(i) == formula.fine(i)) vuota_ = true;
    }
  }

  // Searches below the current decisions; true when a model is found (the trail holds it).
  bool cerca() {
    ++nodi_;
    if (vuota_ || !propaga()) {
      chiudi(0);
      return false;
    }
    if (soddisfatte_ == formula_.clausole()) return true;
    const uint32_t scelto = scegli();
    for (const uint32_t letterale : {scelto, scelto ^ 1}) {
      const size_t segno = traccia_.size();
      decisioni_.push_back(letterale);
      assegna(letterale);
      const bool modello = cerca();
      if (modello) return true;
      annulla(segno);
      decisioni_.pop_back();
    }
    chiudi(scelto);
    return false;
  }

  size_t nodi() const { return nodi_; }
  size_t lemmi() const { return lemmi_; }
  size_t cancellati() const { return cancellati_; }
  const std::vector<uint32_t>& traccia() const { return traccia_; }

 private:
  // The lemma of the closed node, then (for an inner node split on `scelto`) the deletion of
  // its children's lemmas, which it subsumes.
  void chiudi(uint32_t scelto) {
    scrittore_.passo(false, decisioni_, 0);
    ++lemmi_;
    if (scelto != 0 && cancellazioni_) {
      scrittore_.passo(true, decisioni_, scelto);
      scrittore_.passo(true, decisioni_, scelto ^ 1);
      cancellati_ += 2;
    }
  }

  void assegna(uint32_t codice) {
    valore_[codice] = 1;
    valore_[codice ^ 1] = -1;
    traccia_.push_back(codice);
  }

  // Propagates the trail; false at a conflict. Every literal taken from the trail has its
  // counts applied in full, so annulla can undo them.
  bool propaga() {
    bool conflitto = false;
    while (testa_ < traccia_.size() && !conflitto) {
      const uint32_t vero = traccia_[testa_++];
      for (const uint32_t c : occorrenze_[vero]) {
        if (veri_[c]++ == 0) ++soddisfatte_;
      }
      for (const uint32_t c : occorrenze_[vero ^ 1]) {
        const uint32_t lunghezza = static_cast<uint32_t>(formula_.inizi[c + 1] - formula_.inizi[c]);
        ++falsi_[c];
        if (veri_[c] != 0 || conflitto) continue;
        if (falsi_[c] == lunghezza) {
          conflitto = true;
        } else if (falsi_[c] + 1 == lunghezza) {
          unitaria(c);
        }
      }
    }
    return !conflitto;
  }

  // Assigns the one unassigned literal of clause c, unless one of its literals is true.
  void unitaria(uint32_t c) {
    uint32_t libero = 0;
    for (const int64_t* l = formula_.inizio(c); l != formula_.fine(c); ++l) {
      const uint32_t codice = codice_letterale(*l);
      if (valore_[codice] == 1) return;
      if (valore_[codice] == 0) libero = codice;
    }
    if (libero != 0) assegna(libero);
  }

  void annulla(size_t segno) {
    for (size_t i = testa_; i-- > segno;) {
      const uint32_t vero = traccia_[i];
      for (const uint32_t c : occorrenze_[vero]) {
        if (--veri_[c] == 0) --soddisfatte_;
      }
      for (const uint32_t c : occorrenze_[vero ^ 1]) --falsi_[c];
    }
    for (size_t i = segno; i < traccia_.size(); ++i) {
      valore_[traccia_[i]] = 0;
      valore_[traccia_[i] ^ 1] = 0;
    }
    traccia_.resize(segno);
    testa_ = segno;
  }

  // The first unassigned literal of the first clause not yet satisfied.
  uint32_t scegli() const {
    for (size_t c = 0; c < formula_.clausole(); ++c) {
      if (veri_[c] != 0) continue;
      for (const int64_t* l = formula_.inizio(c); l != formula_.fine(c); ++l) {
        if (valore_[codice_letterale(*l)] == 0) return codice_letterale(*l);
      }
    }
    return 0;  // not reached: propagation left no unsatisfied clause without a free literal
  }

  const Formula& formula_;
  Scrittore& scrittore_;
  bool cancellazioni_;
  bool vuota_ = false;  // the formula holds the empty clause
  std::vector<std::vector<uint32_t>> occorrenze_;
  std::vector<int8_t> valore_;
  std::vector<uint32_t> veri_;
  std::vector<uint32_t> falsi_;
  size_t soddisfatte_ = 0;
  std::vector<uint32_t> traccia_;
  size_t testa_ = 0;
  std::vector<uint32_t> decisioni_;
  size_t nodi_ = 0;
  size_t lemmi_ = 0;
  size_t cancellati_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  bool binaria = false;
  bool cancellazioni = true;
  std::vector<std::string> file;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--binaria") == 0) {
      binaria = true;
    } else if (std::strcmp(argv[i], "--senza-cancellazioni") == 0) {
      cancellazioni = false;
    } else {
      file.emplace_back(argv[i]);
    }
  }
  if (file.size() != 2) {
    std::fprintf(stderr,
                 "uso: genera_prova [--binaria] [--senza-cancellazioni] FORMULA.cnf PROVA\n");
    return 2;
  }
  try {
    const Formula formula = leggi_formula(file[0]);
    Scrittore scrittore(file[1], binaria);
    Ricerca ricerca(formula, scrittore, cancellazioni);
    if (ricerca.cerca()) {
      std::printf("s SATISFIABLE\nv");
      for (const uint32_t codice : ricerca.traccia()) {
        std::printf(" %lld", static_cast<long long>(letterale_del_codice(codice)));
      }
      std::printf(" 0\n");
      return 10;
    }
    std::printf("s UNSATISFIABLE\nc nodi %zu lemmi %zu cancellazioni %zu\n", ricerca.nodi(),
                ricerca.lemmi(), ricerca.cancellati());
    return 20;
  } catch (const ErroreLettura& errore) {
    std::fprintf(stderr, "genera_prova: %s\n", errore.what());
    return 2;
  }
}
