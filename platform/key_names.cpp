/*
 * Turns key codes into script words and back, by a table lookup first and then arithmetic on runs
 * of codes. The two directions mirror each other, so a change to one needs the same in the other,
 * or a recorded key would not replay as itself.
 */
#include "platform/key_names.h"

#include <charconv>

#include "platform/keys.h"
#include "platform/text.h"

namespace {
struct KeyName {
  std::string_view name;
  int key;
};
constexpr KeyName keyNames[] = {
    {"ENTER", keyEnter},   {"ESC", keyEsc},       {"SPACE", keySpace},   {"TAB", keyTab},
    {"SHIFT+TAB", keyShiftTab}, {"BACKSPACE", keyBackspace}, {"F11", keyF11}, {"F12", keyF12},
    {"UP", keyUp},         {"DOWN", keyDown},     {"LEFT", keyLeft},     {"RIGHT", keyRight},
    {"HOME", keyHome},     {"END", keyEnd},       {"INSERT", keyInsert}, {"DELETE", keyDelete},
    {"PGUP", keyPgUp},     {"PGDN", keyPgDn},     {"SHIFT+F11", keyShiftF11}, {"SHIFT+F12", keyShiftF12},
};

// F1..F10 by number; 0 for any other word.
int functionNumber(std::string_view word) {
  // Refuses a leading zero, so F01 is no second spelling of F1. F11 parses but fails the range
  // check below, which leaves it to the table.
  if (word.size() < 2 || word.size() > 3 || word[0] != 'F' || word[1] == '0') return 0;
  int n = 0;
  auto [end, ec] = std::from_chars(word.data() + 1, word.data() + word.size(), n);
  return ec == std::errc() && end == word.data() + word.size() && n >= 1 && n <= 10 ? n : 0;
}

std::string nameOf(int key) {
  // The table goes first: a key listed there keeps its own name even if its code also lies in the
  // 1 to 26 range.
  for (const KeyName& k : keyNames)
    if (k.key == key) return std::string(k.name);
  if (key >= keyF1 && key <= keyF10) return "F" + std::to_string(key - keyF1 + 1);
  if (key >= keyShiftF1 && key < keyShiftF1 + 10) return "SHIFT+F" + std::to_string(key - keyShiftF1 + 1);
  if (key >= 1 && key <= 26) return "CTRL+" + std::string(1, static_cast<char>('A' + key - 1));
  if (key > keySpace && key < 256) return utf8FromCp437(std::string(1, static_cast<char>(key)));
  return "";
}
}  // namespace

int namedKey(std::string_view word) {
  for (const KeyName& k : keyNames)
    if (word == k.name) return k.key;
  // F3 gives keyF1 + 2, so the codes of F1 to F10 must be consecutive.
  if (int n = functionNumber(word)) return keyF1 + n - 1;
  if (word.starts_with("SHIFT+"))
    if (int n = functionNumber(word.substr(6))) return keyShiftF1 + n - 1;
  // CTRL+A .. CTRL+Z are the characters 1 to 26, as a PC keyboard gives them.
  if (word.size() == 6 && word.starts_with("CTRL+") && word[5] >= 'A' && word[5] <= 'Z') return word[5] - 'A' + 1;
  return keyNone;
}

int shiftedKey(int key) {
  if (key >= keyF1 && key <= keyF10) return keyShiftF1 + (key - keyF1);
  if (key == keyF11) return keyShiftF11;
  if (key == keyF12) return keyShiftF12;
  if (key == keyTab) return keyShiftTab;
  return key;
}

// An already shifted key maps to itself, so SHIFT+F1 leaves shiftMatters false.
KeyWord keyWord(int key) { return {nameOf(key), shiftedKey(key) != key}; }
