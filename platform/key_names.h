#pragma once
// The names of keys in replay scripts, the one table that reading and
// writing a script share.
#include <string>
#include <string_view>

// The key a name gives (ENTER ... PGDN, F1..F12, SHIFT+F1..SHIFT+F12,
// CTRL+A..CTRL+Z); keyNone for a word that names none (a single character
// is no name).
int namedKey(std::string_view word);

// The code a PC keyboard gives for a key while Shift is down: F1..F12 and
// TAB change, any other key gives itself.
int shiftedKey(int key);

// How a script writes a key: its name, or the character in UTF-8. The
// name of a key that Shift changes (F1..F12, TAB) gives the shifted key
// while the script's Shift is down: shiftMatters says that it must be up
// for this one. Empty for a key no script can give.
struct KeyWord {
  std::string word;
  bool shiftMatters = false;
};
KeyWord keyWord(int key);
