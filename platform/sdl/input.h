#pragma once
// SDL's events as the system's input: DOS key codes, the Shift state and
// the close button.

// Handles every pending event, then reads the Shift state.
void pumpEvents();
