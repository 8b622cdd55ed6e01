// The one input layer every dialogue reads through: a character, an integer, a line, a word,
// the wait for Enter. All of them read the C standard input stream, so what one read leaves
// in the input (the rest of a typed line) feeds the next, as on the terminal. Standard output
// is flushed before every read, so a prompt is on the screen before the program waits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class Lettura {
  valida,      // a number was read
  non_valida,  // no digits, or outside signed 32 bits: the rest of the line has been discarded
  fine,        // standard input has ended
};

// One character by formatted input: blanks, tabs and line ends before it are skipped.
std::optional<char> leggi_carattere();

// A decimal integer as formatted input reads it: white space skipped, an optional sign,
// digits; the first character after them stays in the input.
Lettura leggi_intero(int32_t& numero);

// A whole line; its line end is consumed and not kept. A last line without a line end is
// still a line; nothing at all before the end is no line.
std::optional<std::string> leggi_riga();

// One word: white space skipped, then everything up to the next white space, which stays.
std::optional<std::string> leggi_parola();

// Discards input up to and including the next line end, at most `quanti` characters.
void scarta_fino_a_capo(int quanti);

// Waits for one character (normally the Enter key); returns at once when input has ended.
void attendi_invio();

// Ends the program because standard input has ended: prints "Fine programma" and exits with
// the given status (0 at the menu, 1 inside a dialogue).
[[noreturn]] void termina_fine_input(int stato);
