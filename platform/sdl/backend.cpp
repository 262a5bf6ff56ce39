// The SDL2 backend's entry points; the window and the input have their own files.
#include "platform/backend.h"

#include <SDL.h>
#include <cerrno>
#include <time.h>

#include "platform/sdl/input.h"
#include "platform/sdl/window.h"

namespace {
int64_t originNanos = -1;

int64_t monotonicNanos() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The last stretch of a sleep, to the microsecond.
void sleepPreciselyUntil(int64_t micros) {
  int64_t at = originNanos + micros * 1000;
  timespec t{static_cast<time_t>(at / 1000000000), static_cast<long>(at % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}
}  // namespace

bool backendOpenDisplay() {
  if (originNanos < 0) originNanos = monotonicNanos();
  return openWindow();
}

void backendCloseDisplay() { closeWindow(); }

void backendPresent(const uint8_t* frame, std::span<const DirtyRect> changed) { presentRects(frame, changed); }

void backendPumpInput() { pumpEvents(); }

void backendIdle(int64_t waitMicros) {
  if (waitMicros > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>((waitMicros + 999) / 1000));
}

void backendSleepUntil(int64_t micros) {
  for (;;) {
    pumpEvents();
    int64_t left = micros - backendMicros();
    if (left <= 0) return;
    if (left <= 2000) break;
    SDL_WaitEventTimeout(nullptr, static_cast<int>((left - 1000) / 1000));
  }
  sleepPreciselyUntil(micros);
  pumpEvents();
}

int64_t backendMicros() {
  if (originNanos < 0) originNanos = monotonicNanos();
  return (monotonicNanos() - originNanos) / 1000;
}

bool backendAskQuit() {
  // N also answers Enter and Escape: only a deliberate J loses pictures.
  const SDL_MessageBoxButtonData buttons[] = {
      {0, 1, "J"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "N"},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                              sdlWindow(),
                              "Spritewerk",
                              "Wirklich beenden J/N ?",
                              2,
                              buttons,
                              nullptr};
  int chosen = 0;
  return SDL_ShowMessageBox(&box, &chosen) == 0 && chosen == 1;
}
