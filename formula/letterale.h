// The three operations on literal texts: the syntax test of a typed literal, the test of
// two opposite literals, and negation. They work on the characters of the texts.
#pragma once

#include <string>

// True when t is any number of '!', then 'X', then 1 to max_num_char decimal digits.
bool check_scrittura_letterale(std::string t);

// True when a and b are opposite: a is "!" followed by b, or, when a has no '!', b is
// "!" followed by a. False when either is empty.
bool opposto(std::string a, std::string b);

// The negation of l: one leading '!' removed, or "!" put in front.
std::string nega_letterale(const std::string& l);
