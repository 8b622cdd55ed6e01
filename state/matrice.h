// The clause matrix: rows of cells kept as spans of one flat array of cell codes, an index
// from each literal to the rows it stands in (the rows added since it was built are followed
// while open instead; a dense matrix has it as bits too, with its open rows), an undo log so
// that a split saves only what its branch changes, and the counts of the open rows
// (state/aperte.h) that every write and every undo keeps. A row or cell that does not exist
// reads as "".
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "state/aggiunte_aperte.h"
#include "state/aperte.h"
#include "state/conteggi_per_riga.h"
#include "state/indice_righe.h"
#include "state/letterali.h"
#include "state/memoria_grande.h"
#include "state/righe_in_bit.h"

class Matrice {
 public:
  // A point to come back to: everything written after it can be undone.
  struct Segno {
    size_t modifiche = 0;
    size_t modifiche_colonna_0 = 0;
    size_t celle = 0;
    int32_t righe = 0;
  };

  // Changes with every write to the matrix (cells, rows, undo, emptying), and only then; no
  // two contents of any matrix share one: whatever a reader computed from the matrix holds
  // as long as this stays the same.
  uint64_t versione() const {
    if (cambiata_) {
      versione_ = ++ultima_versione_;
      cambiata_ = false;
    }
    return versione_;
  }
  // Rows that exist; every row from here on reads as "" in every cell.
  int32_t num_righe() const { return static_cast<int32_t>(inizi_.size() - 1); }
  // Cells of row r (0 for a row that does not exist); cells from here on read as "".
  int32_t lunghezza(int32_t r) const { return static_cast<int32_t>(riga_o_nulla(r).lunghezza); }
  // Cell (r, c) for any r and c.
  Cella cella(int32_t r, int32_t c) const {
    const Riga riga = riga_o_nulla(r);
    if (static_cast<uint32_t>(c) >= riga.lunghezza) return VUOTA;  // a negative c too
    return celle_[riga.inizio + static_cast<uint32_t>(c)];
  }
  std::span<const Cella> riga(int32_t r) const {
    const Riga riga = riga_o_nulla(r);
    if (riga.lunghezza == 0) return {};
    return {celle_.data() + riga.inizio, riga.lunghezza};
  }
  // The cells of row r, which must exist (0 <= r < num_righe()).
  std::span<const Cella> riga_esistente(int32_t r) const {
    assert(r >= 0 && r < num_righe());
    const Riga riga = riga_numero(r);
    return {celle_.data() + riga.inizio, riga.lunghezza};
  }
  // Rows in which the literal stands or stood, from row `da` on, increasing, each row once:
  // the indexed ones, then the added rows still open that hold it. For checks: the search
  // walks the two parts.
  std::vector<int32_t> righe_con(Cella letterale, int32_t da = 0) const;
  // The rows the index was built from (rows added since come after all of them) that hold
  // the literal, or held it before a logged write, from row `da` on, increasing.
  std::span<const int32_t> righe_indicizzate_con(Cella letterale, int32_t da = 0) const {
    if (!indice_.pronto()) costruisci_indice();
    return indice_.righe_con(letterale, da);
  }
  // Whether the counts, when kept, already say that row r is closed: no need to read it.
  bool chiusa_nei_conteggi(int32_t r) const {
    return aperte_.pronta() && r < aperte_.limite() && !aperte_.aperta(r);
  }
  // The first row from row `da` on added since the index was built (the search's
  // one-literal rows) whose column 0 is not "true", or -1: the only added rows that can
  // hold an open literal, few at a time (a search call's own row, until its propagation
  // closes it), and so walked cell by cell instead of being indexed.
  int32_t aggiunta_aperta(int32_t da) const {
    if (!indice_.pronto()) costruisci_indice();
    const int32_t base = indice_.righe_impacchettate();
    const int32_t i = aggiunte_aperte_.da(std::max(da - base, 0));
    return i == AggiunteAperte::NESSUNA ? -1 : base + i;
  }

  // The index as bits with the open indexed rows, when the matrix is dense enough for them
  // to pay (RigheInBit::convengono); nullptr otherwise.
  const RigheInBit* righe_in_bit() const {
    if (!indice_.pronto()) costruisci_indice();
    return bit_.pronte() ? &bit_ : nullptr;
  }

