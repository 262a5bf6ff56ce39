// The page's remove buttons and upload reports: a file of C:'s root, named
// as the host holds it.
#include <emscripten.h>

#include <string>

#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/web/web.h"

namespace {
std::string (*uploadCheck)(std::string_view dosName) = nullptr;
}  // namespace

void setUploadCheck(std::string (*refusal)(std::string_view dosName)) { uploadCheck = refusal; }

// 0 when the file is gone, else the DOS error number. Nothing is reported
// to the program, which may be waiting in the middle of its own work.
extern "C" EMSCRIPTEN_KEEPALIVE int spritewerkRemoveFile(const char* hostName) {
  const std::string name = hostName;
  if (name.empty() || name.starts_with('.') || name.find('/') != std::string::npos) return errorFileNotFound;
  std::string dosName;
  if (int error = dosNameOfHost("/C/" + name, dosName)) return error;
  return dosRemoveFile(dosName);
}

// The upload check's answer for the file, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spritewerkUploadRefusal(const char* hostName) {
  static std::string reason;
  std::string dosName;
  if (int error = dosNameOfHost(std::string("/C/") + hostName, dosName))
    reason = "not on C: (DOS error " + std::to_string(error) + ")";
  else
    reason = uploadCheck ? uploadCheck(dosName) : std::string();
  return reason.c_str();
}
