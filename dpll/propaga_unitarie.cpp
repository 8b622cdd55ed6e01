// Unit propagation and the clause check, with their trace.

#include "dpll/propaga_unitarie.h"

#include <span>
#include <string>

#include "dpll/osservatore.h"
#include "dpll/scansione_righe.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

// The text of the trace line that lists the unit list, kept up to date by appending the
// entries added since it was last printed: the list only grows within one step.
struct VettoreUnitarie {
  std::string testo;
  int32_t voci = 0;

  void azzera() {
    testo = "DEBUG: VETTORE UNITARIE : [ ";
    voci = 0;
  }
  void stampa_aggiornato() {
    for (; voci < conta_num_unitarie; ++voci) {
      testo += testo_cella(unitarie[static_cast<size_t>(voci)]);
      testo += ' ';
    }
    stampa_riga(testo, ']');
  }
};

// The ends of the trace lines that name the literal under propagation, made once for it:
// each row it changes prints them again.
struct CodeDelLetterale {
  std::string uguale;   // "] == L (let_selezionato)"
  std::string opposto;  // "] = !L è opposto di L (let_selezionato)"

  void prepara(Cella letterale) {
    if (!traccia_attiva) return;
    const std::string_view testo = testo_cella(letterale);
    uguale.assign("] == ").append(testo).append(" (let_selezionato)");
    opposto.assign("] = ")
        .append(testo_cella(opposto_di(letterale)))
        .append(" è opposto di ")
        .append(testo)
        .append(" (let_selezionato)");
  }
};

// With the trace on: acts on row r, whose number is written as numero, for the literal under
// propagation; returns whether a cell changed. The lines of each cell changed go out
// together, after the write: they do not read the matrix.
bool applica_alla_riga(int32_t r, const NumeroScritto& numero, Cella letterale,
                       const CodeDelLetterale& code) {
  const Cella opposto_letterale = opposto_di(letterale);
  const std::span<const Cella> riga = matrix_cnf.riga(r);
  bool cambiata = false;
  for (int32_t c = 0; c < static_cast<int32_t>(riga.size()); ++c) {
    // The span sees the writes below: cells change in place.
    const Cella valore = riga[static_cast<size_t>(c)];
    if (valore == letterale) {
      cambiata = true;
      matrix_cnf.imposta(r, 0, VERA);
      stampa_riga(TRACCIA_LINEA_LUNGA, '\n', "DEBUG: Trovato matrix_cnf[", numero, "][", c,
                  code.uguale, '\n', "DEBUG: impostato matrix_cnf[", numero, "][0] = \"",
                  testo_cella(VERA), "\"");
    } else if (valore == opposto_letterale) {
      cambiata = true;
      matrix_cnf.imposta(r, c, FALSA);
      stampa_riga(TRACCIA_LINEA_LUNGA, '\n', "DEBUG: matrix_cnf[", numero, "][", c, code.opposto,
                  '\n', "DEBUG: impostato matrix_cnf[", numero, "][", c,
                  "] = ", testo_cella(FALSA));
    }
  }
  return cambiata;
}

// The clause check's line for a row that keeps an open literal, from either of its tests.
constexpr char NON_HO_BOX[] = "DEBUG: Trovato un letterale! sicuramente NON ho box";

// The literals of the unit list while propaga_unitarie runs: the list only grows meanwhile.
InsiemeCodici nell_elenco;

void accoda_unitaria(int32_t r, Cella letterale);
bool controlla_clausola(int32_t r, const NumeroScritto& numero);

enum class EsitoRiga { invariata, cambiata, box };

// Which of the two lists of the index name a row: a row holds the literal (or its opposite)
// only if the literal's (or the opposite's) list names it.
struct Elenchi {
  bool con;
  bool contro;
};

