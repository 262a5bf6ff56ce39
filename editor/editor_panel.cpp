#include <string>

#include "editor/editor_state.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "ui/help.h"
#include "store/state.h"
#include "store/view.h"
#include "platform/screen_texts.h"

namespace {
// Colour 16r + c is the square at column c, row r; each is drawn 11 pixels
// wide and high, so the next one covers its last column and row.
void drawColourGrid() {
  drawRect(modeReplace, 8, 15, 419, 177, 581);
  PictureInk ink;
  for (int r = 0; r <= 15; ++r)
    for (int c = 0; c <= 15; ++c) fillRect(modeReplace, 16 * r + c, 16 + 10 * c, 420 + 10 * r, 26 + 10 * c, 430 + 10 * r);
}

void drawSwatch(std::string_view label, int colour, int top) {
  drawText(modeReplace, 7, 0, std::string(label) + zeroPadded(colour, 3), 190, top);
  drawRect(modeReplace, 8, 199, top + 19, 251, top + 61);
  PictureInk ink;
  fillRect(modeReplace, colour, 200, top + 20, 250, top + 60);
}

void drawIndicator(int row, bool on) {
  if (on)
    drawTextAt(row, 32, screenText(Text::followOn), 14, 0);
  else
    drawTextAt(row, 32, screenText(Text::followOff), 7, 0);
}
}  // namespace

void drawFollowIndicators() {
  drawIndicator(16, editorState.followMode == 1);
  drawIndicator(17, editorState.followMode == 2);
}

void drawEditorPanel() {
  clearHelpPanel();
  drawColourGrid();
  drawSwatch(screenText(Text::setSwatch), state.setColour, 420);
  drawSwatch(screenText(Text::clearSwatch), state.clearColour, 500);
  showHelpTable(HelpTable::editor, 7);
  drawFollowIndicators();
  drawOnionSkinLine();
  drawTilePreviewLine();
}
