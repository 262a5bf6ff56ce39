/*
 * Steps the onion skin through its four states, shows the state on its panel line and can take the
 * dots off the view.
 */
#include "editor/editor_state.h"
#include "store/state.h"
#include "store/view.h"
#include "store/view_dots.h"
#include "ui/help_tables.h"
#include "platform/screen_texts.h"

namespace {
constexpr int onionSkinStates = 4;  // off, previous, next, both
constexpr int lineRow = 25, lineColumn = 2;
// Indexed by state.onionSkin, which must stay within 0..3; the modulo in switchOnionSkin takes 3
// back to 0.
constexpr Text onionSkinWords[onionSkinStates] = {Text::onionSkinOff, Text::onionSkinPrevious, Text::onionSkinNext,
                                                   Text::onionSkinBoth};
}  // namespace

void drawOnionSkinLine() {
  std::string_view line = screenText(Text::onionSkinLine);
  drawTextAt(lineRow, lineColumn, line, 7, 0);
  int column = lineColumn + static_cast<int>(line.size());
  drawTextAt(lineRow, column, screenText(onionSkinWords[state.onionSkin]), state.onionSkin == 0 ? 7 : 14, 0);
}

// A view only: no picture, step or changed flag is touched.
void switchOnionSkin() {
  state.onionSkin = static_cast<int16_t>((state.onionSkin + 1) % onionSkinStates);
  drawOnionSkinLine();
  refreshEditorView();
}

void hideOnionSkin() {
  // The dots go off before the view is redrawn; onionSkin keeps its state, so showViewDots(true)
  // can bring them back.
  showViewDots(false);
  if (state.onionSkin != 0) refreshEditorView();
}
