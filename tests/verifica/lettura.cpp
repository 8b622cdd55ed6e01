// The checker's readers: the buffered source, the DIMACS formula, the text and binary DRAT
// proof steps, and the model of a solver output.

#include "lettura.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Turns formulas, proofs and solver outputs into literals through a Sorgente, which hands out one
// byte at a time from a block that riempi refills. The parsers look at the first byte of a token
// with guarda and pick a branch before taking it, so leggi_intero still finds the sign or digit.
// leggi_formula and leggi_modello read a file in one call, while LettoreProva keeps its source
// open and gives one step per call. LettoreProva checks literals against a variable count, so the
// formula has to be read before its proof.
constexpr size_t DIMENSIONE_BLOCCO = size_t{1} << 20;
constexpr size_t SONDA_BINARIA = 4096;

// False for -1, so callers test for the end of the file separately.
bool spazio(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool cifra(int c) { return c >= '0' && c <= '9'; }

// A byte as the messages show it: the character when printable, else its hex code.
std::string mostra_byte(int c) {
  if (c > ' ' && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
  char testo[8];
  std::snprintf(testo, sizeof testo, "0x%02x", static_cast<unsigned>(c));
  return testo;
}

}  // namespace

Sorgente::Sorgente(const std::string& percorso) : percorso_(percorso) {
  file_ = std::fopen(percorso.c_str(), "rb");
  if (file_ == nullptr) {
    throw ErroreLettura(percorso + ": impossibile aprire il file (" + std::strerror(errno) + ")");
  }
  blocco_.resize(DIMENSIONE_BLOCCO);
}

Sorgente::~Sorgente() { std::fclose(file_); }

// Called by guarda once the block is used up. The old block's length goes into letti_prima_ before
// posizione_ returns to 0, which keeps byte() continuous across blocks. At the end of the file
// fine_ becomes 0, so further calls add nothing and return false again.
bool Sorgente::riempi() {
  letti_prima_ += fine_;
  posizione_ = 0;
  fine_ = std::fread(blocco_.data(), 1, blocco_.size(), file_);
  if (std::ferror(file_)) errore("errore di lettura (" + std::string(std::strerror(errno)) + ")");
  return fine_ > 0;
}

bool Sorgente::contiene_zero(size_t quanti) {
  // Loads the first block if nothing has been read yet; an empty file holds no 0 byte.
  if (guarda() < 0) return false;
  const size_t fino = std::min(fine_, posizione_ + quanti);
  return std::memchr(blocco_.data() + posizione_, 0, fino - posizione_) != nullptr;
}

void Sorgente::errore(const std::string& testo) const {
  throw ErroreLettura(percorso_ + " riga " + std::to_string(riga_) + ": " + testo);
}

int64_t Sorgente::leggi_intero() {
  const bool negativo = guarda() == '-';
  if (negativo) prendi();
  int64_t valore = 0;
  int cifre = 0;
  int c = guarda();
  for (; cifra(c); c = guarda()) {
    // Stops growing once past the limit, so a long run of digits cannot overflow: 1073741823 still
    // takes one more digit, giving at most 10737418239, and later digits are only consumed.
    if (valore <= MASSIMA_VARIABILE) valore = valore * 10 + (c - '0');
    ++cifre;
    prendi();
  }
  // Refuses a lone '-', which has no digits, and a number with text attached such as 12x; the end
  // of the file closes a number as a blank does.
  if (cifre == 0 || (c >= 0 && !spazio(c))) {
    // The token as written, for the message: its sign, its digits, the rest up to a blank.
    std::string testo = negativo ? "-" : "";
    if (cifre > 0) testo += std::to_string(valore);
    for (; c >= 0 && !spazio(c) && testo.size() < 32; c = guarda()) {
      testo.push_back(static_cast<char>(c));
      prendi();
    }
    errore("simbolo non valido '" + testo + "'");
  }
  if (valore > MASSIMA_VARIABILE) errore("numero troppo grande");
  return negativo ? -valore : valore;
}

Formula leggi_formula(const std::string& percorso) {
  Sorgente sorgente(percorso);
  Formula formula;
  // The leading 0 makes clausole() 0 before any clause is read. The text "1 -2 0 2 0" gives
  // letterali 1, -2, 2 and inizi 0, 2, 3.
  formula.inizi.push_back(0);
  bool intestazione = false;
  bool aperta = false;
  int64_t dichiarate = 0;
  for (;;) {
    sorgente.salta_spazi();
    const int c = sorgente.guarda();
    if (c < 0 || c == '%') break;
    if (c == 'c') {
      sorgente.salta_riga();
    } else if (c == 'p') {
      if (intestazione) sorgente.errore("seconda riga 'p'");
      sorgente.prendi();
      sorgente.salta_spazi();
      std::string parola;
      while (sorgente.guarda() >= 0 && !spazio(sorgente.guarda())) {
        parola.push_back(static_cast<char>(sorgente.prendi()));
      }
      if (parola != "cnf") sorgente.errore("attesa la riga 'p cnf VARIABILI CLAUSOLE'");
      sorgente.salta_spazi();
      formula.variabili = sorgente.leggi_intero();
      sorgente.salta_spazi();
      dichiarate = sorgente.leggi_intero();
      // leggi_intero accepts a sign, so negative counts have to be refused here.
      if (formula.variabili < 0 || dichiarate < 0) {
        sorgente.errore("numeri negativi nella riga 'p'");
      }
      intestazione = true;
    } else if (c == '-' || cifra(c)) {
      if (!intestazione) sorgente.errore("clausola prima della riga 'p cnf'");
      const int64_t letterale = sorgente.leggi_intero();
      if (letterale == 0) {
        // The end of this clause is also the start of the next; an empty clause repeats the
        // previous entry.
        formula.inizi.push_back(formula.letterali.size());
        aperta = false;
      } else {
        const int64_t variabile = letterale < 0 ? -letterale : letterale;
        if (variabile > formula.variabili) {
          sorgente.errore("la variabile " + std::to_string(variabile) +
                          " supera il massimo dichiarato " + std::to_string(formula.variabili));
        }
        formula.letterali.push_back(letterale);
        aperta = true;
      }
    } else {
      sorgente.errore("simbolo non valido " + mostra_byte(c));
    }
  }
  if (!intestazione) sorgente.errore("manca la riga 'p cnf'");
  // Literals after the last 0 have no closing entry in inizi, so they would belong to no clause.
  if (aperta) sorgente.errore("l'ultima clausola non è chiusa da 0");
  if (static_cast<int64_t>(formula.clausole()) != dichiarate) {
    std::fprintf(stderr, "verifica: avviso: %s dichiara %lld clausole, ne contiene %zu\n",
                 percorso.c_str(), static_cast<long long>(dichiarate), formula.clausole());
  }
  return formula;
}

LettoreProva::LettoreProva(const std::string& percorso, bool binaria, int64_t variabili)
    : sorgente_(percorso), binaria_(binaria), variabili_(variabili) {
  // guarda takes nothing, so the first step is still whole for prossimo. A text step cannot begin
  // with 'a', which settles the format at once, while 'd' can begin a step in both formats and
  // needs the probe.
  if (!binaria_) {
    const int primo = sorgente_.guarda();
    if (primo == 'a') {
      binaria_ = true;
    } else if (primo == 'd') {
      // A text proof never holds a 0 byte; a binary one ends each record with it.
      binaria_ = sorgente_.contiene_zero(SONDA_BINARIA);
    }
  }
}

// Turns a literal into its code after checking its variable against the formula's count. A binary
// proof has no meaningful lines, so its error gives the byte offset reached after the literal.
uint32_t LettoreProva::codice_controllato(int64_t letterale) {
  const int64_t variabile = letterale < 0 ? -letterale : letterale;
  if (variabile > variabili_) {
    if (binaria_) {
      throw ErroreLettura(sorgente_.percorso() + " byte " + std::to_string(sorgente_.byte()) +
                          ": la variabile " + std::to_string(variabile) +
                          " supera il massimo dichiarato " + std::to_string(variabili_));
    }
    sorgente_.errore("la variabile " + std::to_string(variabile) +
                     " supera il massimo dichiarato " + std::to_string(variabili_));
  }
  return codice_letterale(letterale);
}

bool LettoreProva::prossimo(Passo& passo) {
  // The caller reuses one Passo, so what the previous step left is cleared first.
  passo.codici.clear();
  passo.cancellazione = false;
  return binaria_ ? prossimo_binario(passo) : prossimo_testo(passo);
}

// A step may span several lines, with comment lines inside it. `aperto` turns true after a 'd' or
// a literal, so posizione stays at the line where the step began, and an end of file in mid-step
// is told from a proper end. A 0 on its own returns an empty lemma.
bool LettoreProva::prossimo_testo(Passo& passo) {
  bool aperto = false;
  for (;;) {
    sorgente_.salta_spazi();
    const int c = sorgente_.guarda();
    if (c < 0) break;
    if (c == 'c') {
      sorgente_.salta_riga();
      continue;
    }
    if (!aperto) passo.posizione = sorgente_.riga();
    if (c == 'd') {
      if (aperto) sorgente_.errore("'d' dentro un lemma");
      sorgente_.prendi();
      if (sorgente_.guarda() >= 0 && !spazio(sorgente_.guarda())) {
        sorgente_.errore("simbolo non valido dopo 'd'");
      }
      passo.cancellazione = true;
      aperto = true;
      continue;
    }
    if (c != '-' && !cifra(c)) sorgente_.errore("simbolo non valido " + mostra_byte(c));
    const int64_t letterale = sorgente_.leggi_intero();
    if (letterale == 0) return true;
    passo.codici.push_back(codice_controllato(letterale));
    aperto = true;
  }
  if (aperto) sorgente_.errore("l'ultimo passo della prova non è chiuso da 0");
  return false;
}

bool LettoreProva::prossimo_binario(Passo& passo) {
  passo.posizione = sorgente_.byte();
  const int tipo = sorgente_.prendi();
  if (tipo < 0) return false;
  // Reports the offset where the step begins, not the byte where reading stopped.
  const auto errore = [&](const std::string& testo) {
    throw ErroreLettura(sorgente_.percorso() + " byte " + std::to_string(passo.posizione) + ": " +
                        testo);
  };
  if (tipo != 'a' && tipo != 'd') errore("atteso 'a' o 'd', trovato " + mostra_byte(tipo));
  passo.cancellazione = tipo == 'd';
  for (;;) {
    uint64_t valore = 0;
    // Each byte carries seven bits, lowest first, and its top bit says that another follows. Bytes
    // 0xc9 0x01 give 73 + 128 = 201, which is odd, with variable 100: literal -100.
    for (int spostamento = 0;; spostamento += 7) {
      const int c = sorgente_.prendi();
      if (c < 0) errore("passo non chiuso dal byte 0 alla fine del file");
      // Allows five bytes, at most 35 bits, so the shifts stay within the 64-bit value.
      if (spostamento > 28) errore("letterale troppo lungo");
      valore |= static_cast<uint64_t>(c & 0x7f) << spostamento;
      if ((c & 0x80) == 0) break;
    }
    if (valore == 0) return true;
    if (valore < 2) errore("letterale della variabile 0");
    const int64_t variabile = static_cast<int64_t>(valore >> 1);
    // Five bytes can exceed the 32-bit codes, so the range is checked before the conversion.
    if (variabile > MASSIMA_VARIABILE) errore("letterale troppo lungo");
    passo.codici.push_back(codice_controllato((valore & 1) != 0 ? -variabile : variabile));
  }
}

Modello leggi_modello(const std::string& percorso) {
  Sorgente sorgente(percorso);
  Modello modello;
  for (;;) {
    const int c = sorgente.guarda();
    if (c < 0) break;
    if (c != 'v') {
      sorgente.salta_riga();
      continue;
    }
    sorgente.prendi();
    const int dopo = sorgente.guarda();
    // Skips lines that merely begin with the letter v, such as a word; only a 'v' standing alone
    // opens a model line.
    if (dopo >= 0 && dopo != ' ' && dopo != '\t' && dopo != '\r' && dopo != '\n') {
      sorgente.salta_riga();
      continue;
    }
    modello.trovato = true;
    for (;;) {
      // salta_spazi would cross the new line and read the following line as values, so only the
      // blanks within the line are skipped here.
      while (sorgente.guarda() == ' ' || sorgente.guarda() == '\t' || sorgente.guarda() == '\r') {
        sorgente.prendi();
      }
      if (sorgente.guarda() < 0 || sorgente.guarda() == '\n') break;
      const size_t riga = sorgente.riga();
      const int64_t letterale = sorgente.leggi_intero();
      // Tested before the value is stored, so a second 0 is refused too, even on a later 'v' line.
      if (modello.chiuso) sorgente.errore("valore dopo lo 0 che chiude il modello");
      if (letterale == 0) {
        modello.chiuso = true;
      } else {
        modello.letterali.push_back(letterale);
        modello.righe.push_back(riga);
      }
    }
    sorgente.prendi();
  }
  return modello;
}
