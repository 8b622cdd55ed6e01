#!/usr/bin/env python3
"""The cost per node of the search, next to a plain recursive DPLL (bench/dpll_ricorsivo.cpp).

For a few public files: `dpll -q -S -s 1 -e 3` and `-e 4` (whole processes, median of 3 by
the search seconds of the -S report; the same runs without -S, with no observer attached, by
the seconds of their report) and dpll_ricorsivo (its rule is heuristic 3's, median of 3);
prints a Markdown table of nodes, splits, search seconds, nodes per second and ns per split.
With --verifica it checks instead the answers of dpll_ricorsivo on every public file against
the published ones and against minisat or picosat. Measurements only; writes nothing.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

CARTELLA = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.dirname(CARTELLA)
sys.path.insert(0, CARTELLA)
sys.dont_write_bytecode = True  # no __pycache__ left in bench/
import misure  # noqa: E402  (the published answers and the strict DIMACS copy)

FILE_PREDEFINITI = ["dubois20.cnf", "pret60_25.cnf", "hole8.cnf", "aim-100-1_6-no-1.cnf"]


def leggi_campo(testo, nome):
    """The number after "nome:" at the start of a line of the report (blanks allowed)."""
    trovato = re.search(r"^\s*" + re.escape(nome) + r":\s*([0-9.eE+-]+)", testo, re.MULTILINE)
    if trovato is None:
        raise ValueError(f"campo {nome!r} assente:\n{testo}")
    return float(trovato.group(1))


def corsa_dpll(dpll, percorso, euristica):
    """One whole process of dpll -q -S -s 1: (nodes, splits, search seconds)."""
    uscita = subprocess.run([dpll, "-q", "-S", "-s", "1", "-e", str(euristica), percorso],
                            capture_output=True, text=True)
    if uscita.returncode not in (10, 20):
        raise RuntimeError(f"dpll è uscito con {uscita.returncode}: {uscita.stderr}")
    return (int(leggi_campo(uscita.stdout, "nodi di ricerca")), int(leggi_campo(uscita.stdout, "split")),
            leggi_campo(uscita.stdout, "secondi di ricerca"))


def secondi_senza_statistiche(dpll, percorso, euristica):
    """One whole process of dpll -q -s 1, as a user runs it, with no observer attached: the
    search seconds of its report (the same search as corsa_dpll's)."""
    uscita = subprocess.run([dpll, "-q", "-s", "1", "-e", str(euristica), percorso],
                            capture_output=True, text=True)
    if uscita.returncode not in (10, 20):
        raise RuntimeError(f"dpll è uscito con {uscita.returncode}: {uscita.stderr}")
    return float(re.search(r"tempo di esecuzione impiegato \(sec\):\s*([0-9.eE+-]+)", uscita.stdout)[1])


def corsa_riferimento(ricorsivo, percorso, limite=None):
    """One process of dpll_ricorsivo: (answer, nodes, splits, search seconds); None past the
    limit."""
    try:
        uscita = subprocess.run([ricorsivo, percorso], capture_output=True, text=True, timeout=limite)
    except subprocess.TimeoutExpired:
        return None
    risposta = re.search(r"^risposta: (\w+)", uscita.stdout, re.MULTILINE).group(1)
    return (risposta, int(leggi_campo(uscita.stdout, "nodi")), int(leggi_campo(uscita.stdout, "split")),
            leggi_campo(uscita.stdout, "secondi di ricerca"))


def mediana_per_secondi(corse, posizione):
    """The run whose seconds are the median of the runs (an odd number of them)."""
    return sorted(corse, key=lambda c: c[posizione])[len(corse) // 2]


def tabella(dpll, ricorsivo, cartella, nomi, giri):
    print("| file | euristica | nodi | split | secondi di ricerca | milioni di nodi al secondo | "
          "senza -S: secondi | senza -S: milioni di nodi al secondo | "
          "ns per split | ns per split del riferimento | rapporto | nodi e split del riferimento |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|", flush=True)
    for nome in nomi:
        percorso = os.path.join(cartella, nome)
        rif = mediana_per_secondi([corsa_riferimento(ricorsivo, percorso) for _ in range(giri)], 3)
        ns_rif = rif[3] * 1e9 / max(1, rif[2])
        for euristica in (3, 4):
            nodi, split, secondi = mediana_per_secondi(
                [corsa_dpll(dpll, percorso, euristica) for _ in range(giri)], 2)
            semplice = statistics.median(
                secondi_senza_statistiche(dpll, percorso, euristica) for _ in range(giri))
            ns = secondi * 1e9 / max(1, split)
            print(f"| {nome} | {euristica} | {nodi:,} | {split:,} | {secondi:.4f} | "
                  f"{nodi / secondi / 1e6:.2f} | {semplice:.4f} | {nodi / semplice / 1e6:.2f} | "
                  f"{ns:,.0f} | {ns_rif:,.0f} | {ns / ns_rif:.2f} | {rif[1]:,} e {rif[2]:,} |",
                  flush=True)


def verifica(ricorsivo, cartella, limite):
    """Answers of dpll_ricorsivo on every file, against the published ones and a reference
    solver on the strict copy; returns the number of disagreements."""
    attese = misure.risposte_pubblicate()
    solutore = shutil.which("minisat") or shutil.which("picosat")
    print(f"Solutore di confronto: {solutore or 'nessuno (né minisat né picosat)'}.\n")
    print("| file | dpll_ricorsivo | nodi | split | pubblicata | " +
          (os.path.basename(solutore) if solutore else "solutore") + " | esito |")
    print("|---|---|---|---|---|---|---|", flush=True)
    discordanze = 0
    with tempfile.TemporaryDirectory() as lavoro:
        for nome in sorted(os.listdir(cartella)):
            if not nome.endswith(".cnf"):
                continue
            percorso = os.path.join(cartella, nome)
            r = corsa_riferimento(ricorsivo, percorso, limite)
            altro = ""
            if solutore:
                pulito = os.path.join(lavoro, "pulito.cnf")
                misure.copia_pulita(percorso, pulito)
                comando = [solutore, "-verb=0", pulito] if "minisat" in solutore else [solutore, pulito]
                stato = subprocess.run(comando, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
                altro = {10: "SAT", 20: "UNSAT"}.get(stato, f"stato {stato}")
            attesa = attese.get(nome, "")
            if r is None:
                print(f"| {nome} | oltre {limite:g} s | | | {attesa} | {altro} | non deciso |", flush=True)
                continue
            concorde = all(x in ("", r[0]) for x in (attesa, altro))
            discordanze += not concorde
            print(f"| {nome} | {r[0]} | {r[1]:,} | {r[2]:,} | {attesa} | {altro} | "
                  f"{'d’accordo' if concorde else '**DIVERSA**'} |", flush=True)
    return discordanze


def main():
    argomenti = argparse.ArgumentParser(description=__doc__,
                                        formatter_class=argparse.RawDescriptionHelpFormatter)
    argomenti.add_argument("--build", default=os.path.join(RADICE, "build", "bench"))
    argomenti.add_argument("--cartella", default=misure.CNF_CONDIVISI, help="the public CNF files")
    argomenti.add_argument("--giri", type=int, default=3, help="runs per measure (the median is kept)")
    argomenti.add_argument("--file", nargs="+", default=FILE_PREDEFINITI, help="files of the table")
    argomenti.add_argument("--verifica", action="store_true",
                           help="check the answers of dpll_ricorsivo on every file instead")
    argomenti.add_argument("--limite", type=float, default=30.0,
                           help="seconds per dpll_ricorsivo run in --verifica")
    opzioni = argomenti.parse_args()
    dpll = os.path.join(opzioni.build, "dpll")
    ricorsivo = os.path.join(opzioni.build, "bench", "dpll_ricorsivo")
    print(f"Misurato su: {os.uname().machine}, {os.cpu_count()} core dichiarati, "
          f"{time.strftime('%Y-%m-%d')}.\n")
    if opzioni.verifica:
        return 1 if verifica(ricorsivo, opzioni.cartella, opzioni.limite) else 0
    tabella(dpll, ricorsivo, opzioni.cartella, opzioni.file, opzioni.giri)
    return 0


if __name__ == "__main__":
    sys.exit(main())
