/*
 * Runs the name field and the two buttons of the file dialog. Each run function holds the keyboard
 * until a key leaves its element, then returns the DialogFocus that says what comes next. TAB goes
 * from the name to the files, the directories, OK, Cancel and back to the name, and Shift+TAB goes
 * the other way. What is typed stays in dialog.name, which the file list also fills.
 */
#include <string>

#include "files/dialog_state.h"
#include "files/listing.h"
#include "ui/message_box.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "store/view.h"
#include "platform/screen_texts.h"

namespace {
// Eight characters, the dot and three for the extension.
constexpr int maxNameLength = 12;
constexpr int fieldColumn = 44;

// A backslash, colon or blank is not among these, so a path cannot be typed; such keys ring the
// bell.
bool nameCharacter(int key) {
  return key == '.' || key == '-' || key == '*' || key == '?' || (key >= '0' && key <= '9') ||
         (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

bool isMask(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The "_" marks the typing position; the blank after it wipes the old mark when a character was
// deleted.
void drawName(const FileDialog& dialog, int foreground) { drawTextAt(13, fieldColumn, dialog.name + "_ ", foreground, dialogBack); }

void drawButtons(int okColour, int cancelColour) {
  drawTextAt(31, 37, screenText(Text::okButton), okColour, dialogBack);
  drawTextAt(31, 54, screenText(Text::cancelButton), cancelColour, dialogBack);
}

void drawButtonRow() { drawTextAt(31, 37, screenText(Text::buttonRow), dialogText, dialogBack); }

// One of the two buttons has the keyboard, drawn white.
DialogFocus runButton(int okColour, int cancelColour, DialogFocus onEnter, DialogFocus onTab, DialogFocus onShiftTab) {
  drawButtons(okColour, cancelColour);
  for (;;) {
    int key = upperKey(waitForKey());
    // Puts the row back in its normal colours when another element gets the keyboard; ENTER and
    // ESC leave the button white.
    if (key == keyTab || key == keyShiftTab) drawButtonRow();
    if (leavesElement(key)) return focusAfter(key, onEnter, onTab, onShiftTab);
    consoleBell();
  }
}

// ENTER on a name with "*" or "?" makes it the mask.
DialogFocus enterName(FileDialog& dialog) {
  // A plain name is accepted as it stands and the mask is left alone.
  if (!isMask(dialog.name)) return acceptName;
  removeTempFiles(dialog.listing);  // the lists are built anew for the new mask
  dialog.mask = dialog.name;
  return newMask;
}
}  // namespace

// Keys come as typed: no upper case here.
DialogFocus runNameField(FileDialog& dialog) {
  // 14 columns hold the longest name, 12, plus the mark and its blank.
  drawTextAt(13, fieldColumn, std::string(14, ' '), dialogHighlight, dialogBack);
  drawName(dialog, dialogHighlight);
  for (;;) {
    int key = waitForKey();
    if (nameCharacter(key)) {
      // A thirteenth character is dropped without the bell.
      if (dialog.name.size() < maxNameLength) dialog.name += static_cast<char>(key);
      drawName(dialog, dialogHighlight);
    } else if (key == keyBackspace) {
      // pop_back on an empty string is undefined.
      if (!dialog.name.empty()) dialog.name.pop_back();
      drawName(dialog, dialogHighlight);
    } else if (key == keyTab || key == keyShiftTab) {
      drawName(dialog, dialogText);
      return key == keyTab ? fileList : cancelButton;
    } else if (key == keyEnter) {
      return enterName(dialog);
    } else if (key == keyEsc) {
      return cancelDialog;
    } else {
      consoleBell();
    }
  }
}

DialogFocus runOkButton() { return runButton(dialogHighlight, dialogText, acceptName, cancelButton, dirList); }

DialogFocus runCancelButton() { return runButton(dialogText, dialogHighlight, cancelDialog, nameField, okButton); }
