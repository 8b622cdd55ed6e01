#!/usr/bin/env python3
"""The whole menu session of every row of the table in bench/README.md, against its floor.

For each row of the table whose search finished within the minute: a whole process of the
interactive program driven from the menu as a user would (Enter at the start-up screen,
option 4 and the heuristic, then option 3 and the CNF file name or option 1 and the index of
the formula added to formule.dat, option 5, Enter after the report, option 6), in a fresh
temporary folder holding a copy of esempi/formule.dat and the .cnf file, TERM=xterm,
standard output to /dev/null; exit status 0 is required and standard error is reported.
The floor is `scrivi_righe --processo`, a whole process writing the same bytes to /dev/null
line by line with block-buffered stdio. The bytes are those of one session captured first;
beyond --cattura-max only the beginning is kept and the floor is scaled by the bytes. The
sessions run `dpll_orologio_fisso`, the program linked as it is with the clock of its draws
pinned (bench/orologio_fisso.cpp, the value bench/misura.cpp pins), so heuristics 1 and 2
and the pure literal step draw the same way in every run. Medians of --giri interleaved runs (session, floor, session, floor, ...).
Prints Markdown; writes nothing into the repository.
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CARTELLA = os.path.dirname(os.path.abspath(__file__))
RADICE = os.path.dirname(CARTELLA)
sys.path.insert(0, CARTELLA)
sys.dont_write_bytecode = True  # no __pycache__ left in bench/
import misure  # noqa: E402  (the generated workloads, the same files as the table's)

FORMULE = os.path.join(RADICE, "esempi", "formule.dat")


def righe_della_tabella():
    """The measured rows of the big table: (workload, heuristic, in-process seconds, ratio)."""
    testo = open(os.path.join(CARTELLA, "README.md")).read()
    tabella = testo.split(misure.INIZIO_TABELLA, 1)[1].split(misure.FINE_TABELLA, 1)[0]
    tabella = tabella.split("###", 1)[0]
    righe = []
    for linea in tabella.splitlines():
        campi = [c.strip() for c in linea.strip().strip("|").split("|")]
        if len(campi) < 12 or not campi[1].isdigit():
            continue
        if campi[6] == "":
            righe.append((campi[0], int(campi[1]), None, None))
        else:
            righe.append((campi[0], int(campi[1]), float(campi[6]), float(campi[8])))
    return righe


def formule_iniziali():
    """How many formulas esempi/formule.dat holds: the index of one appended to it."""
    with open(FORMULE) as f:
        return sum(1 for _ in f)


def tasti(carico, euristica):
    """The keys of the session: the heuristic, the workload, the run, the way out."""
    scelta = b"\n4\n" + str(euristica).encode() + b"\n"
    if carico["tipo"] == "cnf":
        carica = b"3\n" + os.path.basename(carico["file"]).encode() + b"\n"
    else:
        carica = b"1\n" + str(formule_iniziali()).encode() + b"\n"
    return scelta + carica + b"5\n\n6\n"


def prepara_cartella(lavoro, carico):
    """The session's folder: formule.dat (with the typed formula appended) and the file."""
    shutil.copy(FORMULE, os.path.join(lavoro, "formule.dat"))
    if carico["tipo"] == "cnf":
        shutil.copy(carico["file"], os.path.join(lavoro, os.path.basename(carico["file"])))
    else:
        with open(carico["file"]) as f, open(os.path.join(lavoro, "formule.dat"), "a") as dat:
            dat.write(f.readline().rstrip("\n") + "\n")


def tubo_con(tasti_sessione):
    """A pipe that already holds the keys, its writing end closed: the process reads them at
    once, without waiting for this script to write them after starting it (a wait the floor,
    which does not read them, would not have)."""
    lettura, scrittura = os.pipe()
    os.write(scrittura, tasti_sessione)
    os.close(scrittura)
    return lettura


