/*
 * Shows the file list and the directory list and moves the highlight in them. Both use the same
 * listTop, listRow and listActive, so just one can be active at a time and each starts again at
 * its top. A key changes the position without regard to limits; the redraw that follows corrects
 * it with clampList, reads the visible records and notes the highlighted name. On leaving, a list
 * is drawn once more without its highlight.
 */
#include <string>

#include "files/dialog_state.h"
#include "files/listing.h"
#include "ui/message_box.h"
#include "files/preview.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "store/view.h"
#include "platform/screen_texts.h"

namespace {
// Must match the rows 19 to 28 that drawDialog frames.
constexpr int shownRows = 10;

// The record's name field without its padding, then its extension field.
std::string entryName(const std::string& record) {
  // A record needs at least 8 characters, or substr(8) throws. Blanks after the extension stay
  // here; fullName removes them.
  return withoutTrailingBlanks(record.substr(0, 8)) + record.substr(8);
}

// Ten records at most from listTop on, the highlighted one giving selectedName.
void drawListRows(FileDialog& dialog, ListFile list, int count, int column) {
  clampList(dialog, count);
  for (int r = 0; r < shownRows && dialog.listTop + r < count; ++r) {
    std::string record = readListRecord(dialog.listing, list, dialog.listTop + r);
    bool highlighted = dialog.listActive && r == dialog.listRow;
    // Set for the active list alone, so the last choice survives the redraw that takes the
    // highlight away.
    if (highlighted) dialog.selectedName = entryName(record);
    drawTextAt(19 + r, column, record, highlighted ? dialogHighlight : dialogText, dialogBack);
  }
}

void previewSelected(const FileDialog& dialog) {
  if (!previewFile(fullName(dialog.listing, dialog.selectedName))) clearPreviewSquare();
}

// Up, Down, Home and End; false for any other key.
bool moveHighlight(FileDialog& dialog, int key, int count) {
  // May leave listRow at -1 or past the end, so a redraw has to come before the position is used.
  switch (key) {
    case keyUp: --dialog.listRow; return true;
    case keyDown: ++dialog.listRow; return true;
    case keyHome: dialog.listRow = dialog.listTop = 0; return true;
    // With 25 records, clampList turns row and top 25 into row 9 and top 15, which is record 24,
    // the last. With 4 records it gives row 3 and top 0.
    case keyEnd: dialog.listRow = dialog.listTop = count; return true;
    default: return false;
  }
}

// Moves the highlight until ENTER, TAB, Shift+TAB or ESC, which it returns;
// other keys ring the bell.
int runList(FileDialog& dialog, int count, void (*draw)(FileDialog&)) {
  for (;;) {
    int key = upperKey(waitForKey());
    if (moveHighlight(dialog, key, count))
      draw(dialog);
    else if (leavesElement(key))
      return key;
    else
      consoleBell();
  }
}

void startList(FileDialog& dialog) {
  // Must come before the first draw, which highlights and picks a name just for an active list.
  dialog.listActive = true;
  dialog.listRow = dialog.listTop = 0;
}
}  // namespace

// Stepping past either edge scrolls by one: row 10 with top 3 becomes row 9 with top 4, and row -1
// with top 4 becomes row 0 with top 3. The test for a negative row comes last because an empty
// list makes row -1 in the first step; it ends with both at 0.
void clampList(FileDialog& dialog, int count) {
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

void drawFileList(FileDialog& dialog) {
  int count = dialog.listing.fileCount;
  // Returns before any clamping or preview.
  if (count == 0) {
    drawTextAt(22, 35, screenText(Text::noFilesFirst), dialogText, dialogBack);
    drawTextAt(23, 35, screenText(Text::noFilesSecond), dialogText, dialogBack);
    return;
  }
  drawListRows(dialog, ListFile::files, count, 34);
  if (dialog.listActive)
    previewSelected(dialog);
  else
    clearPreviewSquare();
}

void drawDirList(FileDialog& dialog) { drawListRows(dialog, ListFile::directories, dialog.listing.dirCount, 54); }

DialogFocus runFileList(FileDialog& dialog) {
  startList(dialog);
  drawFileList(dialog);
  int key = runList(dialog, dialog.listing.fileCount, drawFileList);
  // ENTER only copies the name into the field, which gets the keyboard next; accepting it takes
  // another ENTER there.
  if (key == keyEnter) dialog.name = dialog.selectedName;
  dialog.listActive = false;
  // With listActive off, this also clears the preview.
  drawFileList(dialog);
  return focusAfter(key, nameField, dirList, nameField);
}

DialogFocus runDirList(FileDialog& dialog) {
  startList(dialog);
  drawDirList(dialog);
  int key = runList(dialog, dialog.listing.dirCount, drawDirList);
  dialog.listActive = false;
  drawDirList(dialog);
  if (key == keyEnter) {
    // Drawn first, so that the bar is on screen while the directory is entered.
    drawBusyBar();
    enterEntry(dialog.selectedName);
  }
  return focusAfter(key, dirChanged, okButton, fileList);
}
