// Writers of the CSV and JSON files of the runs, and the strict JSON lines reader.

#include "console/registro_corse.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include "console/motivi_corsa.h"
#include "sources/file_cnf.h"

namespace {

// Fixed notation with six decimals gives plain digits that both the CSV and the JSON can carry
// bare: 0.5 becomes 0.500000. Anything finer than a microsecond is rounded, so a time read back
// may differ slightly from the one measured.
std::string secondi_testo(double secondi) {
  char testo[64];
  std::snprintf(testo, sizeof testo, "%.6f", secondi);
  return testo;
}

// The values of a run as text, in the order of CAMPI_CORSA; `testo[k]` tells a string.
struct Valori {
  std::vector<std::string> valori;
  std::vector<bool> testo;
};

// Both writers go through this list, so the CSV and the JSON of a run hold the same text. The
// order of the calls is a contract: it must match CAMPI_CORSA and the case numbers in
// LettoreRiga::valore, and a new field has to be added at the same position in all three.
Valori valori_di(const EsitoCorsa& e) {
  Valori v;
  auto aggiungi = [&](std::string valore, bool testo) {
    v.valori.push_back(std::move(valore));
    v.testo.push_back(testo);
  };
  aggiungi(e.file, true);
  aggiungi(std::to_string(e.euristica), false);
  aggiungi(std::string(testo_risposta(e.risposta)), true);
  aggiungi(e.motivo, true);
  for (int64_t n : {e.split, e.nodi, e.propagazioni, e.puri, e.backtrack}) {
    aggiungi(std::to_string(n), false);
  }
  aggiungi(secondi_testo(e.secondi), false);
  aggiungi(std::to_string(e.seme), false);
  for (int64_t n : {e.variabili, e.clausole, e.byte}) aggiungi(std::to_string(n), false);
  aggiungi(e.versione, true);
  return v;
}

std::string campo_csv(const std::string& valore) {
  // A value without comma, quote or line break goes out unchanged. Otherwise it is wrapped in
  // quotes and its inner quotes are doubled, so a"b becomes "a""b".
  if (valore.find_first_of(",\"\r\n") == std::string::npos) return valore;
  std::string r = "\"";
  for (char c : valore) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + "\"";
}

// A JSON string: quote, backslash and control bytes escaped; every other byte as it is (a
// file name that is no UTF-8 stays the same bytes, which this reader reads back).
std::string stringa_json(const std::string& valore) {
  std::string r = "\"";
  for (char c : valore) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      r += '\\';
      r += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      r += escape;
    } else {
      r += c;
    }
  }
  return r + "\"";
}

// ---------------------------------------------------------------------------------------
// The reader of one line.

class LettoreRiga {
 public:
  // Only a view is kept, so the text must outlive the reader. The result of oggetto owns its
  // strings and may outlive both.
  explicit LettoreRiga(std::string_view riga) : t_(riga) {}

  // The run of the line, or the reason it is not one.
  std::variant<EsitoCorsa, std::string> oggetto() {
    EsitoCorsa e;
    // One flag per field: it rejects a repeated key at once and, after the closing brace, finds
    // the first missing field. The keys themselves may come in any order.
    std::vector<bool> visti(std::size(CAMPI_CORSA), false);
    if (!simbolo('{')) return errore("atteso '{' all'inizio della riga");
    for (bool primo = true;; primo = false) {
      // A closing brace is accepted here only before the first field. After a comma a key must
      // follow, so a trailing comma is an error, while {} leaves the loop and then fails for its
      // missing fields.
      if (primo && simbolo('}')) break;
      auto chiave = stringa();
      // stringa returns nullopt both when no string starts and when one is malformed; the stored
      // reason tells them apart, so it is tested first.
      if (!motivo_stringa_.empty()) return errore(motivo_stringa_);
      if (!chiave) return errore("atteso il nome di un campo fra virgolette");
      if (!simbolo(':')) return errore("atteso ':' dopo \"" + *chiave + "\"");
      const size_t k = indice_campo(*chiave);
      if (k == std::size(CAMPI_CORSA)) return errore("campo sconosciuto \"" + *chiave + "\"");
      if (visti[k]) return errore("campo \"" + *chiave + "\" ripetuto");
      visti[k] = true;
      // The helpers return bare reasons and the position is added once, here, from where the
      // cursor stopped.
      if (auto motivo = valore(k, e)) return errore(*motivo);
      if (simbolo(',')) continue;
      if (simbolo('}')) break;
      return errore("attesa ',' o '}'");
    }
    spazi();
    if (i_ != t_.size()) return errore("testo dopo la fine dell'oggetto");
    for (size_t k = 0; k < visti.size(); ++k) {
      if (!visti[k]) return std::string("manca il campo \"") + CAMPI_CORSA[k] + "\"";
    }
    return e;
  }

