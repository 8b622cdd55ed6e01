#!/usr/bin/env python3
"""Tests of the checker `verifica`: a table of small formulas with right and tampered proofs
(text and binary) and models; proofs of a tiny DPLL of this script and of genera_prova checked
against a plain reference checker written here; with picosat, random formulas whose models and
proofs must verify and whose tampered versions must not.

Usage: prove_verifica.py casi|proprieta VERIFICA GENERA_PROVA
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile

MODO = sys.argv[1]
VERIFICA = os.path.abspath(sys.argv[2])
GENERA = os.path.abspath(sys.argv[3])
CARTELLA = tempfile.mkdtemp(prefix="prove_verifica_")
falliti = []
eseguiti = 0

# ---------------------------------------------------------------------------------------------
# Files and runs


def scrivi(nome, contenuto):
    percorso = os.path.join(CARTELLA, nome)
    with open(percorso, "wb") as f:
        f.write(contenuto if isinstance(contenuto, bytes) else contenuto.encode())
    return percorso


def testo_cnf(clausole, variabili=None):
    if variabili is None:
        variabili = max([abs(l) for c in clausole for l in c], default=0)
    righe = [f"p cnf {variabili} {len(clausole)}"]
    righe += [" ".join(map(str, c + [0])) for c in clausole]
    return "\n".join(righe) + "\n"


def prova_testo(passi, commento_iniziale=False):
    """The text proof and the line of each step."""
    righe, posizioni = [], []
    if commento_iniziale:
        righe.append("c prova scritta dal test")
    for tipo, letterali in passi:
        posizioni.append(len(righe) + 1)
        righe.append(("d " if tipo == "d" else "") + " ".join(map(str, letterali + [0])))
    return "\n".join(righe) + ("\n" if righe else ""), posizioni


def varint(valore):
    uscita = bytearray()
    while valore >= 0x80:
        uscita.append(valore & 0x7F | 0x80)
        valore >>= 7
    uscita.append(valore)
    return bytes(uscita)


def prova_binaria(passi):
    """The binary proof and the byte offset of each step."""
    dati, posizioni = bytearray(), []
    for tipo, letterali in passi:
        posizioni.append(len(dati))
        dati += b"a" if tipo == "a" else b"d"
        for l in letterali:
            dati += varint(2 * abs(l) + (1 if l < 0 else 0))
        dati += b"\0"
    return bytes(dati), posizioni


def esegui(*argomenti):
    p = subprocess.run([VERIFICA, *argomenti], capture_output=True, timeout=120)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def controlla(nome, condizione, dettaglio=""):
    global eseguiti
    eseguiti += 1
    if not condizione:
        falliti.append(f"{nome}: {dettaglio}")


def atteso(nome, risultato, stato, *frammenti, errore=()):
    rc, uscita, err = risultato
    dettaglio = f"stato {rc} (atteso {stato})\n  uscita: {uscita!r}\n  errori: {err!r}"
    buono = rc == stato and all(f in uscita for f in frammenti) and all(f in err for f in errore)
    controlla(nome, buono, dettaglio)


# ---------------------------------------------------------------------------------------------
# A plain reference: unit propagation by repeated scans, the same rules as the checker's.


def propaga(clausole, assegnati):
    """Unit propagation over the clauses from the set of true literals; False at a conflict."""
    vero = set(assegnati)
    if any(-l in vero for l in vero):
        return False
    cambiato = True
    while cambiato:
        cambiato = False
        for c in clausole:
            if any(l in vero for l in c):
                continue
            liberi = [l for l in c if -l not in vero]
            if not liberi:
                return False
            if len(liberi) == 1:
                vero.add(liberi[0])
                cambiato = True
    return True


def riferimento(clausole, passi):
    """("verificata", lemmi) | ("rifiutata", indice del passo) | ("incompleta", None)."""
    base = [tuple(sorted(set(c))) for c in clausole]
    confutata = not propaga(base, [])
    lemmi = 0
    for i, (tipo, letterali) in enumerate(passi):
        c = tuple(sorted(set(letterali)))
        if tipo == "d":
            if c in base:
                base.remove(c)
            continue
        if not confutata and propaga(base, [-l for l in c]):
            return ("rifiutata", i)
        lemmi += 1
        if not c:
            return ("verificata", lemmi)
        base.append(c)
        confutata = confutata or not propaga(base, [])
    return ("incompleta", None)


# ---------------------------------------------------------------------------------------------
# The tiny DPLL of this script: decides the smallest free variable of the first clause not yet
# satisfied, positive first; at each closed node the negation of its decisions, then the
# deletion of its children's lemmas (which that lemma subsumes).


def dpll(clausole):
    """(modello or None, passi della prova)."""
    passi = []

    def cerca(decisioni, vero):
        vero = set(vero)
        cambiato = True
        while cambiato:
            cambiato = False
            for c in clausole:
                if any(l in vero for l in c):
                    continue
                liberi = [l for l in c if -l not in vero]
                if not liberi:
                    passi.append(("a", [-d for d in decisioni]))
                    return None
                if len(liberi) == 1:
                    vero.add(liberi[0])
                    cambiato = True
        aperte = [c for c in clausole if not any(l in vero for l in c)]
        if not aperte:
            return vero
        v = min(abs(l) for l in aperte[0] if -l not in vero)
        for l in (v, -v):
            modello = cerca(decisioni + [l], vero | {l})
            if modello is not None:
                return modello
        negati = [-d for d in decisioni]
        passi.extend([("a", negati), ("d", negati + [-v]), ("d", negati + [v])])
        return None

    return cerca([], set()), passi


def piccionaia(piccioni, buchi):
    v = lambda p, b: p * buchi + b + 1
    clausole = [[v(p, b) for b in range(buchi)] for p in range(piccioni)]
    for b in range(buchi):
        for p in range(piccioni):
            for q in range(p + 1, piccioni):
                clausole.append([-v(p, b), -v(q, b)])
    return clausole


def casuale_3cnf(rng, variabili, quante):
    return [[rng.choice((1, -1)) * x for x in rng.sample(range(1, variabili + 1), 3)]
            for _ in range(quante)]


# ---------------------------------------------------------------------------------------------
# Checking one proof in both formats, against an expected outcome.


def messaggio_rifiuto(binaria, posizione):
    dove = "al byte" if binaria else "alla riga"
    return f"lemma {dove} {posizione} non derivabile per propagazione unitaria"


def verifica_prova(nome, clausole, passi, esito, formati=("testo", "binaria", "automatica"),
                   variabili=None):
    """Runs the checker on the proof in each format; esito is the reference's outcome."""
    formula = scrivi(nome + ".cnf", testo_cnf(clausole, variabili))
    for formato in formati:
        if formato == "testo":
            dati, posizioni = prova_testo(passi, commento_iniziale=True)
            argomenti = ["prova", formula]
        else:
            dati, posizioni = prova_binaria(passi)
            argomenti = ["prova", "--binaria", formula] if formato == "binaria" else [
                "prova", formula]
        argomenti.append(scrivi(f"{nome}.{formato}.drat", dati))
        risultato = esegui(*argomenti)
        binaria = formato != "testo"
        caso = f"{nome} [{formato}]"
        if esito[0] == "verificata":
            atteso(caso, risultato, 0, "s VERIFIED\n", f"prova verificata: {esito[1]} lemmi\n")
        elif esito[0] == "rifiutata":
            atteso(caso, risultato, 1, "s NOT VERIFIED\n",
                   messaggio_rifiuto(binaria, posizioni[esito[1]]))
        else:
            atteso(caso, risultato, 1, "s NOT VERIFIED\n",
                   "la prova non arriva alla clausola vuota")


