#!/usr/bin/env python3
"""Every answer checked without trusting the program: the DRAT proof of each unsatisfiable
answer and the model of each satisfiable one go through our own checker (tests/verifica),
which shares no code with the solver.

Usage: prova_certificati.py DPLL VERIFICA CARTELLA_CNF [--tutti] [--casuali N]

- the unsatisfiable files of CARTELLA_CNF (status UNSAT in its README) under heuristics 3 and
  4, text and binary proofs alternately: by default those that take the Release program under
  two seconds (the test build is slower), with --tutti every one that finishes within a
  minute (run by CI with the Release build);
- N random small formulas (default 500) under all four heuristics, from a formula text and
  from DIMACS: an unsatisfiable one must come with a proof that verifies, a satisfiable one
  with a model (--dimacs) that verifies;
- every file of tests/cnf/accettati that picosat reads too (its column of the regression
  table, tests/cnf/risposte.txt, is an answer): its proof or its model, the checker reading
  the file by the published format as picosat does.
Exit status 0 when every certificate verifies, 1 otherwise.
"""

import concurrent.futures
import os
import random
import re
import subprocess
import sys
import tempfile
from pathlib import Path

DPLL, VERIFICA, CARTELLA = sys.argv[1], sys.argv[2], Path(sys.argv[3])
TUTTI = "--tutti" in sys.argv
CASUALI = int(sys.argv[sys.argv.index("--casuali") + 1]) if "--casuali" in sys.argv else 500
FIXTURE = Path(__file__).resolve().parent.parent / "cnf" / "accettati"
# Under two seconds with the Release program under heuristics 3 and 4 (bench/README.md).
VELOCI = {"aim-50-1_6-no-1.cnf", "aim-50-2_0-no-1.cnf", "aim-100-1_6-no-1.cnf", "hole6.cnf",
          "hole7.cnf", "hole8.cnf", "jnh2.cnf", "ssa0432-003.cnf", "uuf50-01.cnf", "uuf50-02.cnf",
          "uuf50-03.cnf"}
# Past a minute with the Release program: left out even with --tutti.
OLTRE_UN_MINUTO = {("bf0432-007.cnf", "3")}
ENV = {"TERM": "dumb", "PATH": os.environ.get("PATH", "/usr/bin:/bin")}


def insoddisfacibili():
    """The unsatisfiable benchmark files to certify; none when the folder is not there."""
    stati = {}
    if not (CARTELLA / "README.md").is_file():
        return []
    for riga in (CARTELLA / "README.md").read_text().splitlines():
        m = re.match(r"^\| *([^ |]+\.cnf) *\|[^|]*\|[^|]*\|[^|]*\| *(SAT|UNSAT) *\|", riga)
        if m:
            stati[m.group(1)] = m.group(2)
    return sorted(n for n, s in stati.items() if s == "UNSAT" and (TUTTI or n in VELOCI))


def modello_del_resoconto(uscita):
    """The report's solution as a "v" line."""
    soluzione = re.search(r"-una sua soluzione e': (.*)\n", uscita).group(1).split()
    return "v " + " ".join(("-" if l.startswith("!") else "") + l.lstrip("!X") for l in soluzione) + " 0\n"


def in_chiaro(cnf, cartella, nome):
    """The file as the checker reads it: decompressed when it is gzip, bzip2 or xz."""
    import bz2, gzip, lzma
    dati = Path(cnf).read_bytes()
    for firma, modulo in ((b"\x1f\x8b", gzip), (b"BZh", bz2), (b"\xfd7zXZ\x00", lzma)):
        if dati.startswith(firma):
            chiaro = os.path.join(cartella, nome + ".chiaro.cnf")
            Path(chiaro).write_bytes(modulo.decompress(dati))
            return chiaro
    return cnf


