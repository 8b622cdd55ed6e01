#!/usr/bin/env python3
"""End-to-end tests of the comparison of heuristics (dpll --confronta, --unisci).

Usage: prove_laboratorio.py DPLL CARTELLA_PROVE famiglia|unione|segnali|opzioni|parallel
  famiglia  the fixture folder famiglia/ (SAT, UNSAT, refused, over the limit, compressed,
            nested, a file that is no CNF) against famiglia.atteso; the counts of every run
            against the single run's --statistiche; CSV and JSON; the summary and PAR-2
  unione    merging JSON files: alarms (disagreement, wrong model), broken files, duplicates
  segnali   a child killed by a signal, the lab interrupted by SIGTERM
  opzioni   the options of the comparison and their errors
  parallel  three slices through GNU parallel, merged: the same table and runs as one process
Exit 0 when every check passes, 1 otherwise (the failures are listed), 77 when what the case
needs (GNU parallel) is missing.
"""

import csv
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DPLL = os.path.abspath(sys.argv[1])
PROVE = os.path.abspath(sys.argv[2])
CASO = sys.argv[3]
CAMPI = ["file", "euristica", "risposta", "motivo", "split", "nodi", "propagazioni", "puri",
         "backtrack", "secondi", "seme", "variabili", "clausole", "byte", "versione"]
AIUTO = " (prova 'dpll --help')"
falliti = []


def verifica(nome, condizione, dettaglio=""):
    if not condizione:
        falliti.append(f"{nome}: {dettaglio}")
    return bool(condizione)


def esegui(*argomenti, cartella=PROVE, timeout=120):
    p = subprocess.run([DPLL, *argomenti], capture_output=True, cwd=cartella, timeout=timeout,
                       stdin=subprocess.DEVNULL, env={"TERM": "dumb", "PATH": os.environ["PATH"]})
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def leggi_json(percorso):
    righe = open(percorso, encoding="utf-8").read().splitlines()
    corse = [json.loads(r) for r in righe]
    for c in corse:
        verifica(f"{percorso}: campi", list(c) == CAMPI, list(c))
    return corse


def senza_secondi(corse):
    return sorted(json.dumps({k: v for k, v in c.items() if k != "secondi"}, sort_keys=True)
                  for c in corse)


def colonne(riga):
    return re.split(r" {2,}", riga.strip())


def tabella_senza_tempi(testo):
    """The printed result with every column of seconds dropped (the run table's last
    column, the summary's last two), each line split into its cells."""
    righe, in_riepilogo = [], False
    for riga in testo.splitlines():
        if riga.startswith("Riepilogo per euristica"):
            in_riepilogo = True
            righe.append([riga])
            continue
        celle = colonne(riga)
        if in_riepilogo and len(celle) >= 12:
            celle = celle[:-2]
        elif len(celle) == 8 and not riga.startswith("  "):
            celle = celle[:-1]
        righe.append(celle)
    return righe


def righe_tabella(testo):
    """The run table's rows as dictionaries by the header's names."""
    righe = testo.splitlines()
    inizio = next(i for i, r in enumerate(righe) if r.startswith("file "))
    intestazione = colonne(righe[inizio])
    tabella = []
    for riga in righe[inizio + 1:]:
        if not riga:
            break
        tabella.append(dict(zip(intestazione, colonne(riga))))
    return tabella


def riepilogo(testo):
    righe = testo.splitlines()
    inizio = next(i for i, r in enumerate(righe) if r.startswith("euristica "))
    intestazione = colonne(righe[inizio])
    return {int(c[0]): dict(zip(intestazione, c))
            for c in (colonne(r) for r in righe[inizio + 1:] if r)}


def attesi():
    """famiglia.atteso as {file: (answer, reason)}."""
    risposte = {}
    for riga in open(os.path.join(PROVE, "famiglia.atteso"), encoding="utf-8"):
        if riga.startswith("#") or not riga.strip():
            continue
        testa, _, motivo = riga.rstrip("\n").partition(" | ")
        file, risposta = testa.rsplit(" ", 1)
        risposte[file] = (risposta, motivo)
    return risposte


