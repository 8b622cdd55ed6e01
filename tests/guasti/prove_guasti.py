#!/usr/bin/env python3
"""The program when its surroundings fail: an output that cannot be written, standard
descriptors closed at start, a "formule.dat" it may not write. Each case runs the real
program and checks its exit status, its standard error and what it left behind.

Usage: prove_guasti.py DPLL CARTELLA_ESEMPI
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile

DPLL = os.path.abspath(sys.argv[1])
ESEMPI = os.path.abspath(sys.argv[2])
AMBIENTE = {"TERM": "dumb", "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
SODDISFACIBILE = os.path.join(ESEMPI, "soddisfacibile.cnf")
falliti = []


def verifica(nome, condizione, dettaglio=""):
    if not condizione:
        falliti.append(f"{nome}: {dettaglio}")


def esegui(argomenti, cartella=None, ingresso=b"", **altro):
    return subprocess.run([DPLL, *argomenti], input=ingresso, cwd=cartella, env=AMBIENTE,
                          capture_output="stdout" not in altro, timeout=60, **altro)


def uscita_piena():
    """Standard output on /dev/full: the answer cannot be written, and the status says so."""
    messaggio = b"dpll: impossibile scrivere l'uscita: spazio esaurito sul dispositivo\n"
    with open("/dev/full", "wb") as piena:
        for nome, argomenti, ingresso in [
            ("riga di comando", [SODDISFACIBILE], b""),
            ("senza traccia", ["--senza-traccia", "--dimacs", SODDISFACIBILE], b""),
            ("menu", [], b"\n6\n"),
        ]:
            p = subprocess.run([DPLL, *argomenti], input=ingresso, cwd=ESEMPI, env=AMBIENTE,
                               stdout=piena, stderr=subprocess.PIPE, timeout=60)
            verifica(f"/dev/full, {nome}", p.returncode == 1 and p.stderr == messaggio,
                     f"stato {p.returncode}, errore {p.stderr!r}")


def uscita_in_sola_lettura():
    """Standard output open for reading only: every write fails with EBADF."""
    with open("/dev/null", "rb") as sola_lettura:
        p = subprocess.run([DPLL, SODDISFACIBILE], stdout=sola_lettura, stderr=subprocess.PIPE,
                           env=AMBIENTE, timeout=60)
    verifica("uscita in sola lettura",
             p.returncode == 1 and
             p.stderr == b"dpll: impossibile scrivere l'uscita: descrittore di file non valido\n",
             f"stato {p.returncode}, errore {p.stderr!r}")


def uscita_chiusa_con_albero():
    """With descriptor 1 closed the tree file must not become standard output."""
    with tempfile.TemporaryDirectory() as cartella:
        albero = os.path.join(cartella, "t.dot")
        p = subprocess.run(["bash", "-c", 'exec "$0" --albero "$1" "$2" >&-', DPLL, albero,
                            SODDISFACIBILE], stderr=subprocess.PIPE, env=AMBIENTE, timeout=60)
        testo = open(albero, "rb").read()
        verifica("albero con l'uscita chiusa", p.returncode == 10 and p.stderr == b"",
                 f"stato {p.returncode}, errore {p.stderr!r}")
        verifica("albero con l'uscita chiusa: solo DOT",
                 testo.startswith(b"digraph") and b"DEBUG" not in testo, repr(testo[:200]))


def ingresso_chiuso():
    """With descriptor 0 closed the menu finds the end of input at once."""
    p = subprocess.run(["bash", "-c", 'exec "$0" <&-', DPLL], cwd=ESEMPI, capture_output=True,
                       env=AMBIENTE, timeout=60)
    verifica("ingresso chiuso", p.returncode == 0 and p.stdout.endswith(b"Fine programma\n"),
             f"stato {p.returncode}, fine {p.stdout[-60:]!r}")


def tubo_interrotto():
    """A reader that goes away ends the program as a broken pipe does, with no message."""
    p = subprocess.run(["bash", "-c", '"$0" "$1" | head -c 10 >/dev/null; echo ${PIPESTATUS[0]}',
                        DPLL, os.path.join(ESEMPI, "insoddisfacibile.cnf")],
                       capture_output=True, env=AMBIENTE, timeout=60)
    stato = int(p.stdout.strip() or b"0")
    verifica("tubo interrotto", stato in (128 + signal.SIGPIPE, 20) and p.stderr == b"",
             f"stato {stato}, errore {p.stderr!r}")


def come_utente_qualsiasi():
    """Arguments that run the program as an unprivileged user; None when that cannot be."""
    if os.geteuid() != 0:
        return []
    if shutil.which("setpriv") is None:
        return None
    return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"]


def lista_in_sola_lettura():
    """A typed formula that cannot be appended is said so on standard error and stays in the
    table for the session; the file keeps every byte."""
    prefisso = come_utente_qualsiasi()
    if prefisso is None:
        print("lista in sola lettura: saltata (manca setpriv)")
        return
    with tempfile.TemporaryDirectory() as cartella:
        os.chmod(cartella, 0o755)
        lista = os.path.join(cartella, "formule.dat")
        with open(lista, "w") as f:
            f.write("(X5)\n")
        os.chmod(lista, 0o444)
        # Option 2: one clause of one literal, not made current; then option 1 lists it.
        ingresso = b"\n2\n1\n1\nX1\nn\n1\n1\n\n6\n"
        p = subprocess.run([*prefisso, DPLL], input=ingresso, cwd=cartella, env=AMBIENTE,
                           capture_output=True, timeout=60)
        verifica("lista in sola lettura: stato", p.returncode == 0, str(p.returncode))
        verifica("lista in sola lettura: errore",
                 p.stderr == b"dpll: formula non salvata in formule.dat: permesso negato\n",
                 repr(p.stderr))
        verifica("lista in sola lettura: formula nella tabella", b"formula 1 = (X1)\n" in p.stdout,
                 "option 1 does not list it")
        verifica("lista in sola lettura: file intatto", open(lista, "rb").read() == b"(X5)\n",
                 repr(open(lista, "rb").read()))


def main():
    for caso in [uscita_piena, uscita_in_sola_lettura, uscita_chiusa_con_albero, ingresso_chiuso,
                 tubo_interrotto, lista_in_sola_lettura]:
        caso()
    for f in falliti:
        print("FALLITO", f)
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
