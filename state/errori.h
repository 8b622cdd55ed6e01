// Messages on standard error, and why a system call failed, in Italian. Standard output
// stays for the dialogue, the trace and the report; what went wrong goes here.
#pragma once

#include <string>
#include <string_view>

// The reason for errno value `numero` in Italian, for the errors a user meets (a missing
// file, no permission, a full disk); others in the C library's words.
std::string motivo_errore(int numero);

// Writes "dpll: " and the text as one line on standard error. It does not write out the
// program's own output first: a caller that wants its line after that output flushes it.
void avvisa(std::string_view testo);
