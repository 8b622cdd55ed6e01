// Menu option 3: the dialogue that makes a CNF file the current formula.
#pragma once

// Asks for a file name until one names a usable file or the answer is "exit".
void scegli_file_cnf();
