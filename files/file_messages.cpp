#include "files/file_messages.h"

#include "files/file_access.h"
#include "ui/message_box.h"
#include "platform/text.h"

void reportMissingFile() {
  showMessage(missingFileText);
  waitForKey();
}

void reportUnknownFormat() {
  showMessage(unknownFormatText);
  waitForKey();
}

void reportSaveFailed() {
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
  if (!fileExists(dosName)) return true;
  showQuestion("     Datei existiert bereits !", "        Überschreiben (J) ?"_cp);
  return questionAnsweredYes();
}
