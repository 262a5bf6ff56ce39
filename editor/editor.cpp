#include "editor/editor.h"

#include <vector>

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

// What follows a key's action: nothing more (it drew what it changed),
// the cursor, the cursor or the band's free corner while Shift is held,
// or refreshView and the cursor.
enum class Redraw { none, cursor, move, view };

// How a key stands to the undo history: a step of its own; the follow
// mode's run, which it joins or opens, and none without a follow mode, as
// it then changes no pixel (the cursor keys); none opened or closed, as it
// changes only what the view shows; or a bracket of its own (undo and redo).
enum class Step { own, joinsRun, untouched, bracket };

struct EditorKey {
  std::vector<int> keys;  // after upperKey
  void (*act)(int key);
  Redraw redraw;
  Step step;
  After after;
};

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
  {
    PictureInk ink;
    setPixel(modeReplace, colour, slotOriginX(state.currentSlot) + state.cursorX, slotOriginY(state.currentSlot) + state.cursorY);
  }
  drawZoomCell(state.cursorX, state.cursorY);
}

// F11 and F12 switch their own mode on, or off when it is on.
void switchFollowMode(int key) {
  int16_t mode = key == keyF11 ? 1 : 2;
  editorState.followMode = editorState.followMode == mode ? 0 : mode;
  drawFollowIndicators();
  drawCursor();
}

void jumpToCentre(int) {
  state.cursorX = static_cast<int16_t>(centreOf(slotTable.width[state.currentSlot]));
  state.cursorY = static_cast<int16_t>(centreOf(slotTable.height[state.currentSlot]));
}

void chooseColourHere(int) {
  hideOnionSkin();
  chooseColour(colourUnderCursor());
  state.cursorX = state.prevCursorX;
  state.cursorY = state.prevCursorY;
}

void openAnimationMenu(int) {
  showViewDots(false);  // the menu clears the view at once
  runAnimationMenu();
}

void leaveEditor(int) {
  editorState.cursorVisible = false;
  drawCursor();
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

std::vector<int> functionKeys() {
  std::vector<int> keys;
  for (int key = keyF1; key <= keyF10; ++key) keys.push_back(key);
  return keys;
}

void nothing(int) {}

// Every key of the editor; a key not in it does nothing but is a step of
// its own, which ends a follow mode's run.
const std::vector<EditorKey>& editorKeys() {
  static const std::vector<EditorKey> table = {
      {{keyLeft, keyRight, keyUp, keyDown}, [](int key) { moveCursor(key); }, Redraw::move, Step::joinsRun, After::nextPass},
      {{keyHome}, [](int) { state.cursorX = state.cursorY = 0; }, Redraw::move, Step::joinsRun, After::nextPass},
      {{keyEnd}, jumpToCentre, Redraw::move, Step::joinsRun, After::nextPass},
      {{keyF11, keyF12}, switchFollowMode, Redraw::none, Step::own, After::nextPass},
      {{'H'}, [](int) { flipTopBottom(); }, Redraw::cursor, Step::own, After::nextPass},
      {{'V'}, [](int) { flipLeftRight(); }, Redraw::cursor, Step::own, After::nextPass},
      {{'L'}, [](int) { scrollWrap(scrollLeft); }, Redraw::cursor, Step::own, After::nextPass},
      {{'R'}, [](int) { scrollWrap(scrollRight); }, Redraw::cursor, Step::own, After::nextPass},
      {{'U'}, [](int) { scrollWrap(scrollUp); }, Redraw::cursor, Step::own, After::nextPass},
      {{'D'}, [](int) { scrollWrap(scrollDown); }, Redraw::cursor, Step::own, After::nextPass},
      {{'T'}, [](int) { swapColour(colourUnderCursor()); }, Redraw::cursor, Step::own, After::nextPass},
      {{keySpace}, [](int) { setUnderCursor(state.setColour); }, Redraw::cursor, Step::own, After::nextPass},
      {{keyDelete}, [](int) { setUnderCursor(state.clearColour); }, Redraw::cursor, Step::own, After::nextPass},
      {{'G'}, [](int) { fillConnected(state.cursorX, state.cursorY, colourUnderCursor()); }, Redraw::view, Step::own,
       After::nextPass},
      {{'B'}, [](int) { fillArea(); }, Redraw::view, Step::own, After::nextPass},
      {{'K', keyInsert}, [](int) { pasteClipboard(); }, Redraw::view, Step::own, After::nextPass},
      {{'O'}, [](int) { state.gridOn = !state.gridOn; }, Redraw::view, Step::own, After::nextPass},
      {{'N'}, [](int) { switchOnionSkin(); }, Redraw::none, Step::untouched, After::nextPass},
      {{'W'}, [](int) { showTilePreview(); }, Redraw::none, Step::untouched, After::nextPass},
      {{keyCtrlZ, keyCtrlY}, undoOrRedo, Redraw::none, Step::bracket, After::nextPass},
      {{'F'}, chooseColourHere, Redraw::none, Step::own, After::restartPanel},
      {{'A'}, openAnimationMenu, Redraw::none, Step::own, After::restartView},
      {functionKeys(), [](int key) { state.currentSlot = static_cast<int16_t>(functionKeyNumber(key)); }, Redraw::none,
       Step::own, After::restartView},
      {{keyEsc}, leaveEditor, Redraw::none, Step::own, After::leave},
  };
  return table;
}

const EditorKey& rowOf(int key) {
  static const EditorKey ignored = {{}, nothing, Redraw::none, Step::own, After::nextPass};
  for (const EditorKey& row : editorKeys())
    for (int k : row.keys)
      if (k == key) return row;
  return ignored;
}

void redraw(Redraw what) {
  if (what == Redraw::view) refreshView();
  if (what == Redraw::move && editorState.shiftHeld)
    stretchBand();
  else if (what != Redraw::none)
    drawCursor();
}

// Each key is a step of its own, except that while a follow mode is on the
// step stays open over the cursor keys, so a painted run is one step. A
// cursor key without one reads no picture for a step that would stay empty.
After dispatch(int key) {
  const EditorKey& row = rowOf(key);
  bool runStarts = row.step == Step::joinsRun && editorState.followMode != 0 && !stepOpen(state.currentSlot);
  if (row.step == Step::own || runStarts) {
    closeSteps();
    openStep(state.currentSlot);
  }
  row.act(key);
  redraw(row.redraw);
  if ((row.step == Step::own || row.step == Step::joinsRun) && editorState.followMode == 0) closeSteps();
  return row.after;
}

After runKeyLoop() {
  for (;;) {
    lookAtShift();
    int key = upperKey(pollKey());
    if (key == keyNone) continue;
    After after = dispatch(key);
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
