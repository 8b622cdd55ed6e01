// The start-up screen: how many formulas were loaded, and the credits.
#pragma once

// Clears the screen, prints the start-up screen and waits for one character (the Enter key).
void splash();
