// spritewerk: the editor in a window.
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>

#include "main/fatal_test_key.h"
#include "platform/backend.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/keyboard.h"
#include "platform/options.h"
#include "platform/recovery_store.h"
#include "platform/sdl/display_lost.h"
#include "platform/sdl/window.h"
#include "platform/text.h"
#include "app/startup.h"

namespace {
int refuse(const std::string& message) {
  std::cerr << "spritewerk: " << escapedControls(message) << "\nTry 'spritewerk --help'.\n";
  return statusBadOption;
}

std::string folderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}
}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  std::string error = parseCommandLine(std::span<const char* const>(argv + 1, argc - 1), line);
  if (!error.empty()) return refuse(error);
  if (line.help) {
    std::cout << usageText("spritewerk");
    return 0;
  }
  if (line.version) {
    std::cout << "spritewerk " SW_VERSION "\n";
    return 0;
  }
  // C: is the first file's folder; --drive still maps over it.
  if (!line.files.empty()) mapDrive('C', folderOf(line.files[0]));
  for (const DriveOption& d : line.drives)
    if (!mapDrive(d.letter, d.folder))
      return refuse("--drive " + std::string(1, d.letter) + "=" + d.folder + ": not a folder that can be used");
  setWindowOptions(line.scale, line.fullscreen);
  const char* stateHome = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  setRecoveryFolder(defaultRecoveryFolder(stateHome ? stateHome : "", home ? home : ""));
  setFatalTestKey(fatalTestKey());
  rescueWhenDisplayIsLost();
  int status = runProgramWithFiles(line.files);
  backendCloseDisplay();
  return status;
}
