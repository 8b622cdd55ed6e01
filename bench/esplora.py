#!/usr/bin/env python3
"""What the explorer page costs: the same traced run with and without --esplora, as whole
processes with standard output to /dev/null, and the size of the page.

Usage: python3 bench/esplora.py --dpll build/rilascio/dpll [--cnf FILE] [--seme 16] [--giri 5]
The default is uf50-01 under heuristic 1 with seed 16 (1,891 search calls).
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time

RADICE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def tempo(comando):
    inizio = time.perf_counter()
    subprocess.run(comando, stdout=subprocess.DEVNULL, check=False)
    return time.perf_counter() - inizio


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--dpll", required=True)
    a.add_argument("--cnf", default=os.path.join(RADICE, "..", "shared", "bench", "cnf", "uf50-01.cnf"))
    a.add_argument("--seme", default="16")
    a.add_argument("--euristica", default="1")
    a.add_argument("--giri", type=int, default=5)
    o = a.parse_args()
    base = [o.dpll, "--seme", o.seme, "--euristica", o.euristica]
    with tempfile.TemporaryDirectory() as cartella:
        pagina = os.path.join(cartella, "pagina.html")
        tracciata, esplorata = [], []
        for _ in range(o.giri):
            tracciata.append(tempo(base + [o.cnf]))
            esplorata.append(tempo(base + ["--esplora", pagina, o.cnf]))
        byte_pagina = os.path.getsize(pagina)
        traccia = subprocess.run(base + [o.cnf], capture_output=True).stdout
    t, e = statistics.median(tracciata), statistics.median(esplorata)
    print(f"{os.path.basename(o.cnf)}, euristica {o.euristica}, seme {o.seme}: traccia di "
          f"{len(traccia):,} byte, pagina di {byte_pagina:,} byte\n")
    print("| corsa | mediana (s) | min (s) | max (s) |")
    print("|---|---|---|---|")
    print(f"| con la traccia | {t:.3f} | {min(tracciata):.3f} | {max(tracciata):.3f} |")
    print(f"| con la traccia e --esplora | {e:.3f} | {min(esplorata):.3f} | {max(esplorata):.3f} |")
    print(f"\nrapporto: {e / t:.2f}")


if __name__ == "__main__":
    main()
