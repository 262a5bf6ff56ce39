#pragma once
// The global state every part of the system shares: the slot table, the
// work state and the work buffers. Every index is checked; one out of
// range is the internal error 9.
#include <cstdint>
#include <span>

#include "formats/picture.h"
#include "platform/ending.h"

template <typename T, int N>
struct CheckedArray {
  T items[N]{};
  T& operator[](int i) {
    if (i < 0 || i >= N) throw InternalError{errorIndexRange};
    return items[i];
  }
  const T& operator[](int i) const {
    if (i < 0 || i >= N) throw InternalError{errorIndexRange};
    return items[i];
  }
  void fill(const T& value) {
    for (T& item : items) item = value;
  }
};

constexpr int previewSlot = slotCount + 1;  // the file dialog's preview position

// Indexed by slot number 0..11; index 0 is never used.
struct SlotTable {
  CheckedArray<int16_t, 12> width;
  CheckedArray<int16_t, 12> height;
  CheckedArray<int16_t, 12> attribute;
  CheckedArray<bool, 12> changed;
  CheckedArray<int16_t, 12> offsetX;
  CheckedArray<int16_t, 12> offsetY;  // index 11: the common offset of all pictures
  CheckedArray<int16_t, 12> picturePause;  // retraces, or pauseNone; index 11 as for the offsets
};

struct AnimationSettings {
  int16_t framePause = 4;
  int16_t pingPong = 0;
  int16_t repeatSeconds = 0;
  int16_t animationGrid = 0;
  int16_t slowMotion = 0;
  int16_t playOnce = 0;
  int16_t lastPicture = 0;
};

struct WorkState {
  int16_t currentSlot = 1;
  int16_t cursorX = 0, cursorY = 0;
  int16_t prevCursorX = 0, prevCursorY = 0;
  int16_t setColour = 15;
  int16_t clearColour = 0;
  bool gridOn = true;
  int16_t onionSkin = 0;  // the editor's dots: 0 off, 1 previous picture, 2 next, 3 both
  int16_t copyRect[4] = {0, 0, 0, 0};  // first column, first row, last column, last row
  AnimationSettings animation;
  int16_t lastError = 0;
};

using PictureBuffer = CheckedArray<CheckedArray<int16_t, maxPictureSize>, maxPictureSize>;  // [column][row]

constexpr int blockScratchWords = 1201;
struct BlockScratch {
  CheckedArray<uint16_t, blockScratchWords> words;
  std::span<uint16_t> span() { return {words.items, blockScratchWords}; }
};

extern SlotTable slotTable;
extern WorkState state;
extern PictureBuffer resizeBuffer;
extern PictureBuffer clipboard;
extern BlockScratch blockScratch;

// Every field, table and buffer to its start value, each slot 48 x 48, as at start-up.
void resetState();
// Whether any of slots 1..10 has its changed flag set.
bool anyPictureChanged();
