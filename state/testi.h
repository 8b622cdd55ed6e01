// Texts printed by more than one step of the program, each written here only.
#pragma once

#include <string_view>

// The separator line between the parts of every screen (71 underscores).
inline constexpr std::string_view LINEA_SEPARATRICE =
    "_______________________________________________________________________";
// The long and the short separator of the search trace (64 and 32 underscores).
// Arrays, so that printing them is a copy of a length known at compile time.
inline constexpr char TRACCIA_LINEA_LUNGA[] =
    "DEBUG: ________________________________________________________________";
inline constexpr char TRACCIA_LINEA_CORTA[] = "DEBUG: ________________________________";
// The wait that ends a screen and leads back to the menu.
inline constexpr std::string_view PREMI_INVIO = "Premi invio per tornare al menu'...";
// The program's last line.
inline constexpr std::string_view FINE_PROGRAMMA = "Fine programma";
