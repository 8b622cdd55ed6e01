// The search without the trace over a compact copy of the clauses: the same calls, choices,
// events and answer as the search over the matrix, found from bits of rows (which rows hold
// each literal, which are open) and counts kept between calls instead of cells written,
// logged and scanned. Small formulas only (see adatta).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "state/letterali.h"

class RicercaCompatta {
 public:
  // A point of the search to come back to.
  struct Segno {
    size_t assegnati = 0;
    size_t soluzione = 0;
    size_t salvati = 0;
    size_t righe = 0;
    size_t conti = 0;
    size_t suggerimenti = 0;
  };

  // Whether the matrix as a filler leaves it can be searched here with the heuristic:
  // heuristic 3 or 4; rows 0 .. conta_clau each a non-empty run of literal cells, none twice
  // in a row (so that a row's bit counts one cell), but for empty rows at the end; and few
  // enough rows and literals that a pass over the bits of every literal per call costs less
  // than the matrix's upkeep.
  static bool adatta(int32_t euristica);

  // Copies the rows 0 .. conta_clau of matrix_cnf, the unit list and soluzione; expects
  // adatta().
  explicit RicercaCompatta(int32_t euristica);
  ~RicercaCompatta();
  RicercaCompatta(const RicercaCompatta&) = delete;
  RicercaCompatta& operator=(const RicercaCompatta&) = delete;

  // The compact search running now, or nullptr (for the tests' checks between events).
  static const RicercaCompatta* in_corso() { return in_corso_; }
  // What differs between the kept sets and counts and a recount from the clauses and the
  // assignment, or "". Holds between the steps: after a literal's propagation, not within it.
  std::string differenze_dal_ricalcolo() const;

  // Unit propagation of the unit list, with the events of the search over the matrix; true
  // at the first box, leaving everything as it stands then.
  bool propaga();
  // The first row not satisfied, or -1 when every row is.
  int32_t prima_insoddisfatta() const;
  // The pure literal step: a pure literal drawn as the matrix's step draws it becomes the
  // only unit, told to the observers; false when there is none.
  bool cerca_puri();
  // The splitting literal of the heuristic; expects cerca_puri() just before, on the same
  // assignment. Never VUOTA while a row is open.
  Cella scegli();

  void svuota_unitarie() { unitarie_.quante = 0; }
  // The literal becomes the only unit of the next call.
  void nuova_unitaria(Cella letterale) {
    unitarie_.quante = 0;
    unitarie_.metti(letterale);
  }
  Cella prima_unitaria() const { return unitarie_[0]; }

  // Saves the open rows and the counts; expects cerca_puri() on the same assignment (as for
  // a split). The mark is for one ripristina, which drops every later mark.
  Segno segna();
  // Back to the mark: the assignments made since are undone, the open rows are those saved.
  void ripristina(const Segno& segno);
  // Writes soluzione as the search over the matrix leaves it: as it was at the start, then
  // the literals propagated on the current path.
  void scrivi_soluzione() const;

 private:
  using Parola = uint64_t;

  // Literals in order, in room that grows only when asked: the propagation writes them
  // through a pointer, with no look at the room for each.
  struct Pila {
    std::vector<Cella> posti;
    size_t quante = 0;

    // Room for `altre` more; where the first goes.
    Cella* prepara(size_t altre) {
      if (posti.size() < quante + altre) posti.resize(quante + altre);
      return posti.data();
    }
    void metti(Cella c) { prepara(1)[quante++] = c; }
    Cella operator[](size_t i) const { return posti[i]; }
    const Cella* begin() const { return posti.data(); }
    const Cella* end() const { return posti.data() + quante; }
  };

  std::span<const Parola> righe_di(Cella c) const {
    return {righe_di_.data() + static_cast<size_t>(c) * parole_, parole_};
  }
  // The open rows with `lunghezza` open cells (heuristic 4).
  Parola* di_lunghezza(int32_t lunghezza) {
    return per_lunghezza_.data() + static_cast<size_t>(lunghezza) * parole_;
  }
  const Parola* di_lunghezza(int32_t lunghezza) const {
    return per_lunghezza_.data() + static_cast<size_t>(lunghezza) * parole_;
  }
  bool libera(Cella c) const { return valore_[static_cast<size_t>(c >> 1)] == VUOTA; }
  const Cella* riga_inizio(int32_t r) const {
    return celle_.data() + inizio_riga_[static_cast<size_t>(r)];
  }
  const Cella* riga_fine(int32_t r) const {
    return celle_.data() + inizio_riga_[static_cast<size_t>(r) + 1];
  }