def manomissioni(clausole, passi):
    """The tampered versions of a right proof the reference refuses, one of each kind when one
    exists: a lemma dropped, a literal dropped, a lemma that does not follow added, a formula
    clause deleted before use, the empty clause missing."""
    lemmi = [i for i, (tipo, _) in enumerate(passi) if tipo == "a"]
    casi = []

    def primo(tipo, candidati):
        for candidato in candidati:
            esito = riferimento(clausole, candidato)
            if esito[0] != "verificata":
                casi.append((tipo, candidato, esito))
                return

    primo("lemma tolto", (passi[:i] + passi[i + 1:] for i in lemmi[:-1]))
    primo("letterale tolto", (passi[:i] + [("a", passi[i][1][:j] + passi[i][1][j + 1:])] +
                              passi[i + 1:] for i in lemmi for j in range(len(passi[i][1]))))
    variabili = sorted({abs(l) for c in clausole for l in c})
    primo("lemma non derivabile", ([("a", [s * v])] + passi for v in variabili for s in (1, -1)))
    primo("clausola cancellata", ([("d", list(c))] + passi for c in clausole))
    senza_vuota = [p for p in passi if p != ("a", [])]
    casi.append(("clausola vuota mancante", senza_vuota, riferimento(clausole, senza_vuota)))
    return casi


