/*
 * Draws the box of the file commands and waits for the answer. Both message functions redraw the
 * whole box first, which wipes the previous text, and return without waiting; the caller then
 * calls waitForKey or questionAnsweredYes.
 */
#include "ui/message_box.h"

#include <string>

#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/screen_texts.h"
#include "platform/text.h"
#include "store/view.h"

namespace {
constexpr int boxColumn = messageBoxColumn;
constexpr int textColumn = 33;
constexpr int foreground = 15;
constexpr int background = 4;
}  // namespace

// A count of zero or less joins left and right directly.
std::string boxLine(std::string_view left, std::string_view middle, int count, std::string_view right) {
  std::string row(left);
  for (int i = 0; i < count; ++i) row += middle;
  return row += right;
}

void drawMessageBox() {
  // The side rows also cover rows 18 and 24, so the top and bottom borders must be drawn after
  // them.
  std::string side = boxLine("│"_cp, " ", messageBoxInner, "│"_cp);
  for (int row = 18; row <= 24; ++row) drawTextAt(row, boxColumn, side, foreground, background);
  drawTextAt(18, boxColumn, boxLine("┌"_cp, "─"_cp, messageBoxInner, "┐"_cp), foreground, background);
  drawTextAt(24, boxColumn, boxLine("└"_cp, "─"_cp, messageBoxInner, "┘"_cp), foreground, background);
}

void showMessage(std::string_view line) {
  drawMessageBox();
  drawTextAt(21, textColumn, line, foreground, background);
}

void showQuestion(std::string_view first, std::string_view second) {
  drawMessageBox();
  drawTextAt(20, textColumn, first, foreground, background);
  drawTextAt(22, textColumn, second, foreground, background);
}

int waitForKey() {
  int key;
  // Loops without a pause until pollKey returns something other than keyNone.
  while ((key = pollKey()) == keyNone) {
  }
  return key;
}

// One key decides: it is consumed even when it is not the yes key, and there is no second try.
bool questionAnsweredYes() { return upperKey(waitForKey()) == yesKey(); }
