#!/usr/bin/python3
"""Checks explorer pages in headless Chromium: no console error, no network request, the
matrix of several steps against an evaluation made here from the page's own data, the trace
slices, the keys and the fragment, the refutation (each resolvent recomputed here) or the
model, collapsing, panning and zooming; prints the time to interactive and saves a screenshot
of the first unsatisfiable page.

Usage: /usr/bin/python3 prova_browser.py PAGINA.html [...] [--finte CARTELLA]
                        [--schermata FILE.png] [--tempo-massimo SECONDI]
Exit 0 when every check passes, 1 otherwise (the failures are listed), 77 when chromium,
chromedriver or selenium are missing.
"""

import argparse
import json
import os
import re
import shutil
import sys
import time
from pathlib import Path

QUI = Path(__file__).resolve().parent
RADICE = QUI.parent.parent
sys.path.insert(0, str(QUI))
sys.path.insert(0, str(QUI.parent))
import chromium_senza_testa  # noqa: E402
import traccia_pagina  # noqa: E402

falliti = []


def verifica(pagina, nome, condizione, dettaglio=""):
    if not condizione:
        falliti.append(f"{pagina}: {nome}" + (f": {dettaglio}" if dettaglio else ""))
    return bool(condizione)


def avvia_browser():
    return chromium_senza_testa.avvia("esploratore-chromium-", (1400, 900),
                                      ("--disable-quic", "--lang=it"), registri=True)


# ---------- independent evaluation ----------

def variabile(lett):
    return lett[1:] if lett.startswith("!") else lett


def cammino(dati, i):
    c = []
    while i >= 0:
        c.append(i)
        i = dati["nodi"][i]["padre"]
    return c[::-1]


def assegnamento(dati, i):
    """(var -> value, the path's assigned literals in order, variables assigned twice)."""
    valori, elenco, doppi = {}, [], []
    for p in cammino(dati, i):
        for lett, etichetta, ragione in dati["nodi"][p]["assegnati"]:
            v = variabile(lett)
            if v in valori:
                doppi.append(lett)
            else:
                valori[v] = not lett.startswith("!")
            elenco.append([lett, etichetta, ragione])
    return valori, elenco, doppi


def valuta(lett, valori):
    v = valori.get(variabile(lett))
    if v is None:
        return "aperto"
    return "vero" if v == (not lett.startswith("!")) else "falso"


def righe_attese(dati, i):
    valori, _, _ = assegnamento(dati, i)
    righe = []
    for k, c in enumerate(dati["clausole"]):
        celle = [[l, valuta(l, valori)] for l in c]
        vals = [v for _, v in celle]
        if "vero" in vals:
            stato = "soddisfatta"
        elif vals.count("aperto") == 0:
            stato = "vuota"
        elif vals.count("aperto") == 1:
            stato = "unitaria"
        else:
            stato = "aperta"
        righe.append([k, stato, celle])
    return righe


def fetta(traccia, r):
    if traccia is None:
        return ""
    return traccia[r[0]:r[1]].decode("utf-8", "replace")


def passi_difficili(dati, traccia):
    """[(step, what it is)]: the step past the root with the fewest lines not printed before it
    (in a real run one: every call prints a line of its own), and the step with the longest
    line, when the page has a trace."""
    if traccia is None:
        return []
    viste, meno_nuove, piu_lunga = set(), (None, None), (0, None)
    for i, nodo in enumerate(dati["nodi"]):
        righe = traccia[nodo["traccia"][0]:nodo["traccia"][1]].split(b"\n")
        nuove = sum(r not in viste for r in set(righe))
        if i > 0 and (meno_nuove[0] is None or nuove < meno_nuove[0]):
            meno_nuove = (nuove, i)
        viste.update(righe)
        piu_lunga = max(piu_lunga, (max(map(len, righe)), i))
    scelti = []
    if meno_nuove[1] is not None:
        scelti.append((meno_nuove[1], f"passo con {meno_nuove[0]} righe mai stampate prima"))
    if piu_lunga[1] is not None:
        scelti.append((piu_lunga[1], f"passo con una riga di {piu_lunga[0]} byte"))
    return scelti


