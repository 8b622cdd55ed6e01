#!/usr/bin/env python3
"""Times the whole interactive program as a user drives it from the menu.

Two workloads, each run in a fresh temporary folder holding a copy of esempi/formule.dat and
the CNF file, with TERM=xterm, the keys on standard input, standard output to /dev/null and
standard error captured:

- "sessione uf20-01": Enter at the start-up screen, option 3 with the file name, option 5
  (run), Enter to leave the report, option 6 (quit);
- "riga lunga al menu": Enter at the start-up screen, one line of L wrong characters at the
  menu (each answered with an error and the menu again), then option 6.

For each workload and each line length: median, minimum and maximum wall time of the whole
process over a few runs, the exit status, the bytes written to standard output (as many more
runs, into a file) and what came out on standard error. With several line lengths the cost per
character is the slope of the medians, and the time at 1 MiB is extrapolated from it.
Prints Markdown; writes nothing into the repository.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CARTELLA = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.dirname(CARTELLA)
CNF_PREDEFINITO = os.path.join(RADICE, "..", "shared", "bench", "cnf", "uf20-01.cnf")
FORMULE = os.path.join(RADICE, "esempi", "formule.dat")
MIB = 1 << 20


def tasti_sessione(nome_cnf, euristica=None):
    """The session's keys; with a heuristic, option 4 chooses it first (3 and 4 draw nothing
    at random, so the trace and its bytes are the same in every run)."""
    scelta = b"" if euristica is None else b"4\n" + str(euristica).encode() + b"\n"
    return b"\n" + scelta + b"3\n" + nome_cnf.encode() + b"\n5\n\n6\n"


def tasti_riga_lunga(lunghezza):
    return b"\n" + b"x" * lunghezza + b"\n6\n"


def un_giro(dpll, cnf, tasti, limite, uscita=subprocess.DEVNULL):
    """One process in a fresh folder; returns (seconds, exit status, stderr), with seconds
    None when the process ran past the limit (it is killed with its children)."""
    with tempfile.TemporaryDirectory() as lavoro:
        shutil.copy(FORMULE, os.path.join(lavoro, "formule.dat"))
        shutil.copy(cnf, os.path.join(lavoro, os.path.basename(cnf)))
        ambiente = dict(os.environ, TERM="xterm")
        inizio = time.perf_counter()
        figlio = subprocess.Popen([dpll], cwd=lavoro, env=ambiente, stdin=subprocess.PIPE,
                                  stdout=uscita, stderr=subprocess.PIPE, start_new_session=True)
        try:
            _, errore = figlio.communicate(tasti, timeout=limite)
        except subprocess.TimeoutExpired:
            os.killpg(figlio.pid, signal.SIGKILL)
            figlio.communicate()
            return None, None, b""
        trascorso = time.perf_counter() - inizio
        return trascorso, figlio.returncode, errore


def misura(dpll, cnf, tasti, giri, limite):
    """Times the workload over a few runs, then counts its output bytes in as many more."""
    tempi, stati, errori = [], set(), b""
    for _ in range(giri):
        secondi, stato, errore = un_giro(dpll, cnf, tasti, limite)
        if secondi is None:
            return {"oltre": True}
        tempi.append(secondi)
        stati.add(stato)
        errori = errori or errore
    # The random draws of the default heuristic follow the clock: the output can change
    # from run to run, so its size is taken over as many runs as the timing.
    byte = []
    for _ in range(giri):
        with tempfile.TemporaryFile() as cattura:
            secondi, stato, errore = un_giro(dpll, cnf, tasti, limite, uscita=cattura)
            if secondi is None:
                break
            byte.append(cattura.seek(0, os.SEEK_END))
            stati.add(stato)
            errori = errori or errore
    return {"oltre": False, "tempi": tempi, "stati": sorted(stati), "byte": byte, "errore": errori}


def riga(nome, lunghezza, giri, r, limite):
    if r["oltre"]:
        return f"| {nome} | {lunghezza} | {giri} | oltre {limite:g} s | | | | | |"
    t = r["tempi"]
    b = r["byte"]
    byte = "?" if not b else f"{min(b):,}" if min(b) == max(b) else f"{min(b):,}–{max(b):,}"
    stato = ", ".join(map(str, r["stati"]))
    errore = "vuoto" if not r["errore"].strip() else repr(r["errore"][:120].decode(errors="replace"))
    return (f"| {nome} | {lunghezza} | {len(t)} | {statistics.median(t):.4f} | {min(t):.4f} | "
            f"{max(t):.4f} | {byte} | {stato} | {errore} |")


def pendenza(punti):
    """Least-squares line through (length, seconds): (seconds per character, intercept)."""
    xs, ys = [p[0] for p in punti], [p[1] for p in punti]
    mx, my = statistics.fmean(xs), statistics.fmean(ys)
    s = sum((x - mx) ** 2 for x in xs)
    k = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / s
    return k, my - k * mx


def conta_execve(dpll, cnf, limite):
    """execve calls of one uf20-01 session under strace -f: (total, by program)."""
    strace = shutil.which("strace")
    if strace is None:
        return None
    with tempfile.NamedTemporaryFile(suffix=".strace") as traccia:
        comando = [strace, "-f", "-e", "trace=execve", "-o", traccia.name, dpll]
        with tempfile.TemporaryDirectory() as lavoro:
            shutil.copy(FORMULE, os.path.join(lavoro, "formule.dat"))
            shutil.copy(cnf, os.path.join(lavoro, os.path.basename(cnf)))
            subprocess.run(comando, cwd=lavoro, env=dict(os.environ, TERM="xterm"),
                           input=tasti_sessione(os.path.basename(cnf)),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=limite)
        programmi = {}
        for linea in open(traccia.name, errors="replace"):
            if "execve(" in linea:
                programma = linea.split('execve("', 1)[1].split('"', 1)[0]
                programmi[programma] = programmi.get(programma, 0) + 1
    return sum(programmi.values()), programmi


def main():
    argomenti = argparse.ArgumentParser(description=__doc__,
                                        formatter_class=argparse.RawDescriptionHelpFormatter)
    argomenti.add_argument("--dpll", required=True, help="the program to run")
    argomenti.add_argument("--giri", type=int, default=5, help="timed runs per workload")
    argomenti.add_argument("--lunghezza-riga", type=int, nargs="+", default=[MIB],
                           metavar="BYTES", help="wrong characters in the long line (one or more lengths)")
    argomenti.add_argument("--cnf", default=CNF_PREDEFINITO, help="the file the session loads")
    argomenti.add_argument("--tempo-massimo", type=float, default=600.0,
                           help="seconds per process at most; a longer run is killed")
    argomenti.add_argument("--euristica", type=int, choices=range(1, 5),
                           help="choose this heuristic with option 4 before the run "
                                "(default: none, the program's heuristic 1)")
    argomenti.add_argument("--conta-execve", action="store_true",
                           help="also count the execve calls of one session under strace")
    opzioni = argomenti.parse_args()
    dpll = os.path.abspath(opzioni.dpll)
    cnf = os.path.abspath(opzioni.cnf)
    if not os.path.exists(cnf):
        sys.exit(f"{cnf} non esiste: indicare il file con --cnf")

    limite = opzioni.tempo_massimo
    print(f"Programma: {dpll}; {os.uname().machine}, {os.cpu_count()} core, {time.strftime('%Y-%m-%d')}.\n")
    print("| carico | L (byte) | giri | mediana (s) | min (s) | max (s) | byte in uscita | stato di uscita | stderr |")
    print("|---|---|---|---|---|---|---|---|---|", flush=True)
    sessione = misura(dpll, cnf, tasti_sessione(os.path.basename(cnf), opzioni.euristica),
                      opzioni.giri, limite)
    nome = f"sessione {os.path.splitext(os.path.basename(cnf))[0]}"
    if opzioni.euristica is not None:
        nome += f", euristica {opzioni.euristica}"
    print(riga(nome, "", opzioni.giri, sessione, limite), flush=True)
    punti = []
    for lunghezza in opzioni.lunghezza_riga:
        r = misura(dpll, cnf, tasti_riga_lunga(lunghezza), opzioni.giri, limite)
        print(riga("riga lunga al menu", f"{lunghezza:,}", opzioni.giri, r, limite), flush=True)
        if not r["oltre"]:
            punti.append((lunghezza, statistics.median(r["tempi"])))
    if len({p[0] for p in punti}) >= 2:
        k, q = pendenza(punti)
        print(f"\nRiga lunga: {k:.3e} s per carattere (pendenza delle mediane su L = "
              f"{', '.join(str(p[0]) for p in punti)}); a L = {MIB:,} (1 MiB) sarebbero "
              f"{q + k * MIB:.0f} s, **stimati** (estrapolati, non misurati).")
    esiti = []
    if not sessione["oltre"] and sessione["stati"] != [0]:
        esiti.append(f"la sessione è uscita con stato {sessione['stati']}, non 0")
    if opzioni.conta_execve:
        conteggio = conta_execve(dpll, cnf, limite)
        if conteggio is None:
            print("\nstrace non è installato: execve non contati.")
        else:
            totale, programmi = conteggio
            dettaglio = ", ".join(f"{n} {p}" for p, n in sorted(programmi.items()))
            print(f"\nexecve in una sessione (strace -f): {totale} ({dettaglio}).")
    for esito in esiti:
        print(f"\nATTENZIONE: {esito}.")
    return 1 if esiti else 0


if __name__ == "__main__":
    sys.exit(main())
