#!/usr/bin/env python3
"""The speed of the comparison of heuristics on the uf50-218 family (SATLIB's model: 50
variables, 218 clauses, each clause 3 distinct variables chosen uniformly, each negated with
probability 1/2), 1,000 seeded files made in a temporary folder, under the four heuristics:

- on all the cores available (dpll's default -j): wall time and runs per second;
- with -j 1, one run after the other: the lab's own cost per run beyond the solve, that is
  (wall time - sum of the runs' search seconds) / runs, which is what the lab adds to each
  search: the fork, the reading of the file, the model check, the record over the pipe and
  the writing of the table and the JSON. Target: at most 1 ms.

Usage: python3 bench/laboratorio.py [--dpll build/rilascio/dpll] [--file 1000] [--seme 1]
                                    [--scrivi bench/README.md]
Prints the figures; with --scrivi, puts them in that file between the markers
<!-- laboratorio: inizio --> and <!-- laboratorio: fine -->.
"""

import argparse
import datetime
import json
import os
import platform
import random
import subprocess
import tempfile
import time


def famiglia(cartella, quanti, seme):
    caso = random.Random(seme)
    for k in range(quanti):
        righe = ["c uf50-218 casuale, seme %d, formula %d" % (seme, k), "p cnf 50 218"]
        for _ in range(218):
            variabili = caso.sample(range(1, 51), 3)
            righe.append(" ".join(str(v if caso.random() < 0.5 else -v) for v in variabili) + " 0")
        with open(os.path.join(cartella, f"uf50-218-{k:04d}.cnf"), "w") as f:
            f.write("\n".join(righe) + "\n")


def confronto(dpll, cartella, json_f, *opzioni):
    inizio = time.perf_counter()
    p = subprocess.run([dpll, "--confronta", "--seme", "1", "--silenzioso", "--json", json_f,
                        *opzioni, cartella], capture_output=True, text=True)
    parete = time.perf_counter() - inizio
    if p.returncode != 0:
        raise SystemExit(f"dpll --confronta: stato {p.returncode}\n{p.stderr}")
    corse = [json.loads(r) for r in open(json_f)]
    return parete, corse


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--dpll", default="build/rilascio/dpll")
    a.add_argument("--file", type=int, default=1000)
    a.add_argument("--seme", type=int, default=1)
    a.add_argument("--scrivi")
    o = a.parse_args()
    dpll = os.path.abspath(o.dpll)
    core = len(os.sched_getaffinity(0))
    with tempfile.TemporaryDirectory(prefix="uf50-") as cartella:
        famiglia(cartella, o.file, o.seme)
        json_f = os.path.join(cartella, "corse.json")
        parete_tutti, corse = confronto(dpll, cartella, json_f)
        parete_uno, corse_uno = confronto(dpll, cartella, json_f, "-j", "1")
    n = len(corse)
    risposte = {r: sum(c["risposta"] == r for c in corse) for r in ("SAT", "UNSAT")}
    ricerca = sum(c["secondi"] for c in corse_uno)
    costo_ms = (parete_uno - ricerca) / n * 1000
    righe = [
        f"Misurato su: {platform.machine()}, {core} core disponibili (sched_getaffinity), "
        f"{datetime.date.today().isoformat()}; {o.file} file uf50-218 (seme {o.seme}), 4 "
        f"euristiche, {n} corse ({risposte['SAT']} SAT, {risposte['UNSAT']} UNSAT).",
        "",
        "| misura | valore |",
        "|---|---|",
        f"| tempo di parete, -j {core} (tutti i core) | {parete_tutti:.2f} s |",
        f"| corse al secondo, -j {core} | {n / parete_tutti:.0f} |",
        f"| tempo di parete, -j 1 | {parete_uno:.2f} s |",
        f"| secondi di ricerca sommati, -j 1 | {ricerca:.2f} s |",
        f"| costo proprio del confronto per corsa, -j 1 | {costo_ms:.3f} ms |",
    ]
    testo = "\n".join(righe)
    print(testo)
    if o.scrivi:
        documento = open(o.scrivi, encoding="utf-8").read()
        inizio, fine = "<!-- laboratorio: inizio -->", "<!-- laboratorio: fine -->"
        prima, _, resto = documento.partition(inizio)
        _, _, dopo = resto.partition(fine)
        with open(o.scrivi, "w", encoding="utf-8") as f:
            f.write(prima + inizio + "\n" + testo + "\n" + fine + dopo)


if __name__ == "__main__":
    main()
