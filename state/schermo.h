// Clearing the terminal: the clear string of the terminfo entry named by TERM, written out
// like any other text. No shell is started, and the terminal's scrollback is kept.
#pragma once

// Writes out everything printed so far, then the terminal's clear string exactly as
// `clear -x` prints it; nothing when TERM is unset, unknown or has no clear string.
void pulisci_schermo();
