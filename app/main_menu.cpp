/*
 * Draws the main menu and hands each key to its command. mainMenu loops without end: it draws the
 * help and lets runKeyLoop poll until a command has run, after which the help is drawn anew.
 * Choosing a slot, undo, redo and a declined quit stay inside runKeyLoop.
 */
#include "app/main_menu.h"

#include <vector>

#include "animation/animation_menu.h"
#include "editor/editor.h"
#include "files/load_save.h"
#include "files/palette_commands.h"
#include "platform/keyboard.h"
#include "app/credits.h"
#include "ui/help.h"
#include "ui/help_tables.h"
#include "ui/message_box.h"
#include "app/new_picture.h"
#include "app/new_sequence.h"
#include "app/quit.h"
#include "store/history.h"
#include "store/state.h"
#include "store/view.h"
#include "platform/screen_texts.h"

namespace {
// The commands after which the menu redraws the view before its help.
void (*commandForKey(int key))() {
  // nullptr tells runKeyLoop to try the key's other meanings.
  switch (key) {
    case '1': return newSequence;
    case '2': return loadSequence;
    case '3': return saveSequence;
    case '4': return newPicture;
    case '5': return loadPicture;
    case '6': return savePicture;
    case '7': return loadPalette;
    case '8': return savePalette;
    case '9': return restoreStandardPalette;
    case 'A': return runAnimationMenu;
    default: return nullptr;
  }
}

// Polls until a key re-enters the menu (the help panel is drawn again).
void runKeyLoop() {
  for (;;) {
    int key = upperKey(pollKey());
    if (auto command = commandForKey(key)) {
      command();
      refreshView();
      return;
    }
    if (key == 'B') {
      runEditor();
      return;
    }
    if (key == 'C') {
      showCredits();
      return;
    }
    if (int k = functionKeyNumber(key)) {
      state.currentSlot = static_cast<int16_t>(k);
      refreshView();
    } else if (key == keyEsc) {
      // Returns only if the user stays; otherwise endProgram throws, which leaves this loop and
      // mainMenu.
      confirmQuit();
    } else if (key == keyCtrlZ || key == keyCtrlY) {
      // Only the current slot's steps are undone or redone, and the view is redrawn only on a true
      // result.
      bool done = key == keyCtrlZ ? undoStep(state.currentSlot) : redoStep(state.currentSlot);
      if (done) refreshView();
    }
  }
}
}  // namespace

void mainMenu(std::string_view firstMessage) {
  for (;;) {
    clearHelpPanel();
    showHelpTable(HelpTable::mainMenu, 7);
    drawTextAt(41, 2, screenText(Text::undoLine), 7, 0);
    std::vector<std::string_view> palette = screenTextLines(Text::paletteLines);
    // The palette lines go to rows 22, 23 and on.
    for (size_t n = 0; n < palette.size(); ++n) drawTextAt(22 + static_cast<int>(n), 2, palette[n], 7, 0);
    if (!firstMessage.empty()) {
      showMessage(firstMessage);
      waitForKey();
      // Emptied so that the next pass reaches runKeyLoop instead of showing the message again.
      firstMessage = {};
      refreshView();
      continue;
    }
    runKeyLoop();
  }
}
