// The compact search's steps: propagation, the pure literal step and heuristics 3 and 4,
// each deciding what the matrix's step decides on the same clauses. A row's bit stands for
// its one cell of a literal: a cell of a free variable in an open row is open.

#include "dpll/ricerca_compatta.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <string>
#include <utility>

#include "dpll/osservatore.h"
#include "dpll/scelta_casuale.h"
#include "state/bit_parole.h"
#include "state/stato.h"

namespace {

// Past these the pass over the bits of every literal per call, or of every length, costs
// more than the matrix's own counts save.
constexpr size_t PAROLE_DEI_LETTERALI = 4096;
constexpr size_t PAROLE_DELLE_LUNGHEZZE = 4096;
static_assert(PAROLE_DEI_LETTERALI <= 65536, "a row's open cells are counted in 16 bits");

// What the two ways of counting cost, in instructions: a scan of rows by row and by cell, a
// pass over the bits by variable, by free variable and by word of a literal's rows
// (callgrind on small benchmark formulas).
constexpr size_t COSTO_RIGA = 10;
constexpr size_t COSTO_CELLA = 7;
constexpr size_t COSTO_VARIABILE = 3;
constexpr size_t COSTO_LIBERA = 12;
constexpr size_t COSTO_PAROLA = 4;
constexpr size_t COSTO_PURI = 5;  // by variable, the pure literals from the counts

// The table, with room for n entries at least.
template <typename T>
T* con_posto(std::vector<T>& tabella, size_t n) {
  if (tabella.size() < n) tabella.resize(n);
  return tabella.data();
}

// The largest of the counts, 0 for none. Made twice, for processors with and without AVX2:
// with it, eight counts to an instruction (heuristic 3 asks at every split).
[[gnu::target_clones("avx2", "default")]] int32_t massimo_di(const int32_t* conti, size_t n) {
  int32_t massimo = 0;
  for (size_t i = 0; i < n; ++i) massimo = std::max(massimo, conti[i]);
  return massimo;
}

// Whether a literal with `di` open cells is pure when its opposite has `opposto`.
constexpr bool puro_fra(int32_t di, int32_t opposto) { return di > 0 && opposto == 0; }

size_t parole_per(int32_t righe) { return (static_cast<size_t>(righe) + 63) / 64; }

// The clause rows of the rows in use: the rows before the first empty one, which with every
// empty row after it the search never changes and its scans pass over.
struct Forma {
  int32_t righe = 0;
  int32_t piu_lunga = 0;  // cells of the longest clause row
  bool adatta = true;     // every cell of a clause row a literal, none twice in its row
};

Forma forma_della_matrice() {
  Forma forma;
  std::vector<int32_t> vista(static_cast<size_t>(limite_codici()), -1);
  for (int32_t r = 0; r <= conta_clau; ++r) {
    const auto riga = matrix_cnf.riga(r);
    if (riga.empty()) continue;
    forma.adatta = forma.adatta && forma.righe == r;
    forma.righe = r + 1;
    for (Cella c : riga) {
      forma.adatta = forma.adatta && e_letterale(c) && vista[static_cast<size_t>(c)] != r;
      if (e_letterale(c)) vista[static_cast<size_t>(c)] = r;
    }
    forma.piu_lunga = std::max(forma.piu_lunga, static_cast<int32_t>(riga.size()));
  }
  return forma;
}

// Calls visita(r) for each row of the set from row `da` on, increasing; stops when visita
// returns true.
template <typename Visita>
bool per_righe(const uint64_t* righe, size_t parole, Visita&& visita, int32_t da = 0) {
  uint64_t da_qui = ~uint64_t{0} << (da % 64);  // of the first word, the rows from da on
  for (auto w = static_cast<size_t>(da) / 64; w < parole; ++w, da_qui = ~uint64_t{0}) {
    for (uint64_t bit = righe[w] & da_qui; bit != 0; bit &= bit - 1) {
      if (visita(static_cast<int32_t>(w * 64) + std::countr_zero(bit))) return true;
    }
  }
  return false;
}

// Calls f.template operator()<W>() with W = parole for sets of rows of up to eight words,
// whose loops the compiler then knows the length of; with W = 0, for loops of parole_, past.
template <typename F>
[[gnu::always_inline]] inline auto per_parole(size_t parole, F&& f) {
  switch (parole) {
    case 1:
      return f.template operator()<1>();
    case 2:
      return f.template operator()<2>();
    case 3:
      return f.template operator()<3>();
    case 4:
      return f.template operator()<4>();
    case 5:
      return f.template operator()<5>();
    case 6:
      return f.template operator()<6>();
    case 7:
      return f.template operator()<7>();
    case 8:
      return f.template operator()<8>();
    default:
      return f.template operator()<0>();
  }
}

// The first row of both sets, which must share one.
inline int32_t prima_comune(const uint64_t* a, const uint64_t* b) {
  size_t w = 0;
  while ((a[w] & b[w]) == 0) ++w;
  return static_cast<int32_t>(w * 64) + std::countr_zero(a[w] & b[w]);
}

int32_t prima_riga(const uint64_t* righe, size_t parole) {
  for (size_t w = 0; w < parole; ++w) {
    if (righe[w] != 0) return static_cast<int32_t>(w * 64) + std::countr_zero(righe[w]);
  }
  return -1;
}

}  // namespace