# ---------- page access ----------

JS_MATRICE = """
return Array.from(document.querySelectorAll('#matrice tr[data-clausola]')).map(tr =>
  [+tr.dataset.clausola, tr.dataset.stato,
   Array.from(tr.querySelectorAll('td[data-letterale]')).map(td =>
     [td.dataset.letterale, td.dataset.valore])]);
"""
JS_STATO_VISTO = """
return Array.from(document.querySelectorAll('#matrice tr[data-clausola]')).map(tr =>
  [+tr.dataset.clausola, tr.dataset.stato, tr.querySelector('td.stato').innerText.trim()]);
"""
JS_ASSEGNAMENTO = """
return Array.from(document.querySelectorAll('#assegnamento li[data-letterale]')).map(li =>
  [li.dataset.letterale, li.dataset.etichetta, +li.dataset.ragione]);
"""
JS_STATO = """
return {sel: document.getElementById('passo-selezionato').textContent, hash: location.hash,
        traccia: document.getElementById('traccia-passo').textContent,
        trasf: document.getElementById('mondo').getAttribute('transform')};
"""


def clic(driver, elemento):
    """Clicks an element after bringing it to the middle of its scrolling box."""
    driver.execute_script("arguments[0].scrollIntoView({block: 'center', inline: 'nearest'})",
                          elemento)
    elemento.click()


def aspetta_pronta(driver, limite=30.0):
    fine = time.time() + limite
    while time.time() < fine:
        if driver.execute_script("return document.body && document.body.dataset.pronta"):
            return True
        time.sleep(0.02)
    return False


def carica(driver, url):
    driver.get("about:blank")
    driver.get(url)
    return aspetta_pronta(driver)


def stato(driver):
    return driver.execute_script(JS_STATO)


def scala(trasf):
    m = re.search(r"translate\(([-\d.e]+),([-\d.e]+)\) scale\(([-\d.e]+)\)", trasf or "")
    return tuple(float(x) for x in m.groups()) if m else None


