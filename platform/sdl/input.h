#pragma once
// SDL's events as the system's input: DOS key codes, the Shift state and
// the close button.

// Handles every pending event, then reads the Shift state; whether there
// was any. talked tells whether handling them drew or asked anything of the
// display.
bool pumpEvents(bool& talked);

// For the window tests: pressing this key (F1..F10; keyNone: none) reports
// the internal error 9, a fatal error on demand.
void setFatalTestKey(int key);
