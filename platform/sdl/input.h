#pragma once
// SDL's events as the system's input: DOS key codes, the Shift state and
// the close button.

// Handles every pending event, then reads the Shift state; whether there
// was any. talked tells whether handling them drew or asked anything of the
// display.
bool pumpEvents(bool& talked);
