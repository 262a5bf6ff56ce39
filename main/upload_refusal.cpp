// The page's uploads: whether the editor's picture load takes the file,
// asked when it has arrived in C:'s root, so the page can say why not.
#include <emscripten.h>

#include <string>

#include "files/picture_loads.h"
#include "platform/dos/dosfs.h"
#include "store/state.h"

// Empty when the picture load takes the file, else its reason in the
// words of stderr. The program may be waiting in the middle of its own
// work: the error the reading leaves is put back.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spritewerkUploadRefusal(const char* hostName) {
  static std::string reason;
  int16_t lastError = state.lastError;
  std::string dosName;
  if (int error = dosNameOfHost(std::string("/C/") + hostName, dosName))
    reason = "not on C: (DOS error " + std::to_string(error) + ")";
  else
    reason = pictureLoadRefusal(dosName);
  state.lastError = lastError;
  return reason.c_str();
}
