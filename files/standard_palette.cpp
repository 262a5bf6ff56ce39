#include "files/palette_commands.h"
#include "files/session_palette.h"
#include "platform/palette.h"

// At once, without a question: no picture changes.
void restoreStandardPalette() { showSessionPalette(paletteRgb()); }