  // Calls visita(r, cells) for each row from 0 up to the first row whose column 0 is "",
  // passing over the rows whose column 0 is "true": the open rows of the scan, in order.
  // visita only reads the matrix.
  template <typename Visita>
  void per_righe_aperte(Visita&& visita) {
    if (const Aperte* a = conteggi()) {
      for (int32_t r = a->prima(); r != Aperte::NESSUNA; r = a->dopo(r)) visita(r, riga(r));
      return;
    }
    size_t da = 0;
    if (const RigheInBit* bit = righe_in_bit()) {
      bit->per_aperte([&](int32_t r) { visita(r, riga_esistente(r)); });
      if (bit->prima_vuota() < indice_.righe_impacchettate()) return;
      da = static_cast<size_t>(indice_.righe_impacchettate());
    }
    // Read once: the writes of visita, to its own counts, cannot move the tables.
    const uint32_t* const inizi = inizi_.data();
    const Cella* const celle = celle_.data();
    const size_t n = inizi_.size() - 1;
    for (size_t r = da; r < n; ++r) {
      const uint32_t inizio = inizi[r];
      const uint32_t lunghezza = inizi[r + 1] - inizio;
      if (lunghezza == 0) return;
      const Cella* const prima = celle + inizio;
      if (prima[0] == VERA) continue;
      visita(static_cast<int32_t>(r), std::span<const Cella>(prima, lunghezza));
    }
  }

  // The counts of the open rows, built from the matrix when no write has kept them; nullptr
  // when they would not pay (conteggi_convengono), and the readers scan instead.
  const Aperte* conteggi() {
    if (forza_conteggi_ ? !*forza_conteggi_ : !aperte_.pronta() && !conteggi_convengono()) {
      return nullptr;
    }
    if (!aperte_.pronta()) costruisci_conteggi();
    aperte_.rivedi(*this);
    return &aperte_;
  }
  // Counts kept through every write pay when a search call changes a small part of the
  // matrix: a matrix of at least CELLE_PER_CONTEGGI cells (a call changes most of a few
  // hundred cells, which are cheaper to scan), whose literals stand each in at most one row
  // in a hundred on average (otherwise every assignment reaches a good part of the rows).
  static constexpr size_t CELLE_PER_CONTEGGI = 4096;
  bool conteggi_convengono() const {
    return celle_.size() >= CELLE_PER_CONTEGGI &&
           celle_.size() * 100 <=
               static_cast<size_t>(num_righe()) * static_cast<size_t>(limite_codici());
  }
  // Counts kept (true) or not (false) whatever the size; std::nullopt: by size. For tests.
  void forza_conteggi(std::optional<bool> si) {
    forza_conteggi_ = si;
    aperte_.invalida();
  }
  // Bits built (true) or not (false) whatever the density; std::nullopt: by density. For
  // tests.
  void forza_bit(std::optional<bool> si) {
    forza_bit_ = si;
    invalida_indice();
  }
  // Whether letterali() is kept through the writes (otherwise it counts the row).
  bool letterali_tenuti() const { return aperte_.pronta(); }
  // Literal cells of row r (for any r).
  int32_t letterali(int32_t r) const {
    if (r < 0 || r >= num_righe()) return 0;
    if (aperte_.pronta()) return letterali_[static_cast<size_t>(r)];
    int32_t n = 0;
    for (Cella c : riga(r)) n += e_letterale(c) ? 1 : 0;
    return n;
  }
  // Index of the first cell of row r (an existing row) in the flat array of cells (the
  // scan's order of cells), and one past its last.
  uint32_t inizio(int32_t r) const { return inizi_[static_cast<size_t>(r)]; }
  uint32_t fine(int32_t r) const { return inizi_[static_cast<size_t>(r) + 1]; }
  // Cells of all the rows: every index below it is a cell.
  uint32_t numero_celle() const { return inizi_.back(); }
  Cella cella_numero(uint32_t indice) const { return celle_[indice]; }

  // Every row gone, every cell "", the undo log empty.
  void svuota();
  // Appends a literal at the end of row r, which must be the last row or a later one;
  // the rows between become empty rows. Not recorded for undo: fillers only.
  void aggiungi_in_coda(int32_t r, Cella letterale);
  // Pads the matrix with empty rows until it has n rows.
  void estendi_a(int32_t n);

  // Sets an existing cell, recording its old value for ripristina. Inlined by force: the
  // propagation's writes go through here.
  [[gnu::always_inline]] void imposta(int32_t r, int32_t c, Cella valore) {
    const uint32_t indice = inizi_[static_cast<size_t>(r)] + static_cast<uint32_t>(c);
    if (celle_[indice] == valore) return;
    registra(r, indice, c == 0);
    scrivi(r, indice, valore);
    if (c == 0) segui_colonna_0(r, valore != VERA);
  }
  // Sets every cell of row r to valore, recording the old values.
  void imposta_riga(int32_t r, Cella valore);
  // Writes a new one-literal row r; expects r >= num_righe() (rows from r on are "").
  void scrivi_riga_unitaria(int32_t r, Cella letterale);

  // From a mark on, writes to the rows it has are logged; a write to a later row is not, as
  // every undo takes that row away.
  Segno segna() {
    righe_protette_ = std::max(righe_protette_, num_righe());
    return {modifiche_.size(), modifiche_colonna_0_.size(), celle_.size(), num_righe()};
  }
  // Undoes every write made since the mark: cells get back their values, rows added
  // since then are gone.
  void ripristina(const Segno& segno);