  template <bool Corte, bool Osservata, size_t W>
  bool propaga_con();
  // conta_ and the pure literals brought to the current assignment, the cheapest way now
  // (the instructions each would take): from the rows satisfied since they were last, from
  // the bits of the free variables, or from a scan of the open rows. Made twice, for
  // processors with and without the instruction that counts bits.
  [[gnu::target_clones("popcnt", "default")]] void aggiorna_conta();
  template <size_t W>
  void conta_dai_bit();
  void conta_dalla_scansione();
  void conta_dalle_soddisfatte();
  void conta_puri();
  bool prima_di(Cella a, int32_t ra, Cella b, int32_t rb) const;
  // per_variabile_ by the variables of the open cells of the rows of `righe`; voci_ the
  // variables in the order the scan of those rows meets them.
  void conta_scorrendo(const Parola* righe);
  // What a count from the bits costs with `libere` free variables, each reading `parole`
  // words.
  size_t costo_dai_bit(size_t libere, size_t parole) const;
  // The k-th pure literal, in the order the scan meets them: by their first open cells.
  Cella puro(int32_t k);
  Cella piu_contata() const;
  Cella primo_con(int32_t quante);
  Cella piu_presente_in_piu_corte();
  template <size_t W>
  Cella piu_presente_dai_bit(const Parola* corte) const;
  bool prima_di_variabile(Cella a, int32_t ra, Cella b, int32_t rb) const;
  Cella primo_aperto(bool con_segno) const;

  int32_t euristica_;
  bool corte_;            // heuristic 4: the open rows are kept by length too
  size_t parole_ = 0;     // words of a set of rows
  size_t variabili_ = 0;  // the variables of the clauses
  int32_t lunghe_ = 0;    // the longest row's cells
  // The clauses: row r is celle_[inizio_riga_[r] .. inizio_riga_[r+1]); every cell a literal.
  std::vector<Cella> celle_;
  std::vector<uint32_t> inizio_riga_;
  // For each literal code, the rows that hold it.
  std::vector<Parola> righe_di_;

  // The assignment: per variable (code >> 1) the true literal, VUOTA while free.
  std::vector<Cella> valore_;
  // The rows not satisfied; with heuristic 4 also the rows by their open cells, from 0 to
  // lunghe_, where a satisfied row keeps the length it had: the open rows of a length are
  // those in both sets.
  std::vector<Parola> aperte_;
  std::vector<Parola> per_lunghezza_;
  std::vector<Parola> corte_aperte_;  // heuristic 4's shortest open rows, for one call
  // Of each open row, in one word: how many cells are open (the high half), and the XOR of
  // their codes (the low half), which is the open literal itself when one is left. adatta
  // takes only formulas whose codes, and so the lengths of rows, stay below 2^16.
  struct Aperte {
    uint32_t parola;

    static constexpr uint32_t UNA = uint32_t{1} << 16;  // one open cell
    int32_t quante() const { return static_cast<int32_t>(parola >> 16); }
    Cella resto() const { return static_cast<Cella>(parola & (UNA - 1)); }
    // One cell of code c more among the open ones.
    void aggiungi(Cella c) { parola = (parola + UNA) ^ static_cast<uint32_t>(c); }
    // The open cell of code c closes: returns how many are left.
    int32_t togli(Cella c) {
      parola = (parola - UNA) ^ static_cast<uint32_t>(c);
      return quante();
    }
    bool operator==(const Aperte&) const = default;
  };
  std::vector<Aperte> righe_;
  // By literal code: its open cells (the open rows that hold it) while its variable is free,
  // 0 for both literals of an assigned variable, as they were when the open rows were
  // aperte_contate_ and the first assegnati_contati_ literals were true; saved by each mark.
  std::vector<int32_t> conta_;
  std::vector<Parola> aperte_contate_;
  size_t assegnati_contati_ = 0;
  // The pure literals of conta_, a bit by code, and how many; saved by each mark.
  std::vector<Parola> puri_in_bit_;
  int32_t puri_contati_ = 0;
  // Heuristic 4's last count, by variable, and the variables in the order it met them.
  std::vector<int32_t> per_variabile_;
  std::vector<Cella> voci_;
  std::vector<std::pair<int32_t, Cella>> puri_;  // puro's room: first open row, literal
  // Heuristic 3's last choice above the current assignment: the most open cells a literal
  // had then, and the row of the first cell with as many. Below it counts only fall: while
  // the most is still `massimo`, no row before `riga` holds a cell with that many.
  struct Suggerimento {
    int32_t massimo = 0;
    int32_t riga = 0;
    size_t assegnati = 0;  // of a saved one: the literals true at its mark
  };
  Suggerimento suggerimento_;
  // By mark, the suggestion for what lies below it: the one in force when it was taken, then
  // the choice made on the mark's own assignment.
  std::vector<Suggerimento> suggerimenti_salvati_;

  Pila assegnati_;  // the true literals, in the order they became true
  // Of each mark, one after another: the open rows, the rows by length, the pure literals
  // and how many.
  std::vector<Parola> salvati_;
  std::vector<Aperte> righe_salvate_;
  std::vector<int32_t> conti_salvati_;  // conta_ at each mark
  Pila soluzione_;                      // the literals propagated on the path, in order
  std::string soluzione_iniziale_;
  Pila unitarie_;
  static inline const RicercaCompatta* in_corso_ = nullptr;
  // A literal is in the unit list of the running propagation when its mark is turno_.
  std::vector<uint64_t> in_elenco_;
  uint64_t turno_ = 0;
  // For the observers, by entry of the unit list: the row that gave it, the list's length
  // after it.
  std::vector<int32_t> ragioni_;
  std::vector<uint32_t> dopo_;
};
