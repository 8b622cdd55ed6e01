// The checker's readers, apart from the solver's: a buffered byte source, the DIMACS CNF
// formula, the proof steps in the text and the binary DRAT formats, and the model of a solver
// output. Every reading error is thrown as ErroreLettura with its message in Italian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

// A file that cannot be read as its format asks; the text names the file and the place.
class ErroreLettura : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Literal codes as the checker keeps them: 2 * variable + 1 when negative.
inline uint32_t codice_letterale(int64_t letterale) {
  return letterale < 0 ? static_cast<uint32_t>(-letterale) * 2 + 1
                       : static_cast<uint32_t>(letterale) * 2;
}
inline int64_t letterale_del_codice(uint32_t codice) {
  const int64_t variabile = codice >> 1;
  return (codice & 1) != 0 ? -variabile : variabile;
}

// The largest variable any of the files may name (literal codes stay far from 2^32).
inline constexpr int64_t MASSIMA_VARIABILE = (int64_t{1} << 30) - 1;

// A file read in large blocks, one byte at a time, counting lines and bytes.
class Sorgente {
 public:
  // Opens the file; throws ErroreLettura when it cannot.
  explicit Sorgente(const std::string& percorso);
  ~Sorgente();
  Sorgente(const Sorgente&) = delete;
  Sorgente& operator=(const Sorgente&) = delete;

  // The next byte without taking it, or -1 at the end of the file.
  int guarda() {
    if (posizione_ == fine_ && !riempi()) return -1;
    return static_cast<unsigned char>(blocco_[posizione_]);
  }
  // Takes the next byte (-1 at the end), counting the lines.
  int prendi() {
    const int c = guarda();
    if (c < 0) return c;
    ++posizione_;
    if (c == '\n') ++riga_;
    return c;
  }
  // Skips to the start of the next line.
  void salta_riga() {
    for (int c = prendi(); c >= 0 && c != '\n'; c = prendi()) {
    }
  }
  // Skips blanks (spaces, tabs, carriage returns and new lines).
  void salta_spazi() {
    for (int c = guarda(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = guarda()) {
      prendi();
    }
  }
  // Reads a signed decimal integer ending at a blank or at the end of the file; throws on
  // any other text and on magnitudes past MASSIMA_VARIABILE.
  int64_t leggi_intero();
  // Whether a 0 byte is among the next `quanti` bytes already in the block (the first block
  // holds the file's first MiB).
  bool contiene_zero(size_t quanti);

  const std::string& percorso() const { return percorso_; }
  size_t riga() const { return riga_; }
  // The offset of the next byte from the start of the file.
  size_t byte() const { return letti_prima_ + posizione_; }
  // Throws ErroreLettura for the file, with the current line: "FILE riga N: testo".
  [[noreturn]] void errore(const std::string& testo) const;

 private:
  bool riempi();

  std::string percorso_;
  std::FILE* file_ = nullptr;
  std::vector<char> blocco_;
  size_t posizione_ = 0;
  size_t fine_ = 0;
  size_t letti_prima_ = 0;
  size_t riga_ = 1;
};

// A CNF formula: the declared variable count and the clauses in their order, flattened.
struct Formula {
  int64_t variabili = 0;
  std::vector<int64_t> letterali;  // the clauses one after another, with no terminators
  std::vector<size_t> inizi;       // start of clause i in letterali; one extra entry at the end

  size_t clausole() const { return inizi.size() - 1; }
  const int64_t* inizio(size_t i) const { return letterali.data() + inizi[i]; }
  const int64_t* fine(size_t i) const { return letterali.data() + inizi[i + 1]; }
};

// Reads a DIMACS CNF file: 'c' comment lines, the line "p cnf V C" before any clause, clauses
// of signed integers each ended by 0 (a 0 with no literal before it is the empty clause), a
// '%' line ending the clauses. A variable past V is an error; a clause count other than C is
// only noted on the standard error.
Formula leggi_formula(const std::string& percorso);

// One step of a proof: a lemma or a deletion, its literal codes, and where it starts (a line of
// a text proof, a byte offset of a binary one).
struct Passo {
  bool cancellazione = false;
  std::vector<uint32_t> codici;
  size_t posizione = 0;
};

// The steps of a proof one by one, in the text or the binary DRAT format.
class LettoreProva {
 public:
  // Opens the proof; `binaria` forces the binary format, otherwise it is the binary one when
  // the file starts with 'a' or 'd' and holds a 0 byte within its first 4 KiB. Literals past
  // `variabili` are an error.
  LettoreProva(const std::string& percorso, bool binaria, int64_t variabili);

  // Reads the next step into `passo`; false at the end of the proof.
  bool prossimo(Passo& passo);
  bool binaria() const { return binaria_; }

 private:
  bool prossimo_testo(Passo& passo);
  bool prossimo_binario(Passo& passo);
  uint32_t codice_controllato(int64_t letterale);

  Sorgente sorgente_;
  bool binaria_ = false;
  int64_t variabili_ = 0;
};

// The model of a solver output: the literals of its "v" lines, each with its line.
struct Modello {
  std::vector<int64_t> letterali;
  std::vector<size_t> righe;
  bool chiuso = false;   // the last "v" value read was the closing 0
  bool trovato = false;  // at least one "v" line
};

// Reads the "v" lines of a solver output (other lines ignored); a value after the closing 0 is
// an error, as is any token that is not an integer.
Modello leggi_modello(const std::string& percorso);
