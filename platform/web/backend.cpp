// The browser backend's entry points. The program's blocking loops run
// unchanged: every wait suspends the program through JavaScript promise
// integration (page.js) and hands the tab back to the browser until the
// time has passed or a key ends it early, never a busy loop.
#include "platform/backend.h"

#include <emscripten.h>

#include <string>

#include "platform/web/web.h"

namespace {
double originMillis = -1;
// Every drawing call asks the time (the screen is presented at the
// retrace), and performance.now() through JavaScript costs a quarter of a
// microsecond: a cursor move read it thousands of times. Between two waits
// the real clock is read every readEvery-th time, and after each wait.
constexpr int readEvery = 256;
int readsLeft = 0;
int64_t lastMicros = 0;

int millisUntil(int64_t micros) { return static_cast<int>((micros - backendMicros() + 999) / 1000); }
}  // namespace

// The program sleeps until the alarm or wakeWaitingProgram() wakes it. An
// alarm set for an earlier wait that rings no later is kept rather than set
// anew at every key: waking early costs only another look at the keys.
EM_JS(void, waitForKeys, (int millis), {
  return new Promise(function(wakeUp) {
    Module.spritewerkWake = function() {
      Module.spritewerkWake = null;
      wakeUp();
    };
    var due = performance.now() + millis;
    var alarm = Module.spritewerkAlarm;
    if (alarm && alarm.due <= due) return;
    if (alarm) clearTimeout(alarm.timer);
    alarm = Module.spritewerkAlarm = {due: due};
    alarm.timer = setTimeout(function() {
      Module.spritewerkAlarm = null;
      if (Module.spritewerkWake) Module.spritewerkWake();
    }, millis);
  });
});

// A key's handler runs inside the compiled code: the program wakes after it returns.
EM_JS(void, wakeWaitingProgram, (), {
  var wake = Module.spritewerkWake;
  if (wake) {
    Module.spritewerkWake = null;
    Promise.resolve().then(wake);
  }
});

EM_JS(void, setPageTitle, (const char* title), {
  document.title = UTF8ToString(title);
});

EM_JS(int, pageIsEnglish, (), {
  return spritewerkLanguage === 'en' ? 1 : 0;
});

// Once the recovery copy's removal is done: a reload before it would offer
// the pictures the end has just let go.
EM_JS(void, showProgramEnded, (), {
  var recovery = Module.spritewerkRecovery;
  Promise.resolve(recovery && recovery.removal).then(function() { document.body.classList.add('ended'); });
});

Language pageLanguage() { return pageIsEnglish() ? Language::english : Language::german; }

bool backendOpenDisplay() {
  backendMicros();
  listenForKeys();
  return true;
}

void backendCloseDisplay() {
  stopListening();
  showProgramEnded();
}

void backendPresent(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> changed) {
  presentOnCanvas(frame, inks, changed);
}

void backendPumpInput() { moveKeysIntoQueue(); }

void backendIdle(int64_t waitMicros) {
  if (waitMicros <= 0 || keysPending()) return;
  waitForKeys(static_cast<int>((waitMicros + 999) / 1000));
  readsLeft = 0;
}

// Suspends the program as waitForKeys does, but no key ends it.
EM_JS(void, sleepFor, (int millis), {
  return new Promise(function(wakeUp) { setTimeout(wakeUp, millis); });
});

void backendSleepUntil(int64_t micros) {
  for (int left = millisUntil(micros); left > 0; left = millisUntil(micros)) {
    sleepFor(left);
    readsLeft = 0;
  }
  moveKeysIntoQueue();
}

int64_t backendMicros() {
  if (readsLeft-- > 0) return lastMicros;
  readsLeft = readEvery - 1;
  if (originMillis < 0) originMillis = emscripten_get_now();
  lastMicros = static_cast<int64_t>((emscripten_get_now() - originMillis) * 1000);
  return lastMicros;
}

// The tab's title; "*Spritewerk" while a picture is unsaved, when leaving
// the page asks first (it is set before every wait for a key).
void backendSetTitle(std::string_view title) {
  setPageTitle(std::string(title).c_str());
  setUnsavedShown(title.starts_with('*'));
}
