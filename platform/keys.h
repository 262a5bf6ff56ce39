#pragma once
// Key codes as a poll returns them: a CP437 character 0..255, or an
// extended key as keyExtended + its PC scan code.
constexpr int keyNone = -1;
constexpr int keyExtended = 0x100;

constexpr int keyBackspace = 8;
constexpr int keyTab = 9;
constexpr int keyEnter = 13;
constexpr int keyCtrlY = 25;  // undo and redo, as a PC keyboard gives Ctrl+letter
constexpr int keyCtrlZ = 26;
constexpr int keyEsc = 27;
constexpr int keySpace = 32;

constexpr int keyShiftTab = keyExtended + 15;
constexpr int keyF1 = keyExtended + 59;  // F1..F10 are 59..68
constexpr int keyF10 = keyExtended + 68;
constexpr int keyHome = keyExtended + 71;
constexpr int keyUp = keyExtended + 72;
constexpr int keyPgUp = keyExtended + 73;
constexpr int keyLeft = keyExtended + 75;
constexpr int keyRight = keyExtended + 77;
constexpr int keyEnd = keyExtended + 79;
constexpr int keyDown = keyExtended + 80;
constexpr int keyPgDn = keyExtended + 81;
constexpr int keyInsert = keyExtended + 82;
constexpr int keyDelete = keyExtended + 83;
constexpr int keyShiftF1 = keyExtended + 84;  // Shift+F1..F10 are 84..93
constexpr int keyF11 = keyExtended + 133;
constexpr int keyF12 = keyExtended + 134;
constexpr int keyShiftF11 = keyExtended + 135;
constexpr int keyShiftF12 = keyExtended + 136;

// F1..F10 as slot numbers 1..10, 0 for any other key.
constexpr int functionKeyNumber(int key) {
  return key >= keyF1 && key <= keyF10 ? key - keyF1 + 1 : 0;
}
// Letters a..z become capitals; umlauts and everything else stay.
constexpr int upperKey(int key) { return key >= 'a' && key <= 'z' ? key - 32 : key; }
