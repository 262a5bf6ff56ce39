#include "store/history.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
constexpr int side = maxPictureSize;
constexpr size_t blockWords = 2 + (side * side + 1) / 2;

// A picture as the kit's block: width - 1, height - 1, then the pixels row
// by row, two to a little-endian word.
using PictureBlock = std::array<uint16_t, blockWords>;

int blockWidth(const uint16_t* block) { return block[0] + 1; }
int blockHeight(const uint16_t* block) { return block[1] + 1; }
uint8_t blockPixel(const PictureBlock& p, int n) {
  uint16_t word = p[2 + n / 2];
  return static_cast<uint8_t>(n % 2 ? word >> 8 : word);
}

// The other side of a change. Undo swaps it with the slot's picture, which
// turns it into the step that redo swaps back.
struct Step {
  std::vector<uint16_t> block;  // a whole picture, when the size or most pixels changed
  std::vector<uint8_t> pixels;  // otherwise (low, high, colour) per changed pixel, n = row * w + column
};

struct Timeline {
  std::deque<Step> steps;
  int position = 0;   // steps before it are undone, steps from it on redone
  int filePoint = 0;  // the position that matches the slot's file, -1 for none
  bool open = false;
  PictureBlock before{};
};

std::array<Timeline, slotCount + 1> timelines;  // index 0 unused
size_t totalBytes = 0;
long dropped = 0;

Timeline& timeline(int k) {
  if (k < 1 || k > slotCount) throw InternalError{errorIndexRange};
  return timelines[k];
}

size_t cost(const Step& s) { return sizeof(Step) + 2 * s.block.capacity() + s.pixels.capacity(); }

PictureBlock readSlotBlock(int k) {
  PictureBlock p{};
  int x0 = slotOriginX(k), y0 = slotOriginY(k);
  getBlock(x0, y0, x0 + slotTable.width[k] - 1, y0 + slotTable.height[k] - 1, p);
  return p;
}

Step wholePicture(const PictureBlock& p) {
  size_t words = 2 + (blockWidth(p.data()) * blockHeight(p.data()) + 1) / 2;
  return Step{std::vector<uint16_t>(p.begin(), p.begin() + words), {}};
}

// The step that takes `now` back to `before`; empty when they are equal.
// Single pixels cost 3 bytes each, so many of them are kept as a whole picture.
Step difference(const PictureBlock& before, const PictureBlock& now) {
  if (before[0] != now[0] || before[1] != now[1]) return wholePicture(before);
  int count = blockWidth(now.data()) * blockHeight(now.data());
  std::vector<int> changed;
  for (int n = 0; n < count; ++n) {
    if (n % 2 == 0 && before[2 + n / 2] == now[2 + n / 2]) {
      ++n;  // both pixels of the word are equal
      continue;
    }
    if (blockPixel(before, n) != blockPixel(now, n)) changed.push_back(n);
  }
  if (3 * static_cast<int>(changed.size()) >= count) return wholePicture(before);
  Step s;
  s.pixels.reserve(3 * changed.size());
  for (int n : changed) {
    s.pixels.push_back(static_cast<uint8_t>(n & 0xff));
    s.pixels.push_back(static_cast<uint8_t>(n >> 8));
    s.pixels.push_back(blockPixel(before, n));
  }
  return s;
}

void dropOldest(Timeline& t) {
  totalBytes -= cost(t.steps.front());
  t.steps.pop_front();
  --t.position;
  t.filePoint = t.filePoint > 0 ? t.filePoint - 1 : -1;
}

void dropNewest(Timeline& t) {
  totalBytes -= cost(t.steps.back());
  t.steps.pop_back();
  if (t.filePoint > static_cast<int>(t.steps.size())) t.filePoint = -1;
}

// The oldest step of the longest timeline goes first; one whose steps
// all lie ahead loses its farthest instead, so what is left still chains.
void keepWithinBound() {
  while (totalBytes > historyBound) {
    ++dropped;
    Timeline* longest = &timelines[1];
    for (int k = 2; k <= slotCount; ++k)
      if (timelines[k].steps.size() > longest->steps.size()) longest = &timelines[k];
    if (longest->position > 0)
      dropOldest(*longest);
    else
      dropNewest(*longest);
  }
}

