/*
 * Tells the user how a load or save failed and asks before something is replaced. A failure goes
 * out twice: the exact reason on stderr, then a short message on screen that waits for a key. The
 * error-text functions turn a DOS error number into that reason; this has to happen before
 * reporting, because loadMessage opens the file again and resets lastError.
 */
#include "files/file_messages.h"

#include "files/file_access.h"
#include "ui/message_box.h"
#include "platform/console.h"
#include "platform/ending.h"
#include "platform/text.h"
#include "platform/screen_texts.h"

void reportFileLine(std::string_view utf8Name, const std::string& what) {
  // Escaping comes before the conversion because it works on UTF-8. `what` is added as it is, so
  // it must already be a single line.
  consoleErrorLine("spritewerk: " + cp437FromUtf8(escapedControls(utf8Name)) + ": " + what);
}

std::string_view loadMessage(std::string_view dosName) {
  // The test is whether the file opens for reading, so one that is there but cannot be opened gets
  // the missing-file text too.
  return screenText(fileExists(dosName) ? Text::unknownFormat : Text::missingFile);
}

void reportNotLoaded(std::string_view dosName, const std::string& reason) {
  reportFileLine(utf8FromCp437(dosName), reason);
  showMessage(loadMessage(dosName));
  waitForKey();
}

void reportSaveFailed(std::string_view dosName, const std::string& reason) {
  reportFileLine(utf8FromCp437(dosName), "cannot save: " + reason);
  showMessage(screenText(Text::saveFailed));
  waitForKey();
}

bool mayReplacePicture() {
  showQuestion(screenText(Text::replacePicture), screenText(Text::replacePictureYes));
  return questionAnsweredYes();
}

bool mayReplacePictures() {
  showQuestion(screenText(Text::replacePictures), screenText(Text::replacePicturesYes));
  return questionAnsweredYes();
}

bool mayOverwriteFile(std::string_view dosName) {
  if (!fileExists(dosName)) return true;
  showQuestion(screenText(Text::fileExists), screenText(Text::overwriteFile));
  return questionAnsweredYes();
}

std::string readErrorText(int number) {
  switch (number) {
    case errorFileNotFound:
    case errorPathNotFound: return "no such file";
    case errorDeviceUnavailable: return "lies on no drive";
    case errorPermission: return "may not be read";
    case errorPathAccess: return "not a regular file (a folder, device or FIFO)";
    default: return "cannot be read (DOS error " + std::to_string(number) + ")";
  }
}

// The same number can read differently than in readErrorText: errorPathNotFound means a missing
// file there, a missing folder here.
std::string saveErrorText(int number) {
  switch (number) {
    case errorPermission: return "may not be written (read-only)";
    case errorDiskFull: return "the disk is full";
    case errorDeviceIO: return "input/output error";
    case errorPathNotFound: return "no such folder";
    case errorPathAccess: return "a folder or device has that name";
    case errorBadFileName:
    case errorBadName: return "not a valid file name";
    case errorDeviceUnavailable: return "no such drive";
    default: return "DOS error " + std::to_string(number);
  }
}
