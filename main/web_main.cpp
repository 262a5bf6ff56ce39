// spritewerk for a browser tab: drive C: is the page's folder kept in
// IndexedDB, D: is absent, the list files live in the in-memory /tmp.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "files/picture_loads.h"
#include "files/session_palette.h"
#include "platform/backend.h"
#include "platform/dos/dosfs.h"
#include "platform/fatal_test_key.h"
#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/recovery_store.h"
#include "platform/web/web.h"
#include "app/recovery_copy.h"
#include "app/startup.h"
#include "store/state.h"

namespace {
// Asked while the program may be waiting in the middle of its own work:
// the error the reading leaves is put back. A palette file is taken as a
// picture is (main menu 7 loads it).
std::string uploadRefusal(std::string_view dosName) {
  int16_t lastError = state.lastError;
  std::string reason = pictureLoadRefusal(dosName);
  if (!reason.empty() && readSessionPaletteFile(dosName).refusal.empty()) reason.clear();
  state.lastError = lastError;
  return reason;
}
}  // namespace

int main() {
  umask(022);  // Emscripten's C library starts with 0777, which makes every new file unreadable
  // The in-memory /tmp is the page's alone but starts writable by all
  // without the sticky bit, which the list folder refuses as a parent.
  chmod("/tmp", 01777);
  setLanguage(pageLanguage());
  unmapAllDrives();
  mapDrive('C', "/C");
  watchForFatalTestKey();
  setRecoveryFolder("IndexedDB");  // any name: the copies are the page's own database
  setRecoveryFlush(flushSessionCopy);
  setUploadCheck(uploadRefusal);
  int status = runProgram();
  backendCloseDisplay();
  return status;
}
