// The DIMACS CNF reader: a scan of the stream one character at a time, so that neither a
// line nor the file is ever held whole; only the token being read is kept.

#include "sources/lettore_cnf.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "state/letterali.h"

namespace {

constexpr int FINE = std::char_traits<char>::eof();

// The matrix numbers rows with signed and cells with unsigned 32-bit integers; half of each
// range is left to the one-literal rows the search adds.
constexpr int64_t MASSIMO_RIGHE = std::numeric_limits<int32_t>::max() / 2;
constexpr int64_t MASSIMO_CELLE = std::numeric_limits<uint32_t>::max() / 2;

constexpr const char* MOTIVO_RIGA_PROBLEMA = "riga del problema diversa da \"p cnf V C\"";
constexpr const char* MOTIVO_SENZA_PROBLEMA = "manca la riga del problema \"p cnf V C\"";
constexpr const char* MOTIVO_LETTERALE =
    "letterale non valido (atteso un intero, con un eventuale '-' davanti)";
constexpr const char* MOTIVO_TROPPE_CLAUSOLE = "troppe clausole";
constexpr const char* MOTIVO_TROPPI_LETTERALI = "troppi letterali";

bool spazio(int c) { return c == ' ' || c == '\t' || c == '\r'; }
bool cifra(int c) { return c >= '0' && c <= '9'; }
bool fine_parola(int c) { return c == FINE || c == '\n' || spazio(c); }

class Lettore {
 public:
  Lettore(std::streambuf& sorgente, Matrice& matrice) : sorgente_(sorgente), matrice_(matrice) {}

  EsitoLetturaCnf leggi() {
    if (!trova_riga_problema()) return errore_alla(1, MOTIVO_SENZA_PROBLEMA);
    if (auto errore = leggi_riga_problema()) return *errore;
    if (auto errore = leggi_clausole()) return *errore;
    if (conti_.clausole_dichiarate - conti_.clausole_lette > MASSIMO_ECCESSO_DICHIARATE) {
      return errore_alla(riga_problema_, "il numero di clausole dichiarato supera di oltre " +
                                             std::to_string(MASSIMO_ECCESSO_DICHIARATE) +
                                             " quelle presenti");
    }
    if (conti_.righe() > MASSIMO_RIGHE) return errore_alla(riga_problema_, MOTIVO_TROPPE_CLAUSOLE);
    matrice_.estendi_a(static_cast<int32_t>(conti_.righe()));
    return conti_;
  }

 private:
  int guarda() { return sorgente_.sgetc(); }
  int prendi() {
    const int c = sorgente_.sbumpc();
    if (c == '\n') ++riga_;
    return c;
  }

  static ErroreCnf errore_alla(int64_t riga, std::string motivo) {
    return {"", riga, std::move(motivo)};
  }

  // Consumes the rest of the current line and its line end.
  void salta_riga() {
    for (int c = prendi(); c != FINE && c != '\n'; c = prendi()) {
    }
  }

  // Blanks, tabs and carriage returns within the line.
  void salta_spazi() {
    while (spazio(guarda())) prendi();
  }

  // Consumes one token of the line; true when it is exactly `atteso`.
  bool parola_uguale(std::string_view atteso) {
    size_t letti = 0;
    bool uguale = true;
    for (int c = guarda(); !fine_parola(c); c = guarda()) {
      uguale = uguale && letti < atteso.size() && atteso[letti] == static_cast<char>(c);
      ++letti;
      prendi();
    }
    return uguale && letti == atteso.size();
  }

  // Consumes one token of the line; true when it was not empty.
  bool salta_parola() {
    bool vista = false;
    for (int c = guarda(); !fine_parola(c); c = guarda()) {
      vista = true;
      prendi();
    }
    return vista;
  }

  // Passes over the lines before the problem line; true when one begins with 'p', which is
  // then the next character.
  bool trova_riga_problema() {
    for (int c = guarda(); c != FINE; c = guarda()) {
      if (c == 'p') {
        riga_problema_ = riga_;
        return true;
      }
      salta_riga();
    }
    return false;
  }

