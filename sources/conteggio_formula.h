// The clause and literal counts of a formula record: how they are derived from the formula
// text, and the lines that show them (after the load and after a new formula's entry).
#pragma once

#include "state/stato.h"

// Derives num_clausole and num_letterali of the record from its text: one clause more than
// there are commas, and in each clause as many literals as capital 'X' characters. Every
// other character is passed over; the text is not checked.
void conta_clausole_e_letterali(frml& record);

// Prints, for each clause of the record, the line with its literal count.
void stampa_letterali_per_clausola(const frml& record);
