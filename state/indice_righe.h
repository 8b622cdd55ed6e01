// The index from each literal to the rows it stands in: the rows of the matrix when the
// index was built, packed in one array by literal code, and the rows added after that
// (the search's one-literal rows) in a stack with one list per literal.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "state/letterali.h"
#include "state/memoria_grande.h"

class IndiceRighe {
  struct Aggiunta {
    int32_t riga;
    Cella letterale;
    int32_t seguente;  // next entry of the same literal, or -1
  };

 public:
  // The rows holding a literal, increasing, each once: the packed ones, then the added ones.
  class Righe {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = int32_t;
      using difference_type = std::ptrdiff_t;
      using pointer = const int32_t*;
      using reference = int32_t;

      iterator() = default;
      iterator(const int32_t* p, const int32_t* fine, int32_t voce, const Aggiunta* aggiunte)
          : p_(p), fine_(fine), voce_(voce), aggiunte_(aggiunte) {}
      int32_t operator*() const {
        return p_ != fine_ ? *p_ : aggiunte_[static_cast<size_t>(voce_)].riga;
      }
      iterator& operator++() {
        if (p_ != fine_) {
          ++p_;
        } else {
          voce_ = aggiunte_[static_cast<size_t>(voce_)].seguente;
        }
        return *this;
      }
      iterator operator++(int) {
        iterator prima = *this;
        ++*this;
        return prima;
      }
      bool operator==(const iterator& altro) const {
        return p_ == altro.p_ && voce_ == altro.voce_;
      }

     private:
      const int32_t* p_ = nullptr;
      const int32_t* fine_ = nullptr;
      int32_t voce_ = -1;
      const Aggiunta* aggiunte_ = nullptr;
    };

    Righe() = default;
    Righe(std::span<const int32_t> impacchettate, int32_t voce, const Aggiunta* aggiunte)
        : impacchettate_(impacchettate), voce_(voce), aggiunte_(aggiunte) {}
    iterator begin() const {
      return {impacchettate_.data(), impacchettate_.data() + impacchettate_.size(), voce_,
              aggiunte_};
    }
    iterator end() const {
      const int32_t* fine = impacchettate_.data() + impacchettate_.size();
      return {fine, fine, -1, aggiunte_};
    }
    bool empty() const { return impacchettate_.empty() && voce_ < 0; }
    // The packed rows alone, and the added ones alone (each after every packed row).
    std::span<const int32_t> impacchettate() const { return impacchettate_; }
    Righe aggiunte() const { return {{}, voce_, aggiunte_}; }
    // Counts them: meant for checks, not for the search.
    size_t size() const { return static_cast<size_t>(std::distance(begin(), end())); }

   private:
    std::span<const int32_t> impacchettate_;
    int32_t voce_ = -1;
    const Aggiunta* aggiunte_ = nullptr;
  };

  bool pronto() const { return pronto_; }
  // Forgets everything: the owner builds the index again before its next reading.
  void invalida() {
    pronto_ = false;
    aggiunte_.clear();
    testa_.clear();
  }

  // Builds the index of rows 0 to righe - 1; cella_di(r) gives the span of row r's cells.
  // Codes below `codici` only.
  template <typename CelleDi>
  void costruisci(int32_t righe, Cella codici, CelleDi&& celle_di) {
    invalida();
    const auto n = static_cast<size_t>(codici);
    inizio_.assign(n + 1, 0);
    // A row is listed once per literal even when the literal stands in it twice: the last
    // row seen for each code tells.
    std::vector<int32_t> ultima(n, -1);
    for (int32_t r = 0; r < righe; ++r) {
      for (Cella c : celle_di(r)) {
        if (!e_letterale(c) || ultima[static_cast<size_t>(c)] == r) continue;
        ultima[static_cast<size_t>(c)] = r;
        ++inizio_[static_cast<size_t>(c) + 1];
      }
    }
    for (size_t c = 0; c < n; ++c) inizio_[c + 1] += inizio_[c];
    righe_.resize(inizio_[n]);
    std::vector<uint32_t> posto(inizio_.begin(), inizio_.end() - 1);
    std::fill(ultima.begin(), ultima.end(), -1);
    for (int32_t r = 0; r < righe; ++r) {
      for (Cella c : celle_di(r)) {
        if (!e_letterale(c) || ultima[static_cast<size_t>(c)] == r) continue;
        ultima[static_cast<size_t>(c)] = r;
        righe_[posto[static_cast<size_t>(c)]++] = r;
      }
    }
    righe_impacchettate_ = righe;
    pronto_ = true;
  }

  // Rows from here on are added ones.
  int32_t righe_impacchettate() const { return righe_impacchettate_; }
  // Row r, the last row and not a packed one, now holds the literal.
  void aggiungi(int32_t r, Cella letterale);
  // Row r, the last row and not a packed one, is about to go.
  void togli_riga(int32_t r);

  // The rows holding the literal from row `da` on.
  Righe righe_con(Cella letterale, int32_t da = 0) const {
    const auto c = static_cast<size_t>(letterale);
    std::span<const int32_t> impacchettate;
    if (letterale >= 0 && c + 1 < inizio_.size()) {
      const int32_t* primo = righe_.data() + inizio_[c];
      const int32_t* fine = righe_.data() + inizio_[c + 1];
      if (da > 0) primo = std::lower_bound(primo, fine, da);
      impacchettate = {primo, fine};
    }
    int32_t voce = letterale >= 0 && c < testa_.size() ? testa_[c] : -1;
    while (voce >= 0 && aggiunte_[static_cast<size_t>(voce)].riga < da) {
      voce = aggiunte_[static_cast<size_t>(voce)].seguente;
    }
    return {impacchettate, voce, aggiunte_.data()};
  }

 private:
  bool pronto_ = false;
  int32_t righe_impacchettate_ = 0;
  VettoreGrande<uint32_t> inizio_;  // by code: where its rows begin in righe_ (one more at the end)
  VettoreGrande<int32_t> righe_;
  VettoreGrande<Aggiunta> aggiunte_;  // in the order the rows came: the last row's on top
  std::vector<int32_t> testa_;        // by code: the first entry of its list, or -1
};
