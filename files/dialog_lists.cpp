/*
 * Shows the file and directory lists and moves a highlight through them. A key changes
 * dialog.listRow or dialog.listTop without any check; the redraw that follows calls clampList to
 * bring them into range and stores the highlighted entry in dialog.selectedName, which preview and
 * ENTER then use. Both lists share this one position, so each starts again at the top when it gets
 * the keyboard.
 */
#include <string>

#include "files/dialog_state.h"
#include "files/listing.h"
#include "ui/message_box.h"
#include "files/preview.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "store/view.h"

namespace {
constexpr int shownRows = 10;

// The record's name field without its padding, then its extension field.
std::string entryName(const std::string& record) {
  // The record must have at least 8 characters, or substr(8) throws. Blanks at the end stay here
  // and are dropped by fullName.
  return withoutTrailingBlanks(record.substr(0, 8)) + record.substr(8);
}

// Ten records at most from listTop on, the highlighted one giving selectedName.
void drawListRows(ListFile list, int count, int column) {
  clampList(count);
  for (int r = 0; r < shownRows && dialog.listTop + r < count; ++r) {
    std::string record = readListRecord(list, dialog.listTop + r);
    bool highlighted = dialog.listActive && r == dialog.listRow;
    if (highlighted) dialog.selectedName = entryName(record);
    drawTextAt(19 + r, column, record, highlighted ? dialogHighlight : dialogText, dialogBack);
  }
}

void previewSelected() {
  if (!previewFile(fullName(dialog.selectedName))) clearPreviewSquare();
}

// Up, Down, Home and End; false for any other key.
bool moveHighlight(int key, int count) {
  switch (key) {
    case keyUp: --dialog.listRow; return true;
    case keyDown: ++dialog.listRow; return true;
    case keyHome: dialog.listRow = dialog.listTop = 0; return true;
    // Deliberately too far: with 25 entries both become 25, and clampList turns that into top 15
    // and row 9, the last entry.
    case keyEnd: dialog.listRow = dialog.listTop = count; return true;
    default: return false;
  }
}

// Moves the highlight until ENTER, TAB, Shift+TAB or ESC, which it returns;
// other keys ring the bell.
int runList(int count, void (*draw)()) {
  for (;;) {
    int key = upperKey(waitForKey());
    if (moveHighlight(key, count))
      draw();
    else if (leavesElement(key))
      return key;
    else
      consoleBell();
  }
}

void startList() {
  dialog.listActive = true;
  dialog.listRow = dialog.listTop = 0;
}
}  // namespace

// Turns a highlight that left the window into scrolling. Down from row 9 gives row 10, which
// becomes row 9 with top one higher; Up from row 0 gives -1, which becomes row 0 with top one
// lower. With fewer than ten entries top ends at 0, and an empty list ends at row 0, top 0.
void clampList(int count) {
  int& row = dialog.listRow;
  int& top = dialog.listTop;
  if (row > count - 1) row = count - 1;
  if (row > shownRows - 1) {
    row = shownRows - 1;
    ++top;
  }
  if (top + shownRows > count) top = count - shownRows;
  if (top < 0) top = 0;
  if (row < 0) {
    row = 0;
    if (--top < 0) top = 0;
  }
}

void drawFileList() {
  if (fileCount == 0) {
    drawTextAt(22, 35, "  keine", dialogText, dialogBack);
    drawTextAt(23, 35, " Dateien", dialogText, dialogBack);
    return;
  }
  drawListRows(ListFile::files, fileCount, 34);
  if (dialog.listActive)
    previewSelected();
  else
    clearPreviewSquare();
}

void drawDirList() { drawListRows(ListFile::directories, dirCount, 54); }

DialogFocus runFileList() {
  startList();
  drawFileList();
  int key = runList(fileCount, drawFileList);
  // ENTER only copies the name into the field and moves the focus there; accepting it takes
  // another ENTER in the name field.
  if (key == keyEnter) dialog.name = dialog.selectedName;
  dialog.listActive = false;
  drawFileList();
  return focusAfter(key, nameField, dirList, nameField);
}

DialogFocus runDirList() {
  startList();
  drawDirList();
  int key = runList(dirCount, drawDirList);
  // With the list inactive the redraw removes the highlight and leaves selectedName untouched, so
  // enterEntry below still gets the chosen entry.
  dialog.listActive = false;
  drawDirList();
  if (key == keyEnter) {
    drawBusyBar();
    enterEntry(dialog.selectedName);
  }
  return focusAfter(key, dirChanged, okButton, fileList);
}
