// The command-line form of dpll: one formula (a CNF file or a formula text) solved with no
// menu, no screen clearing and no waiting, ending with the competition solvers' exit status.
#pragma once

// Status of a satisfiable and of an unsatisfiable formula, as competition solvers give them.
inline constexpr int STATO_SODDISFACIBILE = 10;
inline constexpr int STATO_INSODDISFACIBILE = 20;
// A file or formula that cannot be used; bad options.
inline constexpr int STATO_NON_UTILIZZABILE = 1;
inline constexpr int STATO_OPZIONI_ERRATE = 2;

// Runs the command line (argc > 1) and returns the process's exit status.
int esegui_riga_di_comando(int argc, char** argv);
