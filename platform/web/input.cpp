// The page's keys as the system's input: keydown mapped to the DOS key
// codes, the Shift state from every key event. The handlers run while the
// program waits; they only queue, and the next pump moves the keys.
#include <emscripten/html5.h>

#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/screen_texts.h"
#include "platform/text.h"
#include "platform/web/web.h"

namespace {
std::deque<int> taken;
bool shiftNow = false;
bool unsavedShown = false;

struct NamedKey {
  std::string_view name;
  int key, shifted;
};
// KeyboardEvent.key of the keys that give no text. The keypad's keys
// without NumLock come under the same names.
constexpr NamedKey namedKeys[] = {
    {"F1", keyF1, keyShiftF1},           {"F2", keyF1 + 1, keyShiftF1 + 1}, {"F3", keyF1 + 2, keyShiftF1 + 2},
    {"F4", keyF1 + 3, keyShiftF1 + 3},   {"F5", keyF1 + 4, keyShiftF1 + 4}, {"F6", keyF1 + 5, keyShiftF1 + 5},
    {"F7", keyF1 + 6, keyShiftF1 + 6},   {"F8", keyF1 + 7, keyShiftF1 + 7}, {"F9", keyF1 + 8, keyShiftF1 + 8},
    {"F10", keyF10, keyShiftF1 + 9},     {"F11", keyF11, keyShiftF11},      {"F12", keyF12, keyShiftF12},
    {"Tab", keyTab, keyShiftTab},        {"Enter", keyEnter, keyEnter},     {"Escape", keyEsc, keyEsc},
    {"Backspace", keyBackspace, keyBackspace},
    {"ArrowUp", keyUp, keyUp},           {"ArrowDown", keyDown, keyDown},   {"ArrowLeft", keyLeft, keyLeft},
    {"ArrowRight", keyRight, keyRight},  {"Home", keyHome, keyHome},        {"End", keyEnd, keyEnd},
    {"PageUp", keyPgUp, keyPgUp},        {"PageDown", keyPgDn, keyPgDn},    {"Insert", keyInsert, keyInsert},
    {"Delete", keyDelete, keyDelete},
};

// The DOS key of a keydown, keyNone for keys the browser keeps (Alt and
// Meta combinations, keys without a DOS code).
int dosKey(const EmscriptenKeyboardEvent& e) {
  std::string_view name(e.key, strnlen(e.key, sizeof e.key));
  for (const NamedKey& k : namedKeys)
    if (k.name == name) return e.shiftKey ? k.shifted : k.key;
  if (e.metaKey || (e.altKey && !e.ctrlKey)) return keyNone;
  size_t at = 0;
  char32_t u = cp437detail::decodeUtf8(name, at);
  if (at != name.size()) return keyNone;  // a named key such as "Shift"
  // Ctrl+letter as DOS gave it; Ctrl+Alt is AltGr on some systems and types.
  if (e.ctrlKey && !e.altKey) return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ? static_cast<int>(u & 0x1F) : keyNone;
  unsigned char c = cp437detail::fromUnicode(u);
  return c != '?' || u == '?' ? c : keyNone;
}

// Shift pressed or released alone wakes the program too: the editor reads it.
void noteShift(const EmscriptenKeyboardEvent& e) {
  if (e.shiftKey == shiftNow) return;
  shiftNow = e.shiftKey;
  wakeWaitingProgram();
}

EM_BOOL keyPressed(int, const EmscriptenKeyboardEvent* e, void*) {
  noteShift(*e);
  int key = dosKey(*e);
  if (key == keyNone) return EM_FALSE;
  taken.push_back(key);
  wakeWaitingProgram();
  return EM_TRUE;  // prevents the browser's own use of F1, F5, TAB, Ctrl+Z ...
}

EM_BOOL keyReleased(int, const EmscriptenKeyboardEvent* e, void*) {
  noteShift(*e);
  return dosKey(*e) != keyNone;
}

EM_BOOL focusLost(int, const EmscriptenFocusEvent*, void*) {
  shiftNow = false;
  return EM_FALSE;
}

const char* beforeLeaving(int, const void*, void*) {
  static std::string question;
  question = screenText(Text::quitQuestion);
  return unsavedShown ? question.c_str() : nullptr;
}
}  // namespace

void listenForKeys() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, keyPressed);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, keyReleased);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, focusLost);
  emscripten_set_beforeunload_callback(nullptr, beforeLeaving);
}

void stopListening() { emscripten_html5_remove_all_event_listeners(); }

// The keys go into the queue here, not in the handlers: the fatal test
// key's error unwinds the program, which runs only here.
void moveKeysIntoQueue() {
  setShiftState(shiftNow);
  while (!taken.empty()) {
    int key = taken.front();
    taken.pop_front();
    keyQueuePush(key);
  }
}

bool keysPending() { return !taken.empty(); }

void setUnsavedShown(bool unsaved) { unsavedShown = unsaved; }

