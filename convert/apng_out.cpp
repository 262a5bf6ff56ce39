#include "convert/apng_out.h"

#include <zlib.h>

#include <string>
#include <string_view>

#include "convert/sheet.h"
#include "formats/png_file.h"

namespace {
struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

// The chunks of a PNG our own writer made, whole and in order.
std::vector<Chunk> chunksOf(const std::vector<uint8_t>& png) {
  std::vector<Chunk> chunks;
  for (size_t at = sizeof pngSignature; at + 12 <= png.size();) {
    size_t length = word32At(png, at);
    auto data = png.begin() + static_cast<std::ptrdiff_t>(at + 8);
    chunks.push_back({std::string(data - 4, data), {data, data + static_cast<std::ptrdiff_t>(length)}});
    at += 12 + length;
  }
  return chunks;
}

void putU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void putU16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

// Length, type, data and the CRC-32 over type and data.
void putChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  putU32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  putU32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

std::vector<uint8_t> animationControl(size_t frames, int plays) {
  std::vector<uint8_t> data;
  putU32(data, static_cast<uint32_t>(frames));
  putU32(data, static_cast<uint32_t>(plays));
  return data;
}

// The whole canvas for `pause` retraces. Each frame replaces the one
// before (blend source), so transparent pixels do not show the old frame.
std::vector<uint8_t> frameControl(uint32_t sequence, const Picture& frame, int pause) {
  std::vector<uint8_t> data;
  putU32(data, sequence);
  putU32(data, static_cast<uint32_t>(frame.width));
  putU32(data, static_cast<uint32_t>(frame.height));
  putU32(data, 0);
  putU32(data, 0);
  putU16(data, pause);
  putU16(data, 60);
  data.push_back(0);  // dispose: none
  data.push_back(0);  // blend: source
  return data;
}

struct ApngWriter {
  std::vector<uint8_t> out{pngSignature, pngSignature + sizeof pngSignature};
  uint32_t sequence = 0;  // counts every fcTL and fdAT from 0

  // The first frame is the default image: its IHDR, PLTE and tRNS are the
  // file's, with acTL before its data.
  void putFirst(const std::vector<Chunk>& chunks, size_t frames, int plays) {
    for (const Chunk& chunk : chunks) {
      if (chunk.type == "IDAT" || chunk.type == "IEND") break;
      putChunk(out, chunk.type, chunk.data);
      if (chunk.type == "IHDR") putChunk(out, "acTL", animationControl(frames, plays));
    }
  }

  void putFrame(const std::vector<Chunk>& chunks, const Picture& frame, int pause, bool first) {
    putChunk(out, "fcTL", frameControl(sequence++, frame, pause));
    for (const Chunk& chunk : chunks) {
      if (chunk.type != "IDAT") continue;
      if (first) {
        putChunk(out, "IDAT", chunk.data);
      } else {
        std::vector<uint8_t> data;
        putU32(data, sequence++);
        data.insert(data.end(), chunk.data.begin(), chunk.data.end());
        putChunk(out, "fdAT", data);
      }
    }
  }
};
}  // namespace

std::vector<uint8_t> encodeApng(const PictureSet& set, const AnimationTiming& timing, const ColourTable& palette) {
  std::vector<Picture> frames = onCommonCanvas(set.pictures);
  for (Picture& frame : frames) frame = scaled(frame, timing.scale);
  std::vector<int> order = frameOrder(static_cast<int>(frames.size()), timing.pingPong && frames.size() > 1);
  ApngWriter writer;
  for (size_t n = 0; n < order.size(); ++n) {
    const Picture& frame = frames[order[n]];
    std::vector<Chunk> chunks = chunksOf(encodeIndexedPng(frame, palette, "", timing.transparent));
    if (n == 0) writer.putFirst(chunks, order.size(), timing.plays);
    writer.putFrame(chunks, frame, timing.pauses[order[n]], n == 0);
  }
  putChunk(writer.out, "IEND", {});
  return writer.out;
}
