/*
 * Each function builds a strip from the input's hash, takes a snapshot, runs one load through
 * survives and compares the strip and screen with the snapshot. The caller must have written the
 * input to C:\INPUT.KEL first. A refused load has to leave everything as it was, while an accepted
 * one may change only its own slots and cells. The two slot loads return whether the file was
 * taken, so that callers can compare that with other readers.
 */
#pragma once
// One input as a file on C:, read by the single load, the sequence load and
// the previews, each into a fresh strip, with the invariants checked after each.
#include "files/picture_loads.h"
#include "files/preview.h"
#include "fuzz/fuzz_support.h"

constexpr std::string_view fuzzFileName = "C:\\INPUT.KEL";

// Covers the strip only; slot 11 is checked by fuzzPreview once something was drawn.
inline void checkStrip(const char* what) {
  for (int k = 1; k <= slotCount; ++k) require(sizeValid(k), what);
}

inline bool fuzzSingleLoad(uint64_t hash) {
  setUpStrip(hash);
  int s = state.currentSlot;
  const Snapshot& before = takeSnapshot();
  // An empty text from the load means success; otherwise it is the reason for refusal.
  bool loaded = survives([] { return loadPictureFile(state.currentSlot, fuzzFileName).empty(); });
  require(state.currentSlot == s, "single load: currentSlot moved");
  checkStrip("single load: a size outside 1..48");
  // Runs on to previewSlot, so a single load may not touch slot 11 either.
  for (int k = 1; k <= previewSlot; ++k)
    if (k != s) require(slotUnchanged(before, k), "single load: another slot changed");
  if (!loaded) {
    require(screenUnchanged(before) && slotUnchanged(before, s), "refused single load changed something");
    return false;
  }
  require(unchangedOutside(before, cellsOf(s, s)), "single load drew outside its cell");
  require(outlineAround(s), "single load: outline not around the picture");
  require(!slotTable.changed[s], "single load left the slot changed");
  return true;
}

inline bool fuzzSequenceLoad(uint64_t hash) {
  // Rotating the hash right by one bit gives the same input another strip than the single load
  // had; the preview rotates by two.
  setUpStrip(hash >> 1 | hash << 63);
  int s = state.currentSlot;
  const Snapshot& before = takeSnapshot();
  bool loaded = survives([] { return loadSequenceFile(state.currentSlot, fuzzFileName).empty(); });
  require(state.currentSlot == s, "sequence load: currentSlot moved");
  checkStrip("sequence load: a size outside 1..48");
  for (int k = 1; k < s; ++k) require(slotUnchanged(before, k), "sequence load changed a slot before the first");
  require(slotUnchanged(before, previewSlot), "sequence load changed slot 11");
  if (!loaded) {
    require(screenUnchanged(before), "refused sequence load drew");
    // A sequence is all or nothing: pictures read before the refusal may not stay in their slots.
    for (int k = s; k <= slotCount; ++k) require(slotUnchanged(before, k), "refused sequence load changed a slot");
    return false;
  }
  require(unchangedOutside(before, cellsOf(s, slotCount)), "sequence load drew outside its cells");
  for (int k = s; k <= slotCount; ++k) {
    // A sequence may end before the last slot: two pictures loaded from slot 7 leave 9 and 10
    // untouched, with no outline to check.
    if (slotUnchanged(before, k)) continue;
    require(outlineAround(k), "sequence load: outline not around a picture");
  }
  return true;
}

inline void fuzzPreview(uint64_t hash, bool (*preview)(std::string_view)) {
  setUpStrip(hash >> 2 | hash << 62);
  int s = state.currentSlot;
  const Snapshot& before = takeSnapshot();
  bool drawn = survives([preview] { return preview(fuzzFileName); });
  require(state.currentSlot == s, "preview: currentSlot not restored");
  // Holds for a drawn preview too, which may use slot 11 only.
  for (int k = 1; k <= slotCount; ++k) require(slotUnchanged(before, k), "preview changed a strip slot");
  if (!drawn) {
    require(screenUnchanged(before) && slotUnchanged(before, previewSlot), "refused preview changed something");
    return;
  }
  require(sizeValid(previewSlot), "preview: slot 11 size outside 1..48");
  require(unchangedOutside(before, previewSquare), "preview drew outside the square");
}