size_t RicercaCompatta::costo_dai_bit(size_t libere, size_t parole) const {
  return COSTO_VARIABILE * variabili_ + libere * (COSTO_LIBERA + COSTO_PAROLA * parole);
}

bool RicercaCompatta::adatta(int32_t euristica) {
  if (euristica != 3 && euristica != 4) return false;
  if (conta_clau + 1 != matrix_cnf.num_righe()) return false;
  const size_t parole = parole_per(conta_clau + 1);
  if (static_cast<size_t>(limite_codici()) * parole > PAROLE_DEI_LETTERALI) return false;
  const Forma forma = forma_della_matrice();
  if (!forma.adatta) return false;
  return euristica == 3 ||
         (static_cast<size_t>(forma.piu_lunga) + 1) * parole <= PAROLE_DELLE_LUNGHEZZE;
}

RicercaCompatta::RicercaCompatta(int32_t euristica)
    : euristica_(euristica), corte_(euristica == 4) {
  // adatta has seen every row up to the last with cells hold literals: the rows after it are
  // empty.
  int32_t righe = conta_clau + 1;
  while (righe > 0 && matrix_cnf.riga(righe - 1).empty()) --righe;
  parole_ = parole_per(righe);
  const auto codici = static_cast<size_t>(limite_codici());
  assert(codici <= Aperte::UNA);  // adatta: codes times words at most PAROLE_DEI_LETTERALI
  inizio_riga_.push_back(0);
  righe_di_.assign(codici * parole_, 0);
  for (int32_t r = 0; r < righe; ++r) {
    const auto riga = matrix_cnf.riga(r);
    celle_.insert(celle_.end(), riga.begin(), riga.end());
    inizio_riga_.push_back(static_cast<uint32_t>(celle_.size()));
    lunghe_ = std::max(lunghe_, static_cast<int32_t>(riga.size()));
    for (Cella c : riga)
      metti_bit(righe_di_, static_cast<size_t>(c) * parole_ * 64 + static_cast<size_t>(r));
  }
  valore_.assign(codici / 2, VUOTA);
  aperte_.assign(parole_, 0);
  for (int32_t r = 0; r < righe; ++r) metti_bit(aperte_, static_cast<size_t>(r));
  if (corte_) {
    per_lunghezza_.assign((static_cast<size_t>(lunghe_) + 1) * parole_, 0);
    for (int32_t r = 0; r < righe; ++r) {
      const auto lunghezza = static_cast<size_t>(riga_fine(r) - riga_inizio(r));
      metti_bit(per_lunghezza_, lunghezza * parole_ * 64 + static_cast<size_t>(r));
    }
  }
  for (int32_t r = 0; r < righe; ++r) {
    Aperte a{0};
    for (const Cella* c = riga_inizio(r); c != riga_fine(r); ++c) a.aggiungi(*c);
    righe_.push_back(a);
  }
  conta_.assign(codici, 0);
  aperte_contate_ = aperte_;
  puri_in_bit_.assign((codici + 63) / 64, 0);
  per_variabile_.assign(codici, 0);
  std::vector<bool> vista(codici / 2, false);
  for (Cella c : celle_) {
    ++conta_[static_cast<size_t>(c)];
    variabili_ += vista[static_cast<size_t>(c >> 1)] ? 0 : 1;
    vista[static_cast<size_t>(c >> 1)] = true;
  }
  conta_puri();
  for (Cella u : unitarie) unitarie_.metti(u);
  soluzione_iniziale_ = soluzione;
  in_elenco_.assign(codici, 0);
  in_corso_ = this;
}

