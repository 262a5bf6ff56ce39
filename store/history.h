#pragma once
// The undo history: one timeline per slot 1..10. A change is bracketed by
// openStep (just before it) and closeSteps (after it); it becomes a step
// only when the slot's size or pixels differ. The history lives in memory
// only, never in a file.
#include <cstddef>

// All steps of all slots together stay within this many bytes.
constexpr size_t historyBound = 4 * 1024 * 1024;

// Start-up: every timeline empty, each slot at its file's point.
void resetHistory();
// Remembers slot k's picture as it is now, unless a step is open for it.
void openStep(int k);
bool stepOpen(int k);
// Each open step is kept when its slot changed, dropping the steps that
// were ahead of it, or forgotten when it did not.
void closeSteps();
// Slot k now holds what its file holds (a load, a save, a cleared picture).
void markFilePoint(int k);
// Slot k matches no file at any point of its history (a picture restored
// from a recovery copy with its changes).
void markNoFilePoint(int k);
// One step back or forward in slot k: its size and pixels as they were,
// the strip redrawn as a size change draws it, the cursor kept inside the
// picture and `changed` false exactly at the file's point. False, with
// nothing changed, when there is no such step.
bool undoStep(int k);
bool redoStep(int k);

// What the history holds: steps behind and ahead of slot k, and bytes in all.
int stepsBehind(int k);
int stepsAhead(int k);
size_t historyBytes();
// Steps the bound has dropped since start-up.
long droppedSteps();
