#!/usr/bin/env python3
"""Runs dpll on one large or hostile input and checks that it ends well.

Usage: esegui_ostile.py <dpll> <caso>     runs one case
       esegui_ostile.py --elenco [--lenti] prints the names of the fast (or the slow) cases

Each case makes its inputs in a fresh temporary folder (nothing large is kept in the
repository), runs the program there with TERM=dumb and checks:
  - it ends within the case's time limit, with one of the case's exit statuses;
  - it writes nothing on standard error (no sanitizer report, no message of the library);
  - its output holds the case's lines, as whole lines and in their order;
  - "formule.dat" keeps every byte it had, followed only by whole formula lines.
A case that needs a tool this machine lacks exits with 77 (skipped).
Exit status: 0 when everything holds, 1 otherwise.
"""

import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Optional

SALTATO = 77
MENU_FINE = "Inserisci scelta: Fine programma"


class Saltato(Exception):
    """The case cannot run on this machine."""


@dataclass
class Caso:
    ingresso: bytes
    righe: list = field(default_factory=list)  # lines expected in the output, in order
    stati: tuple = (0,)
    secondi: int = 60
    # Lines of the output that must not appear anywhere.
    assenti: list = field(default_factory=list)
    # When set, the expected content of formule.dat after the run (otherwise: unchanged or
    # followed by whole formula lines).
    lista_dopo: Optional[bytes] = None
    # When set, the text the output must end with.
    fine: Optional[str] = None
    # The lines standard error must hold, exactly (by default it must stay empty).
    errori: list = field(default_factory=list)


def scrivi(percorso: Path, dati) -> None:
    percorso.write_bytes(dati if isinstance(dati, bytes) else dati.encode())


def casuali(seme: int, quanti: int) -> bytes:
    return random.Random(seme).randbytes(quanti)


def righe_del_file(dati: bytes) -> int:
    """Formulas that the load takes from a file: every line, the last one with or without
    its line end."""
    return dati.count(b"\n") + (1 if dati and not dati.endswith(b"\n") else 0)


# --- The cases. Each prepares the working folder and returns what to feed and expect.


def lista_di_centomila_righe(lavoro: Path) -> Caso:
    scrivi(lavoro / "formule.dat", "".join(f"(X{i} or !X{i + 1})\n" for i in range(100_000)))
    return Caso(
        ingresso=b"\n1\n99999\n5\n\n\n6\n",
        righe=[
            'Cariate ed inizializzate 100000 formule dal file "formule.dat".',
            "formula 99999 = (X99999 or !X100000)",
            "La formula: (X99999 or !X100000)",
            "-e' soddisfacibile! ",
            MENU_FINE,
        ],
    )


def riga_di_un_mega_in_lista(lavoro: Path) -> Caso:
    # One clause of as many literals as make a line of more than 1 MiB.
    letterali = []
    lunghezza = 2
    while lunghezza < 1 << 20:
        letterali.append(f"X{len(letterali)}")
        lunghezza += len(letterali[-1]) + 4
    riga = "(" + " or ".join(letterali) + ")"
    scrivi(lavoro / "formule.dat", "(X1)\n" + riga + "\n")
    return Caso(
        ingresso=b"\n1\n1\n5\n\n\n6\n",
        righe=[
            "che ha in totale 1 clausole e:",
            f"{len(letterali)} letterali/e nella clausola numero 1",
            "Formula corrente : " + riga,
            "-e' soddisfacibile! ",
            MENU_FINE,
        ],
    )


def letterale_lungo(caratteri: int) -> Callable[[Path], Caso]:
    def caso(lavoro: Path) -> Caso:
        scrivi(lavoro / "formule.dat", "(X5)\n")
        lungo = b"X" + b"1" * (caratteri - 1)
        return Caso(
            ingresso=b"\n2\n1\n1\n" + lungo + b"\nX1\nn\n6\n",
            righe=[
                "Inserimento non corretto! reinserisci nuovamente il letterale:",
                "Nuova formula inserita = (X1)",
                MENU_FINE,
            ],
            lista_dopo=b"(X5)\n(X1)\n",
        )

    return caso


