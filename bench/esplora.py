#!/usr/bin/env python3
"""What the explorer page costs: the same traced run with and without --esplora, as whole
processes with standard output to /dev/null, interleaved, and the size of the page.

Usage: python3 bench/esplora.py --dpll build/rilascio/dpll [--cnf FILE] [--seme 16] [--giri 5]
                                [--confronta ALTRO_DPLL]
The default is uf50-01 under heuristic 1 with seed 16 (1,891 search calls). Besides the wall
time the table gives the processor time of the whole process (user + system, every thread);
--confronta times a second program's traced run in the same rounds (an earlier build: the
traced run without --esplora must not get slower).
"""

import argparse
import os
import resource
import statistics
import subprocess
import tempfile
import time

RADICE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def misura(comando):
    """(wall seconds, processor seconds) of one run."""
    prima = resource.getrusage(resource.RUSAGE_CHILDREN)
    inizio = time.perf_counter()
    subprocess.run(comando, stdout=subprocess.DEVNULL, check=False)
    muro = time.perf_counter() - inizio
    dopo = resource.getrusage(resource.RUSAGE_CHILDREN)
    return muro, (dopo.ru_utime - prima.ru_utime) + (dopo.ru_stime - prima.ru_stime)


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--dpll", required=True)
    a.add_argument("--cnf", default=os.path.join(RADICE, "..", "shared", "bench", "cnf", "uf50-01.cnf"))
    a.add_argument("--seme", default="16")
    a.add_argument("--euristica", default="1")
    a.add_argument("--giri", type=int, default=5)
    a.add_argument("--confronta", help="another dpll whose traced run is timed alongside")
    o = a.parse_args()
    opzioni = ["--seme", o.seme, "--euristica", o.euristica]
    with tempfile.TemporaryDirectory() as cartella:
        pagina = os.path.join(cartella, "pagina.html")
        corse = {"con la traccia": [o.dpll] + opzioni + [o.cnf],
                 "con la traccia e --esplora": [o.dpll] + opzioni + ["--esplora", pagina, o.cnf]}
        if o.confronta:
            corse["con la traccia, " + o.confronta] = [o.confronta] + opzioni + [o.cnf]
        tempi = {nome: [] for nome in corse}
        for _ in range(o.giri):
            for nome, comando in corse.items():
                tempi[nome].append(misura(comando))
        byte_pagina = os.path.getsize(pagina)
        traccia = subprocess.run(corse["con la traccia"], capture_output=True).stdout
    print(f"{os.path.basename(o.cnf)}, euristica {o.euristica}, seme {o.seme}: traccia di "
          f"{len(traccia):,} byte, pagina di {byte_pagina:,} byte\n")
    print("| corsa | mediana (s) | min (s) | max (s) | processore, mediana (s) |")
    print("|---|---|---|---|---|")
    for nome, t in tempi.items():
        muro = [x for x, _ in t]
        print(f"| {nome} | {statistics.median(muro):.3f} | {min(muro):.3f} | {max(muro):.3f} "
              f"| {statistics.median(y for _, y in t):.3f} |")
    t = statistics.median(x for x, _ in tempi["con la traccia"])
    e = statistics.median(x for x, _ in tempi["con la traccia e --esplora"])
    print(f"\nrapporto: {e / t:.2f}")


if __name__ == "__main__":
    main()
