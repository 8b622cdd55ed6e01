// The forward RUP checker: clause database, two watched literals, the top-level trail, the
// lemma check and the deletions.

#include "verificatore.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

// Serves both as "no reason" in motivo_ and as "no clause found" in cancella, so aggiungi must
// never hand it out as an id.
constexpr uint32_t NESSUNO = std::numeric_limits<uint32_t>::max();
constexpr int8_t VERO = 1;
constexpr int8_t FALSO = -1;
constexpr size_t SECCHI_INIZIALI = 1024;
constexpr size_t SPRECO_MINIMO = size_t{1} << 16;  // arena words

// Scrambles all the bits of x, because firma adds these values up and the buckets are picked from
// the low bits of the sum alone.
uint64_t mescola(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// How good a literal is as a watch: true, then unassigned, then false.
int pregio(int8_t valore) { return valore + 1; }

}  // namespace

void Verificatore::cresci(uint32_t codice) {
  // The two signs of a variable have codes that differ in the last bit, so room is made for both:
  // code 6 needs 8 entries, and 4 in motivo_. The size stays even.
  const size_t necessari = static_cast<size_t>(codice | 1) + 1;
  const size_t nuovi = std::max(necessari, valore_.size() * 2);
  osservatori_.resize(nuovi);
  valore_.resize(nuovi, 0);
  timbro_.resize(nuovi, 0);
  motivo_.resize(nuovi / 2, NESSUNO);
}

// Leaves in normale_ the literals of `codici` each once, in their order, with timbro_ marking
// exactly them with timbro_attuale_.
void Verificatore::normalizza(const std::vector<uint32_t>& codici) {
  // Raising the stamp unmarks every literal at once without touching the array. When the counter
  // wraps to 0 the array has to be cleared, since 0 is also the mark of a fresh entry.
  if (++timbro_attuale_ == 0) {
    std::fill(timbro_.begin(), timbro_.end(), 0);
    timbro_attuale_ = 1;
  }
  normale_.clear();
  for (const uint32_t codice : codici) {
    assicura_variabile(codice);
    if (timbro_[codice] == timbro_attuale_) continue;
    timbro_[codice] = timbro_attuale_;
    normale_.push_back(codice);
  }
}

// Addition makes the result independent of order, but a repeated literal would change it, so
// callers pass normale_. Equal values don't prove equal sets; cancella still compares the
// literals.
uint64_t Verificatore::firma(const std::vector<uint32_t>& codici) const {
  uint64_t somma = mescola(codici.size());
  for (const uint32_t codice : codici) somma += mescola(codice);
  return somma;
}

// Expects an unassigned literal. Both signs are written so that a lookup never has to negate. The
// trail entry is also the work item that propaga picks up later.
void Verificatore::assegna(uint32_t codice, uint32_t motivo) {
  valore_[codice] = VERO;
  valore_[codice ^ 1] = FALSO;
  motivo_[codice >> 1] = motivo;
  traccia_.push_back(codice);
}

// Propagates the trail from testa_ over the watched clauses; false at a conflict. The
// literal a clause implies is moved to its first place, the two watches are its first two.
bool Verificatore::propaga() {
  while (testa_ < traccia_.size()) {
    const uint32_t falso = traccia_[testa_++] ^ 1;
    // The reference survives the push_back further down: a new watch is not false, so it lands in
    // another literal's list, and the outer vector doesn't grow here.
    std::vector<Osservatore>& lista = osservatori_[falso];
    size_t letto = 0;
    size_t scritto = 0;
    const size_t quanti = lista.size();
    while (letto < quanti) {
      const Osservatore osservatore = lista[letto++];
      if (valore_[osservatore.bloccante] == VERO) {
        lista[scritto++] = osservatore;
        continue;
      }
      const Clausola& clausola = clausole_[osservatore.clausola];
      uint32_t* letterali = arena_.data() + clausola.inizio;
      // Puts the falsified watch second, so that the first place holds the other watch, the only
      // literal left to imply if no replacement turns up.
      if (letterali[0] == falso) std::swap(letterali[0], letterali[1]);
      const uint32_t primo = letterali[0];
      if (valore_[primo] == VERO) {
        lista[scritto++] = {osservatore.clausola, primo};
        continue;
      }
      bool spostato = false;
      for (uint32_t k = 2; k < clausola.lunghezza; ++k) {
        if (valore_[letterali[k]] != FALSO) {
          std::swap(letterali[1], letterali[k]);
          osservatori_[letterali[1]].push_back({osservatore.clausola, primo});
          spostato = true;
          break;
        }
      }
      // The clause now sits in the list of its new watch. Not copying it to scritto is what drops
      // it from this one.
      if (spostato) continue;
      lista[scritto++] = {osservatore.clausola, primo};
      // Every literal is false. The unread watchers must still be moved down before the resize, or
      // their clauses would lose a watch for good.
      if (valore_[primo] == FALSO) {
        while (letto < quanti) lista[scritto++] = lista[letto++];
        lista.resize(scritto);
        testa_ = traccia_.size();
        return false;
      }
      assegna(primo, osservatore.clausola);
    }
    lista.resize(scritto);
  }
  return true;
}

