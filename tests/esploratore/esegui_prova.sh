#!/usr/bin/env bash
# The explorer pages of real runs, checked in a real browser: an unsatisfiable and a
# satisfiable formula are run with --esplora, the trace inside each page must be the bytes
# the run printed, and prova_browser.py walks each page in headless Chromium.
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
"$programma" --seme 3 -e 3 --esplora insoddisfacibile.html "$esempi/insoddisfacibile.cnf" \
  >insoddisfacibile.txt || [ $? -eq 20 ]
"$programma" --seme 3 -e 1 --esplora soddisfacibile.html \
  --formula "(X1 or X2 or !X3),(!X1 or X3),(!X2 or X3 or X4),(!X4 or !X1),(X2 or !X3)" \
  >soddisfacibile.txt || [ $? -eq 10 ]
# The trace in the page is the one the run printed, byte for byte.
QUI="$qui" /usr/bin/python3 - <<'PY'
import json, os, re, sys
sys.path.insert(0, os.environ["QUI"])
import traccia_pagina
for nome in ("insoddisfacibile", "soddisfacibile"):
    pagina = open(f"{nome}.html", encoding="utf-8").read()
    dati = json.loads(re.search(r'<script id="dati" type="application/json">(.*?)</script>',
                                pagina, re.S).group(1))
    traccia = traccia_pagina.decodifica(dati["traccia"])
    if traccia != open(f"{nome}.txt", "rb").read():
        sys.exit(f"{nome}: la traccia della pagina non è quella stampata")
    # (prova_browser.py watches the browser's requests; this reads the page itself)
    if re.search(r'<script[^>]+src=|<link[^>]+href="(?!data:)', pagina):
        sys.exit(f"{nome}: la pagina rimanda a una risorsa esterna")
PY
# The real pages, and the fake ones of the page's own generator (an empty clause, a stopped
# run, a tree of two thousand calls).
/usr/bin/python3 "$qui/prova_browser.py" --finte "$lavoro/finte" insoddisfacibile.html \
  soddisfacibile.html --schermata "${DPLL_SCHERMATA:-$lavoro/schermata.png}"