bool isEmpty(const Step& s) { return s.block.empty() && s.pixels.empty(); }

void closeStep(int k) {
  Timeline& t = timelines[k];
  t.open = false;
  Step step = difference(t.before, readSlotBlock(k));
  if (isEmpty(step)) return;
  while (static_cast<int>(t.steps.size()) > t.position) dropNewest(t);
  totalBytes += cost(step);
  t.steps.push_back(std::move(step));
  ++t.position;
  keepWithinBound();
}

void exchangePixels(int k, Step& step) {
  int x0 = slotOriginX(k), y0 = slotOriginY(k), w = slotTable.width[k];
  PictureInk ink;
  for (size_t i = 0; i < step.pixels.size(); i += 3) {
    int n = step.pixels[i] | step.pixels[i + 1] << 8;
    int x = x0 + n % w, y = y0 + n / w;
    uint8_t colour = step.pixels[i + 2];
    step.pixels[i + 2] = static_cast<uint8_t>(getPixel(x, y));
    setPixel(modeReplace, colour, x, y);
  }
}

// A new size is drawn as every size change draws it: the old area cleared,
// the outline directly around the new one.
void exchangePicture(int k, Step& step) {
  Step now = wholePicture(readSlotBlock(k));
  bool resized = step.block[0] != now.block[0] || step.block[1] != now.block[1];
  if (resized) clearSlotArea(k);
  slotTable.width[k] = static_cast<int16_t>(blockWidth(step.block.data()));
  slotTable.height[k] = static_cast<int16_t>(blockHeight(step.block.data()));
  if (resized) drawSlotFrame(k);
  PictureInk ink;
  putBlock(modeReplace, slotOriginX(k), slotOriginY(k), step.block);
  step = std::move(now);
}

void swapWithSlot(int k, Step& step) {
  totalBytes -= cost(step);
  if (step.block.empty())
    exchangePixels(k, step);
  else
    exchangePicture(k, step);
  totalBytes += cost(step);
}

void keepCursorInside(int k) {
  if (k != state.currentSlot) return;
  int16_t lastCol = slotTable.width[k] - 1, lastRow = slotTable.height[k] - 1;
  if (state.cursorX > lastCol) state.cursorX = lastCol;
  if (state.cursorY > lastRow) state.cursorY = lastRow;
  if (state.prevCursorX > lastCol) state.prevCursorX = lastCol;
  if (state.prevCursorY > lastRow) state.prevCursorY = lastRow;
}

void arrived(int k) {
  Timeline& t = timelines[k];
  slotTable.changed[k] = t.position != t.filePoint;
  keepCursorInside(k);
  keepWithinBound();
}
}  // namespace

void resetHistory() {
  for (Timeline& t : timelines) t = Timeline{};
  totalBytes = 0;
  dropped = 0;
}

void openStep(int k) {
  Timeline& t = timeline(k);
  if (t.open) return;
  t.before = readSlotBlock(k);
  t.open = true;
}

bool stepOpen(int k) { return timeline(k).open; }

void closeSteps() {
  for (int k = 1; k <= slotCount; ++k)
    if (timelines[k].open) closeStep(k);
}

void markFilePoint(int k) {
  Timeline& t = timeline(k);
  t.filePoint = t.position;
}

void markNoFilePoint(int k) { timeline(k).filePoint = -1; }

bool undoStep(int k) {
  Timeline& t = timeline(k);
  if (t.position == 0) return false;
  --t.position;
  swapWithSlot(k, t.steps[t.position]);
  arrived(k);
  return true;
}

bool redoStep(int k) {
  Timeline& t = timeline(k);
  if (t.position == static_cast<int>(t.steps.size())) return false;
  swapWithSlot(k, t.steps[t.position]);
  ++t.position;
  arrived(k);
  return true;
}

int stepsBehind(int k) { return timeline(k).position; }
int stepsAhead(int k) { return static_cast<int>(timeline(k).steps.size()) - timeline(k).position; }
size_t historyBytes() { return totalBytes; }
long droppedSteps() { return dropped; }
