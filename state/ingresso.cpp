// The input layer over the C standard input stream.

#include "state/ingresso.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "state/testi.h"
#include "state/uscita.h"

namespace {

int prossimo() { return std::getchar(); }

// Skips white space; returns the first other character (still unread) or EOF.
int salta_spazi() {
  int c = prossimo();
  while (c != EOF && std::isspace(c)) c = prossimo();
  // The C standard guarantees only one pushed-back character, so a reader must consume this one
  // before putting another back.
  if (c != EOF) std::ungetc(c, stdin);
  return c;
}

bool cifra(int c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<char> leggi_carattere() {
  svuota_uscita();
  if (salta_spazi() == EOF) return std::nullopt;
  return static_cast<char>(prossimo());
}

Lettura leggi_intero(int32_t& numero) {
  svuota_uscita();
  if (salta_spazi() == EOF) return Lettura::fine;
  int c = prossimo();
  bool negativo = false;
  if (c == '-' || c == '+') {
    negativo = c == '-';
    c = prossimo();
  }
  int64_t valore = 0;
  bool cifre = false;
  bool troppo_grande = false;
  for (; cifra(c); c = prossimo()) {
    cifre = true;
    if (!troppo_grande) {
      valore = valore * 10 + (c - '0');
      // The bound is one past the int32_t maximum because the sign is applied later: -2147483648
      // passes, while 2147483648 is rejected below. Once past it, further digits are consumed but
      // no longer added, so the 64-bit value cannot overflow.
      troppo_grande = valore > int64_t{std::numeric_limits<int32_t>::max()} + 1;
    }
  }
  if (negativo) valore = -valore;
  const bool fuori = troppo_grande || valore > std::numeric_limits<int32_t>::max() ||
                     valore < std::numeric_limits<int32_t>::min();
  // A failed number that ran into the end of input is the end, not a wrong answer.
  if (c == EOF && (!cifre || fuori)) return Lettura::fine;
  // Put back before the discard too: if "-" is followed at once by the line end, the discard must
  // meet that line end, or it would swallow the next line.
  if (c != EOF) std::ungetc(c, stdin);
  if (!cifre || fuori) {
    scarta_fino_a_capo(std::numeric_limits<int>::max());
    return Lettura::non_valida;
  }
  // Written only on success; on the other results the caller's variable keeps its old value.
  numero = static_cast<int32_t>(valore);
  return Lettura::valida;
}

std::optional<std::string> leggi_riga() {
  svuota_uscita();
  std::string riga;
  int c = prossimo();
  if (c == EOF) return std::nullopt;
  // An empty line gives an empty string, distinct from the nullopt of ended input.
  for (; c != EOF && c != '\n'; c = prossimo()) riga.push_back(static_cast<char>(c));
  return riga;
}

std::optional<std::string> leggi_parola() {
  svuota_uscita();
  if (salta_spazi() == EOF) return std::nullopt;
  std::string parola;
  int c = prossimo();
  for (; c != EOF && !std::isspace(c); c = prossimo()) parola.push_back(static_cast<char>(c));
  // The separator stays, so a leggi_riga called next returns the rest of this line, empty if the
  // word ended it.
  if (c != EOF) std::ungetc(c, stdin);
  return parola;
}

void scarta_fino_a_capo(int quanti) {
  for (int i = 0; i < quanti; ++i) {
    const int c = prossimo();
    if (c == EOF || c == '\n') return;
  }
}

void attendi_invio() {
  svuota_uscita();
  prossimo();
}

void termina_fine_input(int stato) {
  stampa_riga(FINE_PROGRAMMA);
  svuota_uscita();
  std::exit(stato);
}
