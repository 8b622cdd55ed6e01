"""The trace inside an explorer page, decoded here apart from the page's own JavaScript, and
encoded, for the fake pages, with cuts and workers of the caller's choice.

The page's "traccia" is null (no byte printed) or {"byte", "dizionari", "numeri", "blocchi"}:
each dictionary a base64 gzip member of entries (a base-128 length, low digits first, then the
bytes), "numeri" the pieces of every block one after another as base-32 numbers (a digit of
CONTINUA before more digits, one of ULTIME last), "blocchi" [dictionary, end in "numeri"] per
block. In a block, 0 is the piece that followed the previous one the last time that piece was
met in the same dictionary, n > 0 entry n - 1.
"""

import base64
import gzip

ULTIME = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"
CONTINUA = "ghijklmnopqrstuvwxyz0123456789-_"
CIFRA = {c: (i, True) for i, c in enumerate(ULTIME)} | {c: (i, False) for i, c in enumerate(CONTINUA)}


def voci(blob):
    """The entries of a decompressed dictionary."""
    elenco, i = [], 0
    while i < len(blob):
        n, spostamento = 0, 0
        while True:
            b = blob[i]
            i += 1
            n |= (b & 127) << spostamento
            spostamento += 7
            if b < 128:
                break
        if i + n > len(blob):
            raise ValueError("voce oltre la fine del dizionario")
        elenco.append(blob[i:i + n])
        i += n
    return elenco


def decodifica(traccia):
    """The bytes of the trace (None for a page without one)."""
    if traccia is None:
        return None
    dizionari = [voci(gzip.decompress(base64.b64decode(d))) for d in traccia["dizionari"]]
    successore = [dict() for _ in dizionari]
    numeri = traccia["numeri"]
    pezzi, inizio = [], 0
    for d, fine in traccia["blocchi"]:
        precedente, n = None, 0
        for c in numeri[inizio:fine]:
            cifra, ultima = CIFRA[c]
            n = n * 32 + cifra
            if not ultima:
                continue
            if n == 0:
                voce = successore[d][precedente]
            else:
                voce = n - 1
                if precedente is not None:
                    successore[d][precedente] = voce
            pezzi.append(dizionari[d][voce])
            precedente, n = voce, 0
        if n != 0 or (fine > inizio and numeri[fine - 1] not in ULTIME):
            raise ValueError("blocco che finisce a metà di un numero")
        inizio = fine
    uscita = b"".join(pezzi)
    if len(uscita) != traccia["byte"]:
        raise ValueError(f"{len(uscita)} byte decodificati, {traccia['byte']} attesi")
    return uscita


def numero(n):
    cifre = []
    while True:
        cifre.append(n & 31)
        n >>= 5
        if n == 0:
            break
    return "".join(CONTINUA[c] for c in reversed(cifre[1:])) + ULTIME[cifre[0]]


def codifica(dati, tagli, lavoratori):
    """The page's "traccia" for `dati` cut into blocks of at most `tagli` bytes (anywhere,
    even inside a line), block k cut up by worker k % lavoratori."""
    if not dati:
        return None
    voci_di = [dict() for _ in range(lavoratori)]
    blob = [bytearray() for _ in range(lavoratori)]
    successore = [dict() for _ in range(lavoratori)]
    numeri, blocchi = [], []
    lunghezza = 0
    for k, da in enumerate(range(0, len(dati), tagli)):
        w, blocco, i, precedente = k % lavoratori, dati[da:da + tagli], 0, None
        while i < len(blocco):
            a_capo = blocco.find(b"\n", i)
            pezzo = blocco[i:] if a_capo < 0 else blocco[i:a_capo + 1]
            i += len(pezzo)
            voce = voci_di[w].get(pezzo)
            if voce is None:
                voce = voci_di[w][pezzo] = len(voci_di[w])
                n = len(pezzo)
                while n >= 128:
                    blob[w].append(n & 127 | 128)
                    n >>= 7
                blob[w].append(n)
                blob[w] += pezzo
            if precedente is not None and successore[w].get(precedente) == voce:
                testo = ULTIME[0]
            else:
                testo = numero(voce + 1)
                if precedente is not None:
                    successore[w][precedente] = voce
            numeri.append(testo)
            lunghezza += len(testo)
            precedente = voce
        blocchi.append([w, lunghezza])
    return {"byte": len(dati),
            "dizionari": [base64.b64encode(gzip.compress(bytes(b), mtime=0)).decode("ascii")
                          for b in blob],
            "numeri": "".join(numeri), "blocchi": blocchi}
