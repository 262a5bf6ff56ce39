/*
 * Copies the framebuffer into an indexed picture, encodes it as PNG with the current palette and
 * hands it to the output writer, turning an OutputError into the returned text.
 */
#include "replay/snapshot.h"

#include <vector>

#include "formats/png_file.h"
#include "platform/output_file.h"
#include "platform/palette.h"
#include "platform/screen.h"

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