// Expects the first livello trail entries to be already propagated, as testa_ restarts after them.
// Watches are not restored, since any two positions will do once their literals are unassigned
// again. motivo_ keeps old entries, so it means something only for assigned variables.
void Verificatore::torna_al_livello_zero(size_t livello) {
  for (size_t i = livello; i < traccia_.size(); ++i) {
    valore_[traccia_[i]] = 0;
    valore_[traccia_[i] ^ 1] = 0;
  }
  traccia_.resize(livello);
  testa_ = livello;
}

void Verificatore::collega(uint32_t id) {
  const uint32_t* letterali = arena_.data() + clausole_[id].inizio;
  osservatori_[letterali[0]].push_back({id, letterali[1]});
  osservatori_[letterali[1]].push_back({id, letterali[0]});
}

// Relies on the watches being the first two literals. These are distinct, so the id occurs once in
// each list and the search can stop there. List order is free, hence the swap with the last entry.
void Verificatore::scollega(uint32_t id) {
  const uint32_t* letterali = arena_.data() + clausole_[id].inizio;
  for (int i = 0; i < 2; ++i) {
    std::vector<Osservatore>& lista = osservatori_[letterali[i]];
    for (size_t j = 0; j < lista.size(); ++j) {
      if (lista[j].clausola == id) {
        lista[j] = lista.back();
        lista.pop_back();
        break;
      }
    }
  }
}

void Verificatore::ricostruisci_tabella(size_t secchi) {
  // The count must be a power of two for the mask to reach every bucket.
  secchi_.assign(secchi, {});
  for (uint32_t id = 0; id < clausole_.size(); ++id) {
    if (clausole_[id].viva) secchi_[clausole_[id].firma & (secchi - 1)].push_back(id);
  }
}

void Verificatore::inserisci_firma(uint32_t id) {
  // quante_vive_ already includes the new clause: with 1024 buckets, the 1025th live clause
  // doubles them to 2048.
  if (secchi_.empty() || quante_vive_ > secchi_.size()) {
    ricostruisci_tabella(std::max(SECCHI_INIZIALI, secchi_.size() * 2));
    return;  // the rebuilt table holds id already
  }
  secchi_[clausole_[id].firma & (secchi_.size() - 1)].push_back(id);
}

void Verificatore::togli_firma(uint32_t id) {
  std::vector<uint32_t>& secchio = secchi_[clausole_[id].firma & (secchi_.size() - 1)];
  // The id must be in the bucket, because erasing end() is undefined.
  secchio.erase(std::find(secchio.begin(), secchio.end(), id));
}

// Moves the live clauses' literals to a new arena when removed ones waste more than half.
void Verificatore::compatta_arena() {
  // Both limits must be reached: 70000 wasted words beside 90000 live ones are left alone.
  if (sprecati_ < SPRECO_MINIMO || sprecati_ < vivi_) return;
  std::vector<uint32_t> nuova;
  nuova.reserve(vivi_ * 2);
  for (Clausola& clausola : clausole_) {
    if (!clausola.viva) continue;
    const uint32_t* letterali = arena_.data() + clausola.inizio;
    const size_t inizio = nuova.size();
    nuova.insert(nuova.end(), letterali, letterali + clausola.lunghezza);
    // Only the offset changes. Ids and literal order stay, so watches, reasons and buckets remain
    // valid, but pointers into the old arena do not.
    clausola.inizio = inizio;
  }
  arena_.swap(nuova);
  sprecati_ = 0;
}

