#!/usr/bin/env python3
"""Runs the workloads of the benchmark and writes their table into bench/README.md.

For each workload and heuristic: one process of dpll_misura times the search with its trace
sent to /dev/null (best of a few runs, random draws pinned so that every run takes the same
path) and captures the trace of one more run; scrivi_righe then times writing that capture
to /dev/null line by line (the floor). Peak memory is the measuring process's peak resident
set. Captures beyond a size limit keep only their beginning, and the floor is scaled by the
bytes written.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

CARTELLA = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.dirname(CARTELLA)
CNF_CONDIVISI = os.path.join(RADICE, "..", "shared", "bench", "cnf")
INIZIO_TABELLA = "<!-- tabella: inizio -->"
FINE_TABELLA = "<!-- tabella: fine -->"


def piccionaia(piccioni, buchi):
    """Pigeonhole formula text: X<p><b> is pigeon p in hole b."""
    clausole = [" or ".join(f"X{p}{b}" for b in range(1, buchi + 1)) for p in range(1, piccioni + 1)]
    for b in range(1, buchi + 1):
        for p in range(1, piccioni + 1):
            for q in range(p + 1, piccioni + 1):
                clausole.append(f"!X{p}{b} or !X{q}{b}")
    return "(" + "),(".join(clausole) + ")"


def scrivi_cnf(percorso, variabili, clausole):
    with open(percorso, "w") as f:
        f.write(f"p cnf {variabili} {len(clausole)}\n")
        for c in clausole:
            f.write(" ".join(map(str, c)) + " 0\n")


def tre_sat(caso, variabili, numero):
    clausole = []
    for _ in range(numero):
        scelte = caso.sample(range(1, variabili + 1), 3)
        clausole.append([v if caso.random() < 0.5 else -v for v in scelte])
    return clausole


def catena(n):
    return [[1]] + [[-i, i + 1] for i in range(1, n)]


# Every measured process runs on the same core, so that runs and floors compare.
FISSA_CORE = ["taskset", "-c", str(os.cpu_count() // 2)] if shutil.which("taskset") else []


def misura(build, carico, euristica, lavoro, ripetizioni, cattura_max, limite):
    """Runs dpll_misura in a child process; returns its JSON, wall time and peak memory."""
    cattura = os.path.join(lavoro, "cattura.txt")
    comando = FISSA_CORE + [os.path.join(build, "bench", "dpll_misura"), "--euristica", str(euristica),
               "--ripetizioni", str(ripetizioni), "--cattura", cattura,
               "--cattura-max", str(cattura_max), "--limite", str(int(limite))]
    comando += ["--cnf", carico["file"]] if carico["tipo"] == "cnf" else ["--formula", carico["file"]]
    figlio = subprocess.Popen(comando, stdout=subprocess.PIPE)
    # Two searches (timed, then captured) and the capture's writing.
    sveglia = threading.Timer(ripetizioni * limite + limite + 30, figlio.kill)
    sveglia.start()
    uscita = figlio.stdout.read()
    figlio.stdout.close()
    figlio.wait()
    sveglia.cancel()
    if figlio.returncode != 0:
        return None
    risultato = json.loads(uscita)
    if risultato["secondi"] > limite:
        os.remove(cattura)
        return None
    pavimento = subprocess.run(FISSA_CORE + [os.path.join(build, "bench", "scrivi_righe"), cattura],
                               capture_output=True, text=True, check=True)
    catturati = os.path.getsize(cattura)
    fattore = risultato["byte"] / catturati if catturati else 1.0
    risultato["pavimento"] = float(pavimento.stdout) * fattore
    nodi_parziali = 0
    with open(cattura, "rb") as f:
        for riga in f:
            nodi_parziali += b"Inizio Unit Propagate" in riga
    risultato["nodi"] = round(nodi_parziali * fattore)
    risultato["nodi_stimati"] = catturati < risultato["byte"]
    os.remove(cattura)
    return risultato


def soddisfacibile(build, percorso):
    """The solver's answer on a CNF file, with the trace off."""
    comando = [os.path.join(build, "bench", "dpll_misura"), "--cnf", percorso, "--euristica", "3",
               "--ripetizioni", "1", "--senza-traccia", "1"]
    return json.loads(subprocess.run(comando, capture_output=True, check=True).stdout)["soddisfacibile"]


def risposte_pubblicate():
    """The answers that the public files' README gives, by file name."""
    attese = {}
    percorso = os.path.join(CNF_CONDIVISI, "README.md")
    if os.path.exists(percorso):
        for riga in open(percorso):
            campi = [c.strip() for c in riga.split("|")]
            if len(campi) > 5 and campi[1].endswith(".cnf") and campi[5] in ("SAT", "UNSAT"):
                attese[campi[1]] = campi[5]
    return attese


