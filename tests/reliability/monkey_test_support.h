#pragma once
// A long random run: the whole program on the headless backend, fed a
// seeded stream of keys and Shift changes at its wait points, with the
// invariants of the picture store checked at every one of them. ESC is
// never given in the main menu (with nothing changed it ends the program,
// with something changed it asks and J ends it), and the close button is
// never pressed, so the program runs for the whole stream. At the end every
// slot is undone to its start and redone to its end.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/dosfs.h"
#include "platform/environment.h"
#include "platform/graphics.h"
#include "replay/expectations.h"
#include "platform/headless/headless.h"
#include "replay/script.h"
#include "platform/keys.h"
#include "app/startup.h"
#include "store/history.h"
#include "store/slots.h"
#include "store/state.h"

struct MonkeyReport {
  long keys = 0;           // keys given
  long shiftChanges = 0;   // Shift pressed or released
  long waits = 0;          // wait points the invariants were checked at
  long menuKeys = 0;       // keys given in the main menu
  long commands[9] = {};   // of them, the command keys 1..6, A, B, C
  long historySteps = 0;   // undo steps held at the end, of all slots
  int status = -1;         // the program's status if it ended, else -1
  std::string failure;     // the first broken invariant, empty when none
};

namespace monkey {
// Unwinds out of the program: the stream is done or an invariant broke.
// Deliberately no std::exception, so that the system's trap lets it pass.
struct Stop {};

struct Run {
  std::mt19937_64 random;
  long keysLeft = 0;
  bool shift = false;
  MonkeyReport report;
  Command mainMenuShown;
  Command fatalShown;
  std::string lastKeys;  // the last keys given, for the failure's message
};

inline Run* current = nullptr;

// The keys of every screen: commands, slots, movement, the dialog's fields.
constexpr int extendedKeys[] = {keyF1,   keyF1 + 1, keyF1 + 2, keyF1 + 3, keyF1 + 4, keyF1 + 5,  keyF1 + 6,
                                keyF1 + 7, keyF1 + 8, keyF10,  keyF11,    keyF12,    keyUp,      keyDown,
                                keyLeft, keyRight,  keyHome,   keyEnd,    keyPgUp,   keyPgDn,    keyInsert,
                                keyDelete, keyShiftTab};
constexpr const char* characters = "123456abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0789*.?-+ ";

constexpr std::string_view commandKeys = "123456ABC";

// ESC is rare, so that a screen is left only now and then.
inline int randomKey(std::mt19937_64& r) {
  switch (r() % 9) {
    case 0: return keyEnter;
    case 1: return r() % 4 ? keyEnter : keyEsc;
    case 2: return r() % 3 ? keySpace : keyTab;
    case 3: return r() % 4 ? keyBackspace : 'j';
    case 4: return r() % 2 ? keyCtrlZ : keyCtrlY;
    case 5:
    case 6: return extendedKeys[r() % std::size(extendedKeys)];
    default: return static_cast<unsigned char>(characters[r() % std::char_traits<char>::length(characters)]);
  }
}

inline bool inMainMenu(const Run& run) { return holdsNow(run.mainMenuShown); }

// Slot k's outline of colour 8 lies directly around its picture.
inline bool framed(int k) {
  int x0 = slotOriginX(k), y0 = slotOriginY(k), w = slotTable.width[k], h = slotTable.height[k];
  for (int x = x0 - 1; x <= x0 + w; ++x)
    if (getPixel(x, y0 - 1) != 8 || getPixel(x, y0 + h) != 8) return false;
  for (int y = y0 - 1; y <= y0 + h; ++y)
    if (getPixel(x0 - 1, y) != 8 || getPixel(x0 + w, y) != 8) return false;
  return true;
}

// A slot's size and pixels, read from the strip.
inline std::vector<int> picture(int k) {
  int x0 = slotOriginX(k), y0 = slotOriginY(k), w = slotTable.width[k], h = slotTable.height[k];
  std::vector<int> p = {w, h};
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) p.push_back(getPixel(x0 + i, y0 + j));
  return p;
}

