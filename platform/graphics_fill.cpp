// Scrolling a rectangle and the flood fill.
#include <cstring>
#include <vector>

#include "platform/graphics_core.h"

using namespace gfx;

namespace {
// Row y of the rectangle after moving its content sideways by shift pixels
// (negative is left); the vacated pixels take the fill colour.
void shiftedRow(int y, int x1, int x2, int shift, uint8_t fill, uint8_t* out) {
  const uint8_t* p = row(y);
  for (int x = x1; x <= x2; ++x) {
    int from = x - shift;
    out[x - x1] = from >= x1 && from <= x2 ? p[from] : fill;
  }
}
}  // namespace

int scrollRect(int direction, int x1, int y1, int x2, int y2, int amount, int fillColour) {
  displayTick();
  if (amount < 1 || x1 < 0 || x1 >= x2 || x2 >= screenWidth || y1 < 0 || y1 >= y2 || y2 >= screenHeight) return 0;
  if (direction < scrollUp || direction > scrollRight) return 0;
  amount = std::min(amount, screenWidth);  // more empties the rectangle just the same
  uint8_t fill = static_cast<uint8_t>(fillColour);
  int n = x2 - x1 + 1;
  uint8_t content[screenWidth];
  ChangeBox box;
  if (direction == scrollUp || direction == scrollDown) {
    bool up = direction == scrollUp;
    // Rows are taken from the side the content comes from, so each source
    // row is read before it is overwritten.
    for (int i = 0; i <= y2 - y1; ++i) {
      int y = up ? y1 + i : y2 - i;
      int from = up ? y + amount : y - amount;
      if (from >= y1 && from <= y2)
        std::memcpy(content, row(from) + x1, n);
      else
        std::memset(content, fill, n);
      writeRow(y, x1, content, n, box);
    }
  } else {
    int shift = direction == scrollRight ? amount : -amount;
    for (int y = y1; y <= y2; ++y) {
      shiftedRow(y, x1, x2, shift, fill, content);
      writeRow(y, x1, content, n, box);
    }
  }
  box.report();
  return 1;
}

int floodFill(int x, int y, int oldColour, int newColour) {
  displayTick();
  if (!onScreen(x, y)) return 0;
  uint8_t fill = static_cast<uint8_t>(newColour);
  if (row(y)[x] != oldColour || fill == oldColour) return 1;
  // Scanline fill: each seed grows into its whole run of the old colour,
  // then seeds the runs touching it in the rows above and below.
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack{{x, y}};
  ChangeBox box;
  while (!stack.empty()) {
    Seed s = stack.back();
    stack.pop_back();
    uint8_t* p = row(s.y);
    if (p[s.x] != oldColour) continue;
    int left = s.x, right = s.x;
    while (left > 0 && p[left - 1] == oldColour) --left;
    while (right < screenWidth - 1 && p[right + 1] == oldColour) ++right;
    std::memset(p + left, fill, right - left + 1);
    stamp(s.y, left, right, box);
    box.addSpan(s.y, left, right);
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= screenHeight) continue;
      const uint8_t* q = row(ny);
      for (int i = left; i <= right; ++i)
        if (q[i] == oldColour && (i == left || q[i - 1] != oldColour)) stack.push_back({i, ny});
    }
  }
  box.report();
  return 1;
}
