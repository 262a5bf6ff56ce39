#include "app/startup.h"

#include <new>
#include <stdexcept>
#include <string>

#include "files/rescue.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/graphics.h"
#include "platform/input_record.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/screen_texts.h"
#include "platform/text.h"
#include "store/error_trap.h"
#include "store/history.h"
#include "store/slots.h"
#include "app/main_menu.h"
#include "app/quit.h"
#include "app/recovery_copy.h"
#include "app/startup_files.h"
#include "store/state.h"
#include "store/view.h"

std::string_view titleLine() { return "Spritewerk " SW_VERSION; }

namespace {
// "Bilder gesichert in C:\RESCUE.KEL" when changed pictures were rescued.
std::string rescueChangedPictures() {
  std::string rescued = anyPictureChanged() ? writeRescueFile() : std::string();
  return rescued.empty() ? std::string() : joined({screenText(Text::rescueLine), rescued});
}

// The backend ends the process after this.
void rescueOnLostDisplay() {
  std::string rescueLine = rescueChangedPictures();
  if (!rescueLine.empty()) consoleErrorLine(rescueLine);
}

void drawStartScreen() {
  drawRect(modeReplace, 7, 0, 0, 799, 599);
  for (int k = 1; k <= slotCount; ++k) drawSlotFrame(k);
  for (int k = 1; k <= slotCount; ++k) drawSlotLabel(k, 7);
  refreshView();
}

// A copy left by a killed program first, then the files into the slots it
// left free; the restored current slot stays. Returns the message for the
// first file not loaded (empty for none).
std::string_view startSession(const std::vector<std::string>& files) {
  RestoredSlots restored = offerRecoveryCopies();
  std::string_view message = files.empty() ? std::string_view() : loadStartupFiles(files, restored);
  refreshView();
  followSession();
  return message;
}

// Start-up in its order, then the main menu, which ends only by an exception.
int startAndRun(const std::vector<std::string>& files) {
  resetForStartUp();
  setErrorTrap(errorTrap);
  setCloseHandler(closeButtonPressed);
  setUnsavedQuery(anyPictureChanged);
  setDisplayLostHandler(rescueOnLostDisplay);
  consoleTextMode(43);
  int chip = detectVideoChip();
  if (chip < 1 || chip > 20) {
    consoleErrorLine("VGA Karte nicht identifizierbar.");
    return statusNoDisplay;
  }
  setMode800x600();
  drawStartScreen();
  mainMenu(startSession(files));
  return statusQuit;
}

[[noreturn]] void endAfterFatal() { throw ProgramEnd{statusFatal}; }

// The input that led here, as a script whose replay shows this message again.
void leaveRescueScript(const std::string& message) {
  if (!inputRecorded()) return;
  std::string name = writeRescueScript(recordedScript() + "expect text 0 0 15 0 \"" + message + "\"\n");
  if (!name.empty()) consoleErrorLine("Eingaben gesichert in " + name);
}

// The pictures are rescued first, then the message stays until a key.
int fatalError(int number) {
  endSessionCopy(false);
  std::string rescueLine = rescueChangedPictures();
  std::string message = joined({screenText(Text::fatalError), std::to_string(number), " "});
  consoleErrorLine(message);
  if (!rescueLine.empty()) consoleErrorLine(rescueLine);
  setCloseHandler(endAfterFatal);
  fillRect(modeReplace, 0, 0, 0, 799, 599);
  drawTextAt(0, 0, message, 15, 0);
  drawTextAt(2, 0, rescueLine, 15, 0);
  leaveRescueScript(message);
  while (pollKey() == keyNone) {
  }
  return statusFatal;
}

int internalNumber(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) return errorOutOfMemory;
  if (dynamic_cast<const std::out_of_range*>(&e)) return errorIndexRange;
  return errorInternal;
}

int runGuarded(const std::vector<std::string>& files) {
  try {
    return startAndRun(files);
  } catch (const InternalError& e) {
    return fatalError(e.number);
  } catch (const std::exception& e) {
    return fatalError(internalNumber(e));
  }
}
}  // namespace

void resetForStartUp() {
  resetGraphics();
  resetDisplay();
  resetKeyboard();
  resetDrives();
  resetState();
  resetHistory();
  resetSessionPalette();
  resetSessionCopy();
}

int runProgram() { return runProgramWithFiles({}); }

// Only a normal end removes the recovery copy.
int runProgramWithFiles(const std::vector<std::string>& files) {
  int status = statusFatal;
  try {
    status = runGuarded(files);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const InternalError&) {
    // a second failure while the first was shown
  }
  endSessionCopy(status == statusQuit);
  return status;
}
