// The rows added to the matrix after its index was built (the search's one-literal rows)
// that are still open: a set of rows numbered from the first added row, with how many there
// are and the first of them, since a search has at most a few open at once (a call's own
// row, until its propagation closes it) and asks for them at every literal it propagates.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "state/insieme_righe.h"

class AggiunteAperte {
 public:
  static constexpr int32_t NESSUNA = InsiemeRighe::NESSUNA;

  // No row added yet.
  void azzera() {
    righe_.azzera(0);
    quante_ = 0;
  }
  // Room for rows 0 .. n - 1.
  void cresci(size_t n) { righe_.cresci(n); }
  // Row i (below the room made) is open or not.
  void segui(int32_t i, bool aperta) {
    if (aperta == righe_.contiene(i)) return;
    if (aperta) {
      righe_.metti(i);
      if (quante_++ == 0 || i < prima_) prima_ = i;
    } else {
      righe_.togli(i);
      if (--quante_ > 0 && i == prima_) prima_ = righe_.dopo(i);
    }
  }
  // The first open row from row i on (any i), or NESSUNA.
  int32_t da(int32_t i) const {
    if (quante_ == 0) return NESSUNA;
    if (i <= prima_) return prima_;
    if (quante_ == 1) return NESSUNA;
    return righe_.dopo(i - 1);
  }

 private:
  InsiemeRighe righe_;
  int32_t quante_ = 0;
  int32_t prima_ = 0;  // while quante_ > 0
};