# ---------------------------------------------------------------------------------------------
# The table


def casi_prove():
    quattro = [[1, 2], [1, -2], [-1, 2], [-1, -2]]
    corretta = [("a", [1]), ("a", [])]
    tabella = [
        # name, formula, proof, expected outcome (index of the refused step)
        ("quattro", quattro, corretta, ("verificata", 2)),
        ("quattro lemma tolto", quattro, [("a", [])], ("rifiutata", 0)),
        ("quattro letterale tolto", quattro, [("a", []), ("a", [])], ("rifiutata", 0)),
        ("quattro senza vuota", quattro, [("a", [1])], ("incompleta", None)),
        ("quattro lemma non derivabile", quattro + [[3, 4]], [("a", [3])] + corretta,
         ("rifiutata", 0)),
        ("quattro clausola cancellata", quattro, [("d", [1, -2])] + corretta, ("rifiutata", 1)),
        ("quattro cancellata dopo l'uso", quattro, [("a", [1]), ("d", [1, -2]), ("a", [])],
         ("verificata", 2)),
        ("quattro cancellata in altro ordine", quattro, [("d", [-2, 1, -2])] + corretta,
         ("rifiutata", 1)),
        ("quattro tautologia", quattro, [("a", [2, -2])] + corretta, ("verificata", 3)),
        ("lemma già soddisfatto", [[3], [1, 2]], [("a", [3, 1])], ("incompleta", None)),
        ("quattro oltre la vuota", quattro, corretta + [("a", [2, 1])], ("verificata", 2)),
        ("piccionaia 3 in 2 a mano", piccionaia(3, 2), [("a", [-1]), ("a", [])],
         ("verificata", 2)),
        ("piccionaia 3 in 2 dpll", piccionaia(3, 2), dpll(piccionaia(3, 2))[1], None),
        ("piccionaia 4 in 3 dpll", piccionaia(4, 3), dpll(piccionaia(4, 3))[1], None),
        ("formula con la clausola vuota", [[1, 2], []], [("a", [])], ("verificata", 1)),
        ("formula con la vuota, prova vuota", [[1, 2], []], [], ("incompleta", None)),
        ("confutata dalla sola propagazione", [[1], [-1, 2], [-2]], [("a", [2]), ("a", [])],
         ("verificata", 2)),
    ]
    # The unit and the reason of a top-level literal, deleted: honoured.
    unitaria = [[1], [-1, 2], [-2, 3, 4], [-2, 3, -4], [-2, -3, 5], [-2, -3, -5]]
    tabella += [
        ("unitaria", unitaria, [("a", [3]), ("a", [])], ("verificata", 2)),
        ("unitaria cancellata", unitaria, [("d", [1]), ("a", [3]), ("a", [])], ("rifiutata", 1)),
        ("motivo cancellato", unitaria, [("d", [2, -1]), ("a", [3]), ("a", [])],
         ("rifiutata", 1)),
        ("motivo cancellato, copia rimasta", unitaria + [[-1, 2]],
         [("d", [-1, 2]), ("a", [3]), ("a", [])], ("verificata", 2)),
        ("unitaria doppia, una cancellata", unitaria + [[1]], [("d", [1]), ("a", [3]), ("a", [])],
         ("verificata", 2)),
        ("unitaria doppia, due cancellate", unitaria + [[1]],
         [("d", [1]), ("d", [1]), ("a", [3]), ("a", [])], ("rifiutata", 2)),
    ]
    for nome, clausole, passi, esito in tabella:
        riferito = riferimento(clausole, passi)
        if esito is None:
            esito = riferito
            controlla(nome + " (riferimento)", esito[0] == "verificata", str(esito))
        controlla(nome + " (riferimento)", riferito == esito, f"{riferito} invece di {esito}")
        verifica_prova(nome, clausole, passi, esito)
    for nome, clausole in (("piccionaia 3 in 2", piccionaia(3, 2)),
                           ("piccionaia 4 in 3", piccionaia(4, 3))):
        passi = dpll(clausole)[1]
        casi = manomissioni(clausole, passi)
        controlla(nome + ": manomissioni", len(casi) == 5 or nome.startswith("piccionaia 3"),
                  str([c[0] for c in casi]))
        for tipo, manomessa, esito in casi:
            controlla(f"{nome}, {tipo} (riferimento)", esito[0] != "verificata", str(esito))
            verifica_prova(f"{nome}, {tipo}", clausole, manomessa, esito)