void Verificatore::aggiungi(const std::vector<uint32_t>& codici) {
  normalizza(codici);
  if (normale_.size() > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
  uint32_t id;
  if (!liberi_.empty()) {
    id = liberi_.back();
    liberi_.pop_back();
  } else {
    if (clausole_.size() >= NESSUNO) throw std::bad_alloc();
    id = static_cast<uint32_t>(clausole_.size());
    clausole_.emplace_back();
  }
  const uint32_t lunghezza = static_cast<uint32_t>(normale_.size());
  clausole_[id] = {arena_.size(), lunghezza, true, firma(normale_)};
  arena_.insert(arena_.end(), normale_.begin(), normale_.end());
  vivi_ += lunghezza;
  ++quante_vive_;
  inserisci_firma(id);

  if (lunghezza == 0) {
    confutata_ = true;
    return;
  }
  // Taken after the insertion, which may have reallocated the arena.
  uint32_t* letterali = arena_.data() + clausole_[id].inizio;
  if (lunghezza == 1) {
    if (confutata_) return;
    if (valore_[letterali[0]] == FALSO) {
      confutata_ = true;
    } else if (valore_[letterali[0]] == 0) {
      assegna(letterali[0], id);
      if (!propaga()) confutata_ = true;
    }
    return;
  }
  // The two best watches first: true literals, then unassigned ones, then false ones.
  for (uint32_t posto = 0; posto < 2; ++posto) {
    // With values false, unassigned, false, true, the first pass brings the true literal to the
    // front and the second keeps the unassigned one. A literal already false would not be visited
    // again by propaga, so it is watched only when nothing better is left.
    uint32_t migliore = posto;
    for (uint32_t k = posto + 1; k < lunghezza; ++k) {
      if (pregio(valore_[letterali[k]]) > pregio(valore_[letterali[migliore]])) migliore = k;
    }
    std::swap(letterali[posto], letterali[migliore]);
  }
  // Done even after a refutation, because cancella later expects to find the watches.
  collega(id);
  if (confutata_) return;
  // The best literal is false, so all of them are.
  if (valore_[letterali[0]] == FALSO) {
    confutata_ = true;
  } else if (valore_[letterali[0]] == 0 && valore_[letterali[1]] == FALSO) {
    assegna(letterali[0], id);
    if (!propaga()) confutata_ = true;
  }
}

bool Verificatore::rup(const std::vector<uint32_t>& codici) {
  if (confutata_) return true;
  normalizza(codici);
  const size_t livello = traccia_.size();
  bool conflitto = false;
  for (const uint32_t codice : normale_) {
    // Also catches a lemma with both signs of a variable: for codes 4 and 5, the first assigns 5,
    // which the second then finds true.
    if (valore_[codice] == VERO) {
      conflitto = true;
      break;
    }
    if (valore_[codice] == 0) assegna(codice ^ 1, NESSUNO);
  }
  if (!conflitto) conflitto = !propaga();
  // Undone whatever the outcome, so the check leaves the top-level assignment as it was.
  torna_al_livello_zero(livello);
  return conflitto;
}

// Recomputes the top-level assignment from the live unit clauses alone.
void Verificatore::ricalcola_livello_zero() {
  // Starts from nothing, since any later literal may have depended on the removed reason. Unit
  // clauses have no watches, so they are found by scanning.
  torna_al_livello_zero(0);
  for (uint32_t id = 0; id < clausole_.size(); ++id) {
    const Clausola& clausola = clausole_[id];
    if (!clausola.viva || clausola.lunghezza != 1) continue;
    const uint32_t letterale = arena_[clausola.inizio];
    if (valore_[letterale] == FALSO) {
      confutata_ = true;
      return;
    }
    if (valore_[letterale] == 0) assegna(letterale, id);
  }
  if (!propaga()) confutata_ = true;
}

bool Verificatore::cancella(const std::vector<uint32_t>& codici) {
  normalizza(codici);
  const uint64_t cercata = firma(normale_);
  // Before the first insertion there are no buckets and the mask below would be meaningless.
  if (secchi_.empty()) return false;
  uint32_t trovata = NESSUNO;
  for (const uint32_t id : secchi_[cercata & (secchi_.size() - 1)]) {
    const Clausola& clausola = clausole_[id];
    if (clausola.firma != cercata || clausola.lunghezza != normale_.size()) continue;
    const uint32_t* letterali = arena_.data() + clausola.inizio;
    // Equal lengths, no repeats on either side and every literal stamped together mean the same
    // set, in whatever order.
    if (std::all_of(letterali, letterali + clausola.lunghezza,
                    [&](uint32_t l) { return timbro_[l] == timbro_attuale_; })) {
      trovata = id;
      break;
    }
  }
  if (trovata == NESSUNO) return false;

  Clausola& clausola = clausole_[trovata];
  const uint32_t* letterali = arena_.data() + clausola.inizio;
  // A top-level literal keeps its reason while it holds, and the reason keeps it first.
  const bool motivo = !confutata_ && clausola.lunghezza > 0 && valore_[letterali[0]] == VERO &&
                      motivo_[letterali[0] >> 1] == trovata;
  togli_firma(trovata);
  if (clausola.lunghezza >= 2) scollega(trovata);
  clausola.viva = false;
  vivi_ -= clausola.lunghezza;
  sprecati_ += clausola.lunghezza;
  --quante_vive_;
  liberi_.push_back(trovata);
  // Comes after the clause is unlinked and marked dead, so that it can't imply anything again. If
  // it was no reason, the current assignment doesn't rest on it and can stay.
  if (motivo) ricalcola_livello_zero();
  compatta_arena();
  return true;
}