RicercaCompatta::~RicercaCompatta() { in_corso_ = nullptr; }

std::string RicercaCompatta::differenze_dal_ricalcolo() const {
  std::string d;
  std::vector<int32_t> conta(conta_.size(), 0);
  const auto tiene = [](const std::vector<Parola>& insieme, size_t da, int32_t r) {
    return bit(insieme, da * 64 + static_cast<size_t>(r));
  };
  for (int32_t r = 0; r + 1 < static_cast<int32_t>(inizio_riga_.size()); ++r) {
    bool soddisfatta = false;
    Aperte attese{0};
    for (const Cella* c = riga_inizio(r); c != riga_fine(r); ++c) {
      soddisfatta = soddisfatta || valore_[static_cast<size_t>(*c >> 1)] == *c;
      if (!libera(*c)) continue;
      attese.aggiungi(*c);
    }
    for (const Cella* c = riga_inizio(r); c != riga_fine(r) && !soddisfatta; ++c) {
      conta[static_cast<size_t>(*c)] += libera(*c) ? 1 : 0;
    }
    if (tiene(aperte_, 0, r) == soddisfatta) d += "riga " + std::to_string(r) + " aperta; ";
    if (soddisfatta) continue;
    const Aperte& tenute = righe_[static_cast<size_t>(r)];
    if (tenute != attese) {
      d += "celle aperte della riga " + std::to_string(r) + "; ";
    }
    for (int32_t k = 0; corte_ && k <= lunghe_; ++k) {
      if (tiene(per_lunghezza_, static_cast<size_t>(k) * parole_, r) != (k == attese.quante())) {
        d += "lunghezza della riga " + std::to_string(r) + "; ";
      }
    }
  }
  // The counts by literal hold only where they were last brought up to date.
  const bool correnti = aperte_contate_ == aperte_ && assegnati_contati_ == assegnati_.quante;
  for (size_t c = 0; c < conta.size() && correnti; ++c) {
    if (conta[c] != conta_[c]) d += "celle aperte del letterale " + std::to_string(c) + "; ";
    if (puro_fra(conta[c], conta[c ^ 1]) != bit(puri_in_bit_, c)) {
      d += "puro il letterale " + std::to_string(c) + "; ";
    }
  }
  int32_t puri = 0;
  for (Parola p : puri_in_bit_) puri += std::popcount(p);
  if (correnti && puri != puri_contati_) d += "numero dei puri; ";
  return d;
}

