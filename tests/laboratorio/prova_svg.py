#!/usr/bin/python3
"""The comparison's SVG plot rendered in headless Chromium: it parses as SVG, has one cactus
polyline per heuristic with one point per solved run (from the JSON of the same runs), rising
in time, one scatter point per file solved by both of the first two heuristics chosen, the
diagonal, the legend and the Italian labels, and everything drawn inside the picture.

Usage: /usr/bin/python3 prova_svg.py DPLL CARTELLA_PROVE [--schermata FILE.png]
Exit 0 when every check passes, 1 otherwise, 77 when chromium, chromedriver or selenium
(Debian's python3-selenium, for Debian's /usr/bin/python3) are missing.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import chromium_senza_testa  # noqa: E402

DPLL = os.path.abspath(sys.argv[1])
PROVE = os.path.abspath(sys.argv[2])
SCHERMATA = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--schermata" else None
falliti = []


def verifica(nome, condizione, dettaglio=""):
    if not condizione:
        falliti.append(f"{nome}: {dettaglio}")
    return bool(condizione)


def avvia_browser():
    return chromium_senza_testa.avvia("laboratorio-chromium-", (1000, 600))


# What the page says of itself, read in the browser after it has drawn the picture.
LETTURA = """
const svg = document.documentElement;
const riquadro = e => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
return {
  radice: svg.tagName, errore: document.getElementsByTagName('parsererror').length,
  larghezza: svg.width.baseVal.value, altezza: svg.height.baseVal.value,
  linee: [...document.querySelectorAll('polyline.cactus')].map(p => ({
    euristica: p.dataset.euristica,
    punti: [...p.points].map(q => [q.x, q.y]),
    riquadro: p.points.length ? riquadro(p) : null})),
  punti: [...document.querySelectorAll('circle.punto')].map(riquadro),
  diagonali: document.querySelectorAll('line.diagonale').length,
  voci: document.querySelectorAll('line.voce').length,
  testi: [...document.querySelectorAll('text')].map(t => t.textContent),
  fuori: [...document.querySelectorAll('text')].filter(t => {
    const b = t.getBoundingClientRect();
    return b.left < 0 || b.top < 0 || b.right > svg.width.baseVal.value ||
           b.bottom > svg.height.baseVal.value; }).map(t => t.textContent),
};
"""


def corse_e_grafico(lavoro, nome, euristiche):
    svg, js = (os.path.join(lavoro, f"{nome}.{e}") for e in ("svg", "json"))
    p = subprocess.run([DPLL, "--confronta", "--seme", "4", "--limite-split", "3000",
                        "--euristiche", euristiche, "--grafico", svg, "--json", js, "famiglia"],
                       cwd=PROVE, capture_output=True, text=True, timeout=300,
                       stdin=subprocess.DEVNULL)
    verifica(f"{nome}: stato 0", p.returncode == 0, p.stderr)
    return svg, [json.loads(r) for r in open(js, encoding="utf-8")]


def controlla(browser, nome, svg, corse, euristiche):
    browser.get("file://" + svg)
    d = browser.execute_script(LETTURA)
    if not verifica(f"{nome}: un documento SVG", d["radice"] == "svg" and d["errore"] == 0, d):
        return
    dentro = lambda b: (b is None or (-1 <= b[0] and -1 <= b[1] and b[2] <= d["larghezza"] + 1
                                      and b[3] <= d["altezza"] + 1))
    verifica(f"{nome}: una linea per euristica, nell'ordine scelto",
             [l["euristica"] for l in d["linee"]] == [str(h) for h in euristiche],
             [l["euristica"] for l in d["linee"]])
    risolte = lambda h: [c for c in corse if c["euristica"] == h and c["risposta"] in ("SAT", "UNSAT")]
    for linea in d["linee"]:
        h = int(linea["euristica"])
        punti = linea["punti"]
        verifica(f"{nome}: punti della linea {h}", len(punti) == len(risolte(h)),
                 f"{len(punti)} punti, {len(risolte(h))} corse risolte")
        verifica(f"{nome}: la linea {h} va a destra e sale",
                 all(a[0] < b[0] and a[1] >= b[1] for a, b in zip(punti, punti[1:])), punti)
        verifica(f"{nome}: la linea {h} è dentro il disegno", dentro(linea["riquadro"]),
                 linea["riquadro"])
    if len(euristiche) >= 2:
        a, b = ({c["file"] for c in risolte(h)} for h in euristiche[:2])
        verifica(f"{nome}: un punto per file risolto da {euristiche[0]} e {euristiche[1]}",
                 len(d["punti"]) == len(a & b), f"{len(d['punti'])} contro {len(a & b)}")
        verifica(f"{nome}: la diagonale", d["diagonali"] == 1, d["diagonali"])
        titolo = f"Split per file: euristica {euristiche[0]} contro {euristiche[1]}"
        verifica(f"{nome}: il titolo degli split", titolo in d["testi"], d["testi"])
    else:
        verifica(f"{nome}: nessun punto con un'euristica", d["punti"] == [] and d["diagonali"] == 0)
        verifica(f"{nome}: il perché", "una sola euristica: nessun confronto degli split"
                 in d["testi"], d["testi"])
    verifica(f"{nome}: i punti dentro il disegno", all(map(dentro, d["punti"])), d["punti"])
    verifica(f"{nome}: una voce di legenda per euristica", d["voci"] == len(euristiche), d["voci"])
    for testo in ("Corse risolte entro il tempo", "corse risolte", "secondi (scala logaritmica)"):
        verifica(f"{nome}: «{testo}»", testo in d["testi"], d["testi"])
    verifica(f"{nome}: nessun testo fuori dal disegno", d["fuori"] == [], d["fuori"])


def main():
    browser, profilo = avvia_browser()
    try:
        with tempfile.TemporaryDirectory() as lavoro:
            for nome, euristiche in (("quattro", [2, 4, 1, 3]), ("una", [3])):
                svg, corse = corse_e_grafico(lavoro, nome, ",".join(map(str, euristiche)))
                controlla(browser, nome, svg, corse, euristiche)
                if SCHERMATA and nome == "quattro":
                    browser.save_screenshot(SCHERMATA)
    finally:
        browser.quit()
        shutil.rmtree(profilo, ignore_errors=True)
    for f in falliti:
        print("FALLITO:", f)
    print(f"grafico SVG: {len(falliti)} verifiche fallite" if falliti else "grafico SVG: tutto bene")
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