def riga_di_un_mega_come_numero(lavoro: Path) -> Caso:
    # A number of a million digits, then a line of a million letters: each is one bad reply.
    scrivi(lavoro / "formule.dat", "(X5)\n")
    return Caso(
        ingresso=b"\n2\n" + b"9" * (1 << 20) + b"\n" + b"z" * (1 << 20) + b"\n1\n1\nX1\nn\n6\n",
        righe=[
            "Reinserisci numero clausle (compreso tra 1 e 100)",
            "Reinserisci numero clausle (compreso tra 1 e 100)",
            "Nuova formula inserita = (X1)",
            MENU_FINE,
        ],
        lista_dopo=b"(X5)\n(X1)\n",
    )


def riga_di_un_mega_alla_domanda_s_n(lavoro: Path) -> Caso:
    # Every character of the line is an answer of its own, refused in turn.
    scrivi(lavoro / "formule.dat", "(X5)\n")
    return Caso(
        ingresso=b"\n2\n1\n1\nX1\n" + b"x" * (1 << 20) + b"\nn\n6\n",
        righe=["Impostare come formula corrente (s o n)?", "Errore inserire 's' o 'n'",
               MENU_FINE],
        lista_dopo=b"(X5)\n(X1)\n",
    )


def nome_di_un_mega(lavoro: Path) -> Caso:
    scrivi(lavoro / "formule.dat", "(X5)\n")
    return Caso(
        ingresso=b"\n3\n" + b"a" * (1 << 20) + b"\nexit\n6\n",
        righe=[
            "Inserisci scelta: Inserire il nome (completo di estensione) del file (exit per "
            "uscire): File non trovato! Inserisci nuovamente il nome (exit per uscire): "
            + "_" * 71,
            "Formula corrente : (X5)",
            MENU_FINE,
        ],
    )


def scrivi_cnf_di_un_milione(percorso: Path, coda: str = "") -> None:
    """1,000,000 two-literal clauses over 1000 variables, satisfied by all true."""
    mille = "".join(f"{i + 1} -{(i * 7) % 1000 + 1} 0\n" for i in range(1000))
    with open(percorso, "w") as file:
        file.write("c un milione di clausole\np cnf 1000 1000000\n")
        for _ in range(1000):
            file.write(mille)
        file.write(coda)


def cnf_di_un_milione_rifiutato(lavoro: Path) -> Caso:
    scrivi(lavoro / "formule.dat", "(X5)\n")
    scrivi_cnf_di_un_milione(lavoro / "milione.cnf", "1 x 0\n")
    return Caso(
        ingresso=b"\n3\nmilione.cnf\nexit\n6\n",
        righe=[
            "Inserisci scelta: Inserire il nome (completo di estensione) del file (exit per "
            "uscire): Errore nel file milione.cnf alla riga 1000003: letterale non valido "
            "(atteso un intero, con un eventuale '-' davanti)",
            MENU_FINE,
        ],
    )


def cnf_di_un_milione_risolto(lavoro: Path) -> Caso:
    scrivi(lavoro / "formule.dat", "(X5)\n")
    scrivi_cnf_di_un_milione(lavoro / "milione.cnf")
    return Caso(
        ingresso=b"\n3\nmilione.cnf\n5\n\n\n6\n",
        righe=[
            "Matrice inizializzata correttamente da file",
            'La formula caricata da file: "milione.cnf"',
            "-e' soddisfacibile! ",
            MENU_FINE,
        ],
        secondi=900,
    )


def ingresso_binario(lavoro: Path) -> Caso:
    scrivi(lavoro / "formule.dat", "(X1 or !X2),(X3)\n(X1),(!X1)")
    scrivi(lavoro / "piccola.cnf", "p cnf 3 2\n1 -3 0\n2 3 -1 0\n")
    # Menu choices and answers with binary bytes among them, so that the session reaches the
    # dialogues and not only the error screen; no '6', so that only the end of input ends it.
    generatore = random.Random(2026)
    pezzi = [b"1\n", b"2\n", b"3\n", b"4\n", b"5\n\n\n", b"X1\n", b"piccola.cnf\n", b"s\n"]
    dati = b"\n" + b"".join(
        generatore.choice(pezzi) if generatore.random() < 0.5 else generatore.randbytes(8)
        for _ in range(200)
    ).replace(b"6", b"")
    return Caso(ingresso=dati, stati=(0, 1), fine="Fine programma\n")


