// The proof's lemmas, their deletions, and the text and binary encodings.

#include "dpll/prova_drat.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

constexpr size_t BLOCCO = 1 << 16;

uint64_t numero(Cella letterale) { return numero_dimacs(letterale); }

}  // namespace

ProvaDrat::ProvaDrat(std::FILE* file, bool binaria) : file_(file), binaria_(binaria) {}

ProvaDrat::~ProvaDrat() { scarica(); }

bool ProvaDrat::numerabile(Cella letterale) { return numero_dimacs(letterale) != 0; }

void ProvaDrat::scarica() {
  if (buffer_.empty()) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) errore_ = true;
  buffer_.clear();
}

bool ProvaDrat::scritta() {
  scarica();
  return !errore_ && std::fflush(file_) == 0;
}

void ProvaDrat::scrivi(const Cella* inizio, const Cella* fine, bool cancella) {
  if (binaria_) {
    buffer_ += cancella ? 'd' : 'a';
    for (const Cella* c = inizio; c != fine; ++c) {
      uint64_t v = 2 * numero(*c) + (e_negato(*c) ? 1 : 0);
      while (v >= 0x80) {
        buffer_ += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
      }
      buffer_ += static_cast<char>(v);
    }
    buffer_ += '\0';
  } else {
    if (cancella) buffer_ += "d ";
    for (const Cella* c = inizio; c != fine; ++c) {
      char cifre[24];
      char* dove = cifre;
      if (e_negato(*c)) *dove++ = '-';
      dove = std::to_chars(dove, cifre + sizeof cifre - 1, numero(*c)).ptr;
      *dove++ = ' ';
      buffer_.append(cifre, static_cast<size_t>(dove - cifre));
    }
    buffer_ += "0\n";
  }
  if (buffer_.size() >= BLOCCO) scarica();
}

void ProvaDrat::codifica(Cella letterale, std::string& dove) const {
  if (binaria_) {
    uint64_t v = 2 * numero(letterale) + (e_negato(letterale) ? 1 : 0);
    while (v >= 0x80) {
      dove += static_cast<char>((v & 0x7f) | 0x80);
      v >>= 7;
    }
    dove += static_cast<char>(v);
    return;
  }
  char cifre[24];
  char* fine = cifre;
  if (e_negato(letterale)) *fine++ = '-';
  fine = std::to_chars(fine, cifre + sizeof cifre - 1, numero(letterale)).ptr;
  *fine++ = ' ';
  dove.append(cifre, static_cast<size_t>(fine - cifre));
}

void ProvaDrat::scrivi_prefisso(size_t n, Cella ultimo, bool cancella) {
  buffer_ += binaria_ ? (cancella ? "d" : "a") : (cancella ? "d " : "");
  buffer_.append(codice_negate_, 0, fine_codice_[n]);
  if (ultimo != VUOTA) codifica(ultimo, buffer_);
  if (binaria_) {
    buffer_ += '\0';
  } else {
    buffer_ += "0\n";
  }
  if (buffer_.size() >= BLOCCO) scarica();
}

void ProvaDrat::componi(size_t livello, Cella ultimo) {
  const size_t n = cammino_[livello].decisioni;
  clausola_.assign(negate_.begin(), negate_.begin() + static_cast<std::ptrdiff_t>(n));
  if (ultimo != VUOTA) clausola_.push_back(ultimo);
}

// Writes clausola_ as a lemma. A first branch that is itself a split gives again the clause
// its closure has just written: it is not repeated.
void ProvaDrat::lemma() {
  if (clausola_ == ultimo_) return;
  ultimo_ = clausola_;
  // clausola_ is a prefix of the negated decisions, with at most one literal after it.
  const size_t n = std::min(clausola_.size(), negate_.size());
  const bool prefisso = std::equal(
      clausola_.begin(), clausola_.begin() + static_cast<std::ptrdiff_t>(n), negate_.begin());
  if (prefisso && clausola_.size() <= n + 1) {
    scrivi_prefisso(n, clausola_.size() > n ? clausola_.back() : VUOTA, false);
  } else {
    scrivi(clausola_.data(), clausola_.data() + clausola_.size(), false);
  }
  ++lemmi_;
  scritto_vuoto_ = clausola_.empty();
}

// The deepest call is left. If it was a split's second branch, that split has failed on
// both sides: its clause is written, then the two lemmas of its branches are deleted.
void ProvaDrat::togli_livello() {
  const Passo uscito = cammino_.back();
  cammino_.pop_back();
  negate_.resize(cammino_.back().decisioni);
  codice_negate_.resize(fine_codice_[negate_.size()]);
  if (uscito.arco != Arco::backtrack) return;
  const size_t livello = cammino_.size() - 1;
  // The second branch's lemma, when its top split wrote one, is the last lemma written.
  componi(livello, opposto_di(uscito.letterale));
  const bool seconda_scritta = clausola_ == ultimo_;
  componi(livello, VUOTA);
  lemma();
  if (scritto_vuoto_) return;  // after the empty clause nothing is left to check
  const size_t n = cammino_[livello].decisioni;
  scrivi_prefisso(n, uscito.letterale, true);
  if (seconda_scritta) scrivi_prefisso(n, opposto_di(uscito.letterale), true);
}

void ProvaDrat::nodo(int64_t numero, int64_t padre, Arco arco, Cella letterale, int32_t) {
  if (arco == Arco::radice) {
    cammino_.assign(1, Passo{numero, arco, letterale, 0});
    negate_.clear();
    codice_negate_.clear();
    fine_codice_.assign(1, 0);
    return;
  }
  while (cammino_.size() > 1 && cammino_.back().nodo != padre) togli_livello();
  if (arco == Arco::backtrack) {
    // The first branch has failed: the decisions down to it, its own literal included.
    componi(cammino_.size() - 1, letterale);
    lemma();
  }
  if (arco == Arco::split || arco == Arco::backtrack) {
    negate_.push_back(opposto_di(letterale));
    codifica(negate_.back(), codice_negate_);
    fine_codice_.resize(negate_.size() + 1);
    fine_codice_[negate_.size()] = codice_negate_.size();
  }
  cammino_.push_back(Passo{numero, arco, letterale, negate_.size()});
}

void ProvaDrat::chiudi(bool insoddisfacibile) {
  if (!insoddisfacibile) {
    scarica();
    return;
  }
  while (cammino_.size() > 1) togli_livello();
  if (!scritto_vuoto_) {
    scrivi(nullptr, nullptr, false);
    ++lemmi_;
  }
  completa_ = true;
  scarica();
}

void ProvaDrat::clausola_vuota() {
  scrivi(nullptr, nullptr, false);
  ++lemmi_;
  completa_ = true;
  scarica();
}
