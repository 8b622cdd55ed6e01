#!/usr/bin/env python3
"""Checks of the documents written at build time from the table of options: the man page
renders without warnings and names every option and every section; the bash completion
offers the options, the values of a small range and file names where they belong.

Usage: prove_documenti.py man GENERA_DOCUMENTI dpll.1
       prove_documenti.py completamento GENERA_DOCUMENTI dpll.bash
The options are read from `genera_documenti elenco`; exit 77 when man is not installed.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

MODO = sys.argv[1]
GENERATORE, DOCUMENTO = os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
SEZIONI = ["NOME", "SINTASSI", "DESCRIZIONE", "OPZIONI", "IL MENU", "FORMULE.DAT", "DIMACS",
           "STATO DI USCITA", "ESEMPI", "VEDERE ANCHE"]
falliti = []


def verifica(nome, condizione, dettaglio=""):
    if not condizione:
        falliti.append(f"{nome}: {dettaglio}")


def elenco_opzioni():
    """Each option of the table as (long form, short form or None, argument, minimum, maximum)."""
    uscita = subprocess.run([GENERATORE, "elenco"], capture_output=True, text=True, check=True)
    opzioni = []
    for riga in uscita.stdout.splitlines():
        lunga, corta, argomento, minimo, massimo = riga.split()
        opzioni.append((lunga, None if corta == "-" else corta, argomento, int(minimo),
                        int(massimo)))
    assert opzioni and all(o[0].startswith("--") for o in opzioni), uscita.stdout
    return opzioni


def prova_man(opzioni):
    if shutil.which("man") is None:
        print("man non è installato: prova saltata")
        sys.exit(77)
    ambiente = {"PATH": os.environ["PATH"], "LC_ALL": "C.UTF-8", "MANWIDTH": "100",
                "HOME": os.environ.get("HOME", "/")}
    p = subprocess.run(["man", "--warnings", "-l", DOCUMENTO], capture_output=True,
                       env=ambiente, stdin=subprocess.DEVNULL, timeout=60)
    errori = p.stderr.decode("utf-8", "replace")
    verifica("man: stato", p.returncode == 0, f"stato {p.returncode}: {errori}")
    verifica("man: nessun avviso", errori == "", errori)
    if shutil.which("groff") is not None:
        g = subprocess.run(["groff", "-ww", "-z", "-man", "-Tutf8", DOCUMENTO],
                           capture_output=True, env=ambiente, timeout=60)
        verifica("groff -ww: nessun avviso", g.returncode == 0 and g.stderr == b"",
                 g.stderr.decode("utf-8", "replace"))

    testo = p.stdout.decode("utf-8", "replace")
    testo = re.sub(r".\x08", "", testo)  # overstrike, should the formatting be kept
    testo = re.sub(r"\x1b\[[0-9;]*m", "", testo)  # SGR, likewise
    testo = testo.replace("\u2010", "-").replace("\u2212", "-")  # typographic hyphen, minus
    verifica("man: nessun escape non interpretato", "\\[" not in testo and "\\f" not in testo,
             "un escape roff è arrivato nel testo")

    for sezione in SEZIONI:
        verifica(f"man: sezione {sezione}", re.search(rf"^{re.escape(sezione)}$", testo, re.M),
                 "manca il titolo")
    # Each option's entry heads a paragraph of OPZIONI: "-c, --lunga [VALORE]".
    opzioni_testo = testo.split("\nOPZIONI\n", 1)[-1].split("\nIL MENU\n", 1)[0]
    for lunga, corta, argomento, minimo, massimo in opzioni:
        intestazione = f"{corta}, {lunga}" if corta else lunga
        verifica(f"man: opzione {lunga}",
                 re.search(rf"^ +{re.escape(intestazione)}( [A-Z][A-Za-z./]*)?$", opzioni_testo, re.M),
                 f"nessuna riga «{intestazione}» in OPZIONI")
        if argomento == "intero" and massimo < 2**31:
            verifica(f"man: valori di {lunga}",
                     re.search(rf"Valori:\s+da\s+{minimo}\s+a\s+{massimo}\.", opzioni_testo),
                     f"manca «Valori: da {minimo} a {massimo}.»")

    if shutil.which("lexgrog") is not None:
        w = subprocess.run(["lexgrog", DOCUMENTO], capture_output=True, text=True, env=ambiente)
        verifica("lexgrog: riga di whatis", w.returncode == 0 and '"dpll - ' in w.stdout,
                 w.stdout + w.stderr)


def completa(cartella, *parole):
    """COMPREPLY for completing the last of the words after `dpll`, in the folder."""
    parole = ["dpll", *parole]
    riga = " ".join(parole)
    copione = (f"source {sh(DOCUMENTO)}\n"
               f"COMP_WORDS=({' '.join(sh(p) for p in parole)})\n"
               f"COMP_CWORD={len(parole) - 1}\n"
               f"COMP_LINE={sh(riga)}\n"
               "COMP_POINT=${#COMP_LINE}\n"
               f"_dpll dpll {sh(parole[-1])} {sh(parole[-2])}\n"
               "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
    p = subprocess.run(["bash", "--norc", "--noprofile", "-c", copione], capture_output=True,
                       text=True, cwd=cartella, timeout=60,
                       env={"PATH": os.environ["PATH"], "LC_ALL": "C"})
    verifica(f"completamento di «{riga}»: errori", p.returncode == 0 and p.stderr == "",
             p.stderr)
    return sorted(r for r in p.stdout.split("\n") if r)


def sh(testo):
    return "'" + testo.replace("'", "'\\''") + "'"


def prova_completamento(opzioni):
    lunghe = sorted(o[0] for o in opzioni)
    corte = sorted(o[1] for o in opzioni if o[1])
    with tempfile.TemporaryDirectory() as cartella:
        nomi = ["uno.cnf", "due file.cnf", "albero.dot", "sottocartella"]
        for nome in nomi[:-1]:
            open(os.path.join(cartella, nome), "w").close()
        os.mkdir(os.path.join(cartella, nomi[-1]))

        verifica("«--»: le opzioni lunghe", completa(cartella, "--") == lunghe,
                 completa(cartella, "--"))
        verifica("«-»: le opzioni corte", completa(cartella, "-") == corte,
                 completa(cartella, "-"))
        verifica("«--eur»: --euristica e --euristiche",
                 completa(cartella, "--eur") == ["--euristica", "--euristiche"],
                 completa(cartella, "--eur"))
        verifica("«--euristica »: 1 2 3 4",
                 completa(cartella, "--euristica", "") == ["1", "2", "3", "4"],
                 completa(cartella, "--euristica", ""))
        verifica("«--albero »: i file", completa(cartella, "--albero", "") == sorted(nomi),
                 completa(cartella, "--albero", ""))
        verifica("una parola qualsiasi: i file", completa(cartella, "u") == ["uno.cnf"],
                 completa(cartella, "u"))
        verifica("dopo un valore: i file",
                 completa(cartella, "--euristica", "2", "d") == ["due file.cnf"],
                 completa(cartella, "--euristica", "2", "d"))

        for lunga, corta, argomento, minimo, massimo in opzioni:
            for forma in filter(None, [lunga, corta]):
                offerti = completa(cartella, forma, "")
                if argomento == "file":
                    atteso = sorted(nomi)
                elif argomento == "intero" and massimo - minimo < 20:
                    atteso = sorted(str(v) for v in range(minimo, massimo + 1))
                elif argomento == "nessuno":
                    atteso = sorted(nomi)  # the next word is a file or another option
                else:
                    atteso = []  # a number or a text: nothing to offer
                verifica(f"«{forma} »", offerti == atteso, f"{offerti} invece di {atteso}")


def main():
    opzioni = elenco_opzioni()
    if MODO == "man":
        prova_man(opzioni)
    elif MODO == "completamento":
        prova_completamento(opzioni)
    else:
        sys.exit(f"modo sconosciuto: {MODO}")
    for f in falliti:
        print("FALLITA", f)
    sys.exit(1 if falliti else 0)


main()
