#!/usr/bin/env bash
# The explorer pages of real runs, checked in a real browser: formulas are run with --esplora,
# the trace inside each page must be the bytes the run printed, and prova_browser.py walks
# each page in headless Chromium. Besides an unsatisfiable and a satisfiable formula: a run
# whose root prints a line longer than the output's blocks, a run of hundreds of calls (steps
# whose lines were all printed before but one) recorded whole and cut short by --esplora-max,
# and a run on a terminal, whose output comes a line at a time.
# Usage: esegui_prova.sh <dpll> <cartella esempi>. Exits 77 when the browser is missing.
set -euo pipefail
programma=$(realpath "$1")
esempi=$(realpath "$2")
qui=$(dirname "$(realpath "$0")")
if [ ! -x /usr/bin/chromium ] || [ ! -x /usr/bin/chromedriver ] ||
  ! /usr/bin/python3 -c 'import selenium' 2>/dev/null; then
  echo "chromium, chromedriver o python3-selenium mancanti: prova saltata"
  exit 77
fi
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
cd "$lavoro"
# Every variable in one clause and negated in another: under heuristic 2 the root's split
# lists every literal with its occurrences, one line of 70 KB printed a piece at a time.
/usr/bin/python3 -c '
n = 6000
print(f"p cnf {n} 2")
print(" ".join(str(i) for i in range(1, n + 1)), 0)
print(" ".join(str(-i) for i in range(1, n + 1)), 0)' >lunga.cnf
# Six pigeons in five holes, with the holes numbered past 9 so that no literal is a prefix.
/usr/bin/python3 -c '
v = lambda p, h: 10 * p + h
righe = [[v(p, h) for h in range(1, 6)] for p in range(1, 7)]
righe += [[-v(p, h), -v(q, h)] for h in range(1, 6) for p in range(1, 7) for q in range(p + 1, 7)]
print(f"p cnf 65 {len(righe)}")
for r in righe:
    print(*r, 0)' >piccioni.cnf
esegui() {  # nome, stato atteso, opzioni...
  local nome=$1 stato=$2
  shift 2
  "$programma" --esplora "$nome.html" "$@" >"$nome.txt" || [ $? -eq "$stato" ]
}
esegui insoddisfacibile 20 --seme 3 -e 3 "$esempi/insoddisfacibile.cnf"
esegui soddisfacibile 10 --seme 3 -e 1 \
  --formula "(X1 or X2 or !X3),(!X1 or X3),(!X2 or X3 or X4),(!X4 or !X1),(X2 or !X3)"
esegui lunga 10 --seme 3 -e 2 lunga.cnf
esegui piccioni 20 --seme 5 -e 1 piccioni.cnf
esegui troncata 20 --seme 5 -e 1 --esplora-max 7 piccioni.cnf
# On a terminal (script's pseudo-terminal), which shows each line end as CR LF.
script -qec "'$programma' --seme 3 -e 3 --esplora terminale.html '$esempi/insoddisfacibile.cnf'" \
  /dev/null >terminale.tty || true
QUI="$qui" /usr/bin/python3 - <<'PY'
import json, os, re, sys
sys.path.insert(0, os.environ["QUI"])
import traccia_pagina
def dati(nome):
    pagina = open(f"{nome}.html", encoding="utf-8").read()
    # (prova_browser.py watches the browser's requests; this reads the page itself)
    if re.search(r'<script[^>]+src=|<link[^>]+href="(?!data:)', pagina):
        sys.exit(f"{nome}: la pagina rimanda a una risorsa esterna")
    return json.loads(re.search(r'<script id="dati" type="application/json">(.*?)</script>',
                                pagina, re.S).group(1))
stampate = {n: open(f"{n}.txt", "rb").read()
            for n in ("insoddisfacibile", "soddisfacibile", "lunga", "piccioni", "troncata")}
stampate["terminale"] = open("terminale.tty", "rb").read().replace(b"\r\n", b"\n")
tracce = {}
for nome, stampata in stampate.items():
    d = dati(nome)
    tracce[nome] = (d, traccia_pagina.decodifica(d["traccia"]))
    # The trace in the page is the one the run printed, byte for byte.
    if tracce[nome][1] != stampata:
        sys.exit(f"{nome}: la traccia della pagina non è quella stampata")
def righe(d, t, i):
    return t[d["nodi"][i]["traccia"][0]:d["nodi"][i]["traccia"][1]].split(b"\n")
d, t = tracce["lunga"]
if not any(max(map(len, righe(d, t, i))) > 65536 for i in range(len(d["nodi"]))):
    sys.exit("lunga: nessun passo stampa una riga più lunga di un blocco dell'uscita")
# Every call prints a line of its own (its new clause's row): the steps with one line never
# printed before are the nearest to steps made only of repeats.
d, t = tracce["piccioni"]
viste, quasi_ripetuti = set(), 0
for i in range(len(d["nodi"])):
    quasi_ripetuti += i > 0 and sum(r not in viste for r in set(righe(d, t, i))) <= 1
    viste.update(righe(d, t, i))
if len(d["nodi"]) < 200 or quasi_ripetuti == 0:
    sys.exit(f"piccioni: {len(d['nodi'])} passi, {quasi_ripetuti} con una sola riga nuova")
d = tracce["troncata"][0]
if len(d["nodi"]) != 7 or d["corsa"]["nodi_tralasciati"] == 0 or len(d["refuta"]) != 7:
    sys.exit("troncata: la registrazione non si ferma a 7 passi")
PY
# The real pages, and the fake ones of the page's own generator (an empty clause, a stopped
# run, a tree of two thousand calls).
/usr/bin/python3 "$qui/prova_browser.py" --finte "$lavoro/finte" insoddisfacibile.html \
  soddisfacibile.html lunga.html piccioni.html troncata.html terminale.html \
  --schermata "${DPLL_SCHERMATA:-$lavoro/schermata.png}"
