// The refutation's lines.

#include "dpll/stampa_risoluzione.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "state/uscita.h"

namespace {

std::string testo(const std::vector<Cella>& clausola) {
  if (clausola.empty()) return "clausola vuota";
  std::string t;
  for (size_t i = 0; i < clausola.size(); ++i) {
    if (i > 0) t += " or ";
    t += testo_cella(clausola[i]);
  }
  return t;
}

// The derivations the root's clause rests on, marked.
std::vector<bool> usate(const Refutazione& r, int32_t radice) {
  // The walk starts at the root and follows the premises in da with a stack of its own, so a long
  // chain of derivations does not deepen the call stack.
  std::vector<bool> segnate(r.derivazioni.size(), false);
  std::vector<int32_t> da_visitare{radice};
  while (!da_visitare.empty()) {
    const int32_t d = da_visitare.back();
    da_visitare.pop_back();
    // A derivation that serves several others can be pushed more than once; the mark lets its
    // premises be followed only the first time.
    if (segnate[static_cast<size_t>(d)]) continue;
    segnate[static_cast<size_t>(d)] = true;
    for (int32_t p : r.derivazioni[static_cast<size_t>(d)].da) {
      // A negative entry stands for no derivation and must not be used as an index.
      if (p >= 0) da_visitare.push_back(p);
    }
  }
  return segnate;
}

}  // namespace

void stampa_risoluzione(const Refutazione& refutazione, const Esplorazione& registrazione) {
  if (registrazione.tralasciati() > 0) {
    stampa_riga("Refutazione per risoluzione non stampata: la ricerca ha fatto piu' di ",
                registrazione.nodi().size(), " chiamate");
    return;
  }
  const int32_t radice = refutazione.per_nodo.empty() ? -1 : refutazione.per_nodo[0];
  // The sign test comes first because radice is an index here. Only an empty clause at the root
  // counts as a refutation.
  if (radice < 0 || !refutazione.derivazioni[static_cast<size_t>(radice)].clausola.empty()) {
    stampa_riga("Refutazione per risoluzione: nessuna, la formula non e' stata refutata");
    return;
  }
  const std::vector<bool> segnate = usate(refutazione, radice);
  int64_t passi = 0;
  // Original clauses cost no step: 3 marked originals and 2 marked derived clauses give 2 passi.
  for (size_t d = 0; d < segnate.size(); ++d) {
    if (segnate[d] && refutazione.derivazioni[d].originale < 0) ++passi;
  }
  if (passi > MASSIMO_PASSI_RISOLUZIONE) {
    stampa_riga("Refutazione per risoluzione non stampata: ", passi, " passi (al piu' ",
                MASSIMO_PASSI_RISOLUZIONE, ")");
    return;
  }
  // Original clauses keep their number in the formula; derived ones follow the last.
  std::vector<int64_t> numero(refutazione.derivazioni.size(), 0);
  // Incremented before use: with 5 clauses the originals are (1) to (5) and the first derived one
  // is (6).
  int64_t prossimo = static_cast<int64_t>(registrazione.clausole().size());
  stampa_riga("Refutazione per risoluzione:");
  std::vector<std::pair<int32_t, size_t>> originali;  // (row, derivation), by row
  for (size_t d = 0; d < segnate.size(); ++d) {
    const Derivazione& der = refutazione.derivazioni[d];
    if (!segnate[d] || der.originale < 0) continue;
    numero[d] = der.originale + 1;
    originali.emplace_back(der.originale, d);
  }
  std::sort(originali.begin(), originali.end());
  for (const auto& [riga, d] : originali) {
    stampa_riga("(", numero[d], ") ", testo(refutazione.derivazioni[d].clausola));
  }
  // A line reads its premises' numbers from numero, so a derived premise must have a lower index
  // than the clause it yields; otherwise it would print as (0).
  for (size_t d = 0; d < segnate.size(); ++d) {
    const Derivazione& der = refutazione.derivazioni[d];
    if (!segnate[d] || der.originale >= 0) continue;
    numero[d] = ++prossimo;
    stampa_riga("(", numero[d], ") ", testo(der.clausola), "  da (",
                numero[static_cast<size_t>(der.da[0])], ") e (",
                numero[static_cast<size_t>(der.da[1])], ") su ", testo_cella(der.su));
  }
}
