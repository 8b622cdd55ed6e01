// What the search steps read of the matrix without scanning it: the open rows of the scan in
// row order, the open cells of each literal and the first of them, the most present literal,
// the pure literals and (for the trace) every open literal in the order of their first cells.
// The matrix keeps it up to date at every write and every undo.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "state/bit_parole.h"
#include "state/conteggi_per_riga.h"
#include "state/insieme_righe.h"
#include "state/letterali.h"
#include "state/memoria_grande.h"

class Matrice;

// The rows the pure literal step and the heuristics scan are the rows before the first row
// with no cell ("" in column 0); of those, the open ones are those whose column 0 is not
// "true". An open cell is a cell of an open row that holds a literal code. Cells are laid
// out row after row, so the order of their indices is the order in which a scan meets them.
class Aperte {
 public:
  static constexpr int32_t NESSUNA = -1;
  static constexpr uint32_t NESSUN_INDICE = std::numeric_limits<uint32_t>::max();

  // Builds everything from the matrix as it stands.
  void costruisci(const Matrice& m);
  bool pronta() const { return pronta_; }
  // Forgets everything: the next reader builds it again.
  void invalida() { pronta_ = false; }
  // Settles what depends on first cells after the writes since the last call: only the
  // literals the writes touched are looked at again. Readers call it first.
  void rivedi(const Matrice& m) {
    if (!da_rivedere_.empty() || !nel_torneo_.empty()) rivedi_segnati(m);
  }

  // Rows from here on are not scanned (INT32_MAX when every row is).
  int32_t limite() const { return limite_; }
  // The first open row, or NESSUNA; the open row after open row r, or NESSUNA.
  int32_t prima() const { return righe_aperte_.prima(); }
  // Whether row r, below limite(), is open.
  bool aperta(int32_t r) const { return righe_aperte_.contiene(r); }
  int32_t dopo(int32_t r) const { return righe_aperte_.dopo(r); }

  // Open cells holding the literal.
  int32_t occorrenze(Cella l) const {
    return static_cast<size_t>(l) < lett_.size() ? lett_[static_cast<size_t>(l)].occ : 0;
  }
  // The literal with the most open cells, the first of them met by the scan; VUOTA when no
  // open cell is left.
  Cella piu_presente(const Matrice& m) const {
    if (!torneo_tenuto_) tieni_torneo();
    const uint64_t vincitore = chiave_nodo(1);
    return vincitore == 0 ? VUOTA : cella_di(m, primo_della_chiave(vincitore));
  }

  // Calls visita(l) for each literal with open cells, in the order of their first open cells
  // (the order in which a scan meets them first), without reaching the rows: the first cells
  // are kept in a bitmap by cell index from the first call on.
  template <typename Visita>
  void per_letterali_aperti(const Matrice& m, Visita&& visita) const {
    if (!primi_tenuti_) tieni_primi();
    for (size_t parola = 0; parola < primi_.size(); ++parola) {
      for (uint64_t bit = primi_[parola]; bit != 0; bit &= bit - 1) {
        visita(cella_di(
            m, static_cast<uint32_t>(parola * 64) + static_cast<uint32_t>(std::countr_zero(bit))));
      }
    }
  }

  int32_t numero_puri() const { return numero_puri_; }
  // The k-th pure literal (from 0) in the order of first open cells.
  Cella puro_numero(const Matrice& m, int32_t k) const;

  // The transitions of a row of the scan, each called right after the write it follows.
  // Row r has just become open (its cells are all counted here).
  void riga_aperta(const Matrice& m, int32_t r);
  // Row r has stopped being open; before the write its cell `indice` held `prima`.
  void riga_chiusa(const Matrice& m, int32_t r, uint32_t indice, Cella prima);
  // In open row r a cell of l stops being counted (it was falsified or its row closed), or
  // starts. l is looked at again from where its first cell can now be; a count that reaches
  // or leaves zero changes the verdict on the opposite too. A cell in a row after the first
  // cell's, of a literal not waiting, leaves its first cell and both verdicts as they are:
  // only its place in the tournament changes.
  void cella_tolta(Cella l, int32_t r) {
    const auto codice = static_cast<size_t>(l);
    Letterale& x = lett_[codice];
    if (x.occ > 1 && r > x.riga_primo && !bit(in_attesa_, codice)) {
      --x.occ;
      solo_nel_torneo(l);
      return;
    }
    segna(l, x.riga_primo);
    if (--x.occ == 0) segna(opposto_di(l), lett_[codice ^ 1].riga_primo);
  }
  void cella_aggiunta(Cella l, int32_t r) {
    const auto codice = static_cast<size_t>(l);
    Letterale& x = lett_[codice];
    if (x.occ > 0 && r > x.riga_primo && !bit(in_attesa_, codice)) {
      ++x.occ;
      solo_nel_torneo(l);
      return;
    }
    segna(l, x.occ == 0 ? r : std::min(r, x.riga_primo));
    if (x.occ++ == 0) segna(opposto_di(l), lett_[codice ^ 1].riga_primo);
  }
  // A row added at the end of the matrix, or the last row about to go (already out of the
  // index of occurrences).
  void riga_aggiunta(const Matrice& m, int32_t r);
  void riga_tolta(const Matrice& m, int32_t r);

  // Rows from limite() on that have cells and whose column 0 is not "true" (rows of the
  // search beyond an empty row): the matrix counts them here.
  int32_t insoddisfatte_oltre() const { return insoddisfatte_oltre_; }
  void conta_insoddisfatta_oltre(int32_t quanto) { insoddisfatte_oltre_ += quanto; }

