/*
 * Compares the screens of two language runs at the same script line, cell by cell. The recording
 * run stores a copy of its screen under the line number, and the other run looks it up there, so
 * the recording must come first. Both runs must share the map behind player.layouts.
 */
#include "replay/layout.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "replay/player.h"
#include "replay/words.h"

namespace {

// The colours both screens show in the cell at (x, y), and whether they
// differ there. A text cell shows at most its foreground and background.
std::set<int> cellColours(const uint8_t* a, const uint8_t* b, int x, int y, bool& differs) {
  std::set<int> colours;
  // Rows below the screen are left out when the last cell row is cut off.
  for (int py = y; py < std::min(y + glyphHeight, screenHeight); ++py)
    for (int px = x; px < x + glyphWidth; ++px) {
      int i = py * screenWidth + px;
      colours.insert(a[i]);
      colours.insert(b[i]);
      differs = differs || a[i] != b[i];
    }
  return colours;
}

std::string named(const std::set<int>& colours) {
  std::string out;
  for (int c : colours) out += (out.empty() ? "" : ", ") + std::to_string(c);
  return out;
}

// Empty when the layouts agree; else where the first cell differs.
std::string layoutDifference(const uint8_t* screen, const uint8_t* other) {
  for (int y = 0; y < screenHeight; y += glyphHeight)
    for (int x = 0; x < screenWidth; x += glyphWidth) {
      bool differs = false;
      std::set<int> colours = cellColours(screen, other, x, y, differs);
      // Two colours are what differing text can need: 7 on 1 in both screens passes, 7 on 1
      // against 15 on 1 makes three and fails. Identical cells pass with any number of colours.
      if (differs && colours.size() > 2)
        return "the cell at row " + std::to_string(y / glyphHeight) + ", column " + std::to_string(x / glyphWidth) +
               " has colours " + named(colours) + " in the two languages";
    }
  return "";
}
}  // namespace

void parseLayout(const ScriptLine& line, Command&) { wantWords(line.words, 2, "expect layout"); }

Step runLayout(const Command& c, Player& player) {
  const uint8_t* screen = framebuffer();
  // The pixels are copied because the framebuffer changes as the run goes on.
  if (player.recordingLayouts) {
    (*player.layouts)[c.line].assign(screen, screen + screenWidth * screenHeight);
    return {};
  }
  // A missing entry is reported as a failure, and other is not dereferenced then.
  auto other = player.layouts->find(c.line);
  std::string difference = other == player.layouts->end() ? "the other language's run did not get here"
                                                           : layoutDifference(screen, other->second.data());
  if (difference.empty()) return {};
  return {replayFailed, "  expected: the other language's layout\n  found:    " + difference + "\n"};
}