class Pagina:
    def __init__(self, driver, percorso):
        self.driver = driver
        self.nome = Path(percorso).name
        self.url = Path(percorso).resolve().as_uri()

    def v(self, nome, cond, dettaglio=""):
        return verifica(self.nome, nome, cond, dettaglio)

    def controlla_passo(self, i, come):
        """The selected step is i; its matrix, assignment and trace are right."""
        d, s = self.dati, stato(self.driver)
        if not self.v(f"{come}: passo selezionato", s["sel"] == str(i), f"atteso {i}, c'è {s['sel']}"):
            return
        self.v(f"{come}: frammento", s["hash"] == f"#passo-{i}", f"atteso #passo-{i}, c'è {s['hash']}")
        pagina = self.driver.execute_script(JS_MATRICE)
        attese = righe_attese(d, i)
        # What a reader sees in the state column is the row's state.
        scritti = self.driver.execute_script(JS_STATO_VISTO)
        sbagliati = [(k, s, t) for k, s, t in scritti if t != s]
        self.v(f"{come}: stato scritto nelle righe del passo {i}", not sbagliati, str(sbagliati[:3]))
        if pagina != attese:
            diversa = next((a, b) for a, b in zip(attese + [None] * len(pagina), pagina + [None] * len(attese)) if a != b)
            self.v(f"{come}: matrice del passo {i}", False, f"attesa {diversa[0]}, nella pagina {diversa[1]}")
        _, elenco, doppi = assegnamento(d, i)
        self.v(f"{come}: assegnamento del passo {i}",
               self.driver.execute_script(JS_ASSEGNAMENTO) == elenco)
        self.v(f"dati: passo {i}, nessuna variabile assegnata due volte sul cammino", not doppi,
               " ".join(doppi))
        nodo = d["nodi"][i]
        if nodo["esito"] == "box":
            self.v(f"dati: passo {i}, la clausola del box è vuota",
                   attese[nodo["conflitto"]][1] == "vuota", str(attese[nodo["conflitto"]]))
        if nodo["esito"] == "soddisfatta":
            self.v(f"dati: passo {i}, tutte le clausole soddisfatte",
                   all(r[1] == "soddisfatta" for r in attese))
        if self.traccia is not None:
            atteso = fetta(self.traccia, nodo["traccia"])
            self.v(f"{come}: traccia del passo {i}", s["traccia"] == atteso,
                   f"{len(s['traccia'])} caratteri contro {len(atteso)} attesi")

    def tasto(self, tasto):
        from selenium.webdriver.common.action_chains import ActionChains
        self.driver.execute_script("if (document.activeElement) document.activeElement.blur();")
        ActionChains(self.driver).send_keys(tasto).perform()

    def nodi_cliccabili(self):
        """Rendered nodes whose shape lies inside the tree's frame, as (index, element)."""
        return self.driver.execute_script("""
          const r = document.getElementById('albero').getBoundingClientRect();
          return Array.from(document.querySelectorAll('#nodi g[data-nodo]')).filter(g => {
            const f = g.querySelector('.forma').getBoundingClientRect();
            return f.left > r.left + 25 && f.right < r.right - 25 && f.top > r.top + 25 &&
                   f.bottom < r.bottom - 25;
          }).map(g => [+g.dataset.nodo, g.querySelector('.forma')]);""")

    def prova(self, tempo_massimo):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        drv = self.driver
        # Forget what came before this page (the browser's own start page, earlier pages).
        drv.get("about:blank")
        drv.get_log("browser")
        drv.get_log("performance")
        inizio = time.time()
        if not self.v("pagina pronta (data-pronta)", carica(drv, self.url)):
            return
        ms = drv.execute_script("return +document.body.dataset.prontaMs")
        nav = drv.execute_script(
            "const e = performance.getEntriesByType('navigation')[0]; return e ? e.duration : 0")
        self.dati = d = json.loads(drv.execute_script(
            "return document.getElementById('dati').textContent"))
        self.v("dati: una clausola refutata per nodo", len(d["refuta"]) == len(d["nodi"]))
        for nodo, r in zip(d["nodi"], d["refuta"]):
            nodo["refuta"] = r
        n = len(d["nodi"])
        self.traccia = traccia_pagina.decodifica(d["traccia"])
        print(f"{self.nome}: {n} nodi, {len(d['clausole'])} clausole, risposta "
              f"{d['corsa']['risposta']}: interattiva in {ms} ms (caricamento {nav:.0f} ms, "
              f"attesa totale {1000 * (time.time() - inizio):.0f} ms)")
        if tempo_massimo and n <= 3000:
            self.v("tempo fino a data-pronta", ms <= tempo_massimo * 1000,
                   f"{ms} ms oltre {tempo_massimo} s")

        # Traces before and after the search.
        if self.traccia is not None:
            for chi, chiave in (("traccia-iniziale", "traccia_iniziale"),
                                ("traccia-finale", "traccia_finale")):
                self.v(f"#{chi}", drv.execute_script(
                    f"return document.getElementById('{chi}').textContent")
                    == fetta(self.traccia, d[chiave]))
        else:
            self.v("traccia assente: #traccia-passo vuoto",
                   stato(drv)["traccia"] == "")

        if d["corsa"].get("nodi_tralasciati", 0) > 0:
            t = drv.find_element(By.ID, "tralasciati")
            self.v("nodi tralasciati mostrati",
                   t.is_displayed() and str(d["corsa"]["nodi_tralasciati"]) in t.text, t.text)

        if n == 0:
            self.controlla_senza_nodi()
            return
        self.controlla_passo(0, "apertura")

        # Clicks on nodes spread over the visible tree.
        visibili = self.nodi_cliccabili()
        self.v("nodi visibili nell'albero", visibili, "nessun nodo cliccabile")
        scelti = visibili[1::max(1, len(visibili) // 6)][:6] if len(visibili) > 1 else visibili
        for i, forma in scelti:
            forma.click()
            self.controlla_passo(i, "clic")

        # Keys.
        m = min(n - 1, max(1, n // 2))
        drv.execute_script(f"location.hash = '#passo-{m}'")
        time.sleep(0.05)
        self.controlla_passo(m, "frammento cambiato")
        for tasto, atteso, nome in ((Keys.ARROW_RIGHT, min(n - 1, m + 1), "→"),
                                    (Keys.ARROW_LEFT, m, "←"),
                                    (Keys.ARROW_UP, d["nodi"][m]["padre"] if d["nodi"][m]["padre"] >= 0 else m, "↑"),
                                    (Keys.END, n - 1, "Fine"),
                                    (Keys.ARROW_RIGHT, n - 1, "→ all'ultimo"),
                                    (Keys.HOME, 0, "Home"),
                                    (Keys.ARROW_LEFT, 0, "← al primo")):
            self.tasto(tasto)
            self.controlla_passo(atteso, f"tasto {nome}")

        # Opening with a fragment.
        j = min(3, n - 1)
        if self.v(f"apertura con #passo-{j}", carica(drv, self.url + f"#passo-{j}")):
            self.controlla_passo(j, f"apertura con #passo-{j}")

        # The steps hardest for the trace's encoding: one made of lines met before (its pieces
        # are back references, most of them guesses), one with the longest line.
        for k, come in passi_difficili(d, self.traccia):
            if self.v(f"apertura con #passo-{k} ({come})", carica(drv, self.url + f"#passo-{k}")):
                self.controlla_passo(k, come)

        # The box for the first split on a variable.
        split = next((k for k, x in enumerate(d["nodi"]) if x["arco"] == "split"), None)
        if split is not None:
            var = variabile(d["nodi"][split]["letterale"])
            campo = drv.find_element(By.ID, "salta-variabile")
            campo.clear()
            campo.send_keys(var.lower() + Keys.ENTER)
            self.controlla_passo(split, f"primo split su {var}")

        self.prova_albero()
        if d["corsa"]["risposta"] == "UNSAT" or any(x.get("refuta", -1) >= 0 for x in d["nodi"]):
            self.prova_refutazione()
        if d["corsa"]["risposta"] == "SAT":
            self.prova_modello()

    def controlla_senza_nodi(self):
        drv, d = self.driver, self.dati
        attese = righe_attese({"nodi": [], "clausole": d["clausole"]}, -1)
        self.v("matrice senza ricerca", drv.execute_script(JS_MATRICE) == attese)
        if d.get("clausola_vuota", 0) > 0:
            self.v("clausola vuota mostrata", str(d["clausola_vuota"]) in
                   drv.execute_script("return document.getElementById('albero-vuoto').textContent"))

    def controlla_disposizione(self, figli):
        """With the whole tree drawn: no two nodes overlap, a parent is centred over its
        children, children go left to right in call order, subtrees do not cross."""
        drv, d = self.driver, self.dati
        drv.find_element("id", "adatta").click()
        time.sleep(0.15)
        pos = {}
        for i, t in drv.execute_script("""return Array.from(document.querySelectorAll(
                '#nodi g[data-nodo]')).map(g => [+g.dataset.nodo, g.getAttribute('transform')]);"""):
            m = re.match(r"translate\(([-\d.e]+),([-\d.e]+)\)", t or "")
            if m:
                pos[i] = (float(m.group(1)), float(m.group(2)))
        n = len(d["nodi"])
        if not self.v("albero intero disegnato dopo «Adatta»", len(pos) == n, f"{len(pos)} di {n}"):
            return
        ordine, pila = [], [0]
        while pila:
            v = pila.pop()
            ordine.append(v)
            pila.extend(reversed(figli.get(v, [])))
        livelli = {}
        for v in ordine:
            livelli.setdefault(pos[v][1], []).append(v)
        for y, vs in livelli.items():
            xs = [pos[v][0] for v in vs]
            self.v(f"livello y={y}: nodi da sinistra a destra nell'ordine della ricerca",
                   xs == sorted(xs), str(vs))
            vicini = [b - a for a, b in zip(sorted(xs), sorted(xs)[1:])]
            self.v(f"livello y={y}: nessun nodo sovrapposto", not vicini or min(vicini) >= 30,
                   f"distanza minima {min(vicini) if vicini else '-'}")
        for p, fs in figli.items():
            xs = [pos[f][0] for f in fs]
            self.v(f"passo {p}: sopra i figli, al centro",
                   abs(pos[p][0] - (xs[0] + xs[-1]) / 2) < 0.6 and all(pos[f][1] > pos[p][1] for f in fs),
                   f"{pos[p]} e {[pos[f] for f in fs]}")

    def prova_albero(self):
        """Collapse and reopen a subtree, pan by dragging, zoom by buttons and wheel."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        drv, d = self.driver, self.dati
        carica(drv, self.url)
        figli = {}
        for k, x in enumerate(d["nodi"]):
            if x["padre"] >= 0:
                figli.setdefault(x["padre"], []).append(k)
        if len(d["nodi"]) <= 400:
            self.controlla_disposizione(figli)
            carica(drv, self.url)
        con_figli = [i for i, _ in self.nodi_cliccabili() if i in figli and i != 0]
        if con_figli:
            i = con_figli[0]
            presenti = lambda: set(drv.execute_script(
                "return Array.from(document.querySelectorAll('#nodi g[data-nodo]')).map(g => +g.dataset.nodo)"))
            prima = presenti()
            apri = drv.find_element(By.CSS_SELECTOR, f'#nodi g[data-apri="{i}"]')
            apri.click()
            dopo = presenti()
            self.v(f"chiudere il sottoalbero del passo {i}",
                   i in dopo and not (set(figli[i]) & dopo) and (set(figli[i]) & prima),
                   f"figli {figli[i]}")
            drv.find_element(By.CSS_SELECTOR, f'#nodi g[data-apri="{i}"]').click()
            self.v(f"riaprire il sottoalbero del passo {i}", set(figli[i]) <= presenti())
            forma = drv.find_element(By.CSS_SELECTOR, f'#nodi g[data-nodo="{i}"] .forma')
            ActionChains(drv).double_click(forma).perform()
            self.v(f"doppio clic chiude il passo {i}", not (set(figli[i]) & presenti()))
            drv.find_element(By.ID, "apri-tutto").click()
            self.v("Apri tutto", set(figli[i]) <= presenti())

        svg = drv.find_element(By.ID, "albero")
        prima = scala(stato(drv)["trasf"])
        sel = stato(drv)["sel"]
        dim = svg.size
        (ActionChains(drv).move_to_element_with_offset(svg, -dim["width"] // 2 + 12, -dim["height"] // 2 + 12)
         .click_and_hold().move_by_offset(30, 10).move_by_offset(30, 20).release().perform())
        dopo = scala(stato(drv)["trasf"])
        self.v("trascinare sposta l'albero", prima and dopo and
               abs(dopo[0] - prima[0] - 60) < 2 and abs(dopo[1] - prima[1] - 30) < 2,
               f"{prima} → {dopo}")
        self.v("trascinare non cambia il passo", stato(drv)["sel"] == sel)
        drv.find_element(By.ID, "zoom-piu").click()
        dopo_piu = scala(stato(drv)["trasf"])
        self.v("pulsante +", dopo_piu and dopo_piu[2] > dopo[2] * 1.1, f"{dopo} → {dopo_piu}")
        drv.find_element(By.ID, "zoom-meno").click()
        dopo_meno = scala(stato(drv)["trasf"])
        self.v("pulsante −", dopo_meno and dopo_meno[2] < dopo_piu[2] * 0.9)
        try:
            from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
            ActionChains(drv).scroll_from_origin(ScrollOrigin.from_element(svg), 0, -300).perform()
            time.sleep(0.1)
            ruota = scala(stato(drv)["trasf"])
            self.v("rotella: zoom", ruota and ruota[2] > dopo_meno[2] * 1.1, f"{dopo_meno} → {ruota}")
        except ImportError:
            pass

    def prova_refutazione(self):
        from selenium.webdriver.common.by import By
        drv, d = self.driver, self.dati
        der = d["derivazioni"]
        for k, x in enumerate(der):
            c = x["clausola"]
            if "originale" in x:
                self.v(f"derivazione {k}: clausola originale {x['originale']}",
                       sorted(c) == sorted(d["clausole"][x["originale"]]))
            elif self.v(f"derivazione {k}: originale o risolvente", "da" in x and "su" in x):
                a, b = (der[j]["clausola"] for j in x["da"])
                v = x["su"]
                if "!" + v in a and v in b:
                    a, b = b, a
                ok = v in a and "!" + v in b
                attesa = {l for l in a if l != v} | {l for l in b if l != "!" + v}
                self.v(f"derivazione {k}: risolvente su {v}", ok and set(c) == attesa,
                       f"{a} e {b} danno {sorted(attesa)}, non {c}")
        for i, x in enumerate(d["nodi"]):
            r = x.get("refuta", -1)
            if r >= 0:
                valori, _, _ = assegnamento(d, i)
                self.v(f"dati: la clausola refutata dal passo {i} è falsa sul suo cammino",
                       all(valuta(l, valori) == "falso" for l in der[r]["clausola"]),
                       str(der[r]["clausola"]))
        if d["corsa"]["risposta"] != "UNSAT":
            return
        radice = d["nodi"][0]
        # A recording cut short: the root's subtree was not recorded to its end.
        if d["corsa"].get("nodi_tralasciati", 0) > 0:
            self.v("registrazione troncata: la radice non refuta", radice.get("refuta", -1) < 0)
            return
        if not self.v("la radice refuta una clausola", radice.get("refuta", -1) >= 0):
            return
        self.v("la radice refuta la clausola vuota", der[radice["refuta"]]["clausola"] == [])
        carica(drv, self.url + "#passo-0")
        fuoco = drv.find_element(By.ID, "deriv-fuoco")
        self.v("#refutazione mostra la clausola della radice",
               fuoco.get_attribute("data-derivazione") == str(radice["refuta"]) and
               ("□" in fuoco.text or "clausola vuota" in fuoco.text), fuoco.text)
        # Walk down the premises to an original clause.
        attuale = radice["refuta"]
        for _ in range(200):
            x = der[attuale]
            if "da" not in x:
                break
            premesse = drv.find_elements(By.CSS_SELECTOR, "#refutazione .premessa[data-derivazione]")
            mostrate = [int(p.get_attribute("data-derivazione")) for p in premesse]
            if not self.v(f"premesse della derivazione {attuale}", mostrate == x["da"],
                          f"{mostrate} invece di {x['da']}"):
                break
            clic(drv, premesse[len(mostrate) - 1])
            attuale = x["da"][-1]
            self.v(f"scendere alla derivazione {attuale}",
                   drv.find_element(By.ID, "deriv-fuoco").get_attribute("data-derivazione")
                   == str(attuale))
        self.v("la discesa arriva a una clausola originale", "originale" in der[attuale])

    def prova_modello(self):
        drv, d = self.driver, self.dati
        modello = set(d["modello"])
        for k, c in enumerate(d["clausole"]):
            self.v(f"il modello soddisfa la clausola {k}", modello & set(c), str(c))
        foglie = [i for i, x in enumerate(d["nodi"]) if x["esito"] == "soddisfatta"]
        if self.v("una foglia soddisfatta", len(foglie) == 1, str(foglie)):
            _, elenco, _ = assegnamento(d, foglie[0])
            self.v("il modello è il cammino della foglia soddisfatta",
                   [e[0] for e in elenco] == d["modello"])
        righe = drv.execute_script("""return Array.from(document.querySelectorAll(
            '#modello tr[data-clausola]')).map(tr => [+tr.dataset.clausola, tr.dataset.soddisfattaDa]);""")
        self.v("#modello: una riga per clausola", [r[0] for r in righe] == list(range(len(d["clausole"]))))
        for k, da in righe:
            self.v(f"#modello: clausola {k} soddisfatta da un letterale del modello",
                   da in modello and da in d["clausole"][k], repr(da))

    def log(self):
        drv = self.driver
        errori = [e for e in drv.get_log("browser") if e.get("level") == "SEVERE"]
        self.v("nessun errore nella console", not errori,
               "; ".join(e.get("message", "") for e in errori[:5]))
        base = self.url.split("#")[0]
        richieste = []
        for e in drv.get_log("performance"):
            m = json.loads(e["message"])["message"]
            if m.get("method") != "Network.requestWillBeSent":
                continue
            url = m["params"]["request"]["url"]
            if url.split("#")[0] == base or url.startswith(("data:", "blob:", "about:")):
                continue
            richieste.append(url)
        self.v("nessuna richiesta di rete", not richieste, " ".join(richieste[:5]))


def controllo_statico(percorso):
    """No external resource in the file itself."""
    testo = Path(percorso).read_text(encoding="utf-8")
    nome = Path(percorso).name
    verifica(nome, "nessuno <script src>", not re.search(r"<script[^>]*\ssrc=", testo))
    for m in re.finditer(r"<link\b[^>]*>", testo):
        verifica(nome, "solo <link> a data:", 'href="data:' in m.group(0), m.group(0))
    verifica(nome, "nessun @import o url() nel CSS",
             not re.search(r"@import|url\(\s*['\"]?(https?:|//)", testo))
    verifica(nome, "nessun <img>, <iframe>, <object>",
             not re.search(r"<(img|iframe|object|embed)\b", testo, re.I))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("pagine", nargs="*")
    p.add_argument("--finte", metavar="CARTELLA",
                   help="writes the fake pages of pagina_finta.py there, from "
                        "console/pagina_esplora.html, and checks them too")
    p.add_argument("--schermata", default=str(RADICE / "docs" / "esploratore.png"))
    p.add_argument("--tempo-massimo", type=float, default=2.0,
                   help="secondi fino a data-pronta per pagine di al più 3000 nodi (0: nessun limite)")
    a = p.parse_args()
    if a.finte:
        import pagina_finta
        a.pagine += [str(x) for x in pagina_finta.pagine_finte(
            RADICE / "console" / "pagina_esplora.html", a.finte)]
    if not a.pagine:
        p.error("nessuna pagina da provare")
    for pagina in a.pagine:
        if not Path(pagina).is_file():
            print(f"{pagina}: non esiste")
            return 1
    driver, profilo = avvia_browser()
    try:
        driver.set_page_load_timeout(60)
        schermata = None
        for pagina in a.pagine:
            controllo_statico(pagina)
            prova = Pagina(driver, pagina)
            try:
                prova.prova(a.tempo_massimo)
            except Exception as e:  # one page's crash must not hide the other pages' results
                verifica(prova.nome, "eccezione durante la prova", False, f"{type(e).__name__}: {str(e).strip().splitlines()[0] if str(e).strip() else ''}")
            prova.log()
            dati = getattr(prova, "dati", None)
            if schermata is None and dati and dati["corsa"]["risposta"] == "UNSAT" and dati["nodi"]:
                schermata = (prova, dati)
        if schermata:
            prova, dati = schermata
            nodi = dati["nodi"]
            # A conflict leaf deep in the tree, reached through a backtrack when there is one.
            box = [i for i, x in enumerate(nodi) if x["esito"] == "box"]
            scelto = max(box, key=lambda i: (nodi[i]["arco"] == "backtrack", nodi[i]["profondita"], -i)) if box else 0
            if len(nodi) > 40:
                scelto = box[0] if box else 0
            carica(driver, prova.url + f"#passo-{scelto}")
            time.sleep(0.2)
            Path(a.schermata).parent.mkdir(parents=True, exist_ok=True)
            driver.save_screenshot(a.schermata)
            print(f"schermata: {a.schermata} (passo {scelto} di {prova.nome})")
    finally:
        driver.quit()
        shutil.rmtree(profilo, ignore_errors=True)
    for f in falliti:
        print("FALLITO", f)
    print(f"{len(a.pagine)} pagine: " + ("tutte le prove passate" if not falliti
                                          else f"{len(falliti)} prove fallite"))
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
