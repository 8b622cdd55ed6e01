#!/usr/bin/env python3
"""How the search's time grows with the formula: chains of implications and random 3-SAT at
two clauses per variable, 10^4, 10^5 and 10^6 clauses, heuristic 3, no trace, whole processes
(the median of three) and the search alone (the report's own time). Prints a Markdown table
with the growth per decade in log10 of time; then the same files solved by the reference
solvers found on PATH (--riferimenti), whole processes, to tell the machine's own growth
(a formula that leaves the caches) from the program's."""

import argparse
import math
import os
import random
import re
import shutil
import statistics
import subprocess
import tempfile
import time

RADICE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def catena(percorso, n):
    with open(percorso, "w") as f:
        f.write(f"p cnf {n + 1} {n}\n")
        for i in range(1, n + 1):
            f.write(f"-{i} {i + 1} 0\n")


def casuale(percorso, n):
    caso = random.Random(n)
    variabili = n // 2
    with open(percorso, "w") as f:
        f.write(f"p cnf {variabili} {n}\n")
        for _ in range(n):
            scelte = caso.sample(range(1, variabili + 1), 3)
            f.write(" ".join(str(v if caso.random() < 0.5 else -v) for v in scelte) + " 0\n")


def corsa(dpll, percorso):
    inizio = time.perf_counter()
    uscita = subprocess.run([dpll, "-q", "-e", "3", "-s", "1", percorso],
                            capture_output=True, text=True, check=False).stdout
    durata = time.perf_counter() - inizio
    ricerca = float(re.search(r"tempo di esecuzione impiegato \(sec\):\s*([0-9.]+)", uscita)[1])
    return durata, ricerca


def durata_di(comando):
    inizio = time.perf_counter()
    subprocess.run(comando, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - inizio


def crescita(prima, dopo):
    """The growth per decade from one time to the next, "" when there is no time before."""
    return "" if prima is None else f"{math.log10(dopo / prima):.2f}"


def main():
    argomenti = argparse.ArgumentParser(description=__doc__)
    argomenti.add_argument("--dpll", default=os.path.join(RADICE, "build", "rilascio", "dpll"))
    argomenti.add_argument("--volte", type=int, default=3)
    argomenti.add_argument("--riferimenti", default="minisat,picosat,cadical",
                           help="risolutori di riferimento, separati da virgole (\"\": nessuno)")
    a = argomenti.parse_args()
    riferimenti = [r for r in a.riferimenti.split(",") if r and shutil.which(r)]
    processi = {}
    print("| carico | clausole | processo (s) | ricerca (s) | crescita per decade (log10, processo) |")
    print("|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as cartella:
        for nome, genera in (("catena di implicazioni", catena), ("3-SAT casuale, 2 clausole per variabile", casuale)):
            precedente = None
            for n in (10**4, 10**5, 10**6):
                percorso = os.path.join(cartella, f"{n}.cnf")
                genera(percorso, n)
                misure = [corsa(a.dpll, percorso) for _ in range(a.volte)]
                processo = statistics.median(m[0] for m in misure)
                ricerca = statistics.median(m[1] for m in misure)
                print(f"| {nome} | {n:,} | {processo:.3f} | {ricerca:.3f} | "
                      f"{crescita(precedente, processo)} |")
                precedente = processo
                tempi = [processo] + [
                    statistics.median(durata_di([r, percorso]) for _ in range(a.volte))
                    for r in riferimenti]
                processi.setdefault(nome, []).append((n, tempi))
    if not riferimenti:
        return
    print()
    print("| carico | clausole | " + " | ".join(["dpll"] + riferimenti) +
          " | crescita per decade (" + ", ".join(["dpll"] + riferimenti) + ") |")
    print("|---|---|" + "---|" * (len(riferimenti) + 2))
    for nome, righe in processi.items():
        precedenti = None
        for n, tempi in righe:
            crescite = "" if precedenti is None else ", ".join(
                crescita(p, t) for p, t in zip(precedenti, tempi))
            print(f"| {nome} | {n:,} | " + " | ".join(f"{t:.3f}" for t in tempi) +
                  f" | {crescite} |")
            precedenti = tempi


if __name__ == "__main__":
    main()
