// The command line's help, made from the table of options.
#pragma once

#include <string>

// The whole text of `dpll --help`.
std::string testo_aiuto();
