#include "animation/frame_store.h"

#include <memory>

#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
using FrameStore = CheckedArray<CheckedArray<uint16_t, frameBlockWords>, 11>;
std::unique_ptr<FrameStore> store;
}  // namespace

void createFrameStore() { store = std::make_unique<FrameStore>(); }

void releaseFrameStore() { store.reset(); }

std::span<uint16_t> frameBlock(int k) {
  // Catches a store that does not exist; a wrong k is stopped by the checked array's own indexing
  // below.
  if (!store) throw InternalError{errorInternal};
  return {(*store)[k].items, frameBlockWords};
}

void grabFrames(int lastPicture) {
  for (int k = 1; k <= lastPicture; ++k) {
    int x = slotOriginX(k), y = slotOriginY(k);
    getBlock(x, y, x + slotTable.width[k] - 1, y + slotTable.height[k] - 1, frameBlock(k));
  }
  // The grab ends on the last picture; the menu puts the slot back at its end.
  if (lastPicture >= 1) state.currentSlot = static_cast<int16_t>(lastPicture);
}
