#include "replay/snapshot.h"

#include <vector>

#include "formats/png_file.h"
#include "platform/output_file.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "replay/player.h"
#include "replay/words.h"

std::string writeSnapshot(const std::filesystem::path& file) {
  Picture screen;
  screen.width = screenWidth;
  screen.height = screenHeight;
  screen.pixels.assign(framebuffer(), framebuffer() + screenWidth * screenHeight);
  try {
    writeOutputs({{file.string(), encodeIndexedPng(screen, paletteRgb(), "")}});
  } catch (const OutputError& failure) {
    return failure.what();
  }
  return "";
}

void parseSnap(const ScriptLine& line, Command& c) {
  wantWords(line.words, 2, "snap FILE.png");
  std::string_view file = line.words[1];
  if (file.size() < 5 || file.substr(file.size() - 4) != ".png") malformed("a snapshot is a .png file");
  c.text = file;
}

Step runSnap(const Command& c, Player& player) {
  std::string error = writeSnapshot(player.base / c.text);
  if (error.empty()) return {};
  return {replayMalformed, "  " + error + "\n"};
}
