// spritewerk: the editor in a window.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <span>
#include <string>

#include "platform/fatal_test_key.h"
#include "platform/backend.h"
#include "platform/dos/dosfs.h"
#include "platform/dos/host_fd.h"
#include "platform/ending.h"
#include "platform/environment.h"
#include "platform/input_record.h"
#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/options.h"
#include "platform/recovery_store.h"
#include "platform/sdl/display_lost.h"
#include "platform/sdl/window.h"
#include "platform/text.h"
#include "app/recovery_copy.h"
#include "app/startup.h"

namespace {
// Control characters in the message are escaped because it can quote text from the command line.
// The bad-option status is returned so that main can end with it directly.
int refuse(const std::string& message) {
  std::cerr << "spritewerk: " << escapedControls(message) << "\nTry 'spritewerk --help'.\n";
  return statusBadOption;
}

// SPRITEWERK_TRACE_SESSION=FILE, for the reliability run: a line per
// state of the session after keys, "NANOSECONDS DIGEST" (CLOCK_REALTIME,
// FNV-1a of the bytes a recovery copy of it holds), written at once.
int sessionTraceFd = -1;

void traceSession(std::span<const uint8_t> session) {
  uint64_t digest = 14695981039346656037ull;
  // FNV-1a takes the XOR before the multiplication, and the product wraps modulo 2^64. An empty
  // session therefore gives the starting value 14695981039346656037.
  for (uint8_t b : session) digest = (digest ^ b) * 1099511628211ull;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The whole line is built first, so that a single write appends it. With 2 s and 5 ns it starts
  // with 2000000005.
  std::string line = std::to_string(now.tv_sec * 1000000000ll + now.tv_nsec) + " " + std::to_string(digest) + "\n";
  (void)!write(sessionTraceFd, line.data(), line.size());
}

// Without the variable, or when the file cannot be opened, no trace function is set and the editor
// runs as usual.
void traceSessionWhenAsked() {
  const char* path = std::getenv("SPRITEWERK_TRACE_SESSION");
  if (!path) return;
  sessionTraceFd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (sessionTraceFd >= 0) setSessionTrace(traceSession);
}

// --record FILE: every piece of the script written at once, so that a
// killed program leaves each event up to its last key.
int recordFd = -1;

// A failed write (a full disk) loses that piece, not the session.
void writeRecord(std::string_view text) { writeAll(recordFd, text.data(), text.size()); }

// An empty text when the file is open, else why not. Only a regular file
// is written; no FIFO or device may block the start.
std::string openRecording(const std::string& file) {
  recordFd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  struct stat st {};
  if (recordFd < 0) return "--record " + file + ": " + std::strerror(errno);
  if (fstat(recordFd, &st) != 0 || !S_ISREG(st.st_mode)) return "--record " + file + ": not a regular file";
  return "";
}

// The input is always kept, for the script a fatal error leaves; the head
// says what the session ran with, for whoever replays it.
void keepInput() {
  startInputRecord(recordFd >= 0 ? writeRecord : nullptr);
  recordHeadLine("spritewerk " SW_VERSION);
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (std::string folder = dosDriveFolder(letter); !folder.empty())
      recordHeadLine("drive " + std::string(1, letter) + ": " + folder);
  std::string lang(languageCode(language()));
  recordHeadLine("language " + lang);
  recordHeadLine("replay it with: spritewerk-replay --drive C=FOLDER --lang " + lang + " SCRIPT");
}

// "a/b.kel" gives "a" and "b.kel" gives ".". "/b.kel" needs its own case, since cutting at
// position 0 would leave an empty name instead of "/".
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
  setLanguage(line.languageChosen ? line.language : languageOfLocale(environmentValue));
  if (!line.record.empty())
    if (std::string failed = openRecording(line.record); !failed.empty()) return refuse(failed);
  keepInput();
  setWindowOptions(line.scale, line.fullscreen);
  const char* stateHome = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  setRecoveryFolder(defaultRecoveryFolder(stateHome ? stateHome : "", home ? home : ""));
  traceSessionWhenAsked();
  watchForFatalTestKey();
  rescueWhenDisplayIsLost();
  int status = runProgramWithFiles(line.files);
  recordEnd(status);
  backendCloseDisplay();
  return status;
}
