/*
 * Lets the user pick one of 256 colours on a 16 x 16 grid with the arrow keys. chooseColour draws
 * the fixed parts once, then polls keys and redraws the markers, swatch and numbers after each
 * move. The selection is held twice, as q and as the cursor in the shared state, and moveSelection
 * changes both together. The choice is left in state.setColour or state.clearColour.
 */
#include "editor/choose_colour.h"

#include <cmath>
#include <string>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/text.h"
#include "ui/help.h"
#include "store/state.h"
#include "store/view.h"
#include "platform/screen_texts.h"

namespace {
// The red, green and blue lines: text row and colour.
struct ComponentLine {
  int row, colour;
};
// The order must be that of componentValues, as redraw pairs them by position. The rows are those
// of the labels in drawScreen.
constexpr ComponentLine componentLines[3] = {{25, 40}, {26, 2}, {27, 9}};

// The markers point at the selected column from above and below and at
// the selected row from the left and right.
void drawMarkers() {
  // The four strips around the grid are wiped first, or the markers of the last position would
  // stay beside the new ones.
  fillRect(modeReplace, 0, 1, 400, 180, 418);
  fillRect(modeReplace, 0, 1, 583, 180, 598);
  fillRect(modeReplace, 0, 1, 400, 13, 598);
  fillRect(modeReplace, 0, 178, 400, 188, 598);
  // Cells are 10 pixels apart, so column 15 puts the marker at 15 + 150 = 165.
  drawTextVertical(modeReplace, 15, 0, "<", 15 + 10 * state.cursorX, 417);
  drawTextVertical(modeReplace, 15, 0, ">", 15 + 10 * state.cursorX, 591);
  drawText(modeReplace, 15, 0, ">", 5, 419 + 10 * state.cursorY);
  drawText(modeReplace, 15, 0, "<", 178, 419 + 10 * state.cursorY);
}

// A swatch shows a colour of the pictures' palette.
void fillSwatch(int colour, int top, int bottom) {
  PictureInk ink;
  fillRect(modeReplace, colour, 200, top, 250, bottom);
}

// Numbers are padded to three digits so that a shorter one covers all of a longer one: 7 is drawn
// as 007 over 123.
void redraw(int q) {
  drawMarkers();
  fillSwatch(q, 350, 390);
  drawTextAt(23, 18, zeroPadded(q, 3), 15, 0);
  std::array<int, 3> values = componentValues(q);
  for (int k = 0; k < 3; ++k) drawTextAt(componentLines[k].row, 10, zeroPadded(values[k], 3), componentLines[k].colour, 0);
  for (int k = 0; k < 3; ++k)
    drawTextAt(componentLines[k].row, 16, zeroPadded(componentPercent(values[k]), 3) + "%", componentLines[k].colour, 0);
}

void drawScreen() {
  fillRect(modeReplace, 0, 1, 80, helpPanelRight, 418);
  // The frame lies one pixel outside the swatch, so refilling the swatch leaves it intact.
  drawRect(modeReplace, 8, 199, 349, 251, 391);
  fillSwatch(state.setColour, 350, 390);
  drawTextAt(23, 2, screenText(Text::chosenColour), 15, 0);
  drawTextAt(25, 2, screenText(Text::redLine), 40, 0);
  drawTextAt(26, 2, screenText(Text::greenLine), 2, 0);
  drawTextAt(27, 2, screenText(Text::blueLine), 9, 0);
}

// One cell with wrap-around within the row or column, keeping
// q = 16 * cursorY + cursorX; false for a key that is no arrow.
bool moveSelection(int key, int& q) {
  // References, so every step changes the shared cursor directly.
  int16_t& col = state.cursorX;
  int16_t& row = state.cursorY;
  if (key == keyLeft) {
    if (col > 0) --col, --q;
    else col = 15, q += 15;
  } else if (key == keyRight) {
    // From column 15 of row 1, q = 31, the right arrow goes to column 0 of the same row, q = 16.
    if (col < 15) ++col, ++q;
    else col = 0, q -= 15;
  } else if (key == keyUp) {
    // From the top row, q = 5 goes to 245, the same column in row 15.
    if (row > 0) --row, q -= 16;
    else row = 15, q += 240;
  } else if (key == keyDown) {
    if (row < 15) ++row, q += 16;
    else row = 0, q -= 240;
  } else {
    return false;
  }
  return true;
}
}  // namespace

// The cast keeps the index within 0..255. Red is in the high byte: 0x102030 gives 16, 32 and 48.
std::array<int, 3> componentValues(int colour) {
  uint32_t rgb = sessionPalette()[static_cast<uint8_t>(colour)];
  return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)};
}

// Rounds to the nearest whole percent: 128 gives 50.2 and so 50, while 1 gives 0.
int componentPercent(int value) { return value == 0 ? 0 : static_cast<int>(std::nearbyint(value * 100.0 / 255)); }

// The start colour must be 0..255 to lie on the grid; 200 gives column 8 of row 12.
void chooseColour(int startColour) {
  int q = startColour;
  state.cursorX = static_cast<int16_t>(q % 16);
  state.cursorY = static_cast<int16_t>(q / 16);
  drawScreen();
  redraw(q);
  showHelpTable(HelpTable::colourChoice, 14);
  for (;;) {
    // Letters are compared in upper case, so m works as M does. A key without a meaning here just
    // leads to the next poll.
    int key = upperKey(pollKey());
    if (moveSelection(key, q)) {
      redraw(q);
    } else if (key == keySpace || key == keyEnter) {
      state.setColour = static_cast<int16_t>(q);
      // The chosen colour gets its own swatch, below the one that follows the cursor.
      fillSwatch(q, 440, 480);
      redraw(q);
      return;
    } else if (key == keyDelete) {
      state.clearColour = static_cast<int16_t>(q);
      fillSwatch(q, 520, 560);
      redraw(q);
      return;
    } else if (key == keyEsc) {
      // Leaves both chosen colours unchanged, though the shared cursor stays where it was moved.
      return;
    } else if (key == 'M') {
      // Saving does not end the choice; the loop goes on with the same selection.
      savePaletteImage();
    }
  }
}