// Propagates the unit list from its first entry: each literal made true has its open rows
// satisfied, and the open rows of its opposite lose a cell, in row order as the matrix's
// propagation meets them, each left with one open cell giving a unit (once per literal) and
// the first left with none a box (true, with everything as it stands then). A literal
// already true passes. When someone listens (Osservata), the propagation is told at its end.
template <bool Corte, bool Osservata, size_t W>
bool RicercaCompatta::propaga_con() {
  // Read once: the words written below are of the type of the sizes, which the compiler would
  // otherwise read again after each write; the stacks have room for every literal that can
  // come.
  const size_t parole = W != 0 ? W : parole_;
  Parola* const aperte = aperte_.data();
  Parola* const lunghezze = per_lunghezza_.data();
  const Parola* const bit_di = righe_di_.data();
  Aperte* const righe = righe_.data();
  Cella* const valore = valore_.data();
  uint64_t* const in_elenco = in_elenco_.data();
  const uint64_t turno = turno_;
  const size_t codici = in_elenco_.size();
  Cella* const unitarie = unitarie_.prepara(codici);
  Cella* const assegnati = assegnati_.prepara(codici);
  size_t quante = unitarie_.quante;
  size_t quanti_assegnati = assegnati_.quante;
  // The observers' account: the row of each unit, the list's length after each entry.
  int32_t* const ragioni = Osservata ? con_posto(ragioni_, quante + codici) : nullptr;
  uint32_t* const dopo = Osservata ? con_posto(dopo_, quante + codici) : nullptr;
  int32_t riga_box = -1;
  // Makes the literal true; true at a box.
  const auto assegna = [&](Cella letterale) __attribute__((always_inline)) {
    Cella& v = valore[letterale >> 1];
    if (v != VUOTA) {
      // Only a literal already true comes twice: the first time satisfied all its rows.
      assert(v == letterale);
      return false;
    }
    v = letterale;
    assegnati[quanti_assegnati++] = letterale;
    const Parola* const con = bit_di + static_cast<size_t>(letterale) * parole;
    const Cella opposto = opposto_di(letterale);
    const Parola* const contro = bit_di + static_cast<size_t>(opposto) * parole;
    // The open rows of the opposite in word w lose a cell; true at a box.
    const auto togli = [&](size_t w) __attribute__((always_inline)) {
      for (Parola bit = contro[w] & aperte[w]; bit != 0; bit &= bit - 1) {
        const int32_t r = static_cast<int32_t>(w * 64) + std::countr_zero(bit);
        Aperte& riga = righe[r];
        const int32_t rimaste = riga.togli(opposto);
        if constexpr (Corte) {
          const Parola b = bit & -bit;
          lunghezze[static_cast<size_t>(rimaste + 1) * parole + w] &= ~b;
          lunghezze[static_cast<size_t>(rimaste) * parole + w] |= b;
        }
        if (rimaste > 1) continue;
        if (rimaste == 0) {
          riga_box = r;
          return true;
        }
        const Cella unitaria = riga.resto();
        if (in_elenco[unitaria] == turno) continue;
        in_elenco[unitaria] = turno;
        if constexpr (Osservata) ragioni[quante] = r;
        unitarie[quante++] = unitaria;
      }
      return false;
    };
    if constexpr (W != 0) {
      // Word by word with the word known at compile time, in place of loops.
      return [&]<size_t... w>(std::index_sequence<w...>) __attribute__((always_inline)) {
        ((aperte[w] &= ~con[w]), ...);
        return (togli(w) || ...);
      }
      (std::make_index_sequence<W>{});
    } else {
      for (size_t w = 0; w < parole; ++w) aperte[w] &= ~con[w];
      for (size_t w = 0; w < parole; ++w) {
        if (togli(w)) return true;
      }
      return false;
    }
  };
  bool box = false;
  size_t i = 0;
  for (; i < quante; ++i) {
    box = assegna(unitarie[i]);
    if constexpr (Osservata) dopo[i] = static_cast<uint32_t>(quante);
    if (box) break;
  }
  // The entries propagated are the path's next literals.
  std::copy(unitarie, unitarie + i, soluzione_.prepara(i) + soluzione_.quante);
  soluzione_.quante += i;
  if constexpr (Osservata) {
    const Propagazione p{{unitarie, quante},
                         {ragioni, quante},
                         {dopo, i + (box ? 1 : 0)},
                         unitarie_.quante,
                         riga_box};
    notifica([&](Osservatore& o) { o.propagazione(p); });
  }
  unitarie_.quante = quante;
  assegnati_.quante = quanti_assegnati;
  return box;
}

bool RicercaCompatta::propaga() {
  ++turno_;
  for (Cella u : unitarie_) in_elenco_[static_cast<size_t>(u)] = turno_;
  const bool osservata = !osservatori.empty();
  return per_parole(parole_, [this, osservata]<size_t W>() {
    if (corte_) return osservata ? propaga_con<true, true, W>() : propaga_con<true, false, W>();
    return osservata ? propaga_con<false, true, W>() : propaga_con<false, false, W>();
  });
}

int32_t RicercaCompatta::prima_insoddisfatta() const { return prima_riga(aperte_.data(), parole_); }

