#!/usr/bin/env python3
"""What a limit costs a trace-free run: the same search with no limit, with a limit of time
and with a limit of splits that are never reached, as whole processes, interleaved.

Usage: python3 bench/limiti.py --dpll build/bench/dpll [--cnf FILE] [--euristica 3] [--giri 7]
Prints the median wall time of each form and its ratio to the run without limits.
"""

import argparse
import os
import statistics
import subprocess
import time

RADICE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    argomenti = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argomenti.add_argument("--dpll", required=True)
    argomenti.add_argument("--cnf", default=os.path.join(RADICE, "..", "shared", "bench", "cnf",
                                                         "dubois20.cnf"))
    argomenti.add_argument("--euristica", default="3")
    argomenti.add_argument("--giri", type=int, default=7)
    o = argomenti.parse_args()
    base = [o.dpll, "--senza-traccia", "--seme", "1", "--euristica", o.euristica]
    forme = {
        "senza limiti": base + [o.cnf],
        "--limite-tempo 100000": base + ["--limite-tempo", "100000", o.cnf],
        "--limite-split 10^15": base + ["--limite-split", "1000000000000000", o.cnf],
        "entrambi": base + ["--limite-tempo", "100000", "--limite-split", "1000000000000000", o.cnf],
    }
    tempi = {nome: [] for nome in forme}
    for _ in range(o.giri):
        for nome, comando in forme.items():
            inizio = time.perf_counter()
            subprocess.run(comando, stdout=subprocess.DEVNULL, check=False)
            tempi[nome].append(time.perf_counter() - inizio)
    riferimento = statistics.median(tempi["senza limiti"])
    print(f"{os.path.basename(o.cnf)}, euristica {o.euristica}, {o.giri} giri alternati\n")
    print("| forma | mediana (s) | min (s) | max (s) | rapporto |")
    print("|---|---|---|---|---|")
    for nome, valori in tempi.items():
        mediana = statistics.median(valori)
        print(f"| {nome} | {mediana:.3f} | {min(valori):.3f} | {max(valori):.3f} | "
              f"{mediana / riferimento:.3f} |")


if __name__ == "__main__":
    main()
