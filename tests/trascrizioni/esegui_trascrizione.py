#!/usr/bin/env python3
"""Runs dpll on one transcript case and compares what it prints with what the case expects.

Usage: esegui_trascrizione.py <dpll> <case folder>

A case folder holds:
  ingresso           the bytes fed to standard input (required, may be empty)
  formule.dat        copied into the working folder when present
  file/              its contents are copied into the working folder when present
  prepara.sh         run with bash in the working folder before the program, when present
  uscita             the expected standard output; the number after
                     "-tempo di esecuzione impiegato (sec):\t " is written as <TEMPO>
  stato              the expected exit status in decimal (absent: 0)
  errori             the expected standard error (absent: it must be empty)
  term               the value of TERM for the run (absent: dumb, whose entry has no clear
                     string, so that clearing the screen prints nothing)
  formule.dat.dopo   the expected content of formule.dat after the run, when present
  formule.dat.assente  when present, formule.dat must not exist after the run

The program runs in a fresh temporary folder, with standard output a pipe, not a terminal.
Exit status: 0 when everything matches, 1 otherwise.
"""

import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

LIMITE_SECONDI = 60
TEMPO = re.compile(rb"(-tempo di esecuzione impiegato \(sec\):\t )[^\n]*")


def visibile(riga: bytes) -> str:
    """A line with its tabs, carriage returns and line end made visible."""
    testo = riga.decode("utf-8", errors="backslashreplace")
    fine = "$" if testo.endswith("\n") else "  (senza a capo)"
    testo = testo.rstrip("\n").replace("\t", "\\t").replace("\r", "\\r")
    return testo + fine


def differenze(nome: str, attesa: bytes, ottenuta: bytes) -> str:
    righe = difflib.unified_diff(
        [visibile(r) for r in attesa.splitlines(keepends=True)],
        [visibile(r) for r in ottenuta.splitlines(keepends=True)],
        fromfile=f"{nome} atteso",
        tofile=f"{nome} ottenuto",
        lineterm="",
    )
    return "\n".join(righe)


def prepara_cartella(caso: Path, lavoro: Path) -> None:
    if (caso / "formule.dat").is_file():
        shutil.copyfile(caso / "formule.dat", lavoro / "formule.dat")
    if (caso / "file").is_dir():
        shutil.copytree(caso / "file", lavoro, dirs_exist_ok=True)
    if (caso / "prepara.sh").is_file():
        subprocess.run(["bash", str(caso / "prepara.sh")], cwd=lavoro, check=True)


def esegui(programma: Path, caso: Path, lavoro: Path) -> subprocess.CompletedProcess:
    ambiente = dict(os.environ)
    file_term = caso / "term"
    ambiente["TERM"] = file_term.read_text().strip() if file_term.is_file() else "dumb"
    ambiente.pop("TERMINFO", None)
    ambiente.pop("TERMCAP", None)
    return subprocess.run(
        [str(programma)],
        cwd=lavoro,
        env=ambiente,
        input=(caso / "ingresso").read_bytes(),
        capture_output=True,
        timeout=LIMITE_SECONDI,
    )


def controlla(caso: Path, lavoro: Path, esito: subprocess.CompletedProcess) -> list[str]:
    errori = []
    attesa = (caso / "uscita").read_bytes()
    ottenuta = TEMPO.sub(rb"\1<TEMPO>", esito.stdout)
    if ottenuta != attesa:
        errori.append("l'uscita differisce:\n" + differenze("uscita", attesa, ottenuta))

    file_errori = caso / "errori"
    errori_attesi = file_errori.read_bytes() if file_errori.is_file() else b""
    if esito.stderr != errori_attesi:
        errori.append("l'errore standard differisce:\n"
                      + differenze("errori", errori_attesi, esito.stderr))

    file_stato = caso / "stato"
    stato_atteso = int(file_stato.read_text().strip()) if file_stato.is_file() else 0
    if esito.returncode != stato_atteso:
        errori.append(f"stato di uscita {esito.returncode}, atteso {stato_atteso}")

    lista = lavoro / "formule.dat"
    if (caso / "formule.dat.dopo").is_file():
        attesa = (caso / "formule.dat.dopo").read_bytes()
        if not lista.is_file():
            errori.append("formule.dat non esiste dopo l'esecuzione")
        elif lista.read_bytes() != attesa:
            errori.append(
                "formule.dat differisce:\n"
                + differenze("formule.dat", attesa, lista.read_bytes())
            )
    if (caso / "formule.dat.assente").exists() and lista.exists():
        errori.append("formule.dat esiste dopo l'esecuzione, e non dovrebbe")
    return errori


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    programma = Path(sys.argv[1]).resolve()
    caso = Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory(prefix="dpll_trascrizione_") as cartella:
        lavoro = Path(cartella)
        prepara_cartella(caso, lavoro)
        try:
            esito = esegui(programma, caso, lavoro)
        except subprocess.TimeoutExpired:
            print(f"{caso.name}: nessuna fine dopo {LIMITE_SECONDI} s (il programma si blocca?)")
            return 1
        errori = controlla(caso, lavoro, esito)
    if errori:
        print(f"{caso.name}: FALLITO")
        for errore in errori:
            print(errore)
        if esito.stderr:
            print("errore standard:\n" + esito.stderr.decode("utf-8", errors="backslashreplace"))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
