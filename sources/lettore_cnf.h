// The DIMACS CNF reader: reads the clauses of a file from a stream straight into a clause
// matrix, as leniently as benchmark files need, and says where and why a file is unusable.
// It prints nothing and ends nothing: each caller reports a refusal in its own way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <istream>
#include <string>
#include <variant>

#include "state/matrice.h"

// The counts of a file that was read to its end.
struct ContiCnf {
  int64_t clausole_dichiarate = 0;  // C of the problem line; 0 without a problem line
  int64_t clausole_lette = 0;       // clauses written into the matrix
  // Line of the first empty clause (a 0 that ends no literal); 0 when the file has none.
  // An empty clause writes no row: the formula is unsatisfiable whatever the rows hold.
  int64_t riga_clausola_vuota = 0;

  // Rows the matrix holds after reading: the clauses, then empty rows up to C.
  int64_t righe() const { return std::max(clausole_dichiarate, clausole_lette); }
};

// Why a file is unusable: the file, the line (from 1) of the offending token or of the problem
// line, and a short reason in Italian.
struct ErroreCnf {
  std::string file;  // left empty by leggi_cnf, which knows only a stream
  int64_t riga = 0;
  std::string motivo;
};

using EsitoLetturaCnf = std::variant<ContiCnf, ErroreCnf>;

// How far the problem line's C may exceed the clauses present: beyond it the file is
// refused, since the search would have to carry that many empty rows.
inline constexpr int64_t MASSIMO_ECCESSO_DICHIARATE = 1'000'000;

// Reads a DIMACS CNF file from `ingresso` into `matrice`, which must be empty.
// Lines before the first line beginning with 'p' are passed over; that line must exist and
// read "p cnf V C ..." with C a non-negative decimal integer. After it, lines beginning
// with 'c' are comments, a line whose first non-blank character is '%' ends the clauses,
// and the tokens of all other lines form one stream in which each 0 ends a clause (a 0 with
// no literal before it is an empty clause, which writes no row) and open literals at the
// end make a last clause. A token is the integer it writes: "-07" becomes the literal !X7,
// "12" becomes X12.
// On success clause k is row k, and the matrix has exactly righe() rows. On a refusal the
// matrix holds whatever was read before it; the caller clears it.
EsitoLetturaCnf leggi_cnf(std::istream& ingresso, Matrice& matrice);