  // "p cnf V C", then anything; V is not read. C is the run of digits that begins the fourth
  // token; past the refusal bound its exact value no longer matters, so it stops growing.
  std::optional<ErroreCnf> leggi_riga_problema() {
    bool valida = parola_uguale("p");
    salta_spazi();
    valida = valida && parola_uguale("cnf");
    salta_spazi();
    valida = valida && salta_parola();
    salta_spazi();
    valida = valida && cifra(guarda());
    if (!valida) return errore_alla(riga_problema_, MOTIVO_RIGA_PROBLEMA);
    constexpr int64_t tetto = MASSIMO_RIGHE + MASSIMO_ECCESSO_DICHIARATE + 1;
    int64_t dichiarate = 0;
    for (int c = guarda(); cifra(c); c = guarda()) {
      dichiarate = std::min(tetto, dichiarate * 10 + (c - '0'));
      prendi();
    }
    conti_.clausole_dichiarate = dichiarate;
    salta_riga();
    return std::nullopt;
  }

  // The tokens after the problem line, to the end of the file or to a '%' line.
  std::optional<ErroreCnf> leggi_clausole() {
    for (int c = guarda(); c != FINE; c = guarda()) {
      if (c == 'c') {
        salta_riga();
        continue;
      }
      salta_spazi();
      if (guarda() == '%') break;
      if (auto errore = leggi_parole_della_riga()) return errore;
    }
    if (aperta_) return chiudi_clausola();
    return std::nullopt;
  }

  // Reads the tokens up to and including the line end (or up to the end of the file).
  std::optional<ErroreCnf> leggi_parole_della_riga() {
    for (;;) {
      salta_spazi();
      const int c = guarda();
      if (c == FINE) return std::nullopt;
      if (c == '\n') {
        prendi();
        return std::nullopt;
      }
      if (auto errore = leggi_parola_clausola()) return errore;
    }
  }

  // One token of a clause: an optional '-' and digits, read as the number they write (its
  // leading zeros dropped). A value of 0 ends the clause, or is an empty clause when no
  // literal is open; anything else is written as the next literal of the open clause.
  std::optional<ErroreCnf> leggi_parola_clausola() {
    const bool negato = guarda() == '-';
    if (negato) prendi();
    bool cifre = false;
    // The value while it stays below the limit of the direct codes; past it, the text.
    uint64_t numero = 0;
    bool per_testo = false;
    for (int c = guarda(); !fine_parola(c); c = guarda()) {
      if (!cifra(c)) return errore_alla(riga_, MOTIVO_LETTERALE);
      cifre = true;
      if (per_testo) {
        testo_.push_back(static_cast<char>(c));
      } else if ((numero = numero * 10 + static_cast<uint64_t>(c - '0')) >= LIMITE_NUMERO_DIRETTO) {
        per_testo = true;
        testo_.assign(negato ? "!X" : "X").append(std::to_string(numero));
      }
      prendi();
    }
    if (!cifre) return errore_alla(riga_, MOTIVO_LETTERALE);
    if (numero == 0) {
      if (aperta_) return chiudi_clausola();
      if (conti_.riga_clausola_vuota == 0) conti_.riga_clausola_vuota = riga_;
      return std::nullopt;
    }
    if (++celle_ > MASSIMO_CELLE) return errore_alla(riga_, MOTIVO_TROPPI_LETTERALI);
    const Cella codice = per_testo ? codice_letterale(testo_) : codice_numero(numero, negato);
    matrice_.aggiungi_in_coda(static_cast<int32_t>(conti_.clausole_lette), codice);
    aperta_ = true;
    return std::nullopt;
  }

  std::optional<ErroreCnf> chiudi_clausola() {
    aperta_ = false;
    if (++conti_.clausole_lette > MASSIMO_RIGHE) {
      return errore_alla(riga_, MOTIVO_TROPPE_CLAUSOLE);
    }
    return std::nullopt;
  }

  std::streambuf& sorgente_;
  Matrice& matrice_;
  ContiCnf conti_;
  int64_t riga_ = 1;           // line of the next character
  int64_t riga_problema_ = 0;  // line of the problem line, once found
  int64_t celle_ = 0;          // literals written so far
  bool aperta_ = false;        // the current clause has a literal and no 0 yet
  std::string testo_;          // the literal being read, reused from token to token
};

}  // namespace

EsitoLetturaCnf leggi_cnf(std::istream& ingresso, Matrice& matrice) {
  if (ingresso.rdbuf() == nullptr) return ContiCnf{};
  return Lettore(*ingresso.rdbuf(), matrice).leggi();
}