def casi_cancellazioni_assenti():
    quattro = testo_cnf([[1, 2], [1, -2], [-1, 2], [-1, -2]], 40)
    formula = scrivi("assenti.cnf", quattro)
    prova = scrivi("assenti.drat", "".join(f"d {v} {v + 1} 0\n" for v in range(3, 40)) +
                   "1 0\n0\n")
    risultato = esegui("prova", formula, prova)
    atteso("cancellazioni assenti", risultato, 0, "s VERIFIED\n", errore=(
        "avviso: la clausola da cancellare alla riga 1 non c'è",
        "altre 27 cancellazioni di clausole assenti"))


def casi_formati():
    """Readings of the text and binary formats and the errors of reading."""
    quattro = [[1, 2], [1, -2], [-1, 2], [-1, -2]]
    formula = scrivi("formati.cnf", testo_cnf(quattro))
    satlib = scrivi("satlib.cnf", "c SATLIB\np cnf 2 4\n 1  2 0 1 -2\n 0 -1 2 0 -1 -2 0\n%\n0\n")
    # Comments, a lemma across lines, blanks and carriage returns, a deletion.
    testo = "c inizio\n1 2 0\r\nc nel mezzo\n  1\n 0\n\nd 1 2 0\n0\n"
    atteso("testo libero", esegui("prova", formula, scrivi("libero.drat", testo)), 0,
           "prova verificata: 3 lemmi")
    atteso("SATLIB con %", esegui("prova", satlib, scrivi("p.drat", "1 0\n0\n")), 0,
           "s VERIFIED")
    atteso("prova vuota", esegui("prova", formula, scrivi("vuota.drat", "")), 1,
           "la prova non arriva alla clausola vuota")
    # The binary format found without the option, also when it opens with a deletion.
    binaria, _ = prova_binaria([("d", [1]), ("a", [1]), ("a", [])])
    atteso("binaria automatica con 'd'", esegui("prova", formula, scrivi("b.drat", binaria)), 0,
           "prova verificata: 2 lemmi")
    grande, _ = prova_binaria([("a", [200, -129, 1]), ("a", [1]), ("a", [])])
    atteso("binaria, varint di più byte",
           esegui("prova", scrivi("g.cnf", testo_cnf(quattro, 200)), scrivi("g.drat", grande)),
           0, "prova verificata: 3 lemmi")
    errori = [
        ("formula assente", ["prova", os.path.join(CARTELLA, "manca.cnf"), formula],
         "verifica: " + os.path.join(CARTELLA, "manca.cnf") + ": impossibile aprire"),
        ("prova assente", ["prova", formula, os.path.join(CARTELLA, "manca.drat")],
         "impossibile aprire il file"),
        ("simbolo nella formula", ["prova", scrivi("x.cnf", "p cnf 2 1\n1 x 0\n"), formula],
         "x.cnf riga 2: simbolo non valido 'x'"),
        ("numero attaccato", ["prova", scrivi("y.cnf", "p cnf 2 1\n1 2a 0\n"), formula],
         "y.cnf riga 2: simbolo non valido '2a'"),
        ("variabile oltre la riga p", ["prova", scrivi("z.cnf", "p cnf 2 1\n1 3 0\n"), formula],
         "la variabile 3 supera il massimo dichiarato 2"),
        ("clausola prima della riga p", ["prova", scrivi("w.cnf", "1 2 0\np cnf 2 1\n"), formula],
         "clausola prima della riga 'p cnf'"),
        ("senza riga p", ["prova", scrivi("v.cnf", "c solo commenti\n"), formula],
         "manca la riga 'p cnf'"),
        ("clausola aperta", ["prova", scrivi("u.cnf", "p cnf 2 1\n1 2\n"), formula],
         "l'ultima clausola non è chiusa da 0"),
        ("simbolo nella prova", ["prova", formula, scrivi("s.drat", "1 0\n1 ? 0\n")],
         "s.drat riga 2: simbolo non valido '?'"),
        ("variabile oltre nella prova", ["prova", formula, scrivi("t.drat", "1 0\n3 0\n")],
         "t.drat riga 2: la variabile 3 supera il massimo dichiarato 2"),
        ("passo aperto", ["prova", formula, scrivi("a.drat", "1 0\n1 2\n")],
         "non è chiuso da 0"),
        ("binaria, record sconosciuto", ["prova", "--binaria", formula,
                                         scrivi("r.drat", b"a\x02\x00x\x02\x00")],
         "r.drat byte 3: atteso 'a' o 'd', trovato 'x'"),
        ("binaria troncata", ["prova", formula, scrivi("q.drat", b"a\x02\x00a\x02")],
         "q.drat byte 3: passo non chiuso dal byte 0"),
        ("binaria, variabile 0", ["prova", formula, scrivi("o.drat", b"a\x01\x00")],
         "letterale della variabile 0"),
        ("uso", ["prova", formula], "uso: verifica prova [--binaria] FORMULA.cnf PROVA"),
        ("modo sconosciuto", ["controlla", formula, formula], "uso:"),
        ("opzione sconosciuta", ["prova", "--testo", formula, formula], "uso:"),
    ]
    for nome, argomenti, frammento in errori:
        atteso(nome, esegui(*argomenti), 2, errore=(frammento,))
        controlla(nome + " (uscita vuota)", esegui(*argomenti)[1] == "", "stampa su stdout")


