#!/usr/bin/env python3
"""The traced runs of the growth loads against their floor: chains of implications and random
3-SAT at two clauses per variable (the files of bench/crescita.py), 10^4 and 10^5 clauses,
heuristic 3, seed 1, the whole trace to /dev/null. Their traces grow with the square of the
formula (about 0.7 and 2.9 GB at 10^4, 71 and 290 GB at 10^5): too large to keep in a file, so
the floor is `scrivi_righe --dal-tubo`, which reads the run's output from a pipe and times only
its own writing of it, line by line with a 64 KiB block buffer, to /dev/null. Prints a Markdown
table: bytes, the whole process (median of --volte, alternated with the floor), the floor, the
ratio. Measurements only; writes nothing but its temporary files.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

CARTELLA = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.dirname(CARTELLA)
sys.path.insert(0, CARTELLA)
sys.dont_write_bytecode = True  # no __pycache__ left in bench/
import crescita  # noqa: E402  (the generators of the growth loads)


def processo(dpll, percorso):
    """Seconds of one whole traced process, its output to /dev/null."""
    with open(os.devnull, "wb") as nulla:
        inizio = time.perf_counter()
        subprocess.run([dpll, "-e", "3", "-s", "1", percorso], stdout=nulla, check=False)
        return time.perf_counter() - inizio


def pavimento(dpll, scrivi_righe, percorso):
    """The floor of the same output: (seconds of writing it, bytes)."""
    corsa = subprocess.Popen([dpll, "-e", "3", "-s", "1", percorso], stdout=subprocess.PIPE)
    uscita = subprocess.run([scrivi_righe, "--dal-tubo"], stdin=corsa.stdout,
                            capture_output=True, text=True, check=True).stdout
    corsa.stdout.close()
    corsa.wait()
    secondi, byte = uscita.split()
    return float(secondi), int(byte)


def main():
    argomenti = argparse.ArgumentParser(description=__doc__)
    argomenti.add_argument("--dpll", default=os.path.join(RADICE, "build", "rilascio", "dpll"))
    argomenti.add_argument("--scrivi-righe",
                           default=os.path.join(RADICE, "build", "bench", "bench", "scrivi_righe"))
    argomenti.add_argument("--volte", type=int, default=3)
    argomenti.add_argument("--clausole", default="10000,100000")
    a = argomenti.parse_args()
    print("| carico | clausole | byte della traccia | processo (s) | pavimento (s) | rapporto |")
    print("|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as cartella:
        for nome, genera in (("catena di implicazioni", crescita.catena),
                             ("3-SAT casuale, 2 per variabile", crescita.casuale)):
            for n in (int(x) for x in a.clausole.split(",")):
                percorso = os.path.join(cartella, f"{n}.cnf")
                genera(percorso, n)
                tempi, pavimenti, byte = [], [], 0
                for _ in range(a.volte):
                    tempi.append(processo(a.dpll, percorso))
                    secondi, byte = pavimento(a.dpll, a.scrivi_righe, percorso)
                    pavimenti.append(secondi)
                t, p = statistics.median(tempi), statistics.median(pavimenti)
                print(f"| {nome} | {n:,} | {byte:,} | {t:.2f} | {p:.2f} | {t / p:.2f} |", flush=True)


if __name__ == "__main__":
    main()
