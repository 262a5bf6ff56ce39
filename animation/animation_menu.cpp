/*
 * Runs the animation from the choice of its last picture to the end of playback. runAnimationMenu
 * allocates the frame store, lets the choice screen set lastPicture and, after ENTER, goes on to
 * the settings screen; ESC in either screen leads to the same release at the end. Drawing and key
 * handling during playback lie with the settings and playback code.
 */
#include "animation/animation_menu.h"

#include "animation/animation_settings.h"
#include "animation/frame_store.h"
#include "animation/playback.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/text.h"
#include "ui/help.h"
#include "store/state.h"
#include "store/view.h"
#include "platform/screen_texts.h"

namespace {
void clearBelowStrip() { fillRect(modeReplace, 0, 1, 80, 798, 598); }

// Phase 1: F1..F10 choose the last picture; true for ENTER, false for ESC.
bool chooseLastPicture() {
  clearBelowStrip();
  showHelpTable(HelpTable::animationChoice, 14);
  for (;;) {
    int key = pollKey();
    if (int k = functionKeyNumber(key)) {
      state.animation.lastPicture = static_cast<int16_t>(k);
      drawSequenceLabels();
    } else if (key == keyEnter) {
      drawSequenceLabels();
      return true;
    } else if (key == keyEsc) {
      return false;
    }
  }
}

void drawStageTexts() {
  drawTextAt(8, 45, screenText(Text::offsetChoice), 40, 0);
  drawTextAt(9, 45, screenText(Text::offsetAll), 40, 0);
  drawTextAt(11, 45, screenText(Text::spaceStarts), 15, 0);
  drawTextAt(14, 45, screenText(Text::positiveValues), 11, 0);
  drawTextAt(15, 45, screenText(Text::negativeValues), 11, 0);
}

// Phase 2: the settings screen, playing until ESC.
void runSettingsScreen() {
  grabFrames(state.animation.lastPicture);
  // Must precede the drawing below, which highlights this target's label and shows its offsets.
  offsetTarget = 1;
  clearBelowStrip();
  drawRect(modeReplace, 8, 200, 250, 600, 550);
  drawStageTexts();
  drawAnimationSettings();
  showHelpTable(HelpTable::animationSettings, 14);
  resetRun();
  runPlayback();
}
}  // namespace

void drawSequenceLabels() {
  for (int k = 1; k <= slotCount; ++k) drawSlotLabel(k, 7);
  // Painted over the first pass: with lastPicture 3, labels 1 to 3 end in 14 and 4 to 10 stay in
  // 7.
  for (int k = 1; k <= state.animation.lastPicture; ++k) drawSlotLabel(k, 14);
}

void runAnimationMenu() {
  createFrameStore();
  int16_t savedSlot = state.currentSlot;
  // ENTER without a function key thus plays from picture 1 to the current slot.
  state.animation.lastPicture = savedSlot;
  if (chooseLastPicture()) runSettingsScreen();
  state.currentSlot = savedSlot;
  releaseFrameStore();
}