def lista_binaria(lavoro: Path) -> Caso:
    dati = casuali(7, 64 * 1024)
    scrivi(lavoro / "formule.dat", dati)
    return Caso(
        ingresso=b"\n5\n\n\n1\n" + str(righe_del_file(dati) - 1).encode() + b"\n5\n\n\n6\n",
        righe=[
            f'Cariate ed inizializzate {righe_del_file(dati)} formule dal file "formule.dat".',
            "Algoritmo DPLL:",
            "Algoritmo DPLL:",
            MENU_FINE,
        ],
    )


def cnf_binario(lavoro: Path) -> Caso:
    scrivi(lavoro / "formule.dat", "(X5)\n")
    scrivi(lavoro / "binario.cnf", casuali(11, 64 * 1024))
    return Caso(
        ingresso=b"\n3\nbinario.cnf\nexit\n6\n",
        righe=[
            "Inserisci scelta: Inserire il nome (completo di estensione) del file (exit per "
            "uscire): Errore nel file binario.cnf alla riga 113: riga del problema diversa "
            'da "p cnf V C"',
            MENU_FINE,
        ],
    )


def cnf_binario_senza_riga_del_problema(lavoro: Path) -> Caso:
    # Without a line beginning with 'p' the file is no formula: refused at line 1.
    dati = bytes(b for b in casuali(13, 64 * 1024) if b != ord("p"))
    scrivi(lavoro / "formule.dat", "(X5)\n")
    scrivi(lavoro / "binario.cnf", dati)
    return Caso(
        ingresso=b"\n3\nbinario.cnf\nexit\n6\n",
        righe=[
            "Inserisci scelta: Inserire il nome (completo di estensione) del file (exit per "
            "uscire): Errore nel file binario.cnf alla riga 1: manca la riga del problema "
            '"p cnf V C"',
            MENU_FINE,
        ],
        assenti=["Matrice inizializzata correttamente da file"],
    )


def lista_non_leggibile(prepara: Callable[[Path], None], motivo: str) -> Callable[[Path], Caso]:
    def caso(lavoro: Path) -> Caso:
        prepara(lavoro / "formule.dat")
        return Caso(
            ingresso=b"\n6\n",
            righe=["Inizializzazione formule da file formule.dat", "_" * 71,
                   "Errore apertura file"],
            stati=(1,),
            assenti=["Fine programma"],
            errori=[
                f"dpll: impossibile aprire formule.dat: {motivo}",
                'dpll: avviare il programma in una cartella che contiene "formule.dat" '
                "(per esempio esempi/)",
            ],
        )

    return caso


def lista_che_non_si_legge(lavoro: Path) -> Caso:
    # It opens as a regular file, and every read fails (EIO): the list is then empty.
    try:
        os.close(os.open("/proc/self/mem", os.O_RDONLY))
    except OSError as errore:
        raise Saltato(f"/proc/self/mem non si apre: {errore}")
    (lavoro / "formule.dat").symlink_to("/proc/self/mem")
    return Caso(
        ingresso=b"\n6\n",
        righe=['Cariate ed inizializzate 0 formule dal file "formule.dat".', MENU_FINE],
    )


def uccisione_a_ogni_scrittura(lista_prima: bytes) -> Callable[[Path], Caso]:
    """The program is killed at each of its write calls in turn, before the call runs; after
    every kill "formule.dat" holds either its old content or that content with the whole
    new line, never anything between. Needs strace."""

    def caso(lavoro: Path) -> Caso:
        scrivi(lavoro / "formule.dat", lista_prima)
        separatore = b"\n" if lista_prima and not lista_prima.endswith(b"\n") else b""
        return Caso(
            ingresso=b"\n2\n2\n2\nX1\n!X2\n1\nX3\nn\n6\n",
            righe=["Nuova formula inserita = (X1 or !X2),(X3)", MENU_FINE],
            lista_dopo=lista_prima + separatore + b"(X1 or !X2),(X3)\n",
        )

    return caso


