/*
 * Encodes pictures as a GIF in memory with giflib. encodeGif brings the pictures to one size, then
 * writes the screen description, the loop extension and, for each step of the playback order, a
 * control block and the frame's lines. giflib hands its output to appendBytes, which adds it to
 * the vector that encodeGif returns. A giflib failure becomes a ConvertError, and the destructors
 * of GifWriter and ColourMap then free giflib's objects.
 */
#include "convert/gif_out.h"

#include <gif_lib.h>

#include <string>

#include "convert/colours.h"
#include "convert/sheet.h"

namespace {
// giflib takes a returned count other than length as a write failure. UserData is the vector that
// GifWriter gave to EGifOpen.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

void check(int result, GifFileType* gif) {
  if (result != GIF_OK) throw ConvertError(std::string("GIF: ") + GifErrorString(gif->Error));
}

// The application extension that makes viewers repeat the animation: its
// count, 0 for ever, is read by browsers as repeats after the first play,
// so a GIF that plays once has none.
void putLooping(GifFileType* gif, int plays) {
  if (plays == 1) return;
  static const GifByteType name[] = "NETSCAPE2.0";
  int repeats = plays == 0 ? 0 : plays - 1;
  // Low byte first: 257 plays are 256 repeats, stored as 0 and 1.
  const GifByteType count[] = {1, static_cast<GifByteType>(repeats & 0xFF), static_cast<GifByteType>(repeats >> 8)};
  check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif);
  check(EGifPutExtensionBlock(gif, 11, name), gif);
  check(EGifPutExtensionBlock(gif, 3, count), gif);
  check(EGifPutExtensionTrailer(gif), gif);
}

// A frame's delay and transparent colour. A frame with transparency
// replaces the one before it, so that the earlier one does not show through.
void putControl(GifFileType* gif, int hundredths, int transparent) {
  GraphicsControlBlock control{};
  control.DisposalMode = transparent >= 0 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
  control.DelayTime = hundredths;
  control.TransparentColor = transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), gif);
}

// giflib masks the line in place, so the frame is the caller's own copy.
void putFrame(GifFileType* gif, Picture& frame) {
  // With no colour map of its own, the frame uses the screen's.
  check(EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr), gif);
  for (int y = 0; y < frame.height; ++y)
    check(EGifPutLine(gif, frame.pixels.data() + static_cast<size_t>(y) * frame.width, frame.width), gif);
}

struct ColourMap {
  ColorMapObject* map;
  explicit ColourMap(const ColourTable& colours) {
    GifColorType table[256];
    // 0xFF5500 becomes 255, 85, 0: the cast keeps the low eight bits.
    for (int i = 0; i < 256; ++i)
      table[i] = {static_cast<GifByteType>(colours[i] >> 16), static_cast<GifByteType>(colours[i] >> 8),
                  static_cast<GifByteType>(colours[i])};
    map = GifMakeMapObject(256, table);
  }
  ~ColourMap() { GifFreeMapObject(map); }
};

struct GifWriter {
  GifFileType* gif;
  explicit GifWriter(std::vector<uint8_t>& bytes) {
    int error = 0;
    gif = EGifOpen(&bytes, appendBytes, &error);
    if (!gif) throw ConvertError(std::string("GIF: ") + GifErrorString(error));
    EGifSetGifVersion(gif, true);
  }
  // Writing the trailer can fail, so the normal path closes here, where it may throw; the
  // destructor closes only when an exception skipped this. Clearing gif keeps it from closing
  // twice.
  void close() {
    int error = 0;
    int result = EGifCloseFile(gif, &error);
    gif = nullptr;
    if (result != GIF_OK) throw ConvertError(std::string("GIF: ") + GifErrorString(error));
  }
  ~GifWriter() {
    if (gif) EGifCloseFile(gif, nullptr);
  }
};
}  // namespace

// Adding half the divisor rounds to nearest: 4 retraces give 430 / 60 = 7, and longestGifDelay
// gives 65535.
int gifDelay(int retraces) { return (retraces * 100 + 30) / 60; }

std::vector<uint8_t> encodeGif(const PictureSet& set, const AnimationTiming& timing, const ColourTable& colourTable) {
  std::vector<Picture> frames = onCommonCanvas(set.pictures);
  for (Picture& frame : frames) frame = scaled(frame, timing.scale);
  bool animated = frames.size() > 1;
  std::vector<uint8_t> bytes;
  ColourMap colours(colourTable);
  GifWriter writer(bytes);
  check(EGifPutScreenDesc(writer.gif, frames[0].width, frames[0].height, 8, 0, colours.map), writer.gif);
  if (animated) putLooping(writer.gif, timing.plays);
  // Ping-pong writes a frame twice; the mask of a 256-colour map changes no index, so both
  // writings match.
  for (int k : animated ? frameOrder(static_cast<int>(frames.size()), timing.pingPong) : std::vector<int>{0}) {
    if (animated || timing.transparent >= 0)
      putControl(writer.gif, animated ? gifDelay(timing.pauses[k]) : 0, timing.transparent);
    putFrame(writer.gif, frames[k]);
  }
  // The bytes are complete only once close has written the trailer.
  writer.close();
  return bytes;
}
