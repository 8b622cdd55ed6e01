#!/usr/bin/env python3
"""End-to-end tests of dpll's command-line form: options, exit statuses, the traced and the
untraced run, the competition answer and the search tree.

Usage: prove_riga_di_comando.py DPLL CARTELLA_ESEMPI
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DPLL = os.path.abspath(sys.argv[1])
ESEMPI = os.path.abspath(sys.argv[2])
falliti = []


def esegui(*argomenti, cartella=None, ingresso=None):
    p = subprocess.run([DPLL, *argomenti], capture_output=True, cwd=cartella, timeout=60,
                       input=ingresso, stdin=subprocess.DEVNULL if ingresso is None else None,
                       env={"TERM": "dumb", "PATH": os.environ["PATH"]})
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def verifica(nome, condizione, dettaglio=""):
    if not condizione:
        falliti.append(f"{nome}: {dettaglio}")


def clausole_dimacs(percorso):
    """The clauses of a DIMACS file as the lenient reading takes them."""
    clausole, aperta, dopo_p = [], [], False
    for riga in open(percorso):
        testo = riga.strip()
        if not dopo_p:
            dopo_p = riga.startswith("p")
            continue
        if riga.startswith("c"):
            continue
        if testo.startswith("%"):
            break
        for token in testo.split():
            if int(token) == 0:
                if aperta:
                    clausole.append(aperta)
                aperta = []
            else:
                aperta.append(int(token))
    if aperta:
        clausole.append(aperta)
    return clausole


def risultato(uscita):
    """Answer, solution and split count of a report."""
    soddisfacibile = "-e' soddisfacibile! \n" in uscita
    soluzione = re.search(r"-una sua soluzione e': (.*)\n", uscita)
    split = re.search(r"-numero operazioni di split eseguite:\t (\d+)\n", uscita)
    return soddisfacibile, soluzione.group(1) if soluzione else None, split.group(1) if split else None


AIUTO = " (prova 'dpll --help')"


def prova_stati_e_opzioni(lavoro):
    casi = [
        # (arguments, expected status, text expected on stdout, the whole stderr expected)
        (["soddisfacibile.cnf"], 10, "-e' soddisfacibile! ", ""),
        (["insoddisfacibile.cnf"], 20, "-non è soddisfacibile! ", ""),
        (["--formula", "(X1 or !X2),(X3)"], 10, "La formula: (X1 or !X2),(X3)\n", ""),
        (["--formula", "(X1),(!X1)", "--euristica", "4"], 20, "letterale piu' presente", ""),
        (["--formula=(X1),(!X1)", "--euristica=4"], 20, "letterale piu' presente", ""),
        (["-f", "(X1),(!X1)", "-e", "4"], 20, "letterale piu' presente", ""),
        (["-f(X1),(!X1)", "-e4", "-q"], 20, "letterale piu' presente", ""),
        (["--limite-t", "9", "-q", "insoddisfacibile.cnf"], 20, "-non è soddisfacibile! ", ""),
        (["--eur", "3", "-q", "insoddisfacibile.cnf"], 2, "",
         "dpll: opzione ambigua '--eur': --euristica o --euristiche" + AIUTO + "\n"),
        (["-q", "--", "insoddisfacibile.cnf"], 20, "-non è soddisfacibile! ", ""),
        (["insoddisfacibile.cnf", "-q", "-e", "2"], 20, "\"random pesato\"", ""),
        (["--senza-traccia", "--formula", "(!!X1)"], 10, "-una sua soluzione e': X1 \n", ""),
        (["mancante.cnf"], 1, "", "dpll: impossibile aprire il file mancante.cnf\n"),
        (["cattivo.cnf"], 1, "",
         "dpll: Errore nel file cattivo.cnf alla riga 2: letterale non valido (atteso un intero, "
         "con un eventuale '-' davanti)\n"),
        (["cartella.cnf"], 1, "", "dpll: impossibile aprire il file cartella.cnf\n"),
        (["--formula", "(X1 or"], 1, "",
         "dpll: formula non valida: attesa ')' o \" or \" (carattere 4)\n"),
        (["--formula", ""], 1, "", "dpll: formula non valida: la formula è vuota\n"),
        (["--albero", "nessuna/cartella/albero.dot", "soddisfacibile.cnf"], 1, "",
         "dpll: impossibile scrivere il file nessuna/cartella/albero.dot\n"),
        (["--opzione-strana", "soddisfacibile.cnf"], 2, "",
         "dpll: opzione sconosciuta '--opzione-strana'" + AIUTO + "\n"),
        (["--x"], 2, "", "dpll: opzione sconosciuta '--x'" + AIUTO + "\n"),
        (["-x", "soddisfacibile.cnf"], 2, "", "dpll: opzione sconosciuta '-x'" + AIUTO + "\n"),
        (["--dimacs=1", "soddisfacibile.cnf"], 2, "",
         "dpll: l'opzione '--dimacs' non vuole un valore" + AIUTO + "\n"),
        (["--euristica"], 2, "", "dpll: manca il valore di '--euristica'" + AIUTO + "\n"),
        (["-e"], 2, "", "dpll: manca il valore di '--euristica'" + AIUTO + "\n"),
        (["--euristica", "5", "soddisfacibile.cnf"], 2, "",
         "dpll: valore non valido per '--euristica': '5' (atteso un intero da 1 a 4)" + AIUTO
         + "\n"),
        (["--euristica=0", "soddisfacibile.cnf"], 2, "",
         "dpll: valore non valido per '--euristica': '0' (atteso un intero da 1 a 4)" + AIUTO
         + "\n"),
        (["-e", "x", "soddisfacibile.cnf"], 2, "",
         "dpll: valore non valido per '--euristica': 'x' (atteso un intero da 1 a 4)" + AIUTO
         + "\n"),
        (["--seme", "-1", "soddisfacibile.cnf"], 2, "",
         "dpll: valore non valido per '--seme': '-1' (atteso un intero da 0)" + AIUTO + "\n"),
        (["--limite-tempo", "abc", "soddisfacibile.cnf"], 2, "",
         "dpll: valore non valido per '--limite-tempo': 'abc' (atteso un numero di secondi da 0 "
         "a 1000000000)" + AIUTO + "\n"),
        (["--limite-split", "2x", "soddisfacibile.cnf"], 2, "",
         "dpll: valore non valido per '--limite-split': '2x' (atteso un intero da 0)" + AIUTO
         + "\n"),
        (["--profondita-traccia", "-3", "soddisfacibile.cnf"], 2, "",
         "dpll: valore non valido per '--profondita-traccia': '-3' (atteso un intero da 0 a "
         "2147483647)" + AIUTO + "\n"),
        (["soddisfacibile.cnf", "--formula", "(X1)"], 2, "",
         "dpll: indicare un file CNF oppure --formula, non entrambi" + AIUTO + "\n"),
        (["a.cnf", "b.cnf"], 2, "", "dpll: un solo file CNF alla volta" + AIUTO + "\n"),
        (["--senza-traccia"], 2, "",
         "dpll: nessuna formula: indicare un file CNF o --formula" + AIUTO + "\n"),
        (["--dimacs", "--formula", "(X1)"], 2, "",
         "dpll: --dimacs vale solo per i file CNF" + AIUTO + "\n"),
        (["--formula", "(X1)", "-f", "(X2)"], 2, "",
         "dpll: una sola --formula alla volta" + AIUTO + "\n"),
        (["--albero"], 2, "", "dpll: manca il valore di '--albero'" + AIUTO + "\n"),
        (["-h"], 0, "Uso: dpll", ""),
        (["--help"], 0, "--senza-traccia", ""),
        (["--version"], 0, "dpll ", ""),
        (["-V"], 0, "dpll ", ""),
        (["--limite-split", "0", "-q", "insoddisfacibile.cnf"], 0,
         "-risposta sconosciuta: raggiunto il limite di 0 split\n", ""),
        (["--limite-tempo", "0", "-q", "insoddisfacibile.cnf"], 0,
         "-risposta sconosciuta: raggiunto il limite di tempo di 0 s\n", ""),
        (["--limite-split", "0", "--dimacs", "-q", "insoddisfacibile.cnf"], 0,
         "s UNKNOWN\n", ""),
    ]
    for argomenti, stato, in_uscita, errore_atteso in casi:
        nome = " ".join(argomenti) or "(nessun argomento)"
        s, uscita, errore = esegui(*argomenti, cartella=lavoro)
        verifica(nome, s == stato, f"stato {s}, atteso {stato}; errore: {errore!r}")
        verifica(nome, in_uscita in uscita, f"manca {in_uscita!r} in uscita")
        verifica(nome, errore == errore_atteso, f"errore {errore!r}, atteso {errore_atteso!r}")
        if stato == 2:
            verifica(nome, uscita == "", "uscita non vuota con opzioni errate")
        if stato in (10, 20):
            verifica(nome, "Premi invio" not in uscita, "la corsa aspetta l'invio")
            verifica(nome, "Inserisci scelta" not in uscita, "compare il menu")


def prova_senza_traccia(lavoro):
    """The untraced run gives the traced run's answer, solution and split count (the same
    seed makes the same draws)."""
    for file in ("soddisfacibile.cnf", "insoddisfacibile.cnf", "commenti_e_percento.cnf", "3sat.cnf"):
        for euristica in "1234":
            _, tracciata, _ = esegui("--seme", "7", "-e", euristica, file, cartella=lavoro)
            _, nuda, _ = esegui("--seme", "7", "-e", euristica, "-q", file, cartella=lavoro)
            nome = f"--senza-traccia {file} euristica {euristica}"
            verifica(nome, "DEBUG: " not in nuda, "righe DEBUG senza traccia")
            verifica(nome, "Inizializzazione formule da file" not in nuda, "intestazione senza traccia")
            verifica(nome, risultato(nuda) == risultato(tracciata),
                     f"{risultato(nuda)} contro {risultato(tracciata)}")


def prova_dimacs(lavoro):
    for file in ("soddisfacibile.cnf", "commenti_e_percento.cnf", "3sat.cnf", "insoddisfacibile.cnf"):
        for euristica in "1234":
            s, uscita, _ = esegui("--dimacs", "--senza-traccia", "--euristica", euristica, file,
                                  cartella=lavoro)
            nome = f"--dimacs {file} euristica {euristica}"
            righe = [r for r in uscita.splitlines() if not r.startswith("c ")]
            verifica(nome, all(r.startswith(("c ", "s ", "v ")) for r in uscita.splitlines()),
                     "una riga che non è s, v o c")
            if s == 20:
                verifica(nome, righe == ["s UNSATISFIABLE"], repr(righe))
                continue
            verifica(nome, s == 10 and righe[0] == "s SATISFIABLE" and len(righe) == 2, repr(righe))
            valori = [int(t) for t in righe[1].split()[1:]]
            verifica(nome, righe[1].startswith("v ") and valori[-1] == 0, righe[1])
            veri = set(valori[:-1])
            verifica(nome, not any(-v in veri for v in veri), "letterale e opposto insieme")
            for clausola in clausole_dimacs(os.path.join(lavoro, file)):
                verifica(nome, any(l in veri for l in clausola), f"clausola falsa: {clausola}")


def prova_ingresso_standard_e_clausola_vuota(lavoro):
    """FILE "-" reads standard input, compressed or not; an empty clause answers UNSAT with
    no search; a text without a problem line is refused at line 1."""
    import bz2
    import gzip
    import lzma
    testo = open(os.path.join(lavoro, "insoddisfacibile.cnf"), "rb").read()
    vuota = "DEBUG: clausola vuota alla riga 2 del file: la formula non è soddisfacibile\n"
    casi = [
        # (arguments, standard input, status, text on stdout, text absent from stdout, stderr)
        (["--dimacs", "--senza-traccia", "-"], testo, 20, "s UNSATISFIABLE\n", "DEBUG", ""),
        (["--senza-traccia", "-"], gzip.compress(testo), 20, 'caricata da file: "-"', "", ""),
        (["--senza-traccia", "-"], bz2.compress(testo), 20, "-non è soddisfacibile! ", "", ""),
        (["--senza-traccia", "-"], lzma.compress(testo), 20, "-non è soddisfacibile! ", "", ""),
        (["-"], gzip.compress(testo)[:40], 1, "", "La formula",
         "dpll: Errore nel file - alla riga 1: file gzip troncato o danneggiato\n"),
        (["-"], b"p cnf 0 1\n0\n", 20,
         "Matrice inizializzata correttamente da file\nDEBUG: " + "_" * 64 + "\n" + vuota, "", ""),
        (["--senza-traccia", "-"], b"p cnf 0 1\n0\n", 20, "numero operazioni di split eseguite:\t 0",
         "DEBUG", ""),
        (["--dimacs", "--senza-traccia", "-"], b"p cnf 1 2\n1 0 0\n", 20, "s UNSATISFIABLE", "",
         ""),
        (["--dimacs", "--senza-traccia", "-"], b"p cnf 7 2\n7 0\n-07 0\n", 20, "s UNSATISFIABLE",
         "", ""),
        (["--dimacs", "--senza-traccia", "-"], b"p cnf 7 1\n007 0\n", 10, "v 7 0\n", "", ""),
        (["--dimacs", "--senza-traccia", "-"], b"p cnf 0 0\n", 10, "s SATISFIABLE\nv 0\n", "", ""),
        (["-"], b"1 0\n-1 0\n", 1, "", "La formula",
         'dpll: Errore nel file - alla riga 1: manca la riga del problema "p cnf V C"\n'),
        (["-"], b"", 1, "", "La formula", "alla riga 1: manca la riga del problema"),
    ]
    for argomenti, ingresso, stato, in_uscita, assente, errore_atteso in casi:
        nome = f"{' '.join(argomenti)} < {ingresso[:20]!r}"
        s, uscita, errore = esegui(*argomenti, cartella=lavoro, ingresso=ingresso)
        verifica(nome, s == stato, f"stato {s}, atteso {stato}; errore: {errore!r}")
        verifica(nome, in_uscita in uscita, f"manca {in_uscita!r} in uscita: {uscita[-300:]!r}")
        verifica(nome, not assente or assente not in uscita, f"{assente!r} in uscita")
        verifica(nome, errore_atteso in errore, f"errore {errore!r}")


TEMPI = re.compile(r"(-tempo di esecuzione impiegato \(sec\):\t |secondi di \w+: +|memoria di "
                   r"picco \(MiB\): +)\S+")
CNF_CONDIVISI = os.path.join(os.path.dirname(ESEMPI), "..", "shared", "bench", "cnf")


def prova_seme(lavoro):
    """The same seed, file and options give the same bytes in two processes; the seed drawn
    without --seme is printed and repeats the run."""
    for argomenti in (["-e", "1", "3sat.cnf"], ["-e", "2", "-S", "3sat.cnf"],
                      ["-e", "1", "-d", "-q", "3sat.cnf"], ["-e", "2", "-f", "(X1 or X2),(X3 or !X1)"]):
        prima = esegui("--seme", "424242", *argomenti, cartella=lavoro)
        seconda = esegui("--seme", "424242", *argomenti, cartella=lavoro)
        nome = "--seme " + " ".join(argomenti)
        verifica(nome, TEMPI.sub("T", prima[1]) == TEMPI.sub("T", seconda[1]) and prima[0] == seconda[0],
                 "due processi con lo stesso seme differiscono")
        if "-S" not in argomenti and "-d" in argomenti:
            verifica(nome, prima[1] == seconda[1], "i byte differiscono")
    _, uscita, _ = esegui("-e", "1", "3sat.cnf", cartella=lavoro)
    seme = re.search(r"Seme delle estrazioni: (\d+) \(--seme \1 ripete la corsa\)\n", uscita)
    verifica("seme stampato", seme is not None, uscita[-200:])
    if seme:
        _, ripetuta, _ = esegui("-e", "1", "--seme", seme.group(1), "3sat.cnf", cartella=lavoro)
        verifica("seme stampato ripete la corsa", TEMPI.sub("T", ripetuta) == TEMPI.sub("T", uscita))


def prova_statistiche(lavoro):
    """The counts agree with the trace, and come as c lines with --dimacs."""
    s, uscita, _ = esegui("--seme", "5", "-e", "3", "-S", "3sat.cnf", cartella=lavoro)
    conti = dict(re.findall(r"^  ([^:]+): +(\S+)$", uscita, re.M))
    nomi = ["nodi di ricerca", "split", "propagazioni unitarie", "letterali puri", "backtrack",
            "conflitti (box)", "profondita' massima", "clausole lette", "variabili lette",
            "secondi di lettura", "secondi di ricerca", "memoria di picco (MiB)"]
    verifica("--statistiche: le righe", list(conti) == nomi, repr(list(conti)))
    if list(conti) == nomi:
        verifica("--statistiche: nodi", int(conti["nodi di ricerca"]) ==
                 uscita.count("Inizio Unit Propagate"), repr(conti))
        verifica("--statistiche: split", conti["split"] ==
                 risultato(uscita)[2], repr(conti))
        verifica("--statistiche: conflitti", int(conti["conflitti (box)"]) ==
                 uscita.count("Trovato BOX!") + uscita.count("Non ho trovato puri") -
                 int(conti["split"]), repr(conti))
        verifica("--statistiche: puri", int(conti["letterali puri"]) ==
                 uscita.count("Scelto il letterale puro"), repr(conti))
        verifica("--statistiche: clausole e variabili",
                 conti["clausole lette"] == "52" and conti["variabili lette"] == "12", repr(conti))
    _, uscita, _ = esegui("-S", "-d", "-q", "3sat.cnf", cartella=lavoro)
    verifica("--statistiche --dimacs", "\nc   nodi di ricerca: " in uscita, uscita)


def prova_dimacs_modello(lavoro):
    """With --dimacs every line is s, v or c; v lines stay within 4096 bytes; the model names
    every variable the formula uses, and satisfies every clause."""
    import random
    caso = random.Random(3)
    variabili = 3000
    # Satisfiable by construction: every clause holds a literal of a hidden model.
    nascosto = {v: caso.choice([1, -1]) * v for v in range(1, variabili + 1)}
    clausole = [[nascosto[v]] for v in range(1, variabili + 1, 2)]
    clausole += [[nascosto[caso.randint(1, variabili)]] +
                 [caso.choice([1, -1]) * caso.randint(1, variabili) for _ in range(2)]
                 for _ in range(1000)]
    percorso = os.path.join(lavoro, "grande.cnf")
    with open(percorso, "w") as f:
        f.write(f"p cnf {variabili} {len(clausole)}\n")
        f.writelines(" ".join(map(str, c)) + " 0\n" for c in clausole)
    for argomenti in (["-d", "-q"], ["-d", "-p", "1"]):
        s, uscita, _ = esegui(*argomenti, "-e", "3", "grande.cnf", cartella=lavoro)
        nome = "--dimacs modello " + " ".join(argomenti)
        righe = uscita.splitlines(keepends=True)
        verifica(nome, s == 10, f"stato {s}")
        verifica(nome, all(r.startswith(("c ", "s ", "v ")) for r in righe), "righe non c/s/v")
        verifica(nome, [r for r in righe if r.startswith("s ")] == ["s SATISFIABLE\n"], "riga s")
        righe_v = [r for r in righe if r.startswith("v ")]
        verifica(nome, len(righe_v) > 1 and all(len(r.encode()) <= 4096 for r in righe_v),
                 f"{len(righe_v)} righe v, la più lunga {max(map(len, righe_v), default=0)}")
        valori = [int(t) for r in righe_v for t in r.split()[1:]]
        verifica(nome, valori[-1:] == [0] and 0 not in valori[:-1], "lo 0 finale")
        usate = {abs(l) for c in clausole for l in c}
        verifica(nome, sorted(abs(v) for v in valori[:-1]) == sorted(usate),
                 "il modello non nomina ogni variabile usata, o una due volte")
        veri = set(valori[:-1])
        verifica(nome, all(any(l in veri for l in c) for c in clausole), "clausola falsa")


def prova_profondita_traccia(lavoro):
    """Down to depth D the trace is the whole trace's; each hidden subtree is one line whose
    sizes add up to the calls left out; the answer and the solution are the same with the
    trace whole, cut or off."""
    _, intera, _ = esegui("--seme", "9", "-e", "3", "3sat_soddisfacibile.cnf", cartella=lavoro)
    verifica("soluzione con la traccia", risultato(intera)[1], "nessuna soluzione")
    for argomenti in (["-p", "0"], ["-p", "1"], ["-p", "3"], ["-q"]):
        _, altra, _ = esegui("--seme", "9", "-e", "3", *argomenti, "3sat_soddisfacibile.cnf",
                             cartella=lavoro)
        verifica("soluzione con " + " ".join(argomenti), risultato(altra) == risultato(intera),
                 f"{risultato(altra)} invece di {risultato(intera)}")
    _, intera, _ = esegui("--seme", "9", "-e", "3", "3sat.cnf", cartella=lavoro)
    for profondita in ("0", "1", "3"):
        _, ridotta, _ = esegui("--seme", "9", "-e", "3", "-p", profondita, "3sat.cnf", cartella=lavoro)
        nascosti = [int(n) for n in re.findall(
            r"^DEBUG: \[sottoalbero nascosto di (\d+) nodi oltre la profondità " + profondita +
            r": (?:fallito|soddisfatto)\]$", ridotta, re.M)]
        nome = f"--profondita-traccia {profondita}"
        verifica(nome, nascosti, "nessun sottoalbero nascosto")
        verifica(nome, ridotta.count("Inizio Unit Propagate") + sum(nascosti) ==
                 intera.count("Inizio Unit Propagate"), f"{nascosti}")
        verifica(nome, risultato(ridotta) == risultato(intera), "risposta diversa")
        verifica(nome, ridotta.splitlines()[:40] == intera.splitlines()[:40], "inizio diverso")


def prova_arresti(lavoro):
    """A limit of time and SIGINT each end a long search within 0.2 s of the event."""
    dubois = os.path.join(CNF_CONDIVISI, "dubois22.cnf")
    if not os.path.exists(dubois):
        print("dubois22.cnf assente: arresti non provati")
        return
    inizio = time.monotonic()
    s, uscita, _ = esegui("-q", "-e", "3", "-T", "0.5", dubois, cartella=lavoro)
    durata = time.monotonic() - inizio
    verifica("--limite-tempo 0.5", s == 0 and "-risposta sconosciuta: raggiunto il limite di tempo"
             " di 0.5 s\n" in uscita, f"stato {s}")
    cercato = re.search(r"-tempo di esecuzione impiegato \(sec\):\t (\S+)", uscita)
    # The limit runs from the arming of the timer, a moment before the search reads its clock:
    # on a busy machine the search's own seconds fall a few ms short of it.
    verifica("--limite-tempo 0.5: entro 0.2 s", cercato and 0.45 <= float(cercato.group(1)) <= 0.7,
             f"ricerca di {cercato and cercato.group(1)} s, processo di {durata:.2f} s")
    for segnale in (signal.SIGINT, signal.SIGTERM):
        p = subprocess.Popen([DPLL, "-q", "-S", "-e", "3", dubois], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                             env={"TERM": "dumb", "PATH": os.environ["PATH"]})
        time.sleep(1.0)
        inviato = time.monotonic()
        p.send_signal(segnale)
        uscita, errore = p.communicate(timeout=30)
        dopo = time.monotonic() - inviato
        nome = f"segnale {segnale.name}"
        verifica(nome, p.returncode == 128 + segnale, f"stato {p.returncode}")
        verifica(nome + ": entro 0.2 s", dopo <= 0.2, f"{dopo:.3f} s")
        testo = uscita.decode()
        verifica(nome, testo.endswith("\ninterrotto\n") and "  nodi di ricerca:" in testo and
                 f"-risposta sconosciuta: ricerca interrotta dal segnale {int(segnale)}\n" in testo,
                 testo[-300:])


def prova_avanzamento(lavoro):
    """On a terminal's standard error a long untraced run shows a progress line and erases
    it; never with --silenzioso, never with the trace."""
    import pty
    dubois = os.path.join(CNF_CONDIVISI, "dubois22.cnf")
    if not os.path.exists(dubois):
        return
    for argomenti, attesa in ((["-q"], True), (["-q", "-Q"], False), ([], False)):
        padrone, schiavo = pty.openpty()
        p = subprocess.Popen([DPLL, *argomenti, "-e", "3", "-T", "1.8", dubois],
                             stdout=subprocess.DEVNULL, stderr=schiavo, stdin=subprocess.DEVNULL,
                             env={"TERM": "dumb", "PATH": os.environ["PATH"]})
        os.close(schiavo)
        letto = b""
        while True:
            try:
                pezzo = os.read(padrone, 4096)
            except OSError:
                break
            if not pezzo:
                break
            letto += pezzo
        p.wait(timeout=30)
        os.close(padrone)
        nome = "avanzamento " + " ".join(argomenti)
        if attesa:
            righe = re.findall(rb"\rtempo \d+\.\d s  nodi \d+  split \d+  profondita' \d+  "
                               rb"nodi/s \d+\x1b\[K", letto)
            verifica(nome, 1 <= len(righe) <= 4 and letto.endswith(b"\r\x1b[K"), repr(letto[-200:]))
        else:
            verifica(nome, letto == b"", repr(letto[:200]))


def prova_risoluzione(lavoro):
    """The refutation of three pigeons in two holes, as the fixture has it; a satisfiable
    formula has none; the steps are resolvents of their premises."""
    atteso = open(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "risoluzione_piccionaia_3_in_2.atteso")).read()
    s, uscita, _ = esegui("-q", "-e", "3", "--seme", "1", "-R", "insoddisfacibile.cnf", cartella=lavoro)
    ottenuta = uscita[uscita.find("Refutazione per risoluzione:"):]
    verifica("--risoluzione piccionaia", s == 20 and ottenuta == atteso, ottenuta)
    clausole = {}
    for riga in ottenuta.splitlines()[1:]:
        m = re.match(r"^\((\d+)\) (.*?)(?:  da \((\d+)\) e \((\d+)\) su (X\d+))?$", riga)
        testo = m.group(2)
        letterali = set() if testo == "clausola vuota" else set(testo.split(" or "))
        clausole[m.group(1)] = letterali
        if m.group(3):
            a, b, v = clausole[m.group(3)], clausole[m.group(4)], m.group(5)
            nv = "!" + v
            verifica(f"--risoluzione passo {m.group(1)}", ((v in a and nv in b) or (nv in a and v in b))
                     and letterali == (a | b) - {v, nv}, riga)
    verifica("--risoluzione finisce nella clausola vuota", ottenuta.rstrip().endswith(
        next(iter([r for r in ottenuta.splitlines() if "clausola vuota" in r]), "?")), ottenuta)
    s, uscita, _ = esegui("-q", "-R", "soddisfacibile.cnf", cartella=lavoro)
    verifica("--risoluzione soddisfacibile", s == 10 and
             "Refutazione per risoluzione: nessuna, la formula non e' stata refutata\n" in uscita)
    s, uscita, _ = esegui("-q", "-e", "3", "-R", os.path.join(CNF_CONDIVISI, "hole7.cnf"), cartella=lavoro)
    if os.path.exists(os.path.join(CNF_CONDIVISI, "hole7.cnf")):
        verifica("--risoluzione troppo lunga", s == 20 and re.search(
            r"Refutazione per risoluzione non stampata: \d+ passi \(al piu' 500\)\n", uscita), uscita[-300:])


def prova_albero(lavoro):
    dot = shutil.which("dot")
    for argomenti in (["--formula", "(X1 or X2),(X1 or !X2),(!X1 or X2),(!X1 or !X2)"],
                      ["3sat.cnf"], ["soddisfacibile.cnf"]):
        for euristica in "34":
            albero = os.path.join(lavoro, "albero.dot")
            s, uscita, _ = esegui("--euristica", euristica, "--albero", albero, *argomenti,
                                  cartella=lavoro)
            nome = f"--albero {' '.join(argomenti)} euristica {euristica}"
            testo = open(albero).read()
            nodi = len(re.findall(r"^  n\d+ \[", testo, re.M))
            chiamate = uscita.count("Inizio Unit Propagate")
            verifica(nome, nodi == chiamate and nodi > 0, f"{nodi} nodi, {chiamate} chiamate")
            verifica(nome, testo.count("label=\"SAT\"") == (1 if s == 10 else 0), "foglia SAT")
            if s == 20:
                verifica(nome, "label=\"BOX\"" in testo, "nessun box")
            if dot:
                p = subprocess.run([dot, "-Tsvg", albero], capture_output=True)
                verifica(nome, p.returncode == 0 and b"<svg" in p.stdout, p.stderr.decode())


def main():
    with tempfile.TemporaryDirectory() as lavoro:
        for nome in os.listdir(ESEMPI):
            if nome.endswith(".cnf"):
                shutil.copy(os.path.join(ESEMPI, nome), lavoro)
        with open(os.path.join(lavoro, "cattivo.cnf"), "w") as f:
            f.write("p cnf 2 1\n1 x2 0\n")
        os.mkdir(os.path.join(lavoro, "cartella.cnf"))
        # A random 3-SAT formula with splits, backtracks and pure literals in its search.
        with open(os.path.join(lavoro, "3sat.cnf"), "w") as f:
            import random
            caso = random.Random(7)
            f.write("p cnf 12 52\n")
            for _ in range(52):
                variabili = caso.sample(range(1, 13), 3)
                f.write(" ".join(str(v if caso.random() < 0.5 else -v) for v in variabili) + " 0\n")
        # A satisfiable one (a hidden model), whose search backtracks below depth 0.
        with open(os.path.join(lavoro, "3sat_soddisfacibile.cnf"), "w") as f:
            caso = random.Random(23)
            nascosto = {v: caso.choice([1, -1]) * v for v in range(1, 21)}
            clausole = []
            while len(clausole) < 85:
                c = [v if caso.random() < 0.5 else -v for v in caso.sample(range(1, 21), 3)]
                if any(l == nascosto[abs(l)] for l in c):
                    clausole.append(c)
            f.write("p cnf 20 85\n" + "".join(" ".join(map(str, c)) + " 0\n" for c in clausole))
        prova_stati_e_opzioni(lavoro)
        prova_senza_traccia(lavoro)
        prova_dimacs(lavoro)
        prova_ingresso_standard_e_clausola_vuota(lavoro)
        prova_seme(lavoro)
        prova_statistiche(lavoro)
        prova_dimacs_modello(lavoro)
        prova_profondita_traccia(lavoro)
        prova_arresti(lavoro)
        prova_avanzamento(lavoro)
        prova_risoluzione(lavoro)
        prova_albero(lavoro)
    for f in falliti:
        print("FALLITO:", f)
    print(f"riga di comando: {'tutto bene' if not falliti else str(len(falliti)) + ' verifiche fallite'}")
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
