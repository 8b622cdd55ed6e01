"""Headless Chromium for the tests that read a page in a real browser: Debian's chromium and
chromedriver, driven through Debian's python3-selenium (run the tests with Debian's own
/usr/bin/python3). A test whose browser is missing ends with status 77: skipped."""

import os
import shutil
import sys
import tempfile


def salta(motivo):
    print(f"prova saltata: {motivo}")
    sys.exit(77)


def programma(nome, percorso_debian):
    trovato = shutil.which(nome)
    if trovato:
        return trovato
    return percorso_debian if os.path.exists(percorso_debian) else None


def avvia(prefisso_profilo, finestra, altri_argomenti=(), registri=False):
    """A headless browser with a window of finestra = (width, height) and a profile of its own
    in a new temporary folder: (driver, profile folder), the folder for the caller to remove.
    With registri the browser's console and performance logs are kept."""
    chromium = programma("chromium", "/usr/bin/chromium")
    driver = programma("chromedriver", "/usr/bin/chromedriver")
    if not chromium:
        salta("chromium non è installato")
    if not driver:
        salta("chromedriver non è installato")
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        salta("selenium non è installato per " + sys.executable)
    opzioni = webdriver.ChromeOptions()
    opzioni.binary_location = chromium
    for a in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync",
              f"--window-size={finestra[0]},{finestra[1]}", *altri_argomenti):
        opzioni.add_argument(a)
    profilo = tempfile.mkdtemp(prefix=prefisso_profilo)
    opzioni.add_argument("--user-data-dir=" + profilo)
    if os.geteuid() == 0:
        opzioni.add_argument("--no-sandbox")
    if registri:
        opzioni.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service(driver), options=opzioni), profilo
