#!/usr/bin/env python3
"""Writes explorer pages without the program: a small DPLL of its own (unit propagation, pure
literals, splits on the most frequent signed literal, backtracking) records each call as a
node, builds the tree-resolution refutation of an unsatisfiable formula, makes up a trace with
exact byte offsets, and fills the template the way `dpll --esplora` does. The trace is encoded
here in blocks of a few dozen bytes cut anywhere, inside lines too, over three dictionaries:
harder for the page's decoder than the program's own blocks.

Usage: pagina_finta.py MODELLO.html USCITA.html [--caso quattro|piccioni|sat|casuale]
                       [--n N] [--variabili V] [--clausole C] [--seme S]
                       [--limite NODI] [--registra NODI] [--senza-traccia] [--json FILE]
       pagina_finta.py MODELLO.html CARTELLA --tutti   (the pages the browser test uses)
Each page's data can also be written as JSON (--json), to compare with what the program
writes.
"""

import argparse
import json
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import traccia_pagina  # noqa: E402

SEGNAPOSTO = "<!--DATI_ESPLORAZIONE-->"


def opposto(lett):
    return lett[1:] if lett.startswith("!") else "!" + lett


def variabile(lett):
    return lett[1:] if lett.startswith("!") else lett


def testo_clausola(clausola):
    return "(" + " or ".join(clausola) + ")"


