#pragma once
// The editor's own state and the procedures its key loop and tools share.
#include <cstdint>

// A screen rectangle of the rubber band, corners included.
struct BandRect {
  int16_t left, top, right, bottom;
};

struct EditorState {
  int16_t followMode = 0;  // 0 off, 1 paint with setColour, 2 with clearColour
  bool cursorVisible = true;
  bool shiftHeld = false;  // a Shift key was down at the last look
  bool bandActive = false;
  int16_t anchorCol = 0, anchorRow = 0;
  BandRect lastBand = {0, 0, 0, 0};  // as last drawn
};

// Alive while runEditor runs; made anew each time it starts.
extern EditorState editorState;

// The left panel: colour grid, set and clear swatches, help, indicators.
void drawEditorPanel();
// "on " or "off" over the two follow words of the help table.
void drawFollowIndicators();
// Follow painting, position readout, the previous and the current cell,
// the mark.
void drawCursor();
// Arrow keys move the cursor one cell with wrap-around; false for any
// other key.
bool moveCursor(int key);
// The cursor column or row for End: the centre, a half going to even.
int centreOf(int size);
// The view refreshed with the cursor mark where it was last drawn, or with
// the rubber band while one is stretched: the view as it was.
void refreshEditorView();
// The colour of the current picture under the cursor.
int colourUnderCursor();

// Starts the rubber band or moves its free corner to the cursor cell.
void stretchBand();
// Ends the band: copyRect and the clipboard take its cells.
void captureCopyRect();

// N: the onion skin's next state, its help line and the view at once.
void switchOnionSkin();
// Row 25 of the panel: the onion skin's help line and state word.
void drawOnionSkinLine();
// The view without the dots, for the screens the editor opens over it and
// for the main menu.
void hideOnionSkin();
// W: the picture 3 x 3 times until the next key, which does nothing else.
void showTilePreview();
// Row 26 of the panel: the tile preview's help line.
void drawTilePreviewLine();
