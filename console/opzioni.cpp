// The options of the command line, each written once.

#include "console/opzioni.h"

#include <array>
#include <limits>

namespace {

// The largest value the int64_t field massimo can hold, for options whose table row should set no
// tighter upper bound. It also caps --seme at the signed maximum, although Opzioni keeps the seed
// as uint64_t.
constexpr int64_t SENZA_LIMITE = std::numeric_limits<int64_t>::max();

// Rows are filled by position, so a new field in Opzione must take the same place in each row; the
// array's size follows from the rows. A range of 0, 0 stands where the argument is not a number.
// The default here is only text: the values in force are the initialisers of Opzioni, such as
// euristica = 1 and esplora_max = 20000, and both must change together. Short forms differ by case
// alone in places (e and E, p and P, q and Q, s and S), so a new letter must be checked against
// both. --limite-tempo starts at 0, which keeps a given limit distinct from the negative value
// meaning none.
constexpr std::array TABELLA{
    Opzione{Chiave::euristica, "euristica", 'e', Argomento::intero, "N", "1", 1, 4,
            "euristica di split: 1 random distinct, 2 random pesato, 3 letterale segnato più "
            "presente, 4 più presente nelle clausole più corte"},
    Opzione{Chiave::formula, "formula", 'f', Argomento::testo, "TESTO", "", 0, 0,
            "risolve una formula scritta come in formule.dat, per esempio \"(X1 or !X2),(X3)\""},
    Opzione{Chiave::senza_traccia, "senza-traccia", 'q', Argomento::nessuno, "", "", 0, 0,
            "nessuna riga \"DEBUG: \": solo il resoconto"},
    Opzione{Chiave::dimacs, "dimacs", 'd', Argomento::nessuno, "", "", 0, 0,
            "risposta delle competizioni: righe \"s\" e \"v\", ogni altra riga comincia con "
            "\"c \" (solo per i file CNF)"},
    Opzione{Chiave::albero, "albero", 'a', Argomento::file, "FILE", "", 0, 0,
            "scrive l'albero di ricerca in Graphviz DOT (dot -Tsvg lo disegna)"},
    Opzione{Chiave::esplora, "esplora", 'E', Argomento::file, "PAGINA.html", "", 0, 0,
            "scrive la ricerca intera in una pagina HTML da esplorare nel browser: l'albero, "
            "la matrice e la traccia di ogni passo, la refutazione o il modello"},
    Opzione{Chiave::esplora_max, "esplora-max", 'M', Argomento::intero, "N", "20000", 1,
            std::numeric_limits<int32_t>::max(),
            "nodi che la pagina di --esplora registra al più; gli altri sono solo contati"},
    Opzione{Chiave::prova, "prova", 'P', Argomento::file, "FILE", "", 0, 0,
            "scrive la prova DRAT della risposta \"non soddisfacibile\", che ogni verificatore "
            "DRAT controlla"},
    Opzione{Chiave::prova_binaria, "prova-binaria", 'B', Argomento::nessuno, "", "", 0, 0,
            "la prova di --prova nel formato DRAT binario"},
    Opzione{Chiave::risoluzione, "risoluzione", 'R', Argomento::nessuno, "", "", 0, 0,
            "dopo il resoconto, la refutazione per risoluzione che l'albero di ricerca e' "
            "(fino a 500 passi)"},
    Opzione{Chiave::seme, "seme", 's', Argomento::intero, "N", "dall'orologio", 0, SENZA_LIMITE,
            "seme delle estrazioni casuali (letterali puri, euristiche 1 e 2): lo stesso seme "
            "ripete la corsa"},
    Opzione{Chiave::statistiche, "statistiche", 'S', Argomento::nessuno, "", "", 0, 0,
            "dopo il resoconto, i contatori della ricerca, i tempi e la memoria"},
    Opzione{Chiave::limite_tempo, "limite-tempo", 'T', Argomento::reale, "S", "nessuno", 0,
            1'000'000'000, "ferma la ricerca dopo S secondi: la risposta è sconosciuta"},
    Opzione{Chiave::limite_split, "limite-split", 'L', Argomento::intero, "N", "nessuno", 0,
            SENZA_LIMITE, "ferma la ricerca al posto dello split numero N+1"},
    Opzione{Chiave::profondita_traccia, "profondita-traccia", 'p', Argomento::intero, "D", "tutta",
            0, std::numeric_limits<int32_t>::max(),
            "traccia solo fino alla profondità D; ogni sottoalbero più profondo in una riga"},
    Opzione{Chiave::silenzioso, "silenzioso", 'Q', Argomento::nessuno, "", "", 0, 0,
            "nessuna riga di avanzamento sull'errore standard"},
    Opzione{Chiave::confronta, "confronta", 'c', Argomento::nessuno, "", "", 0, 0,
            "confronta le euristiche: risolve ogni FILE (le cartelle per intero, anche i file "
            "compressi) con ognuna, senza traccia, ogni corsa in un processo suo; poi la tabella "
            "delle corse e il riepilogo per euristica. Ogni corsa ha il limite di --limite-tempo, "
            "60 s se manca, che è anche il tempo di PAR-2"},
    Opzione{Chiave::euristiche, "euristiche", 0, Argomento::testo, "ELENCO", "1,2,3,4", 0, 0,
            "le euristiche di --confronta, separate da virgole; le prime due sono quelle del "
            "grafico degli split"},
    Opzione{Chiave::processi, "processi", 'j', Argomento::intero, "N", "i core disponibili", 1,
            4096, "corse di --confronta eseguite insieme"},
    Opzione{Chiave::parte, "parte", 0, Argomento::testo, "K/N", "", 0, 0,
            "esegue solo la K-esima di N parti fisse delle corse di --confronta (K da 1 a N; "
            "vuole --seme), da riunire con --unisci"},
    Opzione{Chiave::unisci, "unisci", 'u', Argomento::nessuno, "", "", 0, 0,
            "gli argomenti sono i file di --json delle parti: ne fa la tabella, il riepilogo e "
            "il grafico come un solo --confronta"},
    Opzione{Chiave::csv, "csv", 0, Argomento::file, "FILE", "", 0, 0,
            "scrive le corse del confronto in CSV, una riga ciascuna"},
    Opzione{Chiave::json, "json", 0, Argomento::file, "FILE", "", 0, 0,
            "scrive le corse del confronto in JSON, un oggetto per riga (ciò che --unisci "
            "legge)"},
    Opzione{Chiave::grafico, "grafico", 'g', Argomento::file, "FILE.svg", "", 0, 0,
            "disegna in SVG le corse risolte entro ogni tempo (una linea per euristica, tempo "
            "in scala logaritmica) e gli split della prima euristica contro la seconda"},
    Opzione{Chiave::aiuto, "help", 'h', Argomento::nessuno, "", "", 0, 0, "mostra questo aiuto"},
    Opzione{Chiave::versione, "version", 'V', Argomento::nessuno, "", "", 0, 0,
            "mostra la versione"},
};

}  // namespace

// The span views the constexpr array itself, which lives as long as the program, so callers may
// keep it or its string views without copying.
std::span<const Opzione> opzioni() { return TABELLA; }

// Searches by key instead of using the enumerator as an index, so rows can be reordered for the
// help without breaking lookups. For Chiave::dimacs the loop passes three rows and returns the
// fourth. If two rows had the same key, the first would win.
const Opzione& opzione(Chiave chiave) {
  for (const Opzione& o : TABELLA) {
    // The loop variable must stay a reference: what is returned is then the row in the table,
    // while a copy would be gone once the function ends.
    if (o.chiave == chiave) return o;
  }
  // A reference has to be returned even when no row matches, so a key without a row would get the
  // one for --euristica, with its range of 1 to 4. Nothing here checks that at compile time: add
  // the row together with the enumerator.
  return TABELLA.front();
}
