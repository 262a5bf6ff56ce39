#pragma once
// F1..F10 choose the current slot; ENTER returns true, ESC false.
bool chooseSlot();