def carichi(build, lavoro, rapido):
    elenco = []
    php = os.path.join(lavoro, "formule.dat")
    with open(php, "w") as f:
        f.write(piccionaia(6, 5) + "\n")
    elenco.append({"nome": "piccionaia 6 in 5 (testo)", "tipo": "testo", "file": php})
    caso = random.Random(2026)
    for variabili, numero in ((20, 91), (50, 218)):
        # Two satisfiable and two unsatisfiable formulas of each size, in the order drawn.
        presi = {True: 0, False: 0}
        for i in range(1, 200):
            if min(presi.values()) >= 2:
                break
            percorso = os.path.join(lavoro, f"3sat-{variabili}-{numero}-{i}.cnf")
            scrivi_cnf(percorso, variabili, tre_sat(caso, variabili, numero))
            risposta = soddisfacibile(build, percorso)
            if presi[risposta] >= 2:
                continue
            presi[risposta] += 1
            elenco.append({"nome": f"3-SAT casuale {variabili}/{numero} n.{i}", "tipo": "cnf",
                           "file": percorso})
    percorso = os.path.join(lavoro, "catena-2000.cnf")
    scrivi_cnf(percorso, 2000, catena(2000))
    elenco.append({"nome": "catena di 2000 implicazioni", "tipo": "cnf", "file": percorso})
    if os.path.isdir(CNF_CONDIVISI) and not rapido:
        attese = risposte_pubblicate()
        for nome in sorted(os.listdir(CNF_CONDIVISI)):
            if nome.endswith(".cnf"):
                elenco.append({"nome": nome, "tipo": "cnf", "attesa": attese.get(nome),
                               "file": os.path.join(CNF_CONDIVISI, nome)})
    return elenco


def riga_tabella(carico, euristica, r):
    if r is None:
        return f"| {carico['nome']} | {euristica} | oltre il limite | | | | | | | | | |"
    rapporto = r["secondi"] / r["pavimento"] if r["pavimento"] > 0 else float("nan")
    stima = "~" if r["nodi_stimati"] else ""
    risposta = "SAT" if r["soddisfacibile"] else "UNSAT"
    if carico.get("attesa"):
        risposta += " (come pubblicato)" if risposta == carico["attesa"] else " **DIVERSA DA " + carico["attesa"] + "**"
    per_cella = r["secondi"] * 1e9 / max(1, r["nodi"]) / max(1, r["celle"])
    return (f"| {carico['nome']} | {euristica} | {risposta} | {r['byte']:,} | {stima}{r['nodi']:,} | "
            f"{r['split']:,} | {r['secondi']:.4f} | {r['pavimento']:.4f} | {rapporto:.2f} | "
            f"{r['memoria_kib'] / 1024:.1f} | {r['celle']:,} | {per_cella:.2f} |")


def copia_pulita(origine, destinazione):
    """The clauses of a CNF file as the program's lenient reading takes them, in the strict
    form every solver reads (no comments, no '%' trailer, one clause per line)."""
    clausole, aperta, dopo_p, variabili = [], [], False, 0
    for riga in open(origine, errors="replace"):
        if not dopo_p:
            dopo_p = riga.startswith("p")
            continue
        if riga.startswith("c"):
            continue
        if riga.strip().startswith("%"):
            break
        for token in riga.split():
            v = int(token)
            if v == 0:
                if aperta:
                    clausole.append(aperta)
                aperta = []
            else:
                aperta.append(v)
                variabili = max(variabili, abs(v))
    if aperta:
        clausole.append(aperta)
    scrivi_cnf(destinazione, variabili, clausole)


def tempo_processo(comando, volte=5, limite=60.0):
    """Best wall time of a whole process over a few runs (start-up included); None beyond
    the limit."""
    migliore = None
    for _ in range(volte):
        inizio = time.perf_counter()
        try:
            subprocess.run(comando, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=limite)
        except subprocess.TimeoutExpired:
            return None
        trascorso = time.perf_counter() - inizio
        migliore = trascorso if migliore is None else min(migliore, trascorso)
        if trascorso > 1.0:
            break
    return migliore