def casi_modelli():
    tre = [[1, 2], [-1, 3], [-2, -3]]
    formula = scrivi("modelli.cnf", testo_cnf(tre))
    tabella = [
        # name, solution text, exit status, expected text
        ("modello giusto", "c picosat\ns SATISFIABLE\nv 1 -2 3 0\n", 0,
         "modello verificato: tutte le 3 clausole soddisfatte"),
        ("modello su più righe", "s SATISFIABLE\nv 1\nc in mezzo\nv -2\nv 3 0\n", 0,
         "s VERIFIED"),
        ("clausola non soddisfatta", "s SATISFIABLE\nv 1 2 3 0\n", 1,
         "la clausola 3 (-2 -3 0) non è soddisfatta dal modello"),
        ("variabile non assegnata", "v 1 -2 0\n", 1,
         "la clausola 2 (-1 3 0) non è soddisfatta dal modello"),
        ("entrambi i segni", "s SATISFIABLE\nv 1 -2 3\nv -1 0\n", 1,
         "il modello dà alla variabile 1 entrambi i segni (riga 3)"),
        ("senza righe v", "s SATISFIABLE\n", 1, "la soluzione non ha righe 'v'"),
        ("senza lo 0", "v 1 -2 3\n", 1, "non termina con 0"),
        ("variabile estranea", "v 1 -2 3 7 0\n", 1, "il modello nomina la variabile 7"),
    ]
    for nome, soluzione, stato, frammento in tabella:
        risultato = esegui("modello", formula, scrivi("soluzione.txt", soluzione))
        atteso(nome, risultato, stato, "s VERIFIED" if stato == 0 else "s NOT VERIFIED",
               frammento)
    vuota = scrivi("vuota.cnf", "p cnf 2 2\n1 2 0\n0\n")
    atteso("clausola vuota e modello", esegui("modello", vuota, scrivi("s.txt", "v 1 2 0\n")), 1,
           "la clausola 2 (0) non è soddisfatta dal modello")
    for nome, soluzione, frammento in (
            ("simbolo nel modello", "v 1 -2 tre 0\n", "riga 1: simbolo non valido 'tre'"),
            ("valore dopo lo 0", "v 1 -2 3 0\nv 2 0\n", "valore dopo lo 0 che chiude il modello")):
        atteso(nome, esegui("modello", formula, scrivi("e.txt", soluzione)), 2,
               errore=(frammento,))