 private:
  static size_t indice_campo(const std::string& chiave) {
    size_t k = 0;
    while (k < std::size(CAMPI_CORSA) && chiave != CAMPI_CORSA[k]) ++k;
    // An unknown name yields the size of CAMPI_CORSA, which the caller must test before using it
    // as an index.
    return k;
  }

  std::string errore(const std::string& motivo) const {
    return motivo + " (carattere " + std::to_string(i_ + 1) + ")";
  }

  void spazi() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r')) ++i_;
  }
  // Skips blanks, then consumes c only if it is next. On a mismatch just the blanks are consumed,
  // so callers can try one symbol after another.
  bool simbolo(char c) {
    spazi();
    if (i_ >= t_.size() || t_[i_] != c) return false;
    ++i_;
    return true;
  }

  // Four hexadecimal digits of a \u escape.
  std::optional<uint32_t> esadecimale() {
    if (i_ + 4 > t_.size()) return std::nullopt;
    uint32_t codice = 0;
    const auto [fine, e] = std::from_chars(t_.data() + i_, t_.data() + i_ + 4, codice, 16);
    // from_chars stops at the first character that is no hexadecimal digit, so 00g1 converts only
    // two; comparing the end pointer demands all four.
    if (e != std::errc() || fine != t_.data() + i_ + 4) return std::nullopt;
    i_ += 4;
    return codice;
  }

  static void utf8(uint32_t codice, std::string& r) {
    if (codice < 0x80) {
      r += static_cast<char>(codice);
    } else if (codice < 0x800) {
      r += static_cast<char>(0xC0 | (codice >> 6));
      r += static_cast<char>(0x80 | (codice & 0x3F));
    } else if (codice < 0x10000) {
      r += static_cast<char>(0xE0 | (codice >> 12));
      r += static_cast<char>(0x80 | ((codice >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (codice & 0x3F));
    } else {
      r += static_cast<char>(0xF0 | (codice >> 18));
      r += static_cast<char>(0x80 | ((codice >> 12) & 0x3F));
      r += static_cast<char>(0x80 | ((codice >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (codice & 0x3F));
    }
  }

  // A string with JSON's escapes (a surrogate pair makes one character), or nullopt: with
  // motivo_stringa_ set when it began and is wrong.
  std::optional<std::string> stringa() {
    if (!simbolo('"')) return std::nullopt;
    auto sbagliata = [&](const char* motivo) {
      // The reason is never cleared: the first malformed string ends the reading of the line, and
      // each line gets a new reader.
      motivo_stringa_ = motivo;
      return std::nullopt;
    };
    std::string r;
    while (i_ < t_.size()) {
      const char c = t_[i_++];
      if (c == '"') return r;
      // Raw control bytes, tabs included, are refused within a string; stringa_json writes them as
      // escapes, so its own output passes.
      if (static_cast<unsigned char>(c) < 0x20)
        return sbagliata("carattere di controllo nella stringa");
      if (c != '\\') {
        r += c;
        continue;
      }
      if (i_ >= t_.size()) return sbagliata("escape non valido nella stringa");
      const char e = t_[i_++];
      // The two tables run in parallel: the position of the escape letter in the first picks the
      // byte in the second.
      const std::string_view semplici = "\"\\/bfnrt";
      const std::string_view valori = "\"\\/\b\f\n\r\t";
      if (const size_t k = semplici.find(e); k != std::string_view::npos) {
        r += valori[k];
        continue;
      }
      if (e != 'u') return sbagliata("escape non valido nella stringa");
      auto codice = esadecimale();
      if (!codice) return sbagliata("escape non valido nella stringa");
      if (*codice >= 0xD800 && *codice < 0xDC00) {
        if (t_.substr(i_, 2) != "\\u") return sbagliata("escape non valido nella stringa");
        i_ += 2;
        const auto basso = esadecimale();
        if (!basso || *basso < 0xDC00 || *basso >= 0xE000)
          return sbagliata("escape non valido nella stringa");
        codice = 0x10000 + ((*codice - 0xD800) << 10) + (*basso - 0xDC00);
      } else if (*codice >= 0xDC00 && *codice < 0xE000) {
        return sbagliata("escape non valido nella stringa");
      }
      utf8(*codice, r);
    }
    return sbagliata("stringa non chiusa");
  }

  // The digits of a number as JSON writes them: the text, or empty.
  std::string_view numero() {
    spazi();
    const size_t da = i_;
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    const size_t cifre = i_;
    while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
    // At least one digit is needed, and a leading zero must stand alone: 0 passes, 007 and a lone
    // minus do not.
    if (i_ == cifre || (t_[cifre] == '0' && i_ > cifre + 1)) return {};
    if (i_ < t_.size() && t_[i_] == '.') {
      const size_t decimali = ++i_;
      while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
      if (i_ == decimali) return {};
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      const size_t esponente = i_;
      while (i_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[i_]))) ++i_;
      if (i_ == esponente) return {};
    }
    return t_.substr(da, i_ - da);
  }

  template <typename Intero>
  std::optional<std::string> intero(Intero& destinazione, int64_t minimo, const char* campo) {
    const std::string_view testo = numero();
    Intero valore{};
    // numero also accepts fractions and exponents, but from_chars for an integer stops at the
    // point or the e, so 1.0 and 1e3 fail the end test below. A value too large for the field's
    // type comes back as an error code, and the destination is left untouched.
    const auto [fine, e] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (testo.empty() || e != std::errc() || fine != testo.data() + testo.size() ||
        static_cast<long double>(valore) < static_cast<long double>(minimo)) {
      return std::string("il campo \"") + campo + "\" vuole un intero da " + std::to_string(minimo);
    }
    destinazione = valore;
    return std::nullopt;
  }

  std::optional<std::string> testo(std::string& destinazione, const char* campo) {
    auto s = stringa();
    if (!motivo_stringa_.empty()) return motivo_stringa_;
    if (!s) return std::string("il campo \"") + campo + "\" vuole una stringa";
    destinazione = std::move(*s);
    return std::nullopt;
  }

  // Reads the value of field k into e; the reason when it does not fit.
  std::optional<std::string> valore(size_t k, EsitoCorsa& e) {
    const char* campo = CAMPI_CORSA[k];
    switch (k) {
      case 0:
        return testo(e.file, campo);
      case 1:
        if (auto m = intero(e.euristica, 1, campo)) return m;
        if (e.euristica > 4) return std::string("il campo \"euristica\" vuole un intero da 1 a 4");
        return std::nullopt;
      case 2: {
        std::string r;
        if (auto m = testo(r, campo)) return m;
        const auto risposta = risposta_da_testo(r);
        if (!risposta) return "risposta sconosciuta \"" + r + "\"";
        e.risposta = *risposta;
        return std::nullopt;
      }
      case 3:
        return testo(e.motivo, campo);
      case 4:
        return intero(e.split, 0, campo);
      case 5:
        return intero(e.nodi, 0, campo);
      case 6:
        return intero(e.propagazioni, 0, campo);
      case 7:
        return intero(e.puri, 0, campo);
      case 8:
        return intero(e.backtrack, 0, campo);
      case 9: {
        const std::string t(numero());
        char* fine = nullptr;
        // strtod needs a terminated string, hence the copy above. With empty text it is not called
        // and fine stays null, so the empty test must come first below. A number such as 1e999
        // overflows to infinity and is refused.
        const double secondi = t.empty() ? -1 : std::strtod(t.c_str(), &fine);
        if (t.empty() || *fine != '\0' || !std::isfinite(secondi) || secondi < 0) {
          return std::string("il campo \"secondi\" vuole un numero di secondi da 0");
        }
        e.secondi = secondi;
        return std::nullopt;
      }
      case 10:
        return intero(e.seme, 0, campo);
      case 11:
        return intero(e.variabili, 0, campo);
      case 12:
        return intero(e.clausole, 0, campo);
      case 13:
        return intero(e.byte, 0, campo);
      default:
        return testo(e.versione, campo);
    }
  }

  std::string_view t_;
  size_t i_ = 0;
  std::string motivo_stringa_;
};

}  // namespace

