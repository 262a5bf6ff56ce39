/*
 * Runs the file dialog as a loop over one shared value, dialog.focus. An element runs until it
 * returns the next focus, or a code that ends the dialog or asks for new lists. chooseFile resets
 * this state, prepares the list files and drives, and loads the first lists before the loop
 * starts.
 */
#include "files/file_dialog.h"

#include "files/dialog_state.h"
#include "files/listing.h"
#include "platform/keys.h"

FileDialog dialog;

namespace {
// The reload point: new lists, the whole dialog drawn again.
void reload() {
  drawBusyBar();
  buildLists(dialog.mask, driveLetters);
  drawDialog();
  dialog.listActive = false;
  // Both lists share listTop and listRow, so these are zeroed before each draw to show either list
  // from its first entry.
  dialog.listRow = dialog.listTop = 0;
  drawFileList();
  dialog.listRow = dialog.listTop = 0;
  drawDirList();
  refreshCurrentDir();
  showCurrentDir();
}

DialogFocus runElement(DialogFocus element) {
  switch (element) {
    case nameField: return runNameField();
    case fileList: return runFileList();
    case dirList: return runDirList();
    case okButton: return runOkButton();
    default: return runCancelButton();
  }
}

// Runs the elements until the user accepts a name (true) or cancels.
bool runFocusLoop() {
  for (;;) {
    switch (dialog.focus) {
      case cancelDialog: return false;
      case acceptName: return true;
      case newMask:
        // Replaces the request code; left in place, it would make the loop reload for ever.
        dialog.focus = nameField;
        reload();
        break;
      case dirChanged:
        dialog.focus = dirList;
        reload();
        break;
      default:
        if (dialog.focus == fileList && fileCount == 0) {
          // An empty file list is passed over in the direction of travel: coming from the name
          // field (4) leads to the directories (6), coming from elsewhere leads back to 4.
          dialog.focus = dialog.previousFocus == nameField ? dirList : nameField;
        } else {
          dialog.previousFocus = dialog.focus;
          dialog.focus = runElement(dialog.focus);
        }
    }
  }
}
}  // namespace

bool leavesElement(int key) { return key == keyEnter || key == keyTab || key == keyShiftTab || key == keyEsc; }

DialogFocus focusAfter(int key, DialogFocus onEnter, DialogFocus onTab, DialogFocus onShiftTab) {
  switch (key) {
    case keyEnter: return onEnter;
    case keyTab: return onTab;
    case keyShiftTab: return onShiftTab;
    // Keys other than the three above cancel, so call this only with a key that leavesElement
    // accepts.
    default: return cancelDialog;
  }
}

std::string chooseFile(std::string_view title, std::string_view mask) {
  dialog = FileDialog{};
  dialog.title = title;
  dialog.mask = mask;
  dialog.name = mask;
  bool accepted;
  try {
    setUpTempFiles();
    // Must precede probeDrives, which moves the drives to their roots: restoreStartDir goes back
    // to the realDir noted here.
    refreshCurrentDir();
    showCurrentDir();
    probeDrives();
    restoreStartDir();
    reload();
    accepted = runFocusLoop();
  } catch (...) {
    removeTempFiles();  // the list files go on every way out, a fatal error included
    throw;
  }
  removeTempFiles();
  return accepted ? fullName(dialog.name) : std::string();
}
