// The page's remove buttons: a file of C:'s root, named as the host holds it.
#include <emscripten.h>

#include <string>

#include "platform/dos/dosfs.h"
#include "platform/ending.h"

// 0 when the file is gone, else the DOS error number. Nothing is reported
// to the program, which may be waiting in the middle of its own work.
extern "C" EMSCRIPTEN_KEEPALIVE int spritewerkRemoveFile(const char* hostName) {
  const std::string name = hostName;
  if (name.empty() || name.starts_with('.') || name.find('/') != std::string::npos) return errorFileNotFound;
  std::string dosName;
  if (int error = dosNameOfHost("/C/" + name, dosName)) return error;
  return dosRemoveFile(dosName);
}
