// The formula list file: loading, listing, selecting, appending.

#include "sources/lista_formule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "sources/conteggio_formula.h"
#include "state/errori.h"
#include "state/ingresso.h"
#include "state/risposte.h"
#include "state/schermo.h"
#include "state/stato.h"
#include "state/testi.h"
#include "state/uscita.h"

namespace {

constexpr const char* NOME_LISTA = "formule.dat";

// Reads the lines of the open file into the table, echoing each one. The read that finds
// only the end of the file echoes an empty text and stores nothing.
void leggi_righe(std::ifstream& file) {
  std::string riga;
  bool ultima_senza_a_capo = false;
  while (std::getline(file, riga)) {
    ultima_senza_a_capo = file.eof();
    stampa_riga("ottenuta da file: ", esterno(riga));
    formula[static_cast<size_t>(conta_formule)].stringa = std::move(riga);
    ++conta_formule;
    formula.emplace_back();
  }
  if (!ultima_senza_a_capo) stampa_riga("ottenuta da file: ");
}

// Counts clauses and literals of every loaded formula and shows them.
void mostra_conteggi() {
  for (int32_t f = 0; f < conta_formule; ++f) {
    frml& record = formula[static_cast<size_t>(f)];
    conta_clausole_e_letterali(record);
    stampa_riga();
    stampa_riga("La formula di indice ", f, " e': ", esterno(record.stringa));
    stampa_riga("che ha in totale ", record.num_clausole, " clausole e:");
    stampa_letterali_per_clausola(record);
  }
}

// Whether the open file is not empty and its last byte is not a line end.
bool manca_a_capo_finale(int descrittore) {
  struct stat info {};
  if (fstat(descrittore, &info) != 0 || info.st_size == 0) return false;
  char ultimo = '\n';
  return pread(descrittore, &ultimo, 1, info.st_size - 1) == 1 && ultimo != '\n';
}

// Writes all the bytes, resuming after a short write or an interruption; false (errno
// set) when the rest cannot be written.
bool scrivi_tutto(int descrittore, const std::string& dati) {
  size_t scritti = 0;
  while (scritti < dati.size()) {
    const ssize_t n = write(descrittore, dati.data() + scritti, dati.size() - scritti);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    scritti += static_cast<size_t>(n);
  }
  return true;
}

// Opens the list for reading when it is a regular file (a directory opens like a file on
// Linux and then reads nothing); otherwise says why not.
std::optional<std::string> apri_lista(std::ifstream& file) {
  struct stat info {};
  if (::stat(NOME_LISTA, &info) != 0) return motivo_errore(errno);
  if (S_ISDIR(info.st_mode)) return motivo_errore(EISDIR);
  if (!S_ISREG(info.st_mode)) return "non è un file regolare";
  errno = 0;
  file.open(NOME_LISTA);
  if (!file.is_open()) return motivo_errore(errno);
  return std::nullopt;
}

// Why the list is not loaded, and where the program should be started, on standard error.
void avvisa_lista_mancante(const std::string& motivo) {
  svuota_uscita();
  avvisa(std::string("impossibile aprire ") + NOME_LISTA + ": " + motivo);
  avvisa("avviare il programma in una cartella che contiene \"formule.dat\" (per esempio esempi/)");
}

// A formula that did not reach the file stays in the table for this session only: the user
// must hear of it.
void avvisa_formula_non_salvata(int numero_errore) {
  svuota_uscita();
  avvisa(std::string("formula non salvata in ") + NOME_LISTA + ": " + motivo_errore(numero_errore));
}

}  // namespace

EsitoLista carica_lista_formule() {
  stampa_riga(LINEA_SEPARATRICE);
  stampa_riga();
  stampa_riga("Inizializzazione formule da file formule.dat");
  stampa_riga(LINEA_SEPARATRICE);
  std::ifstream file;
  if (const std::optional<std::string> motivo = apri_lista(file)) {
    stampa_riga("Errore apertura file");
    avvisa_lista_mancante(*motivo);
    return EsitoLista::non_aperta;
  }
  leggi_righe(file);
  mostra_conteggi();
  return EsitoLista::caricata;
}

void mostra_lista() {
  for (int32_t i = 0; i < conta_formule; ++i) {
    stampa_riga("formula ", i, " = ", esterno(formula[static_cast<size_t>(i)].stringa));
  }
}

std::optional<int32_t> seleziona_formula() {
  pulisci_schermo();
  stampa_riga("Lista formule");
  stampa_riga(LINEA_SEPARATRICE);
  mostra_lista();
  stampa_riga(LINEA_SEPARATRICE);
  if (conta_formule == 0) {
    stampa_riga("Nessuna formula nella lista: inserirne una con l'opzione 2.");
    stampa_riga(PREMI_INVIO);
    // The line end of the menu choice, then the user's Enter.
    attendi_invio();
    attendi_invio();
    return std::nullopt;
  }
  for (;;) {
    stampa_riga("Inserisci indice formula da selezionare: ");
    const std::optional<int32_t> indice = leggi_numero_risposta();
    if (indice && *indice >= 0 && *indice < conta_formule) return indice;
    stampa('\n', "Errore! Inserire un numero corretto: ");
  }
}

void append_nuova_formula(std::string testo) {
  const int descrittore = open(NOME_LISTA, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (descrittore < 0) {
    avvisa_formula_non_salvata(errno);
    return;
  }
  struct stat prima {};
  const bool misurato = fstat(descrittore, &prima) == 0;
  std::string dati;
  if (manca_a_capo_finale(descrittore)) dati.push_back('\n');
  dati += testo;
  dati.push_back('\n');
  if (!scrivi_tutto(descrittore, dati)) {
    const int numero_errore = errno;
    // Half a line would join the next formula appended: the file goes back to what it held.
    if (misurato) {
      [[maybe_unused]] const int tolto = ftruncate(descrittore, prima.st_size);
    }
    close(descrittore);
    avvisa_formula_non_salvata(numero_errore);
    return;
  }
  if (close(descrittore) != 0 && errno != EINTR) avvisa_formula_non_salvata(errno);
}