def sessione(dpll, ambiente, carico, euristica, limite, uscita=subprocess.DEVNULL):
    """One session in a fresh folder: (seconds, exit status, stderr); seconds None past the
    limit (the process is killed with its children). Only the process is timed."""
    with tempfile.TemporaryDirectory() as lavoro:
        prepara_cartella(lavoro, carico)
        ingresso = tubo_con(tasti(carico, euristica))
        inizio = time.perf_counter()
        figlio = subprocess.Popen([dpll], cwd=lavoro, env=ambiente, stdin=ingresso,
                                  stdout=uscita, stderr=subprocess.PIPE, start_new_session=True)
        os.close(ingresso)
        # The limit kills the session from a timer: given a timeout, communicate() would wait
        # for the child by polling it with sleeps from half a millisecond up, which on the
        # short sessions is most of what would be measured.
        oltre = threading.Event()

        def ferma():
            oltre.set()
            try:
                os.killpg(figlio.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass  # it ended meanwhile

        sveglia = threading.Timer(limite, ferma)
        sveglia.start()
        _, errore = figlio.communicate()
        secondi = time.perf_counter() - inizio
        sveglia.cancel()
        if oltre.is_set():
            return None, None, b""
        return secondi, figlio.returncode, errore


def cattura(dpll, scrivi_righe, ambiente, carico, euristica, limite, file, massimo):
    """One session with its output through `scrivi_righe --tronca`: (bytes in all, exit
    status, stderr); None past the limit."""
    tronca = subprocess.Popen([scrivi_righe, "--tronca", file, str(massimo)],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    secondi, stato, errore = sessione(dpll, ambiente, carico, euristica, limite, uscita=tronca.stdin)
    tronca.stdin.close()
    totale = int(tronca.stdout.read())
    tronca.wait()
    if secondi is None:
        return None
    return totale, stato, errore


def pavimento(scrivi_righe, ambiente, file, tasti_sessione):
    """One floor process, started and waited for as a session is (the keys on a pipe it does
    not read, standard error on a pipe): on the small rows that handling is a good part of
    the time."""
    ingresso = tubo_con(tasti_sessione)
    inizio = time.perf_counter()
    figlio = subprocess.Popen([scrivi_righe, "--processo", file], env=ambiente,
                              stdin=ingresso, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, start_new_session=True)
    os.close(ingresso)
    figlio.communicate()
    secondi = time.perf_counter() - inizio
    if figlio.returncode != 0:
        raise RuntimeError(f"scrivi_righe --processo {file}: stato {figlio.returncode}")
    return secondi


def split_del_resoconto(file):
    """The splits the session's report prints, if the capture holds it."""
    with open(file, "rb") as f:
        if f.seek(0, os.SEEK_END) > 1 << 16:
            f.seek(-(1 << 16), os.SEEK_END)
        else:
            f.seek(0)
        coda = f.read().decode(errors="replace")
    trovati = re.findall(r"numero operazioni di split eseguite:\s*(\d+)", coda)
    return int(trovati[-1]) if trovati else None


def carichi_per_nome(build, lavoro):
    """The table's workloads by name: the generated ones rebuilt as bench/misure.py builds
    them (same seed, same files), and the public CNF files."""
    elenco = {c["nome"]: c for c in misure.carichi(build, lavoro, rapido=True)}
    if os.path.isdir(misure.CNF_CONDIVISI):
        for nome in os.listdir(misure.CNF_CONDIVISI):
            if nome.endswith(".cnf"):
                elenco[nome] = {"nome": nome, "tipo": "cnf",
                                "file": os.path.join(misure.CNF_CONDIVISI, nome)}
    return elenco


def split_nella_tabella():
    """The splits of each row of the big table, by (workload, heuristic)."""
    testo = open(os.path.join(CARTELLA, "README.md")).read()
    tabella = testo.split(misure.INIZIO_TABELLA, 1)[1].split("###", 1)[0]
    split = {}
    for linea in tabella.splitlines():
        campi = [c.strip() for c in linea.strip().strip("|").split("|")]
        if len(campi) >= 12 and campi[1].isdigit() and campi[5]:
            split[(campi[0], int(campi[1]))] = int(campi[5].replace(",", ""))
    return split


def main():
    argomenti = argparse.ArgumentParser(description=__doc__,
                                        formatter_class=argparse.RawDescriptionHelpFormatter)
    argomenti.add_argument("--build", default=os.path.join(RADICE, "build", "bench"))
    argomenti.add_argument("--giri", type=int, default=5, help="interleaved runs of each (the median)")
    argomenti.add_argument("--cattura-max", type=int, default=1 << 30,
                           help="bytes of the capture kept for the floor; beyond, it is scaled")
    argomenti.add_argument("--fino-a", type=float, default=60.0, metavar="S",
                           help="only the rows whose search took at most S seconds in the table")
    argomenti.add_argument("--solo", nargs="+", metavar="NOME",
                           help="only the workloads whose name holds one of these texts")
    argomenti.add_argument("--euristiche", type=int, nargs="+", default=[1, 2, 3, 4])
    opzioni = argomenti.parse_args()
    dpll = os.path.join(opzioni.build, "bench", "dpll_orologio_fisso")
    scrivi_righe = os.path.join(opzioni.build, "bench", "scrivi_righe")
    ambiente = dict(os.environ, TERM="xterm")

    print(f"Misurato su: {os.uname().machine}, {os.cpu_count()} core dichiarati, "
          f"{time.strftime('%Y-%m-%d')}; {opzioni.giri} giri alternati per riga.\n")
    print("| carico | euristica | byte | sessione (s) | pavimento (s) | rapporto del processo | "
          "rapporto nella tabella | split come nella tabella |")
    print("|---|---|---|---|---|---|---|---|", flush=True)
    split_attesi = split_nella_tabella()
    saltate, avvisi, rapporti = [], [], []
    with tempfile.TemporaryDirectory() as lavoro:
        elenco = carichi_per_nome(opzioni.build, lavoro)
        catturato = os.path.join(lavoro, "cattura.txt")
        for nome, euristica, secondi, rapporto_tabella in righe_della_tabella():
            if secondi is None or euristica not in opzioni.euristiche:
                continue
            if opzioni.solo and not any(s in nome for s in opzioni.solo):
                continue
            if secondi > opzioni.fino_a:
                saltate.append(f"{nome} {euristica} ({secondi:.1f} s nella tabella)")
                continue
            carico = elenco[nome]
            limite = 3 * secondi + 30
            r = cattura(dpll, scrivi_righe, ambiente, carico, euristica, limite, catturato,
                        opzioni.cattura_max)
            if r is None:
                avvisi.append(f"{nome} {euristica}: oltre {limite:.0f} s, interrotta")
                continue
            totale, stato, errore = r
            catturati = os.path.getsize(catturato)
            fattore = totale / catturati if catturati else 1.0
            split = split_del_resoconto(catturato) if catturati == totale else None
            tempi_s, tempi_p = [], []
            for _ in range(opzioni.giri):
                s, stato_giro, errore_giro = sessione(dpll, ambiente, carico, euristica, limite)
                if s is None:
                    break
                tempi_s.append(s)
                stato = stato if stato != 0 else stato_giro
                errore = errore or errore_giro
                tempi_p.append(pavimento(scrivi_righe, ambiente, catturato, tasti(carico, euristica)) *
                               fattore)
            if stato != 0:
                avvisi.append(f"{nome} {euristica}: stato di uscita {stato}")
            if errore.strip():
                avvisi.append(f"{nome} {euristica}: stderr {errore[:200]!r}")
            if not tempi_s:
                avvisi.append(f"{nome} {euristica}: un giro oltre {limite:.0f} s, interrotto")
                continue
            ms, mp = statistics.median(tempi_s), statistics.median(tempi_p)
            rapporti.append(ms / mp)
            stima = "~" if fattore > 1 else ""
            atteso = split_attesi.get((nome, euristica))
            confronto = "—" if split is None else "sì" if split == atteso else f"no ({split:,})"
            print(f"| {nome} | {euristica} | {totale:,} | {ms:.4f} | {stima}{mp:.4f} | "
                  f"{stima}{ms / mp:.2f} | {rapporto_tabella:.2f} | {confronto} |", flush=True)
            os.remove(catturato)
    if rapporti:
        sopra = sum(r > 1.2 for r in rapporti)
        print(f"\n{len(rapporti)} righe misurate; rapporto del processo: mediana "
              f"{statistics.median(rapporti):.2f}, {sopra} sopra 1,2.")
    if saltate:
        print(f"\nSaltate (oltre --fino-a {opzioni.fino_a:g} s): " + "; ".join(saltate) + ".")
    for avviso in avvisi:
        print(f"\nATTENZIONE: {avviso}.")
    return 1 if avvisi else 0


if __name__ == "__main__":
    sys.exit(main())