RicercaCompatta::Segno RicercaCompatta::segna() {
  // cerca_puri has just brought the counts to this assignment.
  assert(aperte_contate_ == aperte_ && assegnati_contati_ == assegnati_.quante);
  const Segno segno{assegnati_.quante,     soluzione_.quante,     salvati_.size(),
                    righe_salvate_.size(), conti_salvati_.size(), suggerimenti_salvati_.size()};
  suggerimenti_salvati_.push_back({suggerimento_.massimo, suggerimento_.riga, assegnati_.quante});
  righe_salvate_.insert(righe_salvate_.end(), righe_.begin(), righe_.end());
  conti_salvati_.insert(conti_salvati_.end(), conta_.begin(), conta_.end());
  salvati_.insert(salvati_.end(), aperte_.begin(), aperte_.end());
  salvati_.insert(salvati_.end(), per_lunghezza_.begin(), per_lunghezza_.end());
  salvati_.insert(salvati_.end(), puri_in_bit_.begin(), puri_in_bit_.end());
  salvati_.push_back(static_cast<Parola>(puri_contati_));
  return segno;
}

void RicercaCompatta::ripristina(const Segno& segno) {
  for (size_t i = segno.assegnati; i < assegnati_.quante; ++i) {
    valore_[static_cast<size_t>(assegnati_[i] >> 1)] = VUOTA;
  }
  assegnati_.quante = segno.assegnati;
  auto da = salvati_.begin() + static_cast<std::ptrdiff_t>(segno.salvati);
  const auto ricopia = [&da](std::vector<Parola>& in) {
    std::copy(da, da + static_cast<std::ptrdiff_t>(in.size()), in.begin());
    da += static_cast<std::ptrdiff_t>(in.size());
  };
  ricopia(aperte_);
  ricopia(per_lunghezza_);
  ricopia(puri_in_bit_);
  puri_contati_ = static_cast<int32_t>(*da);
  salvati_.resize(segno.salvati);
  std::copy(righe_salvate_.begin() + static_cast<std::ptrdiff_t>(segno.righe), righe_salvate_.end(),
            righe_.begin());
  righe_salvate_.resize(segno.righe);
  std::copy(conti_salvati_.begin() + static_cast<std::ptrdiff_t>(segno.conti), conti_salvati_.end(),
            conta_.begin());
  conti_salvati_.resize(segno.conti);
  std::copy(aperte_.begin(), aperte_.end(), aperte_contate_.begin());
  assegnati_contati_ = segno.assegnati;
  soluzione_.quante = segno.soluzione;
  suggerimento_ = suggerimenti_salvati_[segno.suggerimenti];
  suggerimenti_salvati_.resize(segno.suggerimenti);
}

void RicercaCompatta::conta_scorrendo(const Parola* righe) {
  // Read once: the counts written below cannot move the tables.
  std::fill(per_variabile_.begin(), per_variabile_.end(), 0);
  voci_.clear();
  const Cella* const celle = celle_.data();
  const uint32_t* const inizio = inizio_riga_.data();
  const Cella* const valore = valore_.data();
  int32_t* const conta = per_variabile_.data();
  per_righe(righe, parole_, [&](int32_t r) {
    const Cella* const fine = celle + inizio[r + 1];
    for (const Cella* c = celle + inizio[r]; c != fine; ++c) {
      if (valore[*c >> 1] != VUOTA) continue;
      const Cella voce = positivo_di(*c);
      if (conta[voce]++ == 0) voci_.push_back(voce);
    }
    return false;
  });
}

// Whether literal a, whose first open row is ra, comes before literal b, first open in rb,
// in the order of the scan.
bool RicercaCompatta::prima_di(Cella a, int32_t ra, Cella b, int32_t rb) const {
  if (ra != rb) return ra < rb;
  const Cella* c = riga_inizio(ra);
  while (*c != a && *c != b) ++c;
  return *c == a;
}

// The same for variables (a and b their positive literals): a cell of either sign counts.
bool RicercaCompatta::prima_di_variabile(Cella a, int32_t ra, Cella b, int32_t rb) const {
  if (ra != rb) return ra < rb;
  const Cella* c = riga_inizio(ra);
  while (positivo_di(*c) != a && positivo_di(*c) != b) ++c;
  return positivo_di(*c) == a;
}

