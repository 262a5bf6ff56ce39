/*
 * Turns a key of the settings screen into a changed value and redraws what the screen shows.
 * handleSettingsKey passes each key but ESC to applySetting, and a change is followed by
 * drawAnimationSettings. The general settings live in state.animation, the offsets and own pauses
 * in slotTable, where offsetTarget picks the entry that is shown and stepped. The playback reads
 * its timing and offsets from the same places, so a change needs no further call, except that the
 * ping-pong key also resets the run.
 */
#include "animation/animation_settings.h"

#include <string>

#include "animation/animation_menu.h"
#include "animation/playback.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "store/state.h"
#include "store/view.h"
#include "platform/screen_texts.h"

int16_t offsetTarget = 1;

namespace {
std::string_view onOff(int16_t flag) { return screenText(flag == 1 ? Text::settingOn : Text::settingOff); }

// Seven characters: "wie P  " (as framePause) or the number and blanks.
std::string picturePauseText(int16_t pause) {
  if (pause == pauseNone) return std::string(screenText(Text::asFramePause));
  std::string text = std::to_string(pause);
  // Padding to seven wipes the longer text shown before; an int16_t has at most six characters, so
  // the count stays above 0.
  return text + std::string(7 - text.size(), ' ');
}

void drawTargetLabel() {
  if (offsetTarget == 11) {
    for (int k = 1; k <= slotCount; ++k) drawSlotLabel(k, 40);
  } else {
    drawSlotLabel(offsetTarget, 40);
  }
}

void drawValues() {
  const AnimationSettings& a = state.animation;
  if (a.framePause > 0) {
    drawTextAt(8, 24, joined({" ", std::to_string(a.framePause), " "}), 15, 0);
  } else {
    drawTextAt(8, 25, "0  ", 15, 0);
  }
  drawTextAt(9, 25, screenText(a.pingPong == 0 ? Text::forward : Text::pingPong), 15, 0);
  drawTextAt(10, 24, joined({" ", std::to_string(a.repeatSeconds), screenText(Text::seconds)}), 15, 0);
  drawTextAt(11, 25, onOff(a.animationGrid), 15, 0);
  drawTextAt(12, 25, onOff(a.slowMotion), 15, 0);
  drawTextAt(13, 25, onOff(a.playOnce), 15, 0);
  // The blanks wipe what a longer value leaves behind, as when -10 becomes -9.
  drawTextAt(14, 25, std::to_string(slotTable.offsetX[offsetTarget]) + "   ", 11, 0);
  drawTextAt(15, 25, std::to_string(slotTable.offsetY[offsetTarget]) + "   ", 11, 0);
  drawTextAt(16, 25, picturePauseText(slotTable.picturePause[offsetTarget]), 11, 0);
}

// Cells of picture 1's size from x = 400 both ways; colour 0 wipes them.
void drawRaster() {
  int colour = state.animation.animationGrid == 1 ? 8 : 0;
  int w = slotTable.width[1], h = slotTable.height[1];
  // With w = 48 this loop starts cells at 400, 448, 496 and 544, the next one at 400, 352, 304,
  // 256 and 208; w must be above 0 for either to end.
  for (int x = 400; x <= 600 - w; x += w) drawRect(modeReplace, colour, x, 400, x + w, 400 + h);
  for (int x = 400; x >= 200; x -= w) drawRect(modeReplace, colour, x, 400, x + w, 400 + h);
}

// Steps of 5 above 10 and of 1 from there down: 15, 10, 9 and so on to 0, then round to 40.
int16_t lowerFramePause(int16_t pause) { return pause > 10 ? pause - 5 : pause > 0 ? pause - 1 : 40; }
// The way back: 9, 10, 15 and so on up to 40, then 0.
int16_t raiseFramePause(int16_t pause) { return pause < 10 ? pause + 1 : pause < 40 ? pause + 5 : 0; }

int16_t toggled(int16_t flag) { return flag == 1 ? 0 : 1; }

// The value goes to the offset target; with all pictures chosen it is the
// common value at index 11 and is copied to each of them.
void setForTarget(CheckedArray<int16_t, 12>& table, int16_t value) {
  table[offsetTarget] = value;
  if (offsetTarget == 11)
    for (int k = 1; k <= slotCount; ++k) table[k] = value;
}

// One arrow key: +1 or -1, wrapping at -48 and 48.
void stepOffset(CheckedArray<int16_t, 12>& offsets, int direction) {
  int16_t value = offsets[offsetTarget];
  if (direction > 0) {
    value = value == offsetLimit ? -offsetLimit : value + 1;
  } else {
    value = value == -offsetLimit ? offsetLimit : value - 1;
  }
  setForTarget(offsets, value);
}

// A picture's pause steps as framePause does, with none below 0 and above 40.
int16_t lowerPicturePause(int16_t pause) {
  // 0 is caught before lowerFramePause, which would take it to 40 and skip none.
  return pause == pauseNone ? 40 : pause == 0 ? pauseNone : lowerFramePause(pause);
}
int16_t raisePicturePause(int16_t pause) {
  // 40 is caught for the same reason: raiseFramePause would make it 0.
  return pause == pauseNone ? 0 : pause == 40 ? pauseNone : raiseFramePause(pause);
}

void stepPicturePause(int16_t (*step)(int16_t)) {
  // With offsetTarget at 11 the common value alone is stepped, and the result replaces all ten own
  // pauses.
  setForTarget(slotTable.picturePause, step(slotTable.picturePause[offsetTarget]));
}

void chooseTarget(int target) {
  // Repaints all ten labels, which removes the old target's highlight; the new one is drawn by
  // drawTargetLabel once applySetting has returned true.
  drawSequenceLabels();
  offsetTarget = static_cast<int16_t>(target);
}

// False for a key that changes nothing.
bool applySetting(int key) {
  AnimationSettings& a = state.animation;
  switch (key) {
    case 'P': a.framePause = lowerFramePause(a.framePause); return true;
    case 'F': a.framePause = raiseFramePause(a.framePause); return true;
    case 'A':
      a.pingPong = toggled(a.pingPong);
      // The sequence keeps its own direction, so a new order has to begin as a new run.
      resetRun();
      return true;
    case 'T': a.repeatSeconds = a.repeatSeconds == 0 ? 10 : a.repeatSeconds - 1; return true;
    case 'Z': a.repeatSeconds = a.repeatSeconds == 10 ? 0 : a.repeatSeconds + 1; return true;
    case 'O': a.animationGrid = toggled(a.animationGrid); return true;
    case 'S': a.slowMotion = toggled(a.slowMotion); return true;
    case 'E': a.playOnce = toggled(a.playOnce); return true;
    case keyLeft: stepOffset(slotTable.offsetX, -1); return true;
    case keyRight: stepOffset(slotTable.offsetX, +1); return true;
    case keyDown: stepOffset(slotTable.offsetY, -1); return true;
    case keyUp: stepOffset(slotTable.offsetY, +1); return true;
    case 'J': stepPicturePause(lowerPicturePause); return true;
    case 'K': stepPicturePause(raisePicturePause); return true;
    case keyF11: chooseTarget(11); return true;
    default: break;
  }
  // F1 to F10; F11 has its own case above.
  if (int k = functionKeyNumber(key)) {
    chooseTarget(k);
    return true;
  }
  return false;
}
}  // namespace

void drawAnimationSettings() {
  drawTargetLabel();
  drawValues();
  drawRaster();
}

bool handleSettingsKey(int key) {
  key = upperKey(key);
  if (key == keyEsc) return false;
  if (applySetting(key)) drawAnimationSettings();
  // Also reached by keys without a setting, which therefore do not end the playback.
  return true;
}