// Without the trace: what applica_alla_riga and then controlla_clausola decide on row r,
// found in one look at its cells. A row holding the literal gets "true" in column 0 only:
// every reader passes over a row so marked, so its other cells need no write and no undo.
// Otherwise the cells of the opposite become "false", and the cells left open make a box, a
// unit or nothing. Inlined by force: it runs for every row a propagation reaches, where a
// call costs some 6% of a search.
[[gnu::always_inline]] inline EsitoRiga applica_senza_traccia(int32_t r,
                                                              std::span<const Cella> riga,
                                                              Cella letterale, Elenchi elenchi) {
  const Cella opposto_letterale = opposto_di(letterale);
  if (elenchi.con) {
    bool con = false;
    for (Cella valore : riga) con = con || valore == letterale;
    if (con) {
      matrix_cnf.imposta(r, 0, VERA);
      return EsitoRiga::cambiata;
    }
    if (!elenchi.contro) return EsitoRiga::invariata;
  }
  bool contro = false;
  int32_t aperte = 0;
  Cella ultima = VUOTA;
  for (int32_t c = 0; c < static_cast<int32_t>(riga.size()); ++c) {
    const Cella valore = riga[static_cast<size_t>(c)];
    if (valore == opposto_letterale) {
      contro = true;
      matrix_cnf.imposta(r, c, FALSA);
    } else if (valore != VUOTA && valore != FALSA) {
      ++aperte;
      ultima = valore;
    }
  }
  if (!contro) return EsitoRiga::invariata;
  if (aperte == 0) return EsitoRiga::box;
  if (aperte == 1) accoda_unitaria(r, ultima);
  return EsitoRiga::cambiata;
}

// With the trace: applica_alla_riga, then the clause check of a changed row.
EsitoRiga applica_con_traccia(int32_t r, Cella letterale, const CodeDelLetterale& code) {
  const NumeroScritto numero = numero_scritto(r);
  if (!applica_alla_riga(r, numero, letterale, code)) return EsitoRiga::invariata;
  stampa_riga("DEBUG: Clausola ", numero, " modificata! Inizio controllo");
  return controlla_clausola(r, numero) ? EsitoRiga::box : EsitoRiga::cambiata;
}

// Calls visita(r, elenchi) for each row of two increasing sequences, in increasing order, a
// row in both once, saying which name it; stops at the first call that returns true, and
// returns whether one did.
template <typename A, typename B, typename Visita>
bool unisci(A a, A fine_a, B b, B fine_b, Visita&& visita) {
  while (a != fine_a || b != fine_b) {
    int32_t r;
    Elenchi elenchi{true, false};
    if (b == fine_b || (a != fine_a && *a <= *b)) {
      r = *a++;
      if (b != fine_b && *b == r) {
        ++b;
        elenchi.contro = true;
      }
    } else {
      r = *b++;
      elenchi = {false, true};
    }
    if (visita(r, elenchi)) return true;
  }
  return false;
}

// Propagates one literal through the rows that hold it or its opposite, in row order, as a
// scan of every row would meet them. Returns true at a box.
bool propaga_letterale(Cella letterale) {
  static CodeDelLetterale code;
  code.prepara(letterale);
  const int32_t fine = conta_clau;
  bool box = false;
  // True when the propagation ends at row r: past the rows examined, or at a box. Inlined by
  // force into each walk of the rows below.
  const auto visita = [&](int32_t r, Elenchi elenchi) __attribute__((always_inline)) {
    if (r >= fine) return true;
    if (matrix_cnf.chiusa_nei_conteggi(r)) return false;
    const std::span<const Cella> riga = matrix_cnf.riga_esistente(r);  // the index names it
    if (riga.empty() || riga[0] == VERA) return false;
    const EsitoRiga esito = traccia_attiva ? applica_con_traccia(r, letterale, code)
                                           : applica_senza_traccia(r, riga, letterale, elenchi);
    if (esito != EsitoRiga::box) return false;
    notifica([r, letterale](Osservatore& o) { o.conflitto(r, letterale); });
    traccia("DEBUG: **************** Trovato BOX! ****************");
    box = true;
    return true;
  };
  // Every added row comes after every indexed one: the open indexed rows of the literal and
  // of its opposite come from the bits, or else from merging their two lists; then the open
  // added rows follow, looked at cell by cell.
  if (const RigheInBit* bit = matrix_cnf.righe_in_bit()) {
    const auto da_bit = [&](int32_t r, bool con, bool contro) __attribute__((always_inline)) {
      return visita(r, Elenchi{con, contro});
    };
    if (bit->per_aperte_con(letterale, da_bit)) return box;
  } else {
    const std::span<const int32_t> con = matrix_cnf.righe_indicizzate_con(letterale);
    const std::span<const int32_t> contro = matrix_cnf.righe_indicizzate_con(opposto_di(letterale));
    if (unisci(con.begin(), con.end(), contro.begin(), contro.end(), visita)) return box;
  }
  for (int32_t r = matrix_cnf.aggiunta_aperta(0); r >= 0; r = matrix_cnf.aggiunta_aperta(r + 1)) {
    Elenchi elenchi{false, false};
    for (const Cella c : matrix_cnf.riga_esistente(r)) {
      elenchi.con = elenchi.con || c == letterale;
      elenchi.contro = elenchi.contro || c == opposto_di(letterale);
    }
    if ((r >= fine || elenchi.con || elenchi.contro) && visita(r, elenchi)) break;
  }
  return box;
}