// conta_ from the bits: each free variable's rows among the open ones; and the pure literals.
template <size_t W>
[[gnu::always_inline]] inline void RicercaCompatta::conta_dai_bit() {
  const size_t parole = W != 0 ? W : parole_;
  const Parola* const aperte = aperte_.data();
  const Cella* const valore = valore_.data();
  int32_t* const conta = conta_.data();
  const auto codici = static_cast<Cella>(conta_.size());
  Parola* const puri = puri_in_bit_.data();
  std::fill(puri_in_bit_.begin(), puri_in_bit_.end(), 0);
  int32_t quanti = 0;
  for (Cella v = PRIMO_LETTERALE; v < codici; v += 2) {
    int32_t positivi = 0;
    int32_t negativi = 0;
    const Parola* const p = righe_di_.data() + static_cast<size_t>(v) * parole;
    const Parola* const q = p + parole;
    if (valore[v >> 1] == VUOTA) {
      for (size_t w = 0; w < parole; ++w) {
        positivi += std::popcount(p[w] & aperte[w]);
        negativi += std::popcount(q[w] & aperte[w]);
      }
    }
    conta[v] = positivi;
    conta[v + 1] = negativi;
    // With no branch: v is even, and v + 1 in the same word.
    const Parola puro = puro_fra(positivi, negativi) ? 1 : 0;
    const Parola opposto_puro = puro_fra(negativi, positivi) ? 1 : 0;
    puri[v / 64] |= (puro | opposto_puro << 1) << (v % 64);
    quanti += static_cast<int32_t>(puro + opposto_puro);
  }
  puri_contati_ = quanti;
}

// conta_ from a scan of the open rows.
void RicercaCompatta::conta_dalla_scansione() {
  std::fill(conta_.begin(), conta_.end(), 0);
  int32_t* const conta = conta_.data();
  per_righe(aperte_.data(), parole_, [&](int32_t r) {
    for (const Cella* c = riga_inizio(r); c != riga_fine(r); ++c) conta[*c] += libera(*c) ? 1 : 0;
    return false;
  });
}

// conta_ and the pure literals from those of the last time: the free cells of the rows
// satisfied since leave them, and the literals assigned since have none. A literal left with
// none makes its opposite pure, or else stops being pure itself.
void RicercaCompatta::conta_dalle_soddisfatte() {
  int32_t* const conta = conta_.data();
  for (size_t w = 0; w < parole_; ++w) {
    for (Parola bit = aperte_contate_[w] & ~aperte_[w]; bit != 0; bit &= bit - 1) {
      const auto r = static_cast<int32_t>(w * 64) + std::countr_zero(bit);
      for (const Cella* c = riga_inizio(r); c != riga_fine(r); ++c) {
        if (!libera(*c) || --conta[*c] != 0) continue;
        if (conta[opposto_di(*c)] > 0) {
          metti_bit(puri_in_bit_, static_cast<size_t>(opposto_di(*c)));
          ++puri_contati_;
        } else {
          togli_bit(puri_in_bit_, static_cast<size_t>(*c));
          --puri_contati_;
        }
      }
    }
  }
  for (size_t i = assegnati_contati_; i < assegnati_.quante; ++i) {
    const Cella l = assegnati_[i];
    for (const Cella c : {l, opposto_di(l)}) {
      if (!puro_fra(conta[c], conta[opposto_di(c)])) continue;
      togli_bit(puri_in_bit_, static_cast<size_t>(c));
      --puri_contati_;
    }
    conta[l] = 0;
    conta[opposto_di(l)] = 0;
  }
}

// The pure literals from conta_.
void RicercaCompatta::conta_puri() {
  const int32_t* const conta = conta_.data();
  std::fill(puri_in_bit_.begin(), puri_in_bit_.end(), 0);
  int32_t quanti = 0;
  for (size_t c = PRIMO_LETTERALE; c < conta_.size(); ++c) {
    if (!puro_fra(conta[c], conta[c ^ 1])) continue;
    metti_bit(puri_in_bit_, c);
    ++quanti;
  }
  puri_contati_ = quanti;
}

