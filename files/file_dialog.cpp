/*
 * Runs the file chooser as a small state machine. `focus` holds either the element that has the
 * keyboard or a command for the loop, and an element runs until it returns the next value.
 * Commands end the loop or rebuild the lists through reload. The Listing inside the dialog carries
 * the directory and the list files from set-up to clean-up.
 */
#include "files/file_dialog.h"

#include "files/dialog_state.h"
#include "files/listing.h"
#include "platform/keys.h"

namespace {
// The reload point: new lists, the whole dialog drawn again.
void reload(FileDialog& dialog) {
  Listing& listing = dialog.listing;
  drawBusyBar();
  buildLists(listing, dialog.mask, listing.driveLetters);
  drawDialog(dialog);
  dialog.listActive = false;
  dialog.listRow = dialog.listTop = 0;
  drawFileList(dialog);
  // Both lists share these two fields, so they are zeroed again in case drawing the file list
  // moved them.
  dialog.listRow = dialog.listTop = 0;
  drawDirList(dialog);
  refreshCurrentDir(listing);
  showCurrentDir(listing);
}

DialogFocus runElement(FileDialog& dialog, DialogFocus element) {
  switch (element) {
    case nameField: return runNameField(dialog);
    case fileList: return runFileList(dialog);
    case dirList: return runDirList(dialog);
    case okButton: return runOkButton();
    default: return runCancelButton();
  }
}

// Runs the elements until the user accepts a name (true) or cancels.
bool runFocusLoop(FileDialog& dialog) {
  for (;;) {
    switch (dialog.focus) {
      case cancelDialog: return false;
      case acceptName: return true;
      case newMask:
        dialog.focus = nameField;
        reload(dialog);
        break;
      case dirChanged:
        dialog.focus = dirList;
        reload(dialog);
        break;
      default:
        if (dialog.focus == fileList && dialog.listing.fileCount == 0) {
          // An empty file list is passed over: from the name field the focus goes on to the
          // directory list, from elsewhere to the name field. previousFocus stays as it is, since
          // no element ran.
          dialog.focus = dialog.previousFocus == nameField ? dirList : nameField;
        } else {
          dialog.previousFocus = dialog.focus;
          dialog.focus = runElement(dialog, dialog.focus);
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
    default: return cancelDialog;
  }
}

std::string chooseFile(std::string_view title, std::string_view mask) {
  FileDialog dialog;
  dialog.title = title;
  dialog.mask = mask;
  dialog.name = mask;
  Listing& listing = dialog.listing;
  bool accepted;
  try {
    setUpTempFiles(listing);
    // The directory must be noted before probeDrives, which leaves the drives it reaches at their
    // roots; restoreStartDir then returns to the noted one.
    refreshCurrentDir(listing);
    showCurrentDir(listing);
    probeDrives(listing);
    restoreStartDir(listing);
    reload(dialog);
    accepted = runFocusLoop(dialog);
  } catch (...) {
    removeTempFiles(listing);  // the list files go on every way out, a fatal error included
    throw;
  }
  removeTempFiles(listing);
  return accepted ? fullName(listing, dialog.name) : std::string();
}
