// Menu option 2: a new formula typed clause by clause, stored in the first free record of
// the table, shown with its counts, appended to "formule.dat", and made current on request.
#pragma once

#include <string>

// The entry dialogue: asks for the clause count, then for each clause its literal count and
// its literals, writing the counts into the free record formula[conta_formule] as they are
// accepted. Returns the formula text built from the pieces.
std::string inserisci_formula();

// Reads lines until one is a literal; returns it unchanged.
std::string inserisci_letterale();

// The whole of option 2: the entry, the storing, the summary, the append and the question
// whether the new formula becomes the current one. The formula stays in the table either way.
void esegui_opzione_2();