// Made twice, for processors with and without the instruction that counts bits: without it
// each count is a call.
[[gnu::target_clones("popcnt", "default")]] void RicercaCompatta::aggiorna_conta() {
  size_t aperte = 0;
  size_t soddisfatte = 0;
  for (size_t w = 0; w < parole_; ++w) {
    aperte += static_cast<size_t>(std::popcount(aperte_[w]));
    soddisfatte += static_cast<size_t>(std::popcount(aperte_contate_[w] & ~aperte_[w]));
  }
  // Each way's instructions, times the rows: a row's cells taken as the rows' average.
  const size_t tutte = inizio_riga_.size() - 1;
  const size_t per_riga = COSTO_RIGA * tutte + COSTO_CELLA * celle_.size();
  const size_t dalle_soddisfatte =
      soddisfatte * per_riga + tutte * COSTO_VARIABILE * (assegnati_.quante - assegnati_contati_);
  // The two ways from scratch find the pure literals again.
  const size_t puri = tutte * COSTO_PURI * variabili_;
  const size_t dalla_scansione = aperte * per_riga + tutte * COSTO_VARIABILE * variabili_ + puri;
  const size_t dai_bit = tutte * costo_dai_bit(variabili_ - assegnati_.quante, 2 * parole_) + puri;
  if (dalle_soddisfatte <= std::min(dalla_scansione, dai_bit)) {
    conta_dalle_soddisfatte();
  } else {
    if (dalla_scansione < dai_bit) {
      conta_dalla_scansione();
      conta_puri();
    } else {
      // Inlined by force: the counts must be compiled within each clone of this function.
      per_parole(
          parole_, [this]<size_t W>() __attribute__((always_inline)) { conta_dai_bit<W>(); });
    }
  }
  std::copy(aperte_.begin(), aperte_.end(), aperte_contate_.begin());
  assegnati_contati_ = assegnati_.quante;
}

Cella RicercaCompatta::puro(int32_t k) {
  std::vector<std::pair<int32_t, Cella>>& puri = puri_;
  puri.clear();
  per_righe(puri_in_bit_.data(), puri_in_bit_.size(), [&](int32_t c) {
    puri.emplace_back(prima_comune(righe_di(c).data(), aperte_.data()), c);
    return false;
  });
  std::nth_element(puri.begin(), puri.begin() + k, puri.end(),
                   [this](const auto& a, const auto& b) {
                     return prima_di(a.second, a.first, b.second, b.first);
                   });
  return puri[static_cast<size_t>(k)].second;
}

bool RicercaCompatta::cerca_puri() {
  aggiorna_conta();
  if (puri_contati_ == 0) return false;
  const Cella scelto = puro(posizione_casuale(puri_contati_));
  assert(scelto != VUOTA);
  notifica([&](Osservatore& o) { o.puro(scelto); });
  nuova_unitaria(scelto);
  return true;
}

// The first variable of the last count by variable with the most cells.
Cella RicercaCompatta::piu_contata() const {
  Cella scelta = VUOTA;
  int32_t massimo = 0;
  for (Cella v : voci_) {
    if (per_variabile_[static_cast<size_t>(v)] > massimo) {
      massimo = per_variabile_[static_cast<size_t>(v)];
      scelta = v;
    }
  }
  return scelta;
}

// The variable with the most open cells in the open rows with the fewest open cells; ties
// go to the one the scan of those rows meets first.
[[gnu::target_clones("popcnt", "default")]] Cella RicercaCompatta::piu_presente_in_piu_corte() {
  // The rows by length still hold satisfied rows: only the open ones count.
  int32_t minima = 1;
  size_t righe = 0;
  corte_aperte_.resize(parole_);
  Parola* const corte = corte_aperte_.data();
  for (; minima <= lunghe_; ++minima) {
    const Parola* const di = di_lunghezza(minima);
    for (size_t w = 0; w < parole_; ++w) {
      corte[w] = di[w] & aperte_[w];
      righe += static_cast<size_t>(std::popcount(corte[w]));
    }
    if (righe > 0) break;
  }
  if (minima > lunghe_) return VUOTA;
  const size_t libere = variabili_ - assegnati_.quante;
  // The scan of those rows against the bits of the free variables' literals.
  const size_t scansione = righe * (COSTO_RIGA + COSTO_CELLA * static_cast<size_t>(minima));
  if (scansione < costo_dai_bit(libere, 4 * parole_)) {
    conta_scorrendo(corte);
    return piu_contata();
  }
  return per_parole(
      parole_, [&]<size_t W>()
                   __attribute__((always_inline)) { return piu_presente_dai_bit<W>(corte); });
}