VELOCI = {
    "lista_di_centomila_righe": lista_di_centomila_righe,
    "riga_di_un_mega_in_lista": riga_di_un_mega_in_lista,
    "letterale_di_centomila_caratteri": letterale_lungo(100_000),
    "letterale_di_un_mega": letterale_lungo(1 << 20),
    "riga_di_un_mega_come_numero": riga_di_un_mega_come_numero,
    "riga_di_un_mega_alla_domanda_s_n": riga_di_un_mega_alla_domanda_s_n,
    "nome_file_di_un_mega": nome_di_un_mega,
    "cnf_di_un_milione_rifiutato": cnf_di_un_milione_rifiutato,
    "ingresso_binario": ingresso_binario,
    "lista_binaria": lista_binaria,
    "cnf_binario": cnf_binario,
    "cnf_binario_senza_riga_del_problema": cnf_binario_senza_riga_del_problema,
    "lista_fifo": lista_non_leggibile(lambda p: os.mkfifo(p), "non è un file regolare"),
    "lista_collegamento_rotto": lista_non_leggibile(
        lambda p: p.symlink_to("manca/formule.dat"), "file o cartella inesistente"),
    "lista_collegamento_circolare": lista_non_leggibile(
        lambda p: p.symlink_to(p.name), "troppi collegamenti simbolici"),
    "lista_dispositivo": lista_non_leggibile(
        lambda p: p.symlink_to("/dev/zero"), "non è un file regolare"),
    "lista_che_non_si_legge": lista_che_non_si_legge,
    "uccisione_con_a_capo_finale": uccisione_a_ogni_scrittura(b"(X5)\n"),
    "uccisione_senza_a_capo_finale": uccisione_a_ogni_scrittura(b"(X5)\n(X6)"),
}
LENTI = {
    "cnf_di_un_milione_risolto": cnf_di_un_milione_risolto,
}


# --- Running and checking.


def ambiente() -> dict:
    variabili = dict(os.environ)
    variabili["TERM"] = "dumb"
    variabili.pop("TERMINFO", None)
    variabili.pop("TERMCAP", None)
    return variabili


def esegui(programma: Path, lavoro: Path, caso: Caso, uscita: Path, prima: list = ()) -> tuple:
    """Runs the program with its standard output into the file `uscita`; returns (status,
    standard error, seconds)."""
    with open(uscita, "wb") as file_uscita, tempfile.TemporaryFile() as errori:
        inizio = time.monotonic()
        processo = subprocess.Popen(
            [*prima, str(programma)], cwd=lavoro, env=ambiente(), stdin=subprocess.PIPE,
            stdout=file_uscita, stderr=errori,
        )
        try:
            processo.communicate(caso.ingresso, timeout=caso.secondi)
        except subprocess.TimeoutExpired:
            processo.kill()
            processo.wait()
            raise
        except BrokenPipeError:
            # The program ended before reading all its input (a file error at start-up).
            processo.wait(timeout=caso.secondi)
        secondi = time.monotonic() - inizio
        errori.seek(0)
        return processo.returncode, errori.read(), secondi


def controlla_righe(uscita: Path, caso: Caso) -> list:
    """The case's lines, whole and in order, read from the output one line at a time (the
    output of a large run does not fit in memory twice)."""
    errori = []
    attese = [riga.encode() for riga in caso.righe]
    assenti = {riga.encode() for riga in caso.assenti}
    prossima = 0
    numero = 0
    with open(uscita, "rb") as file:
        for numero, riga in enumerate(file, 1):
            riga = riga.rstrip(b"\n")
            if prossima < len(attese) and riga == attese[prossima]:
                prossima += 1
            if riga in assenti:
                errori.append(f"c'e' la riga {riga.decode(errors='replace')!r}")
    if prossima < len(attese):
        corta = caso.righe[prossima]
        corta = corta if len(corta) < 200 else corta[:200] + "..."
        errori.append(f"manca la riga (attesa n. {prossima + 1} fra {numero} righe): {corta!r}")
    if caso.fine is not None:
        with open(uscita, "rb") as file:
            file.seek(max(0, uscita.stat().st_size - 200))
            coda = file.read()
        if not coda.endswith(caso.fine.encode()):
            errori.append(f"l'uscita non finisce con {caso.fine!r}: {coda!r}")
    return errori


def controlla_lista(prima: Optional[bytes], dopo: Optional[bytes], caso: Caso) -> list:
    if caso.lista_dopo is not None:
        return [] if dopo == caso.lista_dopo else [f"formule.dat: {dopo[:200]!r}"]
    if prima is None or dopo == prima:
        return []
    if dopo is None or not dopo.startswith(prima):
        return ["formule.dat ha perso righe che aveva"]
    aggiunte = dopo[len(prima):]
    if prima and not prima.endswith(b"\n"):
        if not aggiunte.startswith(b"\n"):
            return ["una nuova formula e' stata unita all'ultima riga di formule.dat"]
        aggiunte = aggiunte[1:]
    if not aggiunte.endswith(b"\n"):
        return ["formule.dat finisce con una riga senza a capo"]
    for riga in aggiunte[:-1].split(b"\n"):
        if not (riga.startswith(b"(") and riga.endswith(b")")):
            return [f"formule.dat: riga aggiunta che non e' una formula: {riga[:100]!r}"]
    return []


