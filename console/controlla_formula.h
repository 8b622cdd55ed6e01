// The syntax check of a formula text given on the command line, before it is run.
#pragma once

#include <string>

// Empty when the text is a formula in the written form: clauses in parentheses joined by
// commas, literals ('!'s, 'X', digits) joined by " or "; otherwise what is wrong, with the
// position of the first character that does not fit.
std::string controlla_formula(const std::string& t);
