// Building the refutation of a recorded search.

#include "dpll/refutazione.h"

#include <algorithm>

namespace {

// Binary search, so the clause must be sorted; each clause stored in a derivation is, having
// passed through normalizzata.
bool contiene(const std::vector<Cella>& clausola, Cella letterale) {
  return std::binary_search(clausola.begin(), clausola.end(), letterale);
}

std::vector<Cella> normalizzata(std::vector<Cella> clausola) {
  std::sort(clausola.begin(), clausola.end());
  clausola.erase(std::unique(clausola.begin(), clausola.end()), clausola.end());
  return clausola;
}

// Gives each recorded call the id of a derivation whose clause refutes it, or -1. Boxes are
// resolved back to a clause over their path, and internal calls combine the clauses of their
// children. Good for one costruisci() only, which moves the result out.
class Costruttore {
 public:
  explicit Costruttore(const Esplorazione& r) : r_(r), originali_(r.clausole().size(), -1) {}

  Refutazione costruisci() {
    const auto& nodi = r_.nodi();
    figli_.assign(nodi.size(), {});
    for (size_t n = 1; n < nodi.size(); ++n) {
      figli_[static_cast<size_t>(nodi[n].padre)].push_back(static_cast<int32_t>(n));
    }
    esito_.per_nodo.assign(nodi.size(), -1);
    // Backwards, because a child has a higher number than its parent: its entry in per_nodo must
    // be ready when the parent reads it.
    for (size_t n = nodi.size(); n-- > 0;) esito_.per_nodo[n] = clausola_del_nodo(n);
    return std::move(esito_);
  }

 private:
  int32_t aggiungi(Derivazione d) {
    esito_.derivazioni.push_back(std::move(d));
    return static_cast<int32_t>(esito_.derivazioni.size() - 1);
  }

  // A row becomes a derivation at its first use, and later uses share that id.
  int32_t originale(int32_t riga) {
    int32_t& id = originali_[static_cast<size_t>(riga)];
    if (id < 0) {
      Derivazione d;
      d.clausola = normalizzata(r_.clausole()[static_cast<size_t>(riga)]);
      d.originale = riga;
      id = aggiungi(std::move(d));
    }
    return id;
  }

  int32_t risolvi(int32_t a, int32_t b, Cella v) {
    Derivazione d;
    d.clausola = risolvente(esito_.derivazioni[static_cast<size_t>(a)].clausola,
                            esito_.derivazioni[static_cast<size_t>(b)].clausola, v);
    d.da[0] = a;
    d.da[1] = b;
    d.su = v;
    return aggiungi(std::move(d));
  }

  // The reference lasts only until the next aggiungi, which may reallocate the list.
  const std::vector<Cella>& clausola(int32_t id) const {
    return esito_.derivazioni[static_cast<size_t>(id)].clausola;
  }

  // A box: from the empty row back along the path, latest literal first.
  int32_t foglia(size_t n) {
    const auto& nodi = r_.nodi();
    int32_t id = originale(nodi[n].conflitto);
    // A reason row holds, besides its own literal, only opposites of literals made true earlier,
    // so going backwards no resolved variable comes back. With A decided, B a unit from {!A, B}
    // and {!A, !B} empty, resolving on B leaves {!A}.
    for (auto m = static_cast<int64_t>(n); m >= 0; m = nodi[static_cast<size_t>(m)].padre) {
      const auto& assegnati = nodi[static_cast<size_t>(m)].assegnati;
      for (size_t i = assegnati.size(); i-- > 0;) {
        const Assegnato& a = assegnati[i];
        // Pure and split literals have no reason row to resolve with: their opposites stay in the
        // clause for the callers to deal with.
        if (a.motivo != Motivo::unitaria || a.ragione < 0) continue;
        if (!contiene(clausola(id), opposto_di(a.letterale))) continue;
        id = risolvi(id, originale(a.ragione), positivo_di(a.letterale));
      }
    }
    return id;
  }

  int32_t clausola_del_nodo(size_t n) {
    const NodoRegistrato& nodo = r_.nodi()[n];
    if (nodo.esito == EsitoNodo::box) return nodo.conflitto >= 0 ? foglia(n) : -1;
    if (nodo.esito != EsitoNodo::interno) return -1;
    const auto& figli = figli_[n];
    int32_t primo = -1;
    int32_t secondo = -1;
    Cella deciso = VUOTA;
    for (int32_t f : figli) {
      const NodoRegistrato& figlio = r_.nodi()[static_cast<size_t>(f)];
      if (figlio.arco == Arco::backtrack) {
        secondo = esito_.per_nodo[static_cast<size_t>(f)];
      } else {
        primo = esito_.per_nodo[static_cast<size_t>(f)];
        deciso = figlio.letterale;
      }
    }
    if (primo < 0) return -1;
    // The branch that does not use its decision refutes the call by itself.
    if (!contiene(clausola(primo), opposto_di(deciso))) return primo;
    // Reached when the first clause needs the decision: without a refuted second branch the call
    // has no refutation.
    if (figli.size() < 2 || secondo < 0) return -1;
    if (!contiene(clausola(secondo), deciso)) return secondo;
    // Each clause holds one sign of the decision, so it cancels: {!A, C} and {A, D} give {C, D}.
    return risolvi(primo, secondo, positivo_di(deciso));
  }

  const Esplorazione& r_;
  std::vector<int32_t> originali_;  // by row: its derivation, or -1
  std::vector<std::vector<int32_t>> figli_;
  Refutazione esito_;
};

}  // namespace

// Expects v in its positive form, and drops both signs of it from both clauses; a literal the two
// share is kept once.
std::vector<Cella> risolvente(const std::vector<Cella>& a, const std::vector<Cella>& b, Cella v) {
  std::vector<Cella> r;
  for (Cella c : a) {
    if (positivo_di(c) != v) r.push_back(c);
  }
  for (Cella c : b) {
    if (positivo_di(c) != v) r.push_back(c);
  }
  return normalizzata(std::move(r));
}

Refutazione deriva_refutazione(const Esplorazione& registrazione) {
  return Costruttore(registrazione).costruisci();
}
