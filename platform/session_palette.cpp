// The session palette. Whoever changes it marks the screen changed: this
// file knows no display, so that the converter and the replay's parser link
// without one.
#include "platform/palette.h"

namespace {
std::array<uint32_t, 256> session = paletteRgb();
}  // namespace

const std::array<uint32_t, 256>& sessionPalette() { return session; }

void setSessionPalette(const std::array<uint32_t, 256>& colours) { session = colours; }

void resetSessionPalette() { session = paletteRgb(); }

bool sessionPaletteIsStandard() { return session == paletteRgb(); }