def certifica(cnf, argomenti, cartella, nome, binaria=False, testo=None, atteso=None):
    """Runs dpll on the file (or on the formula text, which `cnf` writes in DIMACS) and
    checks its certificate; returns what went wrong, or None."""
    prova = os.path.join(cartella, nome + ".drat")
    comando = [DPLL, "-q", *argomenti, "--prova", prova]
    if binaria:
        comando.append("--prova-binaria")
    comando += ["--formula", testo] if testo is not None else ["-d", cnf]
    p = subprocess.run(comando, capture_output=True, env=ENV, timeout=600)
    if atteso is not None and p.returncode != atteso:
        return f"{nome}: dpll risponde {p.returncode}, atteso {atteso}"
    cnf = in_chiaro(cnf, cartella, nome)
    if p.returncode == 20:
        verifica = [VERIFICA, "prova"] + (["--binaria"] if binaria else []) + [cnf, prova]
    elif p.returncode == 10:
        modello = os.path.join(cartella, nome + ".modello")
        if testo is not None:
            Path(modello).write_text(modello_del_resoconto(p.stdout.decode()))
        else:
            Path(modello).write_bytes(p.stdout)
        verifica = [VERIFICA, "modello", cnf, modello]
    else:
        return f"{nome}: dpll esce con {p.returncode}: {p.stderr.decode(errors='replace')}"
    v = subprocess.run(verifica, capture_output=True, timeout=600)
    if v.returncode != 0:
        return f"{nome} ({'UNSAT' if p.returncode == 20 else 'SAT'}): " + v.stdout.decode(errors="replace")
    return None


def formula_casuale(caso):
    variabili = caso.randint(3, 9)
    clausole = [[caso.choice([1, -1]) * caso.randint(1, variabili)
                 for _ in range(caso.randint(1, 4))] for _ in range(caso.randint(4, 40))]
    return variabili, clausole


def soddisfacibile(variabili, clausole):
    """By trying every assignment."""
    for bits in range(1 << variabili):
        if all(any((l > 0) == bool(bits >> (abs(l) - 1) & 1) for l in c) for c in clausole):
            return True
    return False


def testo_formula(clausole):
    return ",".join("(" + " or ".join(("!" if l < 0 else "") + f"X{abs(l)}" for l in c) + ")"
                    for c in clausole)


def dimacs(variabili, clausole):
    return f"p cnf {variabili} {len(clausole)}\n" + "".join(
        " ".join(map(str, c)) + " 0\n" for c in clausole)


def main():
    falliti = []
    with tempfile.TemporaryDirectory() as cartella, \
            concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as lavoratori:
        lavori = []
        for i, nome in enumerate(insoddisfacibili()):
            for euristica in ("3", "4"):
                if (nome, euristica) in OLTRE_UN_MINUTO:
                    continue
                lavori.append(lavoratori.submit(certifica, str(CARTELLA / nome),
                                                ["-e", euristica, "--seme", "1"], cartella,
                                                f"{nome}.h{euristica}", (i + int(euristica)) % 2 == 0))
        tabella = (FIXTURE.parent / "risposte.txt").read_text().splitlines()
        letti_da_picosat = {r.split()[0] for r in tabella
                            if r and not r.startswith("#") and r.split()[2] in ("SAT", "UNSAT")}
        for fixture in sorted(FIXTURE.iterdir()):
            if f"accettati/{fixture.name}" in letti_da_picosat:
                lavori.append(lavoratori.submit(certifica, str(fixture), ["-e", "3", "--seme", "1"],
                                                cartella, "fixture." + fixture.name))
        # CASUALI unsatisfiable formulas and, met on the way, the satisfiable ones: each from
        # DIMACS and from its text under every heuristic.
        caso = random.Random(2026)
        insoddisfatte = n = 0
        while insoddisfatte < CASUALI:
            variabili, clausole = formula_casuale(caso)
            atteso = 10 if soddisfacibile(variabili, clausole) else 20
            if atteso == 10 and n % 4 != 0:
                continue  # a quarter of the satisfiable ones are enough for their models
            insoddisfatte += atteso == 20
            cnf = os.path.join(cartella, f"casuale{n}.cnf")
            Path(cnf).write_text(dimacs(variabili, clausole))
            for euristica in "1234":
                for testo in (None, testo_formula(clausole)):
                    lavori.append(lavoratori.submit(
                        certifica, cnf, ["-e", euristica, "--seme", str(n)], cartella,
                        f"casuale{n}.h{euristica}{'t' if testo else 'd'}", (n + int(euristica)) % 2 == 1,
                        testo, atteso))
            n += 1
        for lavoro in lavori:
            esito = lavoro.result()
            if esito:
                falliti.append(esito)
    for f in falliti[:40]:
        print("FALLITO", f)
    print(f"certificati: {len(lavori) - len(falliti)} verificati, {len(falliti)} falliti")
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
