/*
 * Draws into two parallel arrays, the palette indices in frame and the ink of each pixel in inks.
 * The public drawing calls tick the display, clip, gather what really changed in a ChangeBox and
 * report it once at the end, so drawing the same thing again costs little. detectVideoChip has to
 * succeed before setMode800x600 does, and resetGraphics undoes both.
 */
#include "platform/graphics.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/backend.h"
#include "platform/graphics_core.h"
#include "platform/input_record.h"

namespace gfx {
void span(int mode, uint8_t colour, int y, int xa, int xb, ChangeBox& box) {
  // The unsigned comparison catches a negative y as well.
  if (static_cast<unsigned>(y) >= static_cast<unsigned>(screenHeight)) return;
  xa = std::max(xa, 0);
  xb = std::min(xb, screenWidth - 1);
  if (xa > xb) return;
  // Stamped over the whole clipped stretch, before the colour comparison below narrows it.
  stamp(y, xa, xb, box);
  uint8_t* p = row(y);
  if (mode == modeReplace) {
    // Only the stretch from the first to the last differing pixel changes.
    while (xa <= xb && p[xa] == colour) ++xa;
    while (xb >= xa && p[xb] == colour) --xb;
    if (xa > xb) return;
    std::memset(p + xa, colour, xb - xa + 1);
    box.addSpan(y, xa, xb);
    return;
  }
  for (int x = xa; x <= xb; ++x) plot(mode, colour, x, y, box);
}

// Does not clip: the caller passes a stretch inside the screen with n at least 1.
void writeRow(int y, int xa, const uint8_t* content, int n, ChangeBox& box) {
  stamp(y, xa, xa + n - 1, box);
  writePixels(y, xa, content, n, box);
}

void writePixels(int y, int xa, const uint8_t* content, int n, ChangeBox& box) {
  uint8_t* p = row(y) + xa;
  // A row drawn again as it was is common: memcmp tells it fastest.
  if (std::memcmp(p, content, n) == 0) return;
  // A byte is known to differ here, so both loops stop inside the row. With 1 2 3 4 drawn over 1 9
  // 8 4, first is 1 and last is 2, and two bytes are copied.
  int first = 0, last = n - 1;
  while (p[first] == content[first]) ++first;
  while (p[last] == content[last]) --last;
  std::memcpy(p + first, content + first, last - first + 1);
  box.addSpan(y, xa + first, xa + last);
}
}  // namespace gfx

using namespace gfx;

namespace {
// Kept apart from 0, the result of a failed detection, so that a failure is remembered too.
constexpr int chipUnknown = -1;
constexpr int chipVesa = 16;
int chip = chipUnknown;

// A vertical run of pixels, clipped to the screen. Replacing notes only
// the first and last pixel that changed, as a span does.
void column(int mode, uint8_t colour, int x, int ya, int yb, ChangeBox& box) {
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(screenWidth)) return;
  ya = std::max(ya, 0);
  yb = std::min(yb, screenHeight - 1);
  if (mode != modeReplace) {
    for (int y = ya; y <= yb; ++y) plot(mode, colour, x, y, box);
    return;
  }
  // -1 means that no pixel has changed yet.
  int first = -1, last = -1;
  for (int y = ya; y <= yb; ++y) {
    stamp(y, x, x, box);
    uint8_t& p = row(y)[x];
    if (p == colour) continue;
    p = colour;
    if (first < 0) first = y;
    last = y;
  }
  if (first >= 0) box.addRect(x, first, x, last);
}

void line(int mode, uint8_t colour, int x1, int y1, int x2, int y2, ChangeBox& box) {
  if (y1 == y2) return span(mode, colour, y1, std::min(x1, x2), std::max(x1, x2), box);
  if (x1 == x2) return column(mode, colour, x1, std::min(y1, y2), std::max(y1, y2), box);
  // Bresenham's steps with dy held negative. From (0, 0) to (3, 1) err starts at 3 - 1 = 2 and the
  // points are (0, 0), (1, 0), (2, 1) and (3, 1), each plotted once, which XOR needs.
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(mode, colour, x1, y1, box);
    if (x1 == x2 && y1 == y2) return;
    // Taken before either step, so that both tests see the same error and a diagonal step can move
    // x and y together.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}
}  // namespace

