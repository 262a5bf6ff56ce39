/*
 * Maps the names used in checks to small functions that read the shared state. A caller looks up
 * the row by its bare name, takes from it how many indexes and values there are and how to write
 * them, and then calls its read function. Nothing is cached: each call fetches the value from the
 * globals or the session palette at that moment.
 */
#include "store/state_names.h"

#include "platform/palette.h"
#include "store/state.h"

namespace {
// Each reader returns an int whatever the field's type, so a flag arrives as 0 or 1 and a pause of
// pauseNone as its plain number; the kind column tells them apart. Plain names ignore k, and only
// copyRect uses i, which must stay within 0..3 because that array is not a checked one. A slot
// index outside 0..11 throws InternalError.
const StateName names[] = {
    {"currentSlot", 0, 1, StateValue::number, [](int, int) -> int { return state.currentSlot; }},
    {"cursorX", 0, 1, StateValue::number, [](int, int) -> int { return state.cursorX; }},
    {"cursorY", 0, 1, StateValue::number, [](int, int) -> int { return state.cursorY; }},
    {"prevCursorX", 0, 1, StateValue::number, [](int, int) -> int { return state.prevCursorX; }},
    {"prevCursorY", 0, 1, StateValue::number, [](int, int) -> int { return state.prevCursorY; }},
    {"setColour", 0, 1, StateValue::number, [](int, int) -> int { return state.setColour; }},
    {"clearColour", 0, 1, StateValue::number, [](int, int) -> int { return state.clearColour; }},
    {"gridOn", 0, 1, StateValue::flag, [](int, int) -> int { return state.gridOn; }},
    {"copyRect", 0, 4, StateValue::number, [](int, int i) -> int { return state.copyRect[i]; }},
    {"lastError", 0, 1, StateValue::number, [](int, int) -> int { return state.lastError; }},
    {"onionSkin", 0, 1, StateValue::number, [](int, int) -> int { return state.onionSkin; }},
    {"framePause", 0, 1, StateValue::number, [](int, int) -> int { return state.animation.framePause; }},
    {"pingPong", 0, 1, StateValue::number, [](int, int) -> int { return state.animation.pingPong; }},
    {"repeatSeconds", 0, 1, StateValue::number, [](int, int) -> int { return state.animation.repeatSeconds; }},
    {"animationGrid", 0, 1, StateValue::number, [](int, int) -> int { return state.animation.animationGrid; }},
    {"slowMotion", 0, 1, StateValue::number, [](int, int) -> int { return state.animation.slowMotion; }},
    {"playOnce", 0, 1, StateValue::number, [](int, int) -> int { return state.animation.playOnce; }},
    {"lastPicture", 0, 1, StateValue::number, [](int, int) -> int { return state.animation.lastPicture; }},
    {"width", 12, 1, StateValue::number, [](int k, int) -> int { return slotTable.width[k]; }},
    {"height", 12, 1, StateValue::number, [](int k, int) -> int { return slotTable.height[k]; }},
    {"attribute", 12, 1, StateValue::number, [](int k, int) -> int { return slotTable.attribute[k]; }},
    {"changed", 12, 1, StateValue::flag, [](int k, int) -> int { return slotTable.changed[k]; }},
    {"offsetX", 12, 1, StateValue::number, [](int k, int) -> int { return slotTable.offsetX[k]; }},
    {"offsetY", 12, 1, StateValue::number, [](int k, int) -> int { return slotTable.offsetY[k]; }},
    {"picturePause", 12, 1, StateValue::pause, [](int k, int) -> int { return slotTable.picturePause[k]; }},
    {"palette", 256, 1, StateValue::colour, [](int k, int) -> int { return static_cast<int>(sessionPalette()[k]); }},
};
}  // namespace

// The match is exact, including case, so "width[3]" finds nothing until the index is cut off. The
// returned pointer refers to the static table and stays valid while the program runs.
const StateName* findStateName(std::string_view name) {
  for (const StateName& n : names)
    if (n.name == name) return &n;
  return nullptr;
}
