// The proof's lemmas, their deletions, and the text and binary encodings.

#include "dpll/prova_drat.h"

#include <string_view>

namespace {

constexpr size_t BLOCCO = 1 << 16;

// The DIMACS number of a variable text X<n>, or 0.
uint64_t numero(Cella letterale) {
  std::string_view testo = testo_cella(positivo_di(letterale));
  if (testo.size() < 2 || testo[0] != 'X' || testo[1] == '0' || testo.size() > 20) return 0;
  uint64_t n = 0;
  for (char c : testo.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  return n;
}

}  // namespace

ProvaDrat::ProvaDrat(std::FILE* file, bool binaria) : file_(file), binaria_(binaria) {}

ProvaDrat::~ProvaDrat() { scarica(); }

bool ProvaDrat::numerabile(Cella letterale) { return numero(letterale) != 0; }

void ProvaDrat::scarica() {
  if (buffer_.empty()) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) errore_ = true;
  buffer_.clear();
}

bool ProvaDrat::scritta() {
  scarica();
  return !errore_ && std::fflush(file_) == 0;
}

void ProvaDrat::scrivi(const std::vector<Cella>& clausola, bool cancella) {
  if (binaria_) {
    buffer_ += cancella ? 'd' : 'a';
    for (Cella c : clausola) {
      uint64_t v = 2 * numero(c) + (e_negato(c) ? 1 : 0);
      while (v >= 0x80) {
        buffer_ += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
      }
      buffer_ += static_cast<char>(v);
    }
    buffer_ += '\0';
  } else {
    if (cancella) buffer_ += "d ";
    for (Cella c : clausola) {
      if (e_negato(c)) buffer_ += '-';
      buffer_ += std::to_string(numero(c));
      buffer_ += ' ';
    }
    buffer_ += "0\n";
  }
  if (buffer_.size() >= BLOCCO) scarica();
}

// The decisions on the path down to the call at `livello` (the edges that lead to it),
// pure literals left out, each negated: the clause that call's failure gives.
std::vector<Cella> ProvaDrat::decisioni_fino_a(size_t livello) const {
  std::vector<Cella> clausola;
  for (size_t i = 1; i <= livello; ++i) {
    const Passo& p = cammino_[i];
    if (p.arco == Arco::split || p.arco == Arco::backtrack)
      clausola.push_back(opposto_di(p.letterale));
  }
  return clausola;
}

// Writes a lemma, kept alive in the subtree of the call at `livello`. A first branch that
// is itself a split gives again the clause its closure has just written: it is not repeated.
void ProvaDrat::lemma(std::vector<Cella> clausola, size_t livello) {
  if (clausola == ultimo_) return;
  ultimo_ = clausola;
  scrivi(clausola, false);
  ++lemmi_;
  scritto_vuoto_ = clausola.empty();
  cammino_[livello].lemmi.push_back(std::move(clausola));
}

// The deepest call is left. If it was a split's second branch, that split has failed on
// both sides: its clause is written and every lemma of its subtree deleted.
void ProvaDrat::togli_livello() {
  Passo uscito = std::move(cammino_.back());
  cammino_.pop_back();
  Passo& sopra = cammino_.back();
  for (auto& l : uscito.lemmi) sopra.lemmi.push_back(std::move(l));
  if (uscito.arco != Arco::backtrack) return;
  // `sopra` is the split: its clause subsumes what was derived below it.
  std::vector<std::vector<Cella>> sotto = std::move(sopra.lemmi);
  sopra.lemmi.clear();
  const size_t livello = cammino_.size() - 1;
  const std::vector<Cella> chiusura = decisioni_fino_a(livello);
  ultimo_ = chiusura;
  scrivi(chiusura, false);
  ++lemmi_;
  scritto_vuoto_ = chiusura.empty();
  // After the empty clause nothing is left to check: no deletion is worth writing.
  if (!scritto_vuoto_) {
    for (const auto& l : sotto) scrivi(l, true);
  }
  // Alive in the subtree of the split's parent, when there is one.
  cammino_[livello > 0 ? livello - 1 : 0].lemmi.push_back(chiusura);
}

void ProvaDrat::nodo(int64_t numero, int64_t padre, Arco arco, Cella letterale, int32_t) {
  if (arco == Arco::radice) {
    cammino_.assign(1, Passo{numero, arco, letterale, {}});
    return;
  }
  while (cammino_.size() > 1 && cammino_.back().nodo != padre) togli_livello();
  if (arco == Arco::backtrack) {
    // The first branch has failed: the decisions down to it, its own literal included.
    std::vector<Cella> clausola = decisioni_fino_a(cammino_.size() - 1);
    clausola.push_back(letterale);
    lemma(std::move(clausola), cammino_.size() - 1);
  }
  cammino_.push_back(Passo{numero, arco, letterale, {}});
}

void ProvaDrat::chiudi(bool insoddisfacibile) {
  if (!insoddisfacibile) {
    scarica();
    return;
  }
  while (cammino_.size() > 1) togli_livello();
  if (!scritto_vuoto_) {
    scrivi({}, false);
    ++lemmi_;
  }
  completa_ = true;
  scarica();
}

void ProvaDrat::clausola_vuota() {
  scrivi({}, false);
  ++lemmi_;
  completa_ = true;
  scarica();
}
