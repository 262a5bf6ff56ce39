/*
 * Encodes the framebuffer as a PNG and writes it for the snap command. A failed write comes back
 * as text instead of an exception, which runSnap turns into the detail of its step.
 */
#include "replay/snapshot.h"

#include <vector>

#include "formats/png_file.h"
#include "platform/backend.h"
#include "platform/output_file.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "replay/player.h"
#include "replay/words.h"

namespace {
// As shown: indexed as ever while the standard table is loaded; otherwise,
// the two inks giving up to 512 colours, in true colour.
std::vector<uint8_t> screenPng() {
  if (sessionPaletteIsStandard()) {
    Picture screen;
    screen.width = screenWidth;
    screen.height = screenHeight;
    screen.pixels.assign(framebuffer(), framebuffer() + screenWidth * screenHeight);
    return encodeIndexedPng(screen, paletteRgb(), "");
  }
  // A pixel's colour depends on its index and its ink together, so one table of 256 colours could
  // not hold the result.
  std::vector<uint32_t> shown(screenWidth * screenHeight);
  for (size_t i = 0; i < shown.size(); ++i) shown[i] = rgbOfInk(framebuffer()[i], inkPlane()[i]);
  return encodeRgbPng(screenWidth, screenHeight, shown);
}
}  // namespace

std::string writeSnapshot(const std::filesystem::path& file) {
  try {
    writeOutputs({{file.string(), screenPng()}});
  } catch (const OutputError& failure) {
    return failure.what();
  }
  return "";
}

void parseSnap(const ScriptLine& line, Command& c) {
  wantWords(line.words, 2, "snap FILE.png");
  std::string_view file = line.words[1];
  // Five characters at least, so ".png" alone is refused. The ending is case sensitive: "a.PNG" is
  // refused too.
  if (file.size() < 5 || file.substr(file.size() - 4) != ".png") malformed("a snapshot is a .png file");
  c.text = file;
}

Step runSnap(const Command& c, Player& player) {
  // An absolute path in the script replaces base, as the / of std::filesystem::path does.
  std::string error = writeSnapshot(player.base / c.text);
  if (error.empty()) return {};
  return {replayMalformed, "  " + error + "\n"};
}