class Ricerca:
    """One run: nodes in call order, derivations, trace bytes."""

    def __init__(self, clausole, seme, limite=None):
        self.clausole = clausole
        self.rng = random.Random(seme)
        self.limite = limite
        self.fermata = False
        self.nodi = []
        self.derivazioni = []
        self.originali = {}
        self.traccia = bytearray()
        self.stat = {"split": 0, "unitarie": 0, "puri": 0, "backtrack": 0, "box": 0,
                     "prof": 0}

    def riga(self, testo):
        self.traccia += (testo + "\n").encode("utf-8")

    def originale(self, k):
        if k not in self.originali:
            self.originali[k] = len(self.derivazioni)
            self.derivazioni.append({"clausola": list(self.clausole[k]), "originale": k})
        return self.originali[k]

    def risolvi(self, a, b, var):
        """Resolvent of derivations a and b on var, keeping the literals' first order."""
        ca, cb = self.derivazioni[a]["clausola"], self.derivazioni[b]["clausola"]
        assert (var in ca and "!" + var in cb) or ("!" + var in ca and var in cb), (ca, cb, var)
        nuova = []
        for lett in ca + cb:
            if variabile(lett) != var and lett not in nuova:
                nuova.append(lett)
        self.derivazioni.append({"clausola": nuova, "da": [a, b], "su": var})
        return len(self.derivazioni) - 1

    def togli_unitarie(self, d, assegnati):
        """Resolves away, latest first, the units of one call that the clause depends on."""
        for lett, etichetta, ragione in reversed(assegnati):
            if etichetta == "unitaria" and opposto(lett) in self.derivazioni[d]["clausola"]:
                d = self.risolvi(d, self.originale(ragione), variabile(lett))
        return d

    def valore(self, lett, assegn):
        v = assegn.get(variabile(lett))
        if v is None:
            return None
        return v == (not lett.startswith("!"))

    def chiama(self, padre, arco, lett, profondita, assegn):
        """One search call. Returns ("SAT", path), ("UNSAT", derivation) or ("STOP", None)."""
        i = len(self.nodi)
        nodo = {"padre": padre, "arco": arco, "letterale": lett, "profondita": profondita,
                "assegnati": [], "esito": "interno", "conflitto": -1, "traccia": [0, 0],
                "refuta": -1}
        self.nodi.append(nodo)
        self.stat["prof"] = max(self.stat["prof"], profondita)
        inizio = len(self.traccia)
        if arco == "backtrack":
            self.stat["backtrack"] += 1
            self.riga("DEBUG: backtracking... ripristino stato precedente")
        self.riga(f"DEBUG: ____ chiamata {i}, profondità {profondita}, "
                  f"{'radice' if arco == 'radice' else arco + ' ' + lett} ____")

        def chiudi():
            nodo["traccia"] = [inizio, len(self.traccia)]

        if self.limite is not None and i >= self.limite:
            nodo["esito"] = "aperto"
            self.riga("DEBUG: limite dei nodi raggiunto: la ricerca si ferma qui")
            chiudi()
            self.fermata = True
            return "STOP", None

        assegn = dict(assegn)

        def assegna(l, etichetta, ragione):
            assegn[variabile(l)] = not l.startswith("!")
            nodo["assegnati"].append([l, etichetta, ragione])

        if lett:
            assegna(lett, arco, -1)
        self.riga("DEBUG: ______________________Inizio Unit Propagate_____________________")
        conflitto = -1
        while True:
            for k, c in enumerate(self.clausole):
                if all(self.valore(l, assegn) is False for l in c):
                    conflitto = k
                    break
            if conflitto >= 0:
                break
            unitaria = None
            for k, c in enumerate(self.clausole):
                valori = [self.valore(l, assegn) for l in c]
                if True not in valori and valori.count(None) == 1:
                    unitaria = (c[valori.index(None)], k)
                    break
            if unitaria is None:
                break
            self.stat["unitarie"] += 1
            self.riga(f'DEBUG: ______________Selezionato clausola unitaria: "{unitaria[0]}"'
                      f"______________ (riga {unitaria[1]})")
            assegna(unitaria[0], "unitaria", unitaria[1])

        if conflitto >= 0:
            self.stat["box"] += 1
            nodo["esito"] = "box"
            nodo["conflitto"] = conflitto
            self.riga(f"DEBUG: **************** Trovato BOX! **************** la riga "
                      f"{conflitto} è vuota: {testo_clausola(self.clausole[conflitto])}")
            chiudi()
            d = self.togli_unitarie(self.originale(conflitto), nodo["assegnati"])
            nodo["refuta"] = d
            return "UNSAT", d

        self.riga("DEBUG: SOLUZIONE PARZIALE: " + " ".join(
            ("" if v else "!") + n for n, v in assegn.items()))
        aperte = [c for c in self.clausole if True not in [self.valore(l, assegn) for l in c]]
        if not aperte:
            nodo["esito"] = "soddisfatta"
            self.riga("DEBUG: tutte le variabili sono state assegnate! ✓")
            chiudi()
            return "SAT", None

        letterali = [l for c in aperte for l in c if self.valore(l, assegn) is None]
        puri = []
        for l in letterali:
            if opposto(l) not in letterali and l not in puri:
                puri.append(l)
        if puri:
            p = self.rng.choice(puri)
            self.stat["puri"] += 1
            self.riga(f"DEBUG: Scelto il letterale puro: {p}")
            chiudi()
            esito, d = self.chiama(i, "puro", p, profondita + 1, assegn)
            if esito != "UNSAT":
                return esito, d
            assert opposto(p) not in self.derivazioni[d]["clausola"]
            d = self.togli_unitarie(d, nodo["assegnati"])
            nodo["refuta"] = d
            return "UNSAT", d

        conteggio = {}
        for l in letterali:
            conteggio[l] = conteggio.get(l, 0) + 1
        scelto = max(conteggio, key=lambda l: conteggio[l])
        self.stat["split"] += 1
        self.riga("DEBUG: Non ho trovato puri, devo per forza fare uno split")
        self.riga(f"DEBUG: che e': {scelto} che ha: {conteggio[scelto]} ricorrenze.")
        self.riga(f"DEBUG: ___________________DPLL con nuova clausola: {scelto}"
                  "___________________")
        chiudi()
        esito, d1 = self.chiama(i, "split", scelto, profondita + 1, assegn)
        if esito != "UNSAT":
            return esito, d1
        esito, d2 = self.chiama(i, "backtrack", opposto(scelto), profondita + 1, assegn)
        if esito != "UNSAT":
            return esito, d2
        c1, c2 = self.derivazioni[d1]["clausola"], self.derivazioni[d2]["clausola"]
        if opposto(scelto) not in c1:
            d = d1
        elif scelto not in c2:
            d = d2
        else:
            d = self.risolvi(d1, d2, variabile(scelto))
        d = self.togli_unitarie(d, nodo["assegnati"])
        nodo["refuta"] = d
        return "UNSAT", d