def statistiche_singola(file, euristica, seme):
    """split, nodi, propagazioni, puri, backtrack, clausole and variabili of the single run."""
    _, uscita, _ = esegui("-q", "-S", "--seme", str(seme), "-e", str(euristica), file)
    nomi = {"split": "split", "nodi di ricerca": "nodi", "propagazioni unitarie": "propagazioni",
            "letterali puri": "puri", "backtrack": "backtrack", "clausole lette": "clausole",
            "variabili lette": "variabili"}
    conti = {}
    for riga in uscita.splitlines():
        nome, _, valore = riga.strip().partition(":")
        if nome in nomi:
            conti[nomi[nome]] = int(valore)
    return conti


# ---------------------------------------------------------------------------------------


def prova_famiglia(lavoro):
    json_f, csv_f, svg_f = (os.path.join(lavoro, n) for n in ("c.json", "c.csv", "c.svg"))
    stato, uscita, errore = esegui("--confronta", "--seme", "5", "--limite-tempo", "0.5", "-j",
                                   "3", "--json", json_f, "--csv", csv_f, "--grafico", svg_f,
                                   "famiglia", "mancante.cnf")
    verifica("famiglia: stato 0", stato == 0, f"stato {stato}: {errore}")
    verifica("famiglia: nulla sull'errore standard", errore == "", errore)
    risposte = attesi()
    corse = leggi_json(json_f)
    verifica("famiglia: un file .svg scritto", open(svg_f).read().startswith("<?xml"))
    coppie = [(c["file"], c["euristica"]) for c in corse]
    verifica("famiglia: ogni file con ogni euristica, in ordine",
             coppie == [(f, h) for f in sorted(risposte) for h in (1, 2, 3, 4)], coppie)
    for c in corse:
        nome = f"famiglia: {c['file']} euristica {c['euristica']}"
        verifica(nome, (c["risposta"], c["motivo"]) == risposte.get(c["file"]),
                 f"{c['risposta']} | {c['motivo']}")
        verifica(nome + ": seme e versione", c["seme"] == 5 and c["versione"], c)
        percorso = os.path.join(PROVE, c["file"])
        if c["risposta"] in ("SAT", "UNSAT"):
            verifica(nome + ": byte", c["byte"] == os.path.getsize(percorso), c["byte"])
            singola = statistiche_singola(c["file"], c["euristica"], 5)
            propri = {k: c[k] for k in singola}
            verifica(nome + ": i conti della corsa singola", propri == singola,
                     f"{propri} contro {singola}")
        if c["risposta"] == "sconosciuta":
            # The limit runs from the arming of the timer, a moment before the search reads its
            # clock: on a busy machine the search's own seconds fall a few ms short of it.
            verifica(nome + ": fermata al limite", 0.45 <= c["secondi"] < 5, c["secondi"])

    # The table: every run's row, and every refused file with its reason.
    tabella = righe_tabella(uscita)
    verifica("famiglia: una riga per corsa", len(tabella) == len(corse), len(tabella))
    for riga, c in zip(tabella, corse):
        for campo in ("file", "euristica", "risposta", "split", "nodi", "propagazioni", "puri"):
            verifica(f"famiglia: tabella, {c['file']} {c['euristica']} {campo}",
                     riga.get(campo) == str(c[campo]), f"{riga.get(campo)} contro {c[campo]}")
    for file, (risposta, motivo) in risposte.items():
        if motivo:
            riga = f"  {file}, con le euristiche 1, 2, 3 e 4: {risposta}: {motivo}"
            verifica(f"famiglia: motivo di {file}", riga in uscita.splitlines(), riga)
    verifica("famiglia: LEGGIMI.txt non è una corsa", "LEGGIMI" not in uscita)

    # The summary: its counts and PAR-2 from the runs (a refused file counts in no PAR-2).
    somme = riepilogo(uscita)
    for h in (1, 2, 3, 4):
        proprie = [c for c in corse if c["euristica"] == h]
        conta = lambda r: str(sum(c["risposta"] == r for c in proprie))
        risolte = [c for c in proprie if c["risposta"] in ("SAT", "UNSAT")]
        split = sorted(c["split"] for c in risolte)
        mediana = (split[len(split) // 2] + split[(len(split) - 1) // 2]) / 2
        par2 = sum(c["secondi"] if c in risolte else 1.0 for c in proprie
                   if c["risposta"] != "rifiutato")
        atteso = {"risolte": str(len(risolte)), "SAT": conta("SAT"), "UNSAT": conta("UNSAT"),
                  "sconosciute": conta("sconosciuta"), "errori": conta("errore"),
                  "rifiutati": conta("rifiutato"), "split mediani": f"{mediana:.1f}",
                  "split medi": f"{sum(split) / len(split):.1f}"}
        propri = {k: somme[h].get(k) for k in atteso}
        verifica(f"famiglia: riepilogo dell'euristica {h}", propri == atteso,
                 f"{propri} contro {atteso}")
        verifica(f"famiglia: PAR-2 dell'euristica {h}",
                 abs(float(somme[h]["PAR-2"]) - par2) < 0.002, f"{somme[h]['PAR-2']} contro {par2}")

    # The CSV holds the JSON's runs, field for field.
    with open(csv_f, newline="", encoding="utf-8") as f:
        righe = list(csv.reader(f))
    verifica("famiglia: intestazione CSV", righe[0] == CAMPI, righe[0])
    for riga, c in zip(righe[1:], corse):
        atteso = [f"{c[k]:.6f}" if k == "secondi" else str(c[k]) for k in CAMPI]
        verifica(f"famiglia: CSV di {c['file']} {c['euristica']}", riga == atteso,
                 f"{riga} contro {atteso}")
    verifica("famiglia: una riga CSV per corsa", len(righe) == len(corse) + 1, len(righe))


def scrivi(percorso, corse):
    with open(percorso, "w", encoding="utf-8") as f:
        for c in corse:
            f.write(json.dumps(c, ensure_ascii=False, separators=(",", ":")) + "\n")


def corsa(file, euristica, risposta, motivo="", split=3, secondi=0.25):
    valori = [file, euristica, risposta, motivo, split, 2 * split + 1, 4, 0, split, secondi, 7,
              10, 40, 300, "1.0.0"]
    return dict(zip(CAMPI, valori))


def prova_unione(lavoro):
    parte = lambda nome, corse: (scrivi(os.path.join(lavoro, nome), corse), nome)[1]
    a = parte("a.json", [corsa("x.cnf", 1, "SAT"), corsa("y.cnf", 1, "UNSAT"),
                         corsa("virgola, \"strana\"\t.cnf", 1, "SAT")])
    b = parte("b.json", [corsa("x.cnf", 2, "UNSAT"), corsa("y.cnf", 2, "UNSAT"),
                         corsa("virgola, \"strana\"\t.cnf", 2, "sconosciuta", "limite")])
    c = parte("c.json", [corsa("y.cnf", 3, "errore", "modello errato: la clausola 2 del file è falsa")])
    stato, uscita, errore = esegui("--unisci", a, b, c, "--csv", "u.csv", "--json", "u.json",
                                   cartella=lavoro)
    verifica("unione: disaccordo e modello errato, stato 1", stato == 1, f"stato {stato}")
    disaccordo = "DISACCORDO: x.cnf è SAT con l'euristica 1 e UNSAT con l'euristica 2"
    modello = ("MODELLO ERRATO: y.cnf con l'euristica 3: modello errato: la clausola 2 del file "
               "è falsa")
    for allarme in (disaccordo, modello):
        verifica(f"unione: «{allarme}» in uscita", f"*** {allarme} ***" in uscita, uscita)
        verifica(f"unione: «{allarme}» sull'errore standard", f"dpll: {allarme}\n" in errore,
                 errore)
    verifica("unione: avvisa delle corse mancanti",
             "manca la corsa di virgola" in errore, errore)
    # What was merged is written again as it was read.
    riletto = leggi_json(os.path.join(lavoro, "u.json"))
    originali = sorted((json.loads(r) for n in (a, b, c)
                        for r in open(os.path.join(lavoro, n), encoding="utf-8")),
                       key=lambda x: (x["file"].encode(), x["euristica"]))
    verifica("unione: il JSON riscritto", riletto == originali, riletto)
    with open(os.path.join(lavoro, "u.csv"), newline="", encoding="utf-8") as f:
        verifica("unione: il CSV del nome con virgola e virgolette",
                 [r[0] for r in csv.reader(f)][1:4] == ["virgola, \"strana\"\t.cnf"] * 2 + ["x.cnf"])
    # PAR-2 of --unisci uses its --limite-tempo: 0.25 + 2 * 10.
    _, uscita, _ = esegui("--unisci", a, b, "--limite-tempo", "10", cartella=lavoro)
    verifica("unione: PAR-2 con il limite dato", riepilogo(uscita)[2]["PAR-2"] == "20.500",
             riepilogo(uscita)[2])
    stato, uscita, _ = esegui("--unisci", a, cartella=lavoro)
    verifica("unione: senza allarmi, stato 0", stato == 0 and "***" not in uscita, uscita)

    # Files that cannot be merged: the file, the line and the reason; exit 2, nothing printed.
    buona = json.dumps(corsa("x.cnf", 1, "SAT"), separators=(",", ":"))
    casi = [
        ("troncato.json", buona + "\n" + buona[:40] + "\n", 2,
         "atteso ':' dopo \"risposta\" (carattere 41)"),
        ("vuota.json", buona + "\n\n", 2, "atteso '{' all'inizio della riga (carattere 1)"),
        ("sconosciuto.json", buona.replace('"byte"', '"bytes"') + "\n", 1,
         "campo sconosciuto \"bytes\""),
        ("manca.json", buona.replace(',"versione":"1.0.0"', "") + "\n", 1,
         "manca il campo \"versione\""),
        ("ripetuto.json", buona.replace('{"file":"x.cnf",', '{"file":"x.cnf","file":"x.cnf",')
         + "\n", 1, "campo \"file\" ripetuto"),
        ("risposta.json", buona.replace('"SAT"', '"SI"') + "\n", 1, "risposta sconosciuta \"SI\""),
        ("negativo.json", buona.replace('"split":3', '"split":-3') + "\n", 1,
         "il campo \"split\" vuole un intero da 0"),
        ("euristica.json", buona.replace('"euristica":1', '"euristica":5') + "\n", 1,
         "il campo \"euristica\" vuole un intero da 1 a 4"),
        ("tipo.json", buona.replace('"file":"x.cnf"', '"file":3') + "\n", 1,
         "il campo \"file\" vuole una stringa"),
        ("coda.json", buona + " x\n", 1, "testo dopo la fine dell'oggetto"),
        ("escape.json", buona.replace('"x.cnf"', '"x\\q.cnf"') + "\n", 1,
         "escape non valido nella stringa (carattere 13)"),
        ("aperta.json", '{"file":"x.cnf', 1, "stringa non chiusa (carattere 15)"),
    ]
    for nome, testo, riga, motivo in casi:
        with open(os.path.join(lavoro, nome), "w", encoding="utf-8") as f:
            f.write(testo)
        stato, uscita, errore = esegui("--unisci", a, nome, cartella=lavoro)
        atteso = f"dpll: Errore nel file {nome} alla riga {riga}: {motivo}"
        verifica(f"unione: {nome}", stato == 2 and uscita == "" and errore.startswith(atteso),
                 f"stato {stato}, errore {errore!r}, atteso {atteso!r}")
    stato, _, errore = esegui("--unisci", a, "assente.json", cartella=lavoro)
    verifica("unione: file assente", stato == 2 and
             errore == "dpll: impossibile aprire il file assente.json\n", errore)
    stato, _, errore = esegui("--unisci", a, a, cartella=lavoro)
    verifica("unione: la stessa corsa due volte", stato == 2 and errore ==
             "dpll: la corsa di x.cnf con l'euristica 1 è sia in a.json sia in a.json\n", errore)
    # Escapes and characters past ASCII read back as written.
    strano = corsa("é\u0001\\\"/\U0001F600.cnf", 4, "SAT")
    with open(os.path.join(lavoro, "escape_buoni.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(strano, ensure_ascii=True) + "\n")
    esegui("--unisci", "escape_buoni.json", "--json", "riscritto.json", cartella=lavoro)
    verifica("unione: escape JSON", leggi_json(os.path.join(lavoro, "riscritto.json")) == [strano])


def figli(pid):
    trovati = []
    for voce in os.listdir("/proc"):
        if voce.isdigit():
            try:
                campi = open(f"/proc/{voce}/stat").read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(campi[1]) == pid:
                trovati.append(int(voce))
    return trovati


def riga_di_comando(pid):
    """The command line of a process, or "" once it has ended (a quick run may end between
    being listed and being looked at)."""
    try:
        return open(f"/proc/{pid}/cmdline").read()
    except OSError:
        return ""


def attendi_figli(pid, quanti):
    for _ in range(200):
        trovati = figli(pid)
        if len(trovati) >= quanti:
            return trovati
        time.sleep(0.05)
    return figli(pid)


def prova_segnali(lavoro):
    """A child killed by SIGKILL is an error naming the signal and the other runs go on; the
    lab interrupted by SIGTERM reports and writes the runs done, with status 143."""
    difficile = "famiglia/difficile/piccionaia_10_in_9.cnf"
    p = subprocess.Popen([DPLL, "--confronta", "--seme", "1", "--limite-tempo", "60", "-j", "1",
                          "--euristiche", "2,3", difficile, "famiglia/sat/soddisfacibile.cnf"],
                         cwd=PROVE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    bambini = attendi_figli(p.pid, 1)
    time.sleep(0.3)
    for b in bambini:
        os.kill(b, signal.SIGKILL)
    # The second run of the hard file starts after the first one's end.
    time.sleep(0.3)
    for b in attendi_figli(p.pid, 1):
        os.kill(b, signal.SIGKILL)
    uscita, errore = p.communicate(timeout=120)
    verifica("segnali: stato 0", p.returncode == 0, f"stato {p.returncode}: {errore}")
    for riga in righe_tabella(uscita):
        atteso = "errore" if riga["file"] == difficile else "SAT"
        verifica(f"segnali: {riga['file']} {riga['euristica']}", riga["risposta"] == atteso, riga)
    verifica("segnali: il motivo", f"  {difficile}, con le euristiche 2 e 3: errore: terminato "
             "dal segnale 9 (SIGKILL)" in uscita.splitlines(), uscita)

    json_f = os.path.join(lavoro, "interrotto.json")
    facile = "famiglia/annidata/compresso.cnf.gz"  # sorted before the hard file
    p = subprocess.Popen([DPLL, "--confronta", "--seme", "1", "--limite-tempo", "60", "-j", "1",
                          "--json", json_f, facile, difficile],
                         cwd=PROVE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    # The easy file's four runs come first; then the hard one runs until the signal.
    for _ in range(200):
        bambini = figli(p.pid)
        if bambini and difficile in riga_di_comando(bambini[0]):
            break
        time.sleep(0.05)
    time.sleep(0.5)
    p.send_signal(signal.SIGTERM)
    uscita, errore = p.communicate(timeout=60)
    verifica("interruzione: stato 143", p.returncode == 143, f"stato {p.returncode}: {errore}")
    verifica("interruzione: l'avviso", "dpll: interrotto dal segnale 15: 4 corse fatte su 8\n"
             in errore, errore)
    corse = leggi_json(json_f)
    verifica("interruzione: le corse fatte nel JSON",
             [(c["file"], c["risposta"]) for c in corse] ==
             [(facile, "UNSAT")] * 4, corse)
    verifica("interruzione: nessun figlio rimasto", figli(p.pid) == [])


def prova_opzioni(lavoro):
    f = "famiglia/sat/soddisfacibile.cnf"
    casi = [
        (["--confronta"], "nessun file: indicare i file CNF o le cartelle da confrontare"),
        (["--unisci"], "nessun file da unire: indicare i file JSON di --json"),
        (["-c", "--euristiche", "1,5", f], "valore non valido per '--euristiche': '1,5' (atteso "
         "euristiche da 1 a 4 separate da virgole, ognuna una volta)"),
        (["-c", "--euristiche", "2,2", f], "valore non valido per '--euristiche': '2,2' (atteso "
         "euristiche da 1 a 4 separate da virgole, ognuna una volta)"),
        (["-c", "--euristiche=", f], "valore non valido per '--euristiche': '' (atteso "
         "euristiche da 1 a 4 separate da virgole, ognuna una volta)"),
        (["-c", "--parte", "4/3", "--seme", "1", f], "valore non valido per '--parte': '4/3' "
         "(atteso K/N con 1 <= K <= N, per esempio 2/8)"),
        (["-c", "--parte", "0/3", "--seme", "1", f], "valore non valido per '--parte': '0/3' "
         "(atteso K/N con 1 <= K <= N, per esempio 2/8)"),
        (["-c", "--parte", "1/3", f], "--parte vuole --seme, perché ogni parte usi lo stesso seme"),
        (["-c", "-j", "0", f], "valore non valido per '--processi': '0' (atteso un intero da 1 a "
         "4096)"),
        (["-c", "-e", "2", f], "--euristica vale per una corsa sola, non con --confronta"),
        (["-c", "--formula", "(X1)"], "--formula vale per una corsa sola, non con --confronta"),
        (["-c", "--albero", "a.dot", f], "--albero vale per una corsa sola, non con --confronta"),
        (["-c", "-"], "l'ingresso standard ('-') non vale con --confronta"),
        (["-c", "-u", "a.json"], "--confronta e --unisci non vanno insieme"),
        (["-u", "-j", "2", "a.json"], "--processi vale solo con --confronta"),
        (["-u", "--seme", "2", "a.json"], "--seme vale solo con --confronta"),
        (["--csv", "a.csv", f], "--csv vale solo con --confronta o --unisci"),
        (["--euristiche", "1", f], "--euristiche vale solo con --confronta o --unisci"),
        (["-c", "--grafico"], "manca il valore di '--grafico'"),
        (["-c", "--json", "", f], "manca il nome del file di '--json'"),
    ]
    for argomenti, messaggio in casi:
        stato, uscita, errore = esegui(*argomenti, cartella=lavoro)
        verifica(" ".join(argomenti), (stato, uscita, errore) == (2, "", f"dpll: {messaggio}{AIUTO}\n"),
                 f"stato {stato}, errore {errore!r}")
    vuota = os.path.join(lavoro, "vuota")
    os.mkdir(vuota)
    stato, _, errore = esegui("-c", vuota)
    verifica("cartella senza file CNF", stato == 2 and "nessun file CNF da confrontare" in errore,
             errore)
    stato, _, errore = esegui("-c", "--seme", "1", "--csv", "/nessuna/cartella/c.csv",
                              os.path.join(PROVE, f))
    verifica("CSV non scrivibile: stato 1", stato == 1 and errore ==
             "dpll: impossibile scrivere il file /nessuna/cartella/c.csv\n", errore)
    # One run per heuristic chosen, in increasing order; the help names the lab.
    stato, uscita, _ = esegui("-c", "--seme", "1", "--euristiche", "4,2", f)
    verifica("--euristiche 4,2", [r["euristica"] for r in righe_tabella(uscita)] == ["2", "4"],
             uscita)
    _, aiuto, _ = esegui("--help")
    verifica("--help: il confronto", "dpll --confronta" in aiuto and "--unisci" in aiuto, aiuto)


def prova_parallel(lavoro):
    parallel = shutil.which("parallel")
    if parallel is None or "GNU parallel" not in subprocess.run(
            [parallel, "--version"], capture_output=True, text=True).stdout:
        print("GNU parallel non è installato: prova saltata")
        sys.exit(77)
    # A limit of splits, not of time, stops the hard file at the same point in every process,
    # so that every field but the seconds must agree.
    comuni = ["--seme", "9", "--limite-split", "3000", "-j", "2", "famiglia", "mancante.cnf"]
    stato, intera, _ = esegui("--confronta", *comuni, "--json", os.path.join(lavoro, "tutta.json"))
    verifica("parallel: un processo, stato 0", stato == 0, stato)
    parti = [os.path.join(lavoro, f"parte{k}.json") for k in (1, 2, 3)]
    p = subprocess.run([parallel, "--will-cite", "-j", "3", DPLL, "--confronta",
                        "--parte", "{}/3", *comuni, "--json", os.path.join(lavoro, "parte{}.json"),
                        ":::", "1", "2", "3"], capture_output=True, text=True, cwd=PROVE,
                       timeout=300, stdin=subprocess.DEVNULL)
    verifica("parallel: le tre parti, stato 0", p.returncode == 0, p.stderr)
    dimensioni = [len(leggi_json(n)) for n in parti]
    verifica("parallel: parti fisse di 12, 12 e 12 corse", dimensioni == [12, 12, 12], dimensioni)
    stato, unita, errore = esegui("--unisci", *parti, "--json",
                                  os.path.join(lavoro, "unita.json"))
    verifica("parallel: unione, stato 0", stato == 0 and errore == "", errore)
    verifica("parallel: la stessa tabella, tempi a parte",
             tabella_senza_tempi(unita) == tabella_senza_tempi(intera),
             f"\n{unita}\ncontro\n{intera}")
    verifica("parallel: le stesse corse, tempi a parte",
             senza_secondi(leggi_json(os.path.join(lavoro, "unita.json"))) ==
             senza_secondi(leggi_json(os.path.join(lavoro, "tutta.json"))))


def main():
    prove = {"famiglia": prova_famiglia, "unione": prova_unione, "segnali": prova_segnali,
             "opzioni": prova_opzioni, "parallel": prova_parallel}
    with tempfile.TemporaryDirectory() as lavoro:
        prove[CASO](lavoro)
    for f in falliti:
        print("FALLITO:", f)
    print(f"laboratorio {CASO}: {len(falliti)} verifiche fallite" if falliti else
          f"laboratorio {CASO}: tutto bene")
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