def casi_generatore():
    """genera_prova's proofs in both formats, with and without deletions, and its models."""
    # The 8-in-7 proof (~10 thousand lemmas) makes the checker compact its clause memory.
    formule = [("piccionaia 6 in 5", piccionaia(6, 5)), ("piccionaia 8 in 7", piccionaia(8, 7))]
    rng = random.Random(11)
    prova = os.path.join(CARTELLA, "gen.drat")
    soddisfacibili = 0
    while len(formule) < 5:
        clausole = casuale_3cnf(rng, 40, 180)
        formula = scrivi("gen.cnf", testo_cnf(clausole, 40))
        p = subprocess.run([GENERA, formula, prova], capture_output=True, timeout=120)
        if p.returncode == 20:
            formule.append((f"casuale {len(formule)}", clausole))
        elif soddisfacibili < 3:
            soddisfacibili += 1
            atteso(f"modello di genera_prova {soddisfacibili}",
                   esegui("modello", formula, scrivi("gen_sat.txt", p.stdout)), 0, "s VERIFIED")
    for nome, clausole in formule:
        formula = scrivi("gen.cnf", testo_cnf(clausole))
        for opzioni in ([], ["--binaria"], ["--senza-cancellazioni"]):
            p = subprocess.run([GENERA, *opzioni, formula, prova], capture_output=True,
                               timeout=120)
            controlla(f"{nome} {opzioni}: genera_prova", p.returncode == 20, p.stdout.decode())
            atteso(f"{nome} {opzioni}", esegui("prova", formula, prova), 0, "s VERIFIED")
    # One proof of genera_prova's checked step by step by the reference too, then tampered.
    clausole = piccionaia(4, 3)
    formula = scrivi("gen43.cnf", testo_cnf(clausole))
    prova = os.path.join(CARTELLA, "gen43.drat")
    subprocess.run([GENERA, formula, prova], capture_output=True, timeout=60)
    passi = []
    for riga in open(prova):
        numeri = riga.split()
        tipo = "d" if numeri[0] == "d" else "a"
        passi.append((tipo, [int(x) for x in numeri[1 if tipo == "d" else 0:-1]]))
    esito = riferimento(clausole, passi)
    controlla("genera_prova 4 in 3 (riferimento)", esito[0] == "verificata", str(esito))
    for tipo, manomessa, esito in manomissioni(clausole, passi):
        verifica_prova(f"genera_prova 4 in 3, {tipo}", clausole, manomessa, esito,
                       formati=("testo", "automatica"))