// Undoing every step of a slot gives its start-up picture, unless the bound
// dropped its oldest; redoing as many, the picture before the undos.
inline std::string brokenTimeline() {
  std::vector<int> startUp = {48, 48};
  startUp.resize(2 + 48 * 48, 0);
  closeSteps();  // a follow-mode run the stream stopped in
  long dropped = droppedSteps();
  for (int k = 1; k <= slotCount; ++k) {
    std::vector<int> end = picture(k);
    int behind = stepsBehind(k);
    while (undoStep(k)) {
    }
    if (dropped == 0 && droppedSteps() == 0 && picture(k) != startUp)
      return "slot " + std::to_string(k) + " undone is not its start-up picture";
    for (int n = 0; n < behind; ++n) redoStep(k);
    if (droppedSteps() == dropped && picture(k) != end) return "slot " + std::to_string(k) + " redone is not as before";
    if (!framed(k)) return "the outline of slot " + std::to_string(k) + " is not around its picture after undo and redo";
  }
  return "";
}

inline std::string brokenInvariant() {
  if (state.currentSlot < 1 || state.currentSlot > slotCount)
    return "currentSlot is " + std::to_string(state.currentSlot);
  for (int k = 1; k <= slotCount; ++k) {
    int w = slotTable.width[k], h = slotTable.height[k];
    if (w < 1 || w > maxPictureSize || h < 1 || h > maxPictureSize)
      return "slot " + std::to_string(k) + " is " + std::to_string(w) + " x " + std::to_string(h);
    if (!framed(k)) return "the outline of slot " + std::to_string(k) + " is not around its picture";
  }
  for (int i = 0; i < 48; ++i)
    for (int j = 0; j < 48; ++j)
      if (resizeBuffer[i][j] != 0) return "resizeBuffer holds a colour between uses";
  return "";
}

inline void atWait(WaitPoint point) {
  Run& run = *current;
  ++run.report.waits;
  // The screen's grey frame is gone only on the fatal error screen.
  bool fatal = getPixel(799, 599) == 0 && holdsNow(run.fatalShown);
  std::string broken = fatal ? "the fatal error screen" : brokenInvariant();
  if (!broken.empty()) {
    run.report.failure = broken + " (after " + std::to_string(run.report.keys) + " keys, the last:" + run.lastKeys + ")";
    throw Stop{};
  }
  // Input only where the program polls with nothing queued, so that each
  // key is read on the screen it was chosen for.
  if (point == WaitPoint::retrace) return;
  if (run.keysLeft == 0) throw Stop{};
  if (run.random() % 10 == 0) {
    run.shift = !run.shift;
    queueShift(run.shift);
    ++run.report.shiftChanges;
    return;
  }
  int key = randomKey(run.random);
  if (inMainMenu(run)) {
    ++run.report.menuKeys;
    if (run.random() % 2) key = commandKeys[run.random() % commandKeys.size()];
    if (key == keyEsc) key = keyEnter;
    size_t command = commandKeys.find(static_cast<char>(upperKey(key)));
    if (command != std::string_view::npos) ++run.report.commands[command];
  }
  if (run.shift && key >= keyF1 && key <= keyF10) key = keyShiftF1 + (key - keyF1);
  queueKey(key);
  run.lastKeys = (run.lastKeys + " " + std::to_string(key)).substr(run.lastKeys.size() > 120 ? run.lastKeys.size() - 120 : 0);
  --run.keysLeft;
  ++run.report.keys;
}
}  // namespace monkey

// Runs the program in `drive` (drive C:, TEMP inside it) for `keys` keys.
inline MonkeyReport runMonkey(uint64_t seed, long keys, const std::filesystem::path& drive) {
  monkey::Run run;
  run.random.seed(seed);
  run.keysLeft = keys;
  run.mainMenuShown = parseScript("expect text 6 2 7 0 \"Hauptmenü:\"").commands.at(0);
  run.fatalShown = parseScript("expect text 0 0 15 0 \"Abborted with ErrorCode:\"").commands.at(0);
  std::filesystem::create_directories(drive / ".temp");
  unmapAllDrives();
  mapDrive('C', drive.string());
  setEnvironmentOverride({{"TEMP", (drive / ".temp").string()}});
  resetHeadless();
  monkey::current = &run;
  setWaitHandler(monkey::atWait);
  try {
    run.report.status = runProgram();
    if (run.report.failure.empty())
      run.report.failure = "the program ended with status " + std::to_string(run.report.status) + " (the last keys:" + run.lastKeys + ")";
  } catch (const monkey::Stop&) {
  }
  setWaitHandler(nullptr);
  for (int k = 1; k <= slotCount; ++k) run.report.historySteps += stepsBehind(k) + stepsAhead(k);
  if (run.report.failure.empty()) {
    std::string broken = monkey::brokenTimeline();
    if (!broken.empty()) run.report.failure = broken + " (the last keys:" + run.lastKeys + ")";
  }
  monkey::current = nullptr;
  setEnvironmentOverride({});
  return run.report;
}
