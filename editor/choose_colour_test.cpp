/*
 * Drives the colour selection through queued keys and checks the state and the screen it leaves
 * behind. A test sets up a fresh picture, queues keys that end in one that closes the selection,
 * and then calls chooseColour, which reads them before it returns. The component readout is
 * checked by plain calls without a picture.
 */
#include "editor/choose_colour.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/picture_test_support.h"
#include "platform/palette.h"

namespace {
using namespace testpicture;

// The session palette's 8-bit components, without a 6-bit step: the
// standard table widened, or a loaded palette as it is.
TEST(PaletteReadout, ValuesAreTheSessionPalettesAndPercentagesRounded) {
  EXPECT_EQ(componentValues(1), (std::array<int, 3>{0, 0, 170}));
  EXPECT_EQ(componentValues(33), (std::array<int, 3>{65, 0, 255})) << "16 of 63 widens to 65";
  std::array<uint32_t, 256> session = paletteRgb();
  session[33] = 0x010203;
  setSessionPalette(session);
  EXPECT_EQ(componentValues(33), (std::array<int, 3>{1, 2, 3}));
  resetSessionPalette();
  struct Case {
    int value, percent;
  };
  // 129 is 50.59 percent and 170 is 66.67, so cutting off the fraction would give 50 and 66 and
  // fail here.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{4, 2}, Case{85, 33}, Case{129, 51}, Case{170, 67}, Case{255, 100}})
    EXPECT_EQ(componentPercent(c.value), c.percent) << "value " << c.value;
}

// The four marker strips around the colour grid.
bool inMarkerStrips(int x, int y) {
  bool above = x >= 1 && x <= 180 && y >= 400 && y <= 418;
  bool below = x >= 1 && x <= 180 && y >= 583 && y <= 598;
  bool left = x >= 1 && x <= 13 && y >= 400 && y <= 598;
  bool right = x >= 178 && x <= 188 && y >= 400 && y <= 598;
  return above || below || left || right;
}

std::vector<uint8_t> markerPixels() {
  std::vector<uint8_t> pixels;
  for (int y = 400; y <= 598; ++y)
    for (int x = 1; x <= 188; ++x)
      if (inMarkerStrips(x, y)) pixels.push_back(static_cast<uint8_t>(getPixel(x, y)));
  return pixels;
}

TEST(ChooseColour, MarkersPointAtTheSelectedColumnAndRowOnly) {
  usePicture(1, 48, 48);
  queueKeys({keyLeft, keyLeft, keyLeft, keyLeft, keyDown, keyEsc});  // 37 -> 33 -> 49
  chooseColour(37);
  // 49 = 3 * 16 + 1, hence column 1 and row 3.
  EXPECT_EQ(state.cursorX, 1);
  EXPECT_EQ(state.cursorY, 3);
  std::vector<uint8_t> shown = markerPixels();
  // The same four characters drawn alone on a clear screen.
  fillRect(modeReplace, 0, 0, 0, 799, 599);
  // Grid cell (1, 3) has its corner at x 16 + 10 * 1 = 26 and y 420 + 10 * 3 = 450; the characters
  // are placed one pixel before it, at 25 and 449.
  drawTextVertical(modeReplace, 15, 0, "<", 25, 417);
  drawTextVertical(modeReplace, 15, 0, ">", 25, 591);
  drawText(modeReplace, 15, 0, ">", 5, 449);
  drawText(modeReplace, 15, 0, "<", 178, 449);
  EXPECT_EQ(shown, markerPixels());
}

TEST(ChooseColour, ConfirmKeysSetOneColourAndItsSwatch) {
  struct Case {
    int key;
    int setColour, clearColour;
  };
  for (Case c : {Case{keySpace, 36, 0}, Case{keyEnter, 36, 0}, Case{keyDelete, 15, 36}, Case{keyEsc, 15, 0}}) {
    usePicture(1, 48, 48);
    // LEFT takes 37 to 36; 'x' and PgUp must leave it there.
    queueKeys({keyLeft, 'x', keyPgUp, c.key});
    chooseColour(37);
    EXPECT_EQ(state.setColour, c.setColour) << "key " << c.key;
    EXPECT_EQ(state.clearColour, c.clearColour) << "key " << c.key;
    // The panel is not drawn beforehand, so a swatch the selection leaves alone still reads 0,
    // although setColour is 15.
    EXPECT_EQ(getPixel(225, 460), c.key == keyDelete || c.key == keyEsc ? 0 : 36) << "set swatch";
    EXPECT_EQ(getPixel(225, 540), c.key == keyDelete ? 36 : 0) << "clear swatch";
    EXPECT_EQ(getPixel(225, 370), 36) << "the selection's swatch";
  }
}
}  // namespace
