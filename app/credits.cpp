/*
 * Shows the program's title and the credits text until a key is pressed, then redraws the view.
 */
#include "app/credits.h"

#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen_texts.h"
#include "platform/text.h"
#include "app/startup.h"
#include "store/view.h"

namespace {
struct LineRow {
  int row, colour;
};
// Row and colour for each credits line in turn.
constexpr LineRow lineRows[] = {{10, 14}, {12, 15}, {14, 14}, {16, 15}, {18, 14}, {20, 14}, {24, 15}};
}  // namespace

void showCredits() {
  fillRect(modeReplace, 0, 2, 80, 798, 598);
  drawTextAt(7, 17, titleLine(), 15, 0);
  drawTextAt(8, 17, std::string(64, '-'), 15, 0);
  std::vector<std::string_view> lines = screenTextLines(Text::credits);
  // Stops at the shorter of the two, so text lines past the seventh are not drawn.
  for (size_t i = 0; i < lines.size() && i < std::size(lineRows); ++i)
    drawTextAt(lineRows[i].row, 17, lines[i], lineRows[i].colour, 0);
  while (pollKey() == keyNone) {
  }
  refreshView();
}