// A row with a single open literal: it joins the unit list unless some position holds it.
void accoda_unitaria(int32_t r, Cella letterale) {
  traccia("DEBUG: la clausola matrix_cnf[", r, "] ora ha solo la clausola: ", testo_di(letterale));
  if (!nell_elenco.aggiungi(letterale)) {
    if (!traccia_attiva) return;  // the positions are looked for only to be printed
    for (size_t posizione = 0; posizione < unitarie.size(); ++posizione) {
      if (unitarie[posizione] != letterale) continue;
      traccia("DEBUG: ", testo_cella(letterale),
              " era già presente nelle unitarie alla posizione: ", posizione);
    }
    return;
  }
  notifica([&](Osservatore& o) { o.unitaria(letterale, r); });
  const size_t posizione = unitarie.size();
  unitarie.push_back(letterale);
  traccia("DEBUG: Impostato unitarie[", posizione, "]=", testo_di(letterale));
  ++conta_num_unitarie;
}

// With the trace on: checks row r, whose number is written as numero, after a change: a
// satisfied row becomes "true" in every cell; a row with no open cell is a box (true); a row
// with one open literal puts it in the unit list unless it is already there.
bool controlla_clausola(int32_t r, const NumeroScritto& numero) {
  if (matrix_cnf.cella(r, 0) == VERA) {
    matrix_cnf.imposta_riga(r, VERA);
    stampa_riga("DEBUG: matrix_cnf[", numero, "][0] = ", testo_cella(VERA),
                ". Imposto tutta la clausola a true\nDEBUG: NON ho trovato box nella clausola ",
                numero);
    return false;
  }
  // Two literal cells or more: neither a box nor a unit, whatever else the row holds.
  if (matrix_cnf.letterali_tenuti() && matrix_cnf.letterali(r) >= 2) {
    stampa_riga(NON_HO_BOX);
    return false;
  }
  int32_t aperte = 0;
  Cella ultima = VUOTA;
  for (Cella valore : matrix_cnf.riga(r)) {
    if (valore == VUOTA || valore == FALSA) continue;
    if (aperte == 0) stampa_riga(NON_HO_BOX);
    ++aperte;
    ultima = valore;
  }
  if (aperte == 0) return true;
  if (aperte == 1) accoda_unitaria(r, ultima);
  return false;
}

}  // namespace

void nuova_clausola_unitaria(int32_t r, Cella letterale) {
  matrix_cnf.scrivi_riga_unitaria(r, letterale);
  unitarie.assign(1, letterale);
  conta_num_unitarie = 1;
}

void imposta_letterale_scelto(int32_t r, Cella letterale) {
  traccia("DEBUG: impostato matrix_cnf[", r, "][0] con il letterale scelto");
  nuova_clausola_unitaria(r, letterale);
}

bool propaga_unitarie() {
  static VettoreUnitarie vettore;
  traccia(TRACCIA_LINEA_LUNGA);
  traccia("DEBUG: ______________________Inizio Unit Propagate_____________________");
  traccia("DEBUG: numero clausole unitarie totale: ", conta_num_unitarie);
  if (traccia_attiva) vettore.azzera();
  nell_elenco.svuota();
  for (Cella u : unitarie) nell_elenco.aggiungi(u);
  for (int32_t i = 0; i < conta_num_unitarie; ++i) {
    if (traccia_attiva) vettore.stampa_aggiornato();
    const Cella let_selezionato = unitarie[static_cast<size_t>(i)];
    // Valid through the propagation: it interns no literal.
    const std::string_view testo = testo_cella(let_selezionato);
    traccia("DEBUG: ______________Selezionato clausola unitaria: \"", testo, "\"______________");
    if (propaga_letterale(let_selezionato)) return true;
    soluzione += testo;
    soluzione += ' ';
    notifica([&](Osservatore& o) { o.assegnato(let_selezionato, i); });
    traccia("DEBUG: SOLUZIONE PARZIALE: ", soluzione);
  }
  traccia("DEBUG: _______________________fine unit propagate______________________");
  return false;
}