 private:
  struct Riga {
    uint32_t inizio = 0;
    uint32_t lunghezza = 0;
  };
  // Row r, or a row of no cells when r does not exist (a negative r too).
  Riga riga_o_nulla(int32_t r) const {
    if (static_cast<uint32_t>(r) >= static_cast<uint32_t>(num_righe())) return {};
    return riga_numero(r);
  }
  // Row r, which must exist.
  Riga riga_numero(int32_t r) const {
    const uint32_t* const inizio = inizi_.data() + r;
    return {inizio[0], inizio[1] - inizio[0]};
  }
  // The undo log keeps the old value of each cell written: a write to column 0 (closing a
  // row, most writes) needs no cell index. Each cell's writes are in one of the two logs;
  // the counts come out the same whichever log is undone first.
  struct Modifica {
    uint32_t indice;
    Cella prima;
    int32_t riga;
  };
  struct ModificaColonna0 {
    int32_t riga;
    Cella prima;
  };
  // Logs the old value of cell `indice` of row r, in column 0 or not. Inlined by force, as
  // imposta is.
  [[gnu::always_inline]] void registra(int32_t r, uint32_t indice, bool colonna_0) {
    if (r >= righe_protette_) return;
    if (colonna_0) {
      modifiche_colonna_0_.push_back({r, celle_[indice]});
    } else {
      modifiche_.push_back({indice, celle_[indice], r});
    }
  }

  // Row r, which holds a literal, has just received it as its last cell.
  void indicizza(int32_t r);
  // Row r, which has cells, is left open or not by a write to its column 0: an added row
  // enters or leaves the added rows open, an indexed one the open rows of the bits. Only
  // column 0 opens or closes a row, and the undo log keeps column 0 apart, so only the
  // writes to it come here.
  void segui_colonna_0(int32_t r, bool aperta) {
    if (r >= indice_.righe_impacchettate()) {
      aggiunte_aperte_.segui(r - indice_.righe_impacchettate(), aperta);
    } else if (bit_.pronte()) {
      bit_.segui(r, aperta);
    }
  }
  bool aperta(int32_t r) const { return celle_[inizi_[static_cast<size_t>(r)]] != VERA; }
  // Indexes every row with the literals it holds or held before the logged writes: the
  // index is built when first read, so that filling a matrix cell by cell costs no list
  // per literal. The bits come with it when they pay.
  void costruisci_indice() const;
  template <typename CelleDi>
  void costruisci_indice_da(CelleDi&& celle_di) const;
  void invalida_indice() const {
    indice_.invalida();
    bit_.invalida();
  }
  // Writes cell `indice` of row r and brings the counts of the open rows along.
  void scrivi(int32_t r, uint32_t indice, Cella valore) {
    const Cella prima = celle_[indice];
    celle_[indice] = valore;
    nuova_versione();
    if (!aperte_.pronta()) return;
    letterali_.aggiungi(static_cast<size_t>(r),
                        (e_letterale(valore) ? 1 : 0) - (e_letterale(prima) ? 1 : 0));
    // A cell of a closed row, or of a row past the scan, counts for nothing.
    const uint32_t inizio = inizi_[static_cast<size_t>(r)];
    if (indice != inizio && (celle_[inizio] == VERA || r >= aperte_.limite())) return;
    dopo_scrittura(r, indice, prima);
  }
  void dopo_scrittura(int32_t r, uint32_t indice, Cella prima);
  // Counts the literal cells of every row, then builds the counts of the open rows.
  void costruisci_conteggi();
  // Row r, the last one, about to go: out of the counts and out of the index.
  void togli_ultima_riga();

  VettoreGrande<Cella> celle_;
  // Row r is cells inizi_[r] .. inizi_[r + 1] - 1: rows lie one after the other, and the
  // last entry is always the number of cells.
  VettoreGrande<uint32_t> inizi_ = VettoreGrande<uint32_t>(1, 0);
  mutable IndiceRighe indice_;
  // The added rows whose column 0 is not "true", by row less indice_.righe_impacchettate().
  mutable AggiunteAperte aggiunte_aperte_;
  mutable RigheInBit bit_;  // while built, the index's rows and their column 0, as bits
  VettoreGrande<Modifica> modifiche_;
  VettoreGrande<ModificaColonna0> modifiche_colonna_0_;
  // Rows below it have a mark that may bring them back: the most rows of any mark taken
  // since the matrix was emptied (at least those of every mark still to be undone).
  int32_t righe_protette_ = 0;
  ConteggiPerRiga letterali_;  // by row, while the counts are kept: cells holding a literal
  Aperte aperte_;
  std::optional<bool> forza_conteggi_;
  std::optional<bool> forza_bit_;
  // Versions come from one counter for every matrix, drawn when read after a write.
  void nuova_versione() { cambiata_ = true; }
  static inline uint64_t ultima_versione_ = 0;
  mutable uint64_t versione_ = 0;
  mutable bool cambiata_ = false;
};