def casi_casuali(quante, rng, picosat=None):
    """Random 3-CNF formulas: the right proofs and models verify; one tampered version of each
    (random kind and place) gets the reference's verdict."""
    risposte = {True: 0, False: 0}
    for indice in range(quante):
        variabili = rng.randint(4, 14)
        clausole = casuale_3cnf(rng, variabili, round(variabili * rng.uniform(4.0, 7.0)))
        nome = f"casuale {indice}"
        formula = scrivi("casuale.cnf", testo_cnf(clausole, variabili))
        modello, passi = dpll(clausole)
        if picosat:
            p = subprocess.run([picosat, formula], capture_output=True, timeout=60)
            uscita = p.stdout.decode()
            controlla(f"{nome}: picosat e la DPLL del test",
                      (p.returncode == 10) == (modello is not None), uscita)
            if p.returncode == 10:
                atteso(f"{nome}: modello di picosat",
                       esegui("modello", formula, scrivi("picosat.txt", uscita)), 0,
                       "s VERIFIED", f"tutte le {len(clausole)} clausole soddisfatte")
                valori = {abs(int(x)): int(x) for riga in uscita.splitlines()
                          if riga.startswith("v ") for x in riga.split()[1:] if x != "0"}
                # A flip that leaves a clause unsatisfied: the first such clause is named.
                for v in sorted(valori):
                    girato = dict(valori)
                    girato[v] = -girato[v]
                    vere = set(girato.values())
                    falsa = next((i for i, c in enumerate(clausole)
                                  if not any(l in vere for l in c)), None)
                    if falsa is not None:
                        testo = "v " + " ".join(map(str, girato.values())) + " 0\n"
                        atteso(f"{nome}: modello girato su {v}",
                               esegui("modello", formula, scrivi("girato.txt", testo)), 1,
                               f"la clausola {falsa + 1} (")
                        break
        risposte[modello is not None] += 1
        if modello is not None:
            testo = "v " + " ".join(map(str, sorted(modello, key=abs))) + " 0\n"
            atteso(f"{nome}: modello della DPLL",
                   esegui("modello", formula, scrivi("modello.txt", testo)), 0, "s VERIFIED")
            continue
        formato = ("testo", "binaria", "automatica")[indice % 3]
        verifica_prova(nome, clausole, passi, riferimento(clausole, passi), formati=(formato,),
                       variabili=variabili)
        # One tampering at random, judged by the reference.
        tipo = rng.choice(("lemma tolto", "letterale tolto", "lemma aggiunto",
                           "cancellazione aggiunta", "passi scambiati"))
        manomessa = list(passi)
        i = rng.randrange(len(manomessa))
        if tipo == "lemma tolto":
            del manomessa[i]
        elif tipo == "letterale tolto" and manomessa[i][1]:
            letterali = list(manomessa[i][1])
            del letterali[rng.randrange(len(letterali))]
            manomessa[i] = (manomessa[i][0], letterali)
        elif tipo == "lemma aggiunto":
            lemma = [rng.choice((1, -1)) * v for v in
                     rng.sample(range(1, variabili + 1), rng.randint(1, 3))]
            manomessa.insert(i, ("a", lemma))
        elif tipo == "cancellazione aggiunta":
            manomessa.insert(i, ("d", list(rng.choice(clausole))))
        elif len(manomessa) > 1:
            j = rng.randrange(len(manomessa))
            manomessa[i], manomessa[j] = manomessa[j], manomessa[i]
        verifica_prova(f"{nome}, {tipo}", clausole, manomessa, riferimento(clausole, manomessa),
                       formati=(formato,), variabili=variabili)
    return risposte


def main():
    try:
        if MODO == "casi":
            casi_prove()
            casi_cancellazioni_assenti()
            casi_formati()
            casi_modelli()
            casi_generatore()
            casi_casuali(60, random.Random(5))
        elif MODO == "proprieta":
            picosat = shutil.which("picosat") or (
                "/usr/bin/picosat" if os.access("/usr/bin/picosat", os.X_OK) else None)
            if not picosat:
                print("picosat assente: prova saltata")
                return 77
            risposte = casi_casuali(200, random.Random(2026), picosat)
            print(f"soddisfacibili {risposte[True]}, insoddisfacibili {risposte[False]}")
            if min(risposte.values()) < 40:
                falliti.append(f"formule poco varie: {risposte}")
        else:
            print(__doc__)
            return 2
    finally:
        shutil.rmtree(CARTELLA, ignore_errors=True)
    for f in falliti:
        print("FALLITO", f)
    print(f"{eseguiti} controlli, {len(falliti)} falliti")
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
