/*
 * Puts the outcome of loads and saves before the user: messages and yes/no questions in the
 * message box, reasons in English for stderr. Reading and saving have separate reason texts,
 * because the same DOS error number can mean something different to the user in each case.
 */
#include "files/file_messages.h"

#include "files/file_access.h"
#include "ui/message_box.h"
#include "platform/console.h"
#include "platform/ending.h"
#include "platform/text.h"

void reportMissingFile() {
  showMessage(missingFileText);
  waitForKey();
}

void reportUnknownFormat() {
  showMessage(unknownFormatText);
  waitForKey();
}

void reportSaveFailed(std::string_view dosName, const std::string& reason) {
  // The name goes through UTF-8 and back so that escapedControls can replace control characters
  // before the console gets them.
  std::string name = cp437FromUtf8(escapedControls(utf8FromCp437(dosName)));
  // Written before the box, so the reason is already out while waitForKey blocks.
  consoleErrorLine("spritewerk: " + name + ": cannot save: " + reason);
  showMessage("  Speichern fehlgeschlagen !");
  waitForKey();
}

bool mayReplacePicture() {
  showQuestion("    Existierendes Bild über-   "_cp, "         schreiben (J) ?  ");
  return questionAnsweredYes();
}

bool mayReplacePictures() {
  showQuestion("   Existierende Bilder über-   "_cp, "         schreiben (J) ?  ");
  return questionAnsweredYes();
}

bool mayOverwriteFile(std::string_view dosName) {
  // A free name needs no question. fileExists resets lastError, so a caller that needs an earlier
  // number must read it first.
  if (!fileExists(dosName)) return true;
  showQuestion("     Datei existiert bereits !", "        Überschreiben (J) ?"_cp);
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

std::string saveErrorText(int number) {
  switch (number) {
    case errorPermission: return "may not be written (read-only)";
    case errorDiskFull: return "the disk is full";
    case errorDeviceIO: return "input/output error";
    // A new file needs just its folder to exist, so this number blames the folder here but the
    // file in readErrorText.
    case errorPathNotFound: return "no such folder";
    case errorPathAccess: return "a folder or device has that name";
    case errorBadFileName:
    case errorBadName: return "not a valid file name";
    case errorDeviceUnavailable: return "no such drive";
    // Other numbers are shown as they are: 58, left by saveNewFile for a taken name, gives "DOS
    // error 58".
    default: return "DOS error " + std::to_string(number);
  }
}