def leggi_lista(lavoro: Path) -> Optional[bytes]:
    """The content of formule.dat; None when it is no regular file or cannot be read."""
    lista = lavoro / "formule.dat"
    try:
        return lista.read_bytes() if lista.is_file() else None
    except OSError:
        return None


def esegui_caso(programma: Path, nome: str, prepara: Callable[[Path], Caso]) -> int:
    with tempfile.TemporaryDirectory(prefix="dpll_ostile_") as cartella:
        lavoro = Path(cartella) / "lavoro"
        lavoro.mkdir()
        uscita = Path(cartella) / "uscita"
        caso = prepara(lavoro)
        if nome.startswith("uccisione_"):
            return esegui_uccisioni(programma, lavoro, caso, uscita)
        prima = leggi_lista(lavoro)
        try:
            stato, errori_standard, secondi = esegui(programma, lavoro, caso, uscita)
        except subprocess.TimeoutExpired:
            print(f"{nome}: nessuna fine dopo {caso.secondi} s")
            return 1
        errori = []
        if stato not in caso.stati:
            errori.append(f"stato di uscita {stato}, atteso uno fra {caso.stati}")
        attesi = "".join(riga + "\n" for riga in caso.errori)
        if errori_standard.decode(errors="replace") != attesi:
            errori.append("errore standard:\n" + errori_standard.decode(errors="replace")[:4000]
                          + ("atteso:\n" + attesi if attesi else ""))
        errori += controlla_righe(uscita, caso)
        errori += controlla_lista(prima, leggi_lista(lavoro), caso)
        byte = uscita.stat().st_size
    print(f"{nome}: {secondi:.1f} s, {byte} byte di uscita, stato {stato}")
    for errore in errori:
        print("  " + errore)
    return 1 if errori else 0


def esegui_uccisioni(programma: Path, lavoro: Path, caso: Caso, uscita: Path) -> int:
    strace = shutil.which("strace")
    if strace is None or subprocess.run([strace, "-qq", "-o", "/dev/null", "true"]).returncode:
        raise Saltato("strace manca o non puo' seguire i processi")
    prima = leggi_lista(lavoro)
    # The leak check cannot run under ptrace.
    os.environ["ASAN_OPTIONS"] = "detect_leaks=0"
    stati = set()
    n = 1
    while True:
        scrivi(lavoro / "formule.dat", prima)
        uccidi = [strace, "-qq", "-o", "/dev/null", "-e", "trace=write",
                  "-e", f"inject=write:signal=KILL:when={n}"]
        stato, _, _ = esegui(programma, lavoro, caso, uscita, uccidi)
        dopo = leggi_lista(lavoro)
        if dopo not in (prima, caso.lista_dopo):
            print(f"ucciso alla scrittura {n}: formule.dat = {dopo!r}")
            return 1
        stati.add(dopo)
        if stato != -signal.SIGKILL and stato != 128 + signal.SIGKILL:
            break
        n += 1
    errori = [] if stato == 0 else [f"stato di uscita {stato} senza uccisione"]
    errori += controlla_righe(uscita, caso)
    if stati != {prima, caso.lista_dopo}:
        errori.append("le uccisioni non hanno mostrato sia il prima sia il dopo")
    print(f"uccisioni a ognuna delle {n - 1} scritture: formule.dat sempre intero")
    for errore in errori:
        print("  " + errore)
    return 1 if errori else 0


def main() -> int:
    if len(sys.argv) >= 2 and sys.argv[1] == "--elenco":
        print(";".join(LENTI if "--lenti" in sys.argv else VELOCI))
        return 0
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    programma = Path(sys.argv[1]).resolve()
    nome = sys.argv[2]
    prepara = VELOCI.get(nome) or LENTI.get(nome)
    if prepara is None:
        print(f"caso sconosciuto: {nome}", file=sys.stderr)
        return 2
    try:
        return esegui_caso(programma, nome, prepara)
    except Saltato as motivo:
        print(f"{nome}: saltato ({motivo})")
        return SALTATO


if __name__ == "__main__":
    sys.exit(main())
