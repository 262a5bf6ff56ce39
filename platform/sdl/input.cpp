#include "platform/backend.h"
#include "platform/sdl/input.h"

#include <SDL.h>

#include "platform/sdl/window.h"

namespace {
// Keys that give no text; printable characters come as SDL_TEXTINPUT.
int extendedKey(const SDL_Keysym& k) {
  const bool shift = k.mod & KMOD_SHIFT;
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) return (shift ? keyShiftF1 : keyF1) + static_cast<int>(k.sym - SDLK_F1);
  switch (k.sym) {
    case SDLK_F11: return shift ? keyShiftF11 : keyF11;
    case SDLK_F12: return shift ? keyShiftF12 : keyF12;
    case SDLK_TAB: return shift ? keyShiftTab : keyTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return keyEnter;
    case SDLK_ESCAPE: return keyEsc;
    case SDLK_BACKSPACE: return keyBackspace;
    case SDLK_UP: return keyUp;
    case SDLK_DOWN: return keyDown;
    case SDLK_LEFT: return keyLeft;
    case SDLK_RIGHT: return keyRight;
    case SDLK_HOME: return keyHome;
    case SDLK_END: return keyEnd;
    case SDLK_PAGEUP: return keyPgUp;
    case SDLK_PAGEDOWN: return keyPgDn;
    case SDLK_INSERT: return keyInsert;
    case SDLK_DELETE: return keyDelete;
    default: break;
  }
  // Ctrl+letter gives the control character, as on a PC (Ctrl+Z is 26);
  // AltGr reports Ctrl with Alt and types a character instead.
  const bool ctrl = (k.mod & KMOD_CTRL) && !(k.mod & KMOD_ALT);
  if (ctrl && k.sym >= SDLK_a && k.sym <= SDLK_z) return static_cast<int>(k.sym - SDLK_a) + 1;
  if (k.mod & KMOD_NUM) return keyNone;  // the keypad types digits then
  switch (k.sym) {
    case SDLK_KP_8: return keyUp;
    case SDLK_KP_2: return keyDown;
    case SDLK_KP_4: return keyLeft;
    case SDLK_KP_6: return keyRight;
    case SDLK_KP_7: return keyHome;
    case SDLK_KP_1: return keyEnd;
    case SDLK_KP_9: return keyPgUp;
    case SDLK_KP_3: return keyPgDn;
    case SDLK_KP_0: return keyInsert;
    case SDLK_KP_PERIOD: return keyDelete;
    default: return keyNone;
  }
}

// The handlers return whether they drew or asked anything of the display,
// which may have read further events off the connection.
bool keyPressed(const SDL_Keysym& k) {
  const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
  if (enter && (k.mod & KMOD_ALT)) {
    toggleFullscreen();
    return true;
  }
  int key = extendedKey(k);
  if (key != keyNone) keyQueuePush(key);
  return false;
}

bool windowEvent(const SDL_WindowEvent& e) {
  if (e.event != SDL_WINDOWEVENT_EXPOSED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
  repaintWindow();
  return true;
}

bool handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: return keyPressed(e.key.keysym);
    case SDL_TEXTINPUT: keyQueuePushText(e.text.text); return false;
    case SDL_WINDOWEVENT: return windowEvent(e.window);
    case SDL_QUIT: closeRequested(); return true;  // perhaps after the question in the window
    default: return false;
  }
}
}  // namespace

bool pumpEvents(bool& talked) {
  SDL_Event e;
  bool any = false;
  talked = false;
  while (SDL_PollEvent(&e)) {
    any = true;
    talked = handle(e) || talked;
  }
  setShiftState(SDL_GetModState() & KMOD_SHIFT);
  return any;
}