def esegui(clausole, sorgente, seme=42, limite=None, registra=None, senza_traccia=False):
    """The whole data object of one run."""
    r = Ricerca(clausole, seme, limite)
    r.riga(f"DEBUG: esecuzione DPLL su formula: {sorgente}")
    for k, c in enumerate(clausole):
        for j, l in enumerate(c):
            r.riga(f"DEBUG: matrix_cnf[{k}][{j}]={l}")
    iniziale = [0, len(r.traccia)]
    esito, _ = r.chiama(-1, "radice", "", 0, {})
    inizio_finale = len(r.traccia)
    risposta = {"SAT": "SAT", "UNSAT": "UNSAT", "STOP": "sconosciuta"}[esito]
    r.riga(f"Risposta: {risposta} — resoconto finale")
    r.riga(f"nodi di ricerca: {len(r.nodi)}; split: {r.stat['split']}; "
           f"profondità massima: {r.stat['prof']}")
    finale = [inizio_finale, len(r.traccia)]

    modello = []
    if esito == "SAT":
        j = next(k for k, n in enumerate(r.nodi) if n["esito"] == "soddisfatta")
        cammino = []
        while j >= 0:
            cammino.append(j)
            j = r.nodi[j]["padre"]
        for j in reversed(cammino):
            modello += [a[0] for a in r.nodi[j]["assegnati"]]

    variabili = {variabile(l) for c in clausole for l in c}
    nodi = r.nodi if registra is None else r.nodi[:registra]
    dati = {
        "versione": "1.0.0",
        "corsa": {
            "sorgente": sorgente,
            "euristica": 3,
            "nome_euristica": "\"letterale segnato più presente\"",
            "seme": seme,
            "risposta": risposta,
            "motivo": f"raggiunto il limite di {limite} nodi" if esito == "STOP" else "",
            "split": r.stat["split"],
            "secondi": 0.0012,
            "statistiche": {
                "nodi di ricerca": len(r.nodi), "split": r.stat["split"],
                "propagazioni unitarie": r.stat["unitarie"], "letterali puri": r.stat["puri"],
                "backtrack": r.stat["backtrack"], "conflitti (box)": r.stat["box"],
                "profondita' massima": r.stat["prof"], "clausole lette": len(clausole),
                "variabili lette": len(variabili)},
            "nodi_registrati": len(nodi),
            "nodi_tralasciati": len(r.nodi) - len(nodi),
        },
        "clausole": clausole,
        "clausola_vuota": 0,
        "nodi": nodi,
        # As the program writes it: apart from the nodes.
        "refuta": [n.pop("refuta") for n in nodi],
        "derivazioni": r.derivazioni,
        "modello": modello,
        "traccia": None if senza_traccia else traccia_pagina.codifica(bytes(r.traccia), 61, 3),
        "traccia_iniziale": [0, 0] if senza_traccia else iniziale,
        "traccia_finale": [0, 0] if senza_traccia else finale,
    }
    if senza_traccia:
        for n in nodi:
            n["traccia"] = [0, 0]
    return dati


def senza_ricerca(clausole, sorgente, riga):
    """A file with the empty clause at line riga: no search, the answer is UNSAT."""
    dati = esegui([["X1"]], sorgente)
    traccia = (f"DEBUG: esecuzione DPLL su formula caricata da file\n"
               f"DEBUG: clausola vuota alla riga {riga} del file: la formula non è "
               f"soddisfacibile\n").encode("utf-8")
    dati.update({"clausole": clausole, "clausola_vuota": riga, "nodi": [], "refuta": [],
                 "derivazioni": [],
                 "modello": [],
                 "traccia": traccia_pagina.codifica(traccia, 40, 2),
                 "traccia_iniziale": [0, len(traccia)], "traccia_finale": [len(traccia)] * 2})
    dati["corsa"].update({"risposta": "UNSAT", "split": 0, "nodi_registrati": 0,
                          "nodi_tralasciati": 0})
    dati["corsa"]["statistiche"].update({"nodi di ricerca": 0, "split": 0,
                                         "propagazioni unitarie": 0, "letterali puri": 0,
                                         "backtrack": 0, "conflitti (box)": 0,
                                         "profondita' massima": 0,
                                         "clausole lette": len(clausole)})
    return dati


def pagine_finte(modello, cartella, grande=True):
    """The pages the browser test uses; returns their paths."""
    cartella = Path(cartella)
    cartella.mkdir(parents=True, exist_ok=True)
    casi = {"insoddisfacibile.html": esegui(piccioni(3), "piccioni <4 in 3>.cnf"),
            "soddisfacibile.html": esegui(SAT, "prova è </script> soddisfacibile.cnf"),
            "senza-traccia.html": esegui(QUATTRO, "(X1 or X2),(X1 or !X2),(!X1 or X2),(!X1 or !X2)",
                                         senza_traccia=True),
            "fermata.html": esegui(piccioni(3), "piccioni fermati.cnf", limite=9, registra=6),
            "clausola-vuota.html": senza_ricerca([["X1", "!X2"], ["X2"], []], "vuota.cnf", 4)}
    if grande:
        casi["piccioni-7-in-6.html"] = esegui(piccioni(6), "piccioni <7 in 6>.cnf")
    percorsi = []
    for nome, dati in casi.items():
        scrivi_pagina(modello, cartella / nome, dati)
        percorsi.append(cartella / nome)
    return percorsi


