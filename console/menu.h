// The menu: its header with the current formula and heuristic, the loop that reads a choice
// and carries it out, and the options the menu owns itself (4, the heuristic, and 6, the end).
#pragma once

// Prints the header, the six options and the prompt for the choice.
void stampa_menu();

// Carries out one menu choice, with the screen clearing that goes before and after it.
void esegui_scelta(char scelta);

// The menu loop: shows the menu and carries out each choice, for the rest of the program.
// Ends the process on option 6 (status 0) or at the end of standard input (status 0).
[[noreturn]] void esegui_menu();