std::string testo_csv(const std::vector<EsitoCorsa>& esiti) {
  std::string r;
  // r is empty only before the first name, so that name alone gets no comma.
  for (const char* campo : CAMPI_CORSA) r += std::string(r.empty() ? "" : ",") + campo;
  r += "\n";
  for (const EsitoCorsa& e : esiti) {
    const Valori v = valori_di(e);
    for (size_t k = 0; k < v.valori.size(); ++k) {
      if (k > 0) r += ',';
      r += campo_csv(v.valori[k]);
    }
    r += "\n";
  }
  return r;
}

std::string riga_json(const EsitoCorsa& e) {
  const Valori v = valori_di(e);
  std::string r = "{";
  for (size_t k = 0; k < v.valori.size(); ++k) {
    if (k > 0) r += ',';
    // The flag set in valori_di decides the form: text is quoted and escaped, numbers go bare.
    r +=
        stringa_json(CAMPI_CORSA[k]) + ":" + (v.testo[k] ? stringa_json(v.valori[k]) : v.valori[k]);
  }
  return r + "}";
}

std::string testo_json(const std::vector<EsitoCorsa>& esiti) {
  std::string r;
  for (const EsitoCorsa& e : esiti) r += riga_json(e) + "\n";
  return r;
}

CorseLette leggi_testo_json_corse(const std::string& nome, const std::string& testo) {
  std::vector<EsitoCorsa> esiti;
  int64_t numero = 0;
  // A final newline starts no further line, and a last line without one is still read. Empty text
  // gives an empty list, but a blank line reaches the reader and fails for lack of a brace.
  for (size_t da = 0; da < testo.size();) {
    size_t a = testo.find('\n', da);
    if (a == std::string::npos) a = testo.size();
    ++numero;
    auto letto = LettoreRiga(std::string_view(testo).substr(da, a - da)).oggetto();
    if (auto* motivo = std::get_if<std::string>(&letto)) {
      // The first bad line discards the runs already read: the caller gets either the whole list
      // or a message.
      return testo_errore_file_cnf(ErroreCnf{nome, numero, *motivo});
    }
    esiti.push_back(std::move(std::get<EsitoCorsa>(letto)));
    da = a + 1;
  }
  return esiti;
}

CorseLette leggi_json_corse(const std::string& nome) {
  std::error_code errore;
  // The overload with an error code does not throw, so a missing path or a folder becomes a
  // message like any other.
  if (!std::filesystem::is_regular_file(nome, errore)) return testo_file_non_aperto(nome);
  std::ifstream file(nome, std::ios::binary);
  std::ostringstream contenuto;
  // Copying an empty file sets the fail bit on contenuto, not on file, so the test below lets it
  // through as a list of no runs.
  if (file) contenuto << file.rdbuf();
  if (!file || file.bad()) return testo_file_non_aperto(nome);
  return leggi_testo_json_corse(nome, contenuto.str());
}