def scrivi_pagina(modello, uscita, dati):
    """Replaces the marker line exactly as the program does, '<' escaped in the JSON."""
    testo = Path(modello).read_text(encoding="utf-8")
    righe = testo.split("\n")
    assert righe.count(SEGNAPOSTO) == 1, "il modello deve avere una sola riga segnaposto"
    js = json.dumps(dati, ensure_ascii=False, separators=(",", ":")).replace("<", "\\u003c")
    righe[righe.index(SEGNAPOSTO)] = f'<script id="dati" type="application/json">{js}</script>'
    Path(uscita).write_text("\n".join(righe), encoding="utf-8")


def piccioni(n):
    """n + 1 pigeons in n holes: X<p><h> is pigeon p in hole h."""
    v = lambda p, h: f"X{p}{h}" if n < 10 else f"X{p}_{h}"
    clausole = [[v(p, h) for h in range(1, n + 1)] for p in range(1, n + 2)]
    for h in range(1, n + 1):
        for p in range(1, n + 2):
            for q in range(p + 1, n + 2):
                clausole.append(["!" + v(p, h), "!" + v(q, h)])
    return clausole


def casuale(variabili, n_clausole, seme):
    rng = random.Random(seme)
    clausole = []
    for _ in range(n_clausole):
        vs = rng.sample(range(1, variabili + 1), 3)
        clausole.append([("!" if rng.random() < 0.5 else "") + f"X{x}" for x in vs])
    return clausole


QUATTRO = [["X1", "X2"], ["X1", "!X2"], ["!X1", "X2"], ["!X1", "!X2"]]
# Satisfiable, with a first branch that fails, a backtrack, units and a pure literal.
SAT = [["!X1", "X6", "X5"], ["!X1", "X5", "!X6"], ["X4", "X5", "!X2"], ["X1", "X5", "!X6"],
       ["X2", "!X1", "!X3"], ["X3", "X6", "X1"], ["!X4", "!X2", "!X1"], ["X4", "X3", "X1"],
       ["X1", "X6", "!X3"], ["X1", "X5", "!X3"], ["X2", "!X4", "!X5"], ["!X6", "!X3", "!X2"],
       ["!X2", "!X5", "!X6"], ["X1", "!X5", "!X3"], ["!X5", "X2", "!X4"], ["X4", "!X2", "!X1"],
       ["!X1", "X6", "!X2"], ["X2", "!X4", "!X3"]]


def caso(nome, a):
    if nome == "quattro":
        return QUATTRO, "(X1 or X2),(X1 or !X2),(!X1 or X2),(!X1 or !X2)"
    if nome == "piccioni":
        return piccioni(a.n), f"piccioni <{a.n + 1} in {a.n}>.cnf"
    if nome == "sat":
        return SAT, "prova è </script> soddisfacibile.cnf"
    if nome == "casuale":
        return casuale(a.variabili, a.clausole, a.seme), f"casuale-{a.variabili}-{a.seme}.cnf"
    raise SystemExit(f"caso sconosciuto: {nome}")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("modello")
    p.add_argument("uscita")
    p.add_argument("--caso", default="quattro")
    p.add_argument("--n", type=int, default=3)
    p.add_argument("--variabili", type=int, default=50)
    p.add_argument("--clausole", type=int, default=230)
    p.add_argument("--seme", type=int, default=42)
    p.add_argument("--limite", type=int)
    p.add_argument("--registra", type=int)
    p.add_argument("--senza-traccia", action="store_true")
    p.add_argument("--json")
    p.add_argument("--tutti", action="store_true")
    a = p.parse_args()
    sys.setrecursionlimit(100000)
    if a.tutti:
        for percorso in pagine_finte(a.modello, a.uscita):
            print(percorso)
        return
    clausole, sorgente = caso(a.caso, a)
    dati = esegui(clausole, sorgente, a.seme, a.limite, a.registra, a.senza_traccia)
    if a.json:
        Path(a.json).write_text(json.dumps(dati, ensure_ascii=False, indent=1),
                                encoding="utf-8")
    scrivi_pagina(a.modello, a.uscita, dati)
    print(f"{a.uscita}: {dati['corsa']['risposta']}, {len(dati['nodi'])} nodi, "
          f"{len(dati['derivazioni'])} derivazioni", file=sys.stderr)


if __name__ == "__main__":
    main()
