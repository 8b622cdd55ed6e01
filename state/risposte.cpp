// The answers of a dialogue: the input layer's reads, with the end of input ending the program.

#include "state/risposte.h"

#include <utility>

#include "state/ingresso.h"

namespace {
constexpr int STATO_DIALOGO_INTERROTTO = 1;
}

std::optional<int32_t> leggi_numero_risposta() {
  int32_t numero = 0;
  switch (leggi_intero(numero)) {
    case Lettura::valida:
      return numero;
    case Lettura::non_valida:
      return std::nullopt;
    case Lettura::fine:
      break;
  }
  termina_fine_input(STATO_DIALOGO_INTERROTTO);
}

char leggi_carattere_risposta() {
  const std::optional<char> carattere = leggi_carattere();
  if (!carattere) termina_fine_input(STATO_DIALOGO_INTERROTTO);
  return *carattere;
}

std::string leggi_riga_risposta() {
  std::optional<std::string> riga = leggi_riga();
  if (!riga) termina_fine_input(STATO_DIALOGO_INTERROTTO);
  return *std::move(riga);
}
