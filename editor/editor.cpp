#include "editor/editor.h"

#include "animation/animation_menu.h"
#include "editor/choose_colour.h"
#include "editor/editor_state.h"
#include "editor/tools.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "store/history.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"
#include "store/view_dots.h"

EditorState editorState;

namespace {
// What a key leaves the loop for: the next pass, a restart with the view
// redrawn and the cursor at (0, 0), one with the panel and cursor redrawn,
// or the end.
enum class After { nextPass, restartView, restartPanel, leave };

// A move redraws the cursor, or moves the band's free corner while Shift is held.
void afterMove() {
  if (editorState.shiftHeld)
    stretchBand();
  else
    drawCursor();
}

// The band starts on the first pass that sees Shift down and ends on the
// first that sees it up.
void lookAtShift() {
  if (shiftDown()) {
    if (editorState.shiftHeld) return;
    if (!state.gridOn) drawGrid();
    state.prevCursorX = state.cursorX;
    state.prevCursorY = state.cursorY;
    stretchBand();
    editorState.shiftHeld = true;
    return;
  }
  editorState.shiftHeld = false;
  if (editorState.bandActive) captureCopyRect();
}

void setUnderCursor(int colour) {
  slotTable.changed[state.currentSlot] = true;
  setPixel(modeReplace, colour, slotOriginX(state.currentSlot) + state.cursorX, slotOriginY(state.currentSlot) + state.cursorY);
  drawZoomCell(state.cursorX, state.cursorY);
}

// F11 and F12 switch their own mode on, or off when it is on.
void switchFollowMode(int16_t mode) {
  editorState.followMode = editorState.followMode == mode ? 0 : mode;
  drawFollowIndicators();
  drawCursor();
}

bool moveOrJump(int key) {
  if (moveCursor(key)) return true;
  if (key == keyHome) {
    state.cursorX = 0;
    state.cursorY = 0;
    return true;
  }
  if (key == keyEnd) {
    state.cursorX = static_cast<int16_t>(centreOf(slotTable.width[state.currentSlot]));
    state.cursorY = static_cast<int16_t>(centreOf(slotTable.height[state.currentSlot]));
    return true;
  }
  return false;
}

// The keys that end with drawCursor alone.
bool actThenDrawCursor(int key) {
  switch (key) {
    case 'H': flipTopBottom(); break;
    case 'V': flipLeftRight(); break;
    case 'L': scrollWrap(scrollLeft); break;
    case 'R': scrollWrap(scrollRight); break;
    case 'U': scrollWrap(scrollUp); break;
    case 'D': scrollWrap(scrollDown); break;
    case 'T': swapColour(colourUnderCursor()); break;
    case keySpace: setUnderCursor(state.setColour); break;
    case keyDelete: setUnderCursor(state.clearColour); break;
    default: return false;
  }
  drawCursor();
  return true;
}

// The keys that are followed by refreshView and drawCursor.
bool actThenRefresh(int key) {
  switch (key) {
    case 'G': fillConnected(state.cursorX, state.cursorY, colourUnderCursor()); break;
    case 'B': fillArea(); break;
    case 'K':
    case keyInsert: pasteClipboard(); break;
    case 'O': state.gridOn = !state.gridOn; break;
    default: return false;
  }
  refreshView();
  drawCursor();
  return true;
}

// The keys that leave the loop: a restart or the end; any other key is ignored.
After leaveLoopFor(int key) {
  if (key == 'F') {
    hideOnionSkin();
    chooseColour(colourUnderCursor());
    state.cursorX = state.prevCursorX;
    state.cursorY = state.prevCursorY;
    return After::restartPanel;
  }
  if (key == 'A') {
    showViewDots(false);  // the menu clears the view at once
    runAnimationMenu();
    return After::restartView;
  }
  if (int k = functionKeyNumber(key)) {
    state.currentSlot = static_cast<int16_t>(k);
    return After::restartView;
  }
  if (key == keyEsc) {
    editorState.cursorVisible = false;
    drawCursor();
    return After::leave;
  }
  return After::nextPass;
}

After actOnKey(int key) {
  if (moveOrJump(key))
    afterMove();
  else if (key == keyF11 || key == keyF12)
    switchFollowMode(key == keyF11 ? 1 : 2);
  else if (!actThenDrawCursor(key) && !actThenRefresh(key))
    return leaveLoopFor(key);
  return After::nextPass;
}

bool isCursorKey(int key) {
  return key == keyLeft || key == keyRight || key == keyUp || key == keyDown || key == keyHome || key == keyEnd;
}

// Each key is a step of its own, except that while a follow mode is on the
// step stays open over the cursor keys, so a painted run is one step.
void openStepFor(int key) {
  if (isCursorKey(key) && stepOpen(state.currentSlot)) return;
  closeSteps();
  openStep(state.currentSlot);
}

// The follow modes paint at every drawCursor, so one is open from the
// first pixel they may set.
void openStepWhileFollowing() {
  closeSteps();
  if (editorState.followMode != 0) openStep(state.currentSlot);
}

// The picture as the step left it, the cursor drawn without follow
// painting, which would be a new change that drops the redo steps. The
// panel stays: a step holds pixels only, no colour or mode it shows.
void undoOrRedo(int key) {
  closeSteps();
  bool done = key == keyCtrlZ ? undoStep(state.currentSlot) : redoStep(state.currentSlot);
  if (done) {
    refreshView();
    state.prevCursorX = state.cursorX;
    state.prevCursorY = state.cursorY;
    int16_t followMode = editorState.followMode;
    editorState.followMode = 0;
    drawCursor();
    editorState.followMode = followMode;
  }
  openStepWhileFollowing();
}

// N and W change only what the view shows: no step is opened or closed,
// so a run of follow-mode painting stays one step across them.
bool actOnViewKey(int key) {
  if (key == 'N')
    switchOnionSkin();
  else if (key == 'W')
    showTilePreview();
  else
    return false;
  return true;
}

After runKeyLoop() {
  for (;;) {
    lookAtShift();
    int key = upperKey(pollKey());
    if (key == keyNone) continue;
    if (key == keyCtrlZ || key == keyCtrlY) {
      undoOrRedo(key);
      continue;
    }
    if (actOnViewKey(key)) continue;
    openStepFor(key);
    After after = actOnKey(key);
    if (editorState.followMode == 0) closeSteps();
    if (after != After::nextPass) return after;
  }
}
}  // namespace

void runEditor() {
  editorState = EditorState{};
  After after = After::restartView;
  while (after != After::leave) {
    showViewDots(true);
    if (after == After::restartView) {
      refreshView();
      state.cursorX = state.cursorY = 0;
      state.prevCursorX = state.prevCursorY = 0;
    } else if (state.onionSkin != 0) {
      refreshEditorView();  // the colour selection may have changed the clear colour
    }
    drawEditorPanel();
    openStepWhileFollowing();
    drawCursor();
    after = runKeyLoop();
  }
  closeSteps();
  hideOnionSkin();
}
