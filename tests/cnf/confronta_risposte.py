#!/usr/bin/env python3
"""The answers of dpll on every fixture file, against the regression table and picosat.

Usage: confronta_risposte.py DPLL CARTELLA_FIXTURE [CARTELLA_PARSE]

risposte.txt (in the fixture folder) lists every fixture with dpll's answer (SAT, UNSAT or
rifiutato, from exit status 10, 20 or 1 of `dpll --senza-traccia FILE`) and picosat's. Checks:
  - every fixture of accettati/ and rifiutati/ is in the table, and dpll answers as it says;
  - where both columns are answers, they are the same answer;
  - when picosat is installed, the picosat column is what picosat does with the file (read
    decompressed, as picosat reads only plain DIMACS).
CARTELLA_PARSE, when given and present, is a folder of parser fixtures whose README table
holds picosat's verdict (10, 20 or "refused: ..."): wherever both answer, the answers must
agree; the files that either side refuses are listed.
"""

import bz2
import gzip
import lzma
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

RISPOSTE = {10: "SAT", 20: "UNSAT", 1: "rifiutato"}


def risposta_dpll(dpll: str, percorso: Path) -> tuple[str, str]:
    p = subprocess.run([dpll, "--senza-traccia", str(percorso)], capture_output=True,
                       stdin=subprocess.DEVNULL, timeout=60, env={"TERM": "dumb"})
    return RISPOSTE.get(p.returncode, f"stato {p.returncode}"), p.stderr.decode(errors="replace")


def decompresso(dati: bytes) -> bytes:
    """The content as picosat should see it; raises when it does not decompress."""
    if dati.startswith(b"\x1f\x8b"):
        return gzip.decompress(dati)
    if dati.startswith(b"BZh"):
        return bz2.decompress(dati)
    if dati.startswith(b"\xfd7zXZ\x00"):
        return lzma.decompress(dati)
    return dati


def risposta_picosat(percorso: Path) -> str:
    try:
        dati = decompresso(percorso.read_bytes())
    except (OSError, EOFError, lzma.LZMAError, ValueError):
        return "rifiutato"
    with tempfile.NamedTemporaryFile(suffix=".cnf") as file:
        file.write(dati)
        file.flush()
        # A huge variable index makes picosat allocate for it: a memory limit makes that a
        # quick refusal instead of a long swap.
        p = subprocess.run(["picosat", file.name], capture_output=True, timeout=60,
                           preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS,
                                                                 (1 << 30, 1 << 30)))
    if p.returncode in (10, 20):
        return RISPOSTE[p.returncode]
    return "rifiutato"


def leggi_tabella(percorso: Path) -> dict:
    tabella = {}
    for riga in percorso.read_text().splitlines():
        if not riga.strip() or riga.startswith("#"):
            continue
        campi = riga.split(None, 3)
        tabella[campi[0]] = (campi[1], campi[2])
    return tabella


def confronta_fixture(dpll: str, cartella: Path, falliti: list) -> None:
    tabella = leggi_tabella(cartella / "risposte.txt")
    file = sorted(str(p.relative_to(cartella)) for sotto in ("accettati", "rifiutati")
                  for p in (cartella / sotto).iterdir() if p.suffix != ".atteso")
    con_picosat = shutil.which("picosat") is not None
    for nome in file:
        if nome not in tabella:
            falliti.append(f"{nome}: manca in risposte.txt")
            continue
        attesa, di_picosat = tabella[nome]
        ottenuta, errore = risposta_dpll(dpll, cartella / nome)
        if ottenuta != attesa:
            falliti.append(f"{nome}: dpll {ottenuta}, la tabella dice {attesa} {errore}")
        if attesa != "rifiutato" and di_picosat != "rifiutato" and attesa != di_picosat:
            falliti.append(f"{nome}: la tabella dà a dpll {attesa} e a picosat {di_picosat}")
        if con_picosat and risposta_picosat(cartella / nome) != di_picosat:
            falliti.append(f"{nome}: picosat non risponde {di_picosat}")
    for nome in tabella:
        if nome not in file:
            falliti.append(f"{nome}: in risposte.txt ma non fra i fixture")
    if not con_picosat:
        print("picosat non installato: colonna di picosat non verificata")


def confronta_parse(dpll: str, cartella: Path, falliti: list) -> None:
    verdetti = {}
    for riga in (cartella / "README.md").read_text().splitlines():
        campi = re.match(r"^\| (\S+) \| (.*?) \|$", riga)
        if campi and campi.group(1) != "file":
            verdetti[campi.group(1)] = campi.group(2)
    rifiuti = []
    for nome, verdetto in sorted(verdetti.items()):
        di_picosat = {"10": "SAT", "20": "UNSAT"}.get(verdetto, "rifiutato")
        ottenuta, errore = risposta_dpll(dpll, cartella / nome)
        if "rifiutato" in (ottenuta, di_picosat):
            motivo = errore.strip().split(": ", 1)[-1] if ottenuta == "rifiutato" else ottenuta
            rifiuti.append(f"  {nome}: picosat {verdetto[:60]}; dpll {motivo}")
        elif ottenuta != di_picosat:
            falliti.append(f"parse/{nome}: dpll {ottenuta}, picosat {di_picosat}")
    print("parse: rifiutati da almeno uno dei due:")
    print("\n".join(rifiuti))


def main() -> int:
    dpll, cartella = sys.argv[1], Path(sys.argv[2])
    falliti = []
    confronta_fixture(dpll, cartella, falliti)
    if len(sys.argv) > 3 and Path(sys.argv[3]).is_dir():
        confronta_parse(dpll, Path(sys.argv[3]), falliti)
    for f in falliti:
        print("FALLITO", f)
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