int detectVideoChip() {
  if (chip == chipUnknown) chip = backendOpenDisplay() ? chipVesa : 0;
  return chip;
}

int setMode800x600() {
  if (chip != chipVesa) return 0;
  std::memset(frame, 0, sizeof frame);
  std::memset(inks, inkOwn, sizeof inks);
  // A mode switch repaints the whole screen.
  displayMarkChanged(0, 0, screenWidth - 1, screenHeight - 1);
  return 1;
}

// The former ink is kept, so nested objects restore it in reverse order.
PictureInk::PictureInk() : outer(currentInk) { currentInk = inkPicture; }

PictureInk::~PictureInk() { currentInk = outer; }

void putInkedRow(int x, int y, std::span<const uint8_t> pixels, std::span<const uint8_t> rowInks) {
  displayTick();
  if (static_cast<unsigned>(y) >= static_cast<unsigned>(screenHeight)) return;
  // Indices into pixels, not screen columns: ten pixels at x = -3 give 3 to 9, at x = 795 they
  // give 0 to 4.
  int first = std::max(0, -x), last = std::min(static_cast<int>(pixels.size()), screenWidth - x) - 1;
  if (first > last) return;
  ChangeBox box;
  writePixels(y, x + first, pixels.data() + first, last - first + 1, box);
  uint8_t* k = inks + y * screenWidth + x;
  // The pixels may have changed even when the inks have not, so the box is still reported.
  if (std::memcmp(k + first, rowInks.data() + first, last - first + 1) == 0) return box.report();
  while (k[first] == rowInks[first]) ++first;  // stops inside: an ink differs
  while (k[last] == rowInks[last]) --last;
  std::memcpy(k + first, rowInks.data() + first, last - first + 1);
  // An ink change alone counts as a change, since the same index may then show another colour.
  box.addSpan(y, x + first, x + last);
  box.report();
}

void setPixel(int mode, int colour, int x, int y) {
  displayTick();
  ChangeBox box;
  plot(mode, static_cast<uint8_t>(colour), x, y, box);
  box.report();
}

int getPixel(int x, int y) {
  displayTick();
  return onScreen(x, y) ? row(y)[x] : 0;
}

void drawLine(int mode, int colour, int x1, int y1, int x2, int y2) {
  displayTick();
  ChangeBox box;
  line(mode, static_cast<uint8_t>(colour), x1, y1, x2, y2, box);
  box.report();
}

void drawRect(int mode, int colour, int x1, int y1, int x2, int y2) {
  displayTick();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  uint8_t c = static_cast<uint8_t>(colour);
  ChangeBox box;
  // A flat rectangle is a single line; drawn as two spans on one row, XOR would erase it again.
  if (x1 == x2 || y1 == y2) {
    line(mode, c, x1, y1, x2, y2, box);
  } else {
    // Each outline pixel once, so that XOR leaves no gaps at the corners.
    span(mode, c, y1, x1, x2, box);
    span(mode, c, y2, x1, x2, box);
    // With y2 = y1 + 1 the range is empty and the two spans are the whole outline.
    column(mode, c, x1, y1 + 1, y2 - 1, box);
    column(mode, c, x2, y1 + 1, y2 - 1, box);
  }
  box.report();
}

void fillRect(int mode, int colour, int x1, int y1, int x2, int y2) {
  displayTick();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  uint8_t c = static_cast<uint8_t>(colour);
  ChangeBox box;
  for (int y = std::max(y1, 0); y <= std::min(y2, screenHeight - 1); ++y) span(mode, c, y, x1, x2, box);
  box.report();
}

void waitRetrace(int n) {
  if (n <= 0) return;
  // Taken once, so that waking late does not shift the later waits; n = 3 waits for k, k + 1 and k
  // + 2.
  int64_t k = firstRetraceAfter(backendMicros());
  for (int64_t i = 0; i < n; ++i) {
    recordWaitPoint(retraceStart(k + i));
    backendSleepUntil(retraceStart(k + i));
    displayRetraceReached();
  }
}

void resetGraphics() {
  std::memset(frame, 0, sizeof frame);
  std::memset(inks, inkOwn, sizeof inks);
  currentInk = inkOwn;
  chip = chipUnknown;
}