// The same from the bits: each free variable's rows among the shortest; ties go to the
// variable whose first cell in those rows comes first.
template <size_t W>
[[gnu::always_inline]] inline Cella RicercaCompatta::piu_presente_dai_bit(
    const Parola* corte) const {
  const size_t parole = W != 0 ? W : parole_;
  const Cella* const valore = valore_.data();
  const auto codici = static_cast<Cella>(valore_.size() * 2);
  int32_t massimo = 0;
  Cella scelta = VUOTA;
  int32_t riga_scelta = 0;
  for (Cella v = PRIMO_LETTERALE; v < codici; v += 2) {
    if (valore[v >> 1] != VUOTA) continue;
    const Parola* const p = righe_di_.data() + static_cast<size_t>(v) * parole;
    const Parola* const q = p + parole;
    int32_t n = 0;
    for (size_t w = 0; w < parole; ++w) {
      n += std::popcount(p[w] & corte[w]) + std::popcount(q[w] & corte[w]);
    }
    if (n < massimo || n == 0) continue;
    size_t w = 0;
    while (((p[w] | q[w]) & corte[w]) == 0) ++w;
    const int32_t r = static_cast<int32_t>(w * 64) + std::countr_zero((p[w] | q[w]) & corte[w]);
    if (n > massimo || prima_di_variabile(v, r, scelta, riga_scelta)) {
      massimo = n;
      scelta = v;
      riga_scelta = r;
    }
  }
  return scelta;
}

Cella RicercaCompatta::primo_aperto(bool con_segno) const {
  const int32_t r = prima_insoddisfatta();
  if (r < 0) return VUOTA;
  for (const Cella* c = riga_inizio(r); c != riga_fine(r); ++c) {
    if (libera(*c)) return con_segno ? *c : positivo_di(*c);
  }
  return VUOTA;
}

// Of the literals with `quante` open cells, the one the scan meets first: the first open
// cell of the scan with that many, looked for from the suggested row while quante is still
// the suggested most. The choice becomes the suggestion, for the last mark too when it was
// taken on this assignment.
Cella RicercaCompatta::primo_con(int32_t quante) {
  const int32_t da = quante == suggerimento_.massimo ? suggerimento_.riga : 0;
  Cella trovato = VUOTA;
  per_righe(
      aperte_.data(), parole_,
      [&](int32_t r) {
        for (const Cella* c = riga_inizio(r); c != riga_fine(r); ++c) {
          if (conta_[static_cast<size_t>(*c)] != quante) continue;
          trovato = *c;
          suggerimento_ = {quante, r, assegnati_.quante};
          if (!suggerimenti_salvati_.empty() &&
              suggerimenti_salvati_.back().assegnati == assegnati_.quante) {
            suggerimenti_salvati_.back() = suggerimento_;
          }
          return true;
        }
        return false;
      },
      da);
  return trovato;
}

Cella RicercaCompatta::scegli() {
  // Heuristic 3 takes the counts that cerca_puri brought to the same assignment (an assigned
  // literal has none).
  const int32_t massimo = euristica_ == 3 ? massimo_di(conta_.data(), conta_.size()) : 0;
  const Cella scelta = euristica_ != 3 ? piu_presente_in_piu_corte()
                       : massimo > 0   ? primo_con(massimo)
                                       : VUOTA;
  return scelta != VUOTA ? scelta : primo_aperto(euristica_ == 3);
}

void RicercaCompatta::scrivi_soluzione() const {
  soluzione = soluzione_iniziale_;
  for (Cella c : soluzione_) {
    soluzione += testo_cella(c);
    soluzione += ' ';
  }
}
