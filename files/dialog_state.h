#pragma once
// The file dialog's state for one call of chooseFile, which owns it and
// hands it to its elements (name field, the two lists, the two buttons).
#include <cstdint>
#include <string>

#include "files/listing.h"

// The element that has the keyboard (4..8), or what the main loop is to do.
enum DialogFocus {
  cancelDialog = 1,
  newMask = 2,
  acceptName = 3,
  nameField = 4,
  fileList = 5,
  dirList = 6,
  okButton = 7,
  cancelButton = 8,
  dirChanged = 9,
};

struct FileDialog {
  std::string title;
  std::string mask;
  std::string name;  // at most 12 characters
  DialogFocus focus = nameField;
  DialogFocus previousFocus = nameField;
  int listTop = 0;  // as wide as the counts: every entry of a big folder can be reached
  int listRow = 0;
  bool listActive = false;
  std::string selectedName;
  Listing listing;
};

// Colours of the dialog's texts.
constexpr int dialogText = 0;
constexpr int dialogBack = 7;
constexpr int dialogHighlight = 15;

// ENTER, TAB, Shift+TAB and ESC hand the keyboard on.
bool leavesElement(int key);
// The focus after ENTER, TAB or Shift+TAB; ESC cancels everywhere.
DialogFocus focusAfter(int key, DialogFocus onEnter, DialogFocus onTab, DialogFocus onShiftTab);

// --- drawing (dialog_draw.cpp) ------------------------------------------
// The rows of the layout, title bar first, "Vorschau:" last.
void drawDialog(const FileDialog& dialog);
// shownDir at row 15, shortened to 36 characters.
void showCurrentDir(const Listing& listing);
// Before the slow listing steps: 30 grey blanks at row 14.
void drawBusyBar();
// Column of a title centred in the title bar, a half to the even neighbour.
int titleColumn(int length);
// `realDir`, "\" when it is no root, and the name without trailing blanks.
std::string fullName(const Listing& listing, const std::string& name);
// Trailing blanks are never part of a name.
std::string withoutTrailingBlanks(std::string text);

// --- the lists (dialog_lists.cpp) ---------------------------------------
void clampList(FileDialog& dialog, int count);
void drawFileList(FileDialog& dialog);
void drawDirList(FileDialog& dialog);
DialogFocus runFileList(FileDialog& dialog);
DialogFocus runDirList(FileDialog& dialog);

// --- name field and buttons (dialog_fields.cpp) -------------------------
DialogFocus runNameField(FileDialog& dialog);
DialogFocus runOkButton();
DialogFocus runCancelButton();