def tabella_riferimento(build, elenco, lavoro, limite):
    """dpll --senza-traccia against a reference solver, on the CNF workloads; None when the
    reference solver is not installed."""
    riferimento = shutil.which("minisat")
    if riferimento is None:
        return None
    dpll = os.path.join(build, "dpll")
    righe = ["| carico | euristica | dpll --senza-traccia (s) | minisat (s) | rapporto |",
             "|---|---|---|---|---|"]
    for carico in elenco:
        if carico["tipo"] != "cnf":
            continue
        pulito = os.path.join(lavoro, "pulito.cnf")
        copia_pulita(carico["file"], pulito)
        t_rif = tempo_processo(FISSA_CORE + [riferimento, "-verb=0", pulito], limite=limite)
        for euristica in (1, 2, 3, 4):
            t = tempo_processo(FISSA_CORE + [dpll, "--senza-traccia", "--euristica", str(euristica),
                                             carico["file"]], limite=limite)
            testo_t = "oltre il limite" if t is None else f"{t:.6f}"
            testo_r = "oltre il limite" if t_rif is None else f"{t_rif:.6f}"
            rapporto = f"{t / t_rif:.1f}" if t is not None and t_rif else ""
            righe.append(f"| {carico['nome']} | {euristica} | {testo_t} | {testo_r} | {rapporto} |")
            print(righe[-1], flush=True)
    return "\n".join(righe) + "\n"


def main():
    argomenti = argparse.ArgumentParser(description=__doc__)
    argomenti.add_argument("--build", default=os.path.join(RADICE, "build", "bench"))
    argomenti.add_argument("--rapido", action="store_true", help="only the generated workloads")
    argomenti.add_argument("--limite", type=float, default=60.0, help="seconds per run at most")
    argomenti.add_argument("--cattura-max", type=int, default=1 << 30)
    argomenti.add_argument("--limite-riferimento", type=float, default=10.0,
                           help="seconds per process in the comparison with the reference solver")
    opzioni = argomenti.parse_args()

    righe = []
    with tempfile.TemporaryDirectory() as lavoro:
        elenco = carichi(opzioni.build, lavoro, opzioni.rapido)
        for carico in elenco:
            for euristica in (1, 2, 3, 4):
                # One timed run first decides how many repetitions the workload can afford. It
                # runs cold, up to twice as long as the runs after it: a search of a few ms needs
                # the fifty runs of one under 50 ms to show its time.
                prova = misura(opzioni.build, carico, euristica, lavoro, 1, opzioni.cattura_max,
                               opzioni.limite)
                r = prova
                if prova is not None and prova["secondi"] < 1.0:
                    volte = 50 if prova["secondi"] < 0.05 else 5
                    r = misura(opzioni.build, carico, euristica, lavoro, volte, opzioni.cattura_max,
                               opzioni.limite)
                righe.append(riga_tabella(carico, euristica, r))
                print(righe[-1], flush=True)
        precedente = riferimento_presente()
        scrivi_tabella(righe, precedente)
        riferimento = tabella_riferimento(opzioni.build, elenco, lavoro, opzioni.limite_riferimento)
    if riferimento is None:
        print("minisat non è installato (`apt-get install minisat`): la tabella di riferimento "
              "resta quella di prima", file=sys.stderr)
        riferimento = precedente or "minisat non è installato: nessun confronto.\n"
    scrivi_tabella(righe, riferimento)


TITOLO_RIFERIMENTO = "### Senza traccia, accanto a un risolutore di riferimento\n\n"


def riferimento_presente():
    """The reference table bench/README.md holds now ("" when there is none)."""
    readme = os.path.join(CARTELLA, "README.md")
    if not os.path.exists(readme):
        return ""
    testo = open(readme).read()
    if INIZIO_TABELLA not in testo or FINE_TABELLA not in testo:
        return ""
    tabelle = testo.split(INIZIO_TABELLA, 1)[1].split(FINE_TABELLA, 1)[0]
    if TITOLO_RIFERIMENTO not in tabelle:
        return ""
    return tabelle.split(TITOLO_RIFERIMENTO, 1)[1].rstrip("\n") + "\n"


def scrivi_tabella(righe, riferimento):
    """Writes the tables between the markers of bench/README.md."""
    tabella = "\n".join([
        "| carico | euristica | risposta | byte in uscita | nodi | split | tempo (s) | pavimento (s) | rapporto | memoria (MiB) | celle | ns per nodo e cella |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|",
        *righe,
    ]) + "\n\n" + TITOLO_RIFERIMENTO + riferimento
    readme = os.path.join(CARTELLA, "README.md")
    testo = open(readme).read() if os.path.exists(readme) else INIZIO_TABELLA + "\n" + FINE_TABELLA + "\n"
    prima, resto = testo.split(INIZIO_TABELLA, 1)
    _, dopo = resto.split(FINE_TABELLA, 1)
    macchina = f"{os.uname().sysname} {os.uname().machine}, {os.cpu_count()} core, {time.strftime('%Y-%m-%d')}"
    with open(readme, "w") as f:
        f.write(prima + INIZIO_TABELLA + "\n" + f"Misurato su: {macchina}.\n\n" + tabella + "\n" +
                FINE_TABELLA + dopo)


if __name__ == "__main__":
    sys.exit(main())