 private:
  // Literal x to look at again; its first open cell, if it has one, is in row `da` or later
  // (da is a row or NESSUNA). While x waits in da_rivedere_, its riga_primo is the row to
  // look from: when da comes before it, x stops counting as pure at the old row (its first
  // cell may move) and is marked as moved.
  void segna(Cella x, int32_t da) {
    const auto codice = static_cast<size_t>(x);
    if (!bit(in_attesa_, codice)) {
      metti_bit(in_attesa_, codice);
      da_rivedere_.push_back(x);
    }
    Letterale& l = lett_[codice];
    if (l.riga_primo != NESSUNA && da >= l.riga_primo) return;
    if (!bit(spostato_, codice)) {
      metti_bit(spostato_, codice);
      if (puro(x)) togli_puro(x);
    }
    l.riga_primo = da;
  }
  void rivedi_segnati(const Matrice& m);
  bool primo_invariato(const Matrice& m, Cella x) const;
  // The literal in cell i of the matrix (a first open cell).
  static Cella cella_di(const Matrice& m, uint32_t i);
  // Builds the bitmap of first cells from the literals' records; keeps it from then on.
  void tieni_primi() const;
  void metti_primo(uint32_t indice) const {
    if (indice == NESSUN_INDICE) return;
    if (indice / 64 >= primi_.size()) primi_.resize(indice / 64 + 1, 0);
    metti_bit(primi_, indice);
  }
  void togli_primo(uint32_t indice) const {
    if (indice != NESSUN_INDICE) togli_bit(primi_, indice);
  }
  // The first open cell holding l in the rows of the scan from row `da` on: its row and its
  // index, or NESSUNA and the largest index. Rows that no longer hold l are passed over.
  std::pair<int32_t, uint32_t> primo_aperto(const Matrice& m, Cella l, int32_t da) const;
  // A literal's place in the tournament, in one number: more open cells, then the earlier
  // first cell, is larger; 0 for a literal without open cells.
  uint64_t chiave(Cella l) const {
    // The leaves past the last code stand for no literal.
    if (static_cast<size_t>(l) >= lett_.size()) return 0;
    const Letterale& x = lett_[static_cast<size_t>(l)];
    if (x.occ == 0) return 0;
    return uint64_t{static_cast<uint32_t>(x.occ)} << 32 | (NESSUN_INDICE - x.primo);
  }
  static uint32_t primo_della_chiave(uint64_t chiave) {
    return NESSUN_INDICE - static_cast<uint32_t>(chiave);
  }
  void rivedi_torneo(Cella l);
  void metti_puro(Cella l);
  void togli_puro(Cella l);
  void fenwick_aggiungi(int32_t r, int32_t quanto);
  void fenwick_assicura(int32_t r);

  bool pronta_ = false;
  int32_t limite_ = 0;
  int32_t insoddisfatte_oltre_ = 0;
  // The open rows below limite_.
  InsiemeRighe righe_aperte_;
  // By literal code, together so that a literal touched costs one cache line: open cells,
  // the first of them (index and row) as of the last rivedi() (while the literal waits, the
  // row is where to look from).
  struct Letterale {
    int32_t occ = 0;
    uint32_t primo = NESSUN_INDICE;
    int32_t riga_primo = NESSUNA;
  };
  VettoreGrande<Letterale> lett_;
  std::vector<Cella> da_rivedere_;
  // Literals whose count alone changed, for the tournament (a literal may come more than
  // once: the second climb stops at once).
  std::vector<Cella> nel_torneo_;
  void solo_nel_torneo(Cella l) {
    if (torneo_tenuto_) nel_torneo_.push_back(l);
  }
  // By code: waits in da_rivedere_; waits with riga_primo moved before its first cell.
  std::vector<uint64_t> in_attesa_;
  std::vector<uint64_t> spostato_;
  // A tournament over literal codes: each inner node holds the key of the better of its two
  // children, so that a literal changed climbs to the root reading the keys beside its path,
  // not the records of their literals; the root names the most present literal by its first
  // cell. Only the inner nodes 1 .. foglie_ - 1 are stored: leaf foglie_ + c is code c. Kept
  // only once asked for (heuristic 3 asks).
  mutable bool torneo_tenuto_ = false;
  mutable VettoreGrande<uint64_t> torneo_;
  void tieni_torneo() const;
  size_t foglie_ = 1;
  uint64_t chiave_nodo(size_t j) const {
    return j >= foglie_ ? chiave(static_cast<Cella>(j - foglie_)) : torneo_[j];
  }
  // The pure literals, one bit per code, and how many have their first cell in each row (a
  // pure literal counts at its riga_primo), summed by blocks of RIGHE_PER_BLOCCO rows in a
  // Fenwick tree (1-based) small enough for the caches, for the k-th in scan order.
  std::vector<uint64_t> puro_;
  int32_t numero_puri_ = 0;
  bool puro(Cella l) const { return bit(puro_, static_cast<size_t>(l)); }
  static constexpr size_t RIGHE_PER_BLOCCO = 64;
  ConteggiPerRiga puri_per_riga_;
  std::vector<int32_t> fenwick_ = std::vector<int32_t>(1, 0);
  // Bit i: cell i is the first open cell of its literal; kept only once asked for.
  mutable bool primi_tenuti_ = false;
  mutable VettoreGrande<uint64_t> primi_;
};
