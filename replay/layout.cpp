#include "replay/layout.h"

#include <algorithm>
#include <set>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace {
constexpr int cellWidth = 8, cellHeight = 14;

// The colours either screen shows in the cell at (x, y); a text cell of
// either language shows at most its foreground and background.
std::set<int> cellColours(const uint8_t* a, const uint8_t* b, int x, int y, bool& differs) {
  std::set<int> colours;
  for (int py = y; py < std::min(y + cellHeight, screenHeight); ++py)
    for (int px = x; px < x + cellWidth; ++px) {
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
}  // namespace

ScreenCopy copyOfScreen() {
  const uint8_t* screen = framebuffer();
  return ScreenCopy(screen, screen + screenWidth * screenHeight);
}

std::string layoutDifference(const ScreenCopy& other) {
  const uint8_t* screen = framebuffer();
  for (int y = 0; y < screenHeight; y += cellHeight)
    for (int x = 0; x < screenWidth; x += cellWidth) {
      bool differs = false;
      std::set<int> colours = cellColours(screen, other.data(), x, y, differs);
      if (differs && colours.size() > 2)
        return "the cell at row " + std::to_string(y / cellHeight) + ", column " + std::to_string(x / cellWidth) +
               " shows colours " + named(colours) + " between the two languages";
    }
  return "";
}
