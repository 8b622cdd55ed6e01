// The words of the answers of the comparison's runs.

#include "console/esito_corsa.h"

#include <array>

namespace {

// The order must be that of RispostaCorsa's enumerators, because both functions below use the
// enumerator's value as the index.
constexpr std::array<std::string_view, 5> PAROLE{"SAT", "UNSAT", "sconosciuta", "rifiutato",
                                                 "errore"};

}  // namespace

std::string_view testo_risposta(RispostaCorsa risposta) {
  return PAROLE[static_cast<size_t>(risposta)];
}

// Only the exact word matches: "sat" gives nullopt.
std::optional<RispostaCorsa> risposta_da_testo(std::string_view testo) {
  for (size_t k = 0; k < PAROLE.size(); ++k) {
    if (PAROLE[k] == testo) return static_cast<RispostaCorsa>(k);
  }
  return std::nullopt;
}
