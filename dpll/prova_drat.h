// The DRAT proof of an unsatisfiable answer, derived from the search as it goes: when the
// first branch of a split fails, the negation of its decisions; when both branches have
// failed, the negation of the decisions above the split; at the end the empty clause. Each
// lemma follows by unit propagation from the formula and the lemmas before it; pure
// literals, never needed by a refutation, are left out. When a split closes, the two lemmas
// of its branches (all that is still alive below it) are deleted: the live lemmas stay as
// few as the depth of the search.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dpll/osservatore.h"

class ProvaDrat : public Osservatore {
 public:
  // Writes to `file` (kept open by the caller) in the text format, or the binary one.
  // Expects every literal of the formula to name a variable X<n> with n a number without
  // leading zeros (numerabile() tells).
  ProvaDrat(std::FILE* file, bool binaria);
  ~ProvaDrat() override;
  ProvaDrat(const ProvaDrat&) = delete;
  ProvaDrat& operator=(const ProvaDrat&) = delete;

  void nodo(int64_t numero, int64_t padre, Arco arco, Cella letterale, int32_t profondita) override;

  // The search has ended. When it found the formula unsatisfiable the closures still open
  // are written and the empty clause last; otherwise the proof stays incomplete.
  void chiudi(bool insoddisfacibile);
  // The formula holds the empty clause: the proof is the empty clause alone.
  void clausola_vuota();

  bool completa() const { return completa_; }
  int64_t lemmi() const { return lemmi_; }
  // False when the buffer could not be written out.
  bool scritta();

  // Whether the literal's variable has a DIMACS number (X<n>, n without leading zeros).
  static bool numerabile(Cella letterale);

 private:
  struct Passo {
    int64_t nodo;
    Arco arco;
    Cella letterale;
    size_t decisioni;  // the negated decisions down to this call, in negate_
  };

  void scrivi(const Cella* inizio, const Cella* fine, bool cancella);
  // Appends the encoding of one literal to `dove`.
  void codifica(Cella letterale, std::string& dove) const;
  // Writes the lemma (or deletion) made of the first n negated decisions and `ultimo`
  // (none when VUOTA), copying the decisions' encoding already made.
  void scrivi_prefisso(size_t n, Cella ultimo, bool cancella);
  // The negated decisions down to the call at `livello`, then `ultimo` when it is not VUOTA.
  void componi(size_t livello, Cella ultimo);
  void lemma();
  void togli_livello();
  void scarica();

  std::FILE* file_;
  bool binaria_;
  std::string buffer_;
  std::vector<Passo> cammino_;       // the calls from the root to the current one
  std::vector<Cella> negate_;        // the negations of the split and backtrack literals on it
  std::string codice_negate_;        // their encoding, one after the other
  std::vector<size_t> fine_codice_;  // [k]: where the encoding of the first k ends
  std::vector<Cella> clausola_;      // the clause being written
  std::vector<Cella> ultimo_;        // the last lemma written
  bool scritto_vuoto_ = false;
  bool completa_ = false;
  bool errore_ = false;
  int64_t lemmi_ = 0;
};
