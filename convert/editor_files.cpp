#include "convert/editor_files.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "files/picture_file.h"
#include "files/picture_loads.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
constexpr int oldSequenceLength = 8;  // what the editor's sequence load reads
constexpr const char* dosName = "C:\\PICTURE";

int reportedError = 0;
void recordError(int number) {
  if (reportedError == 0) reportedError = number;
}

struct TemporaryFolder {
  std::filesystem::path path;
  TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "spritewerk-convert-XXXXXX").string();
    if (!mkdtemp(name.data())) throw ConvertError("cannot create a temporary folder");
    path = name;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The loads open DOS names, so the bytes go into a private folder that is
// drive C: while they read.
struct PrivateDrive {
  TemporaryFolder folder;
  explicit PrivateDrive(std::span<const uint8_t> bytes) {
    std::ofstream out(folder.path / "PICTURE", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    unmapAllDrives();
    if (!out || !mapDrive('C', folder.path.string())) throw ConvertError("cannot set up a temporary drive");
  }
  ~PrivateDrive() { unmapAllDrives(); }
};

Picture pictureOfSlot(int k) {
  state.currentSlot = static_cast<int16_t>(k);
  Picture picture = blankPicture(slotTable.width[k], slotTable.height[k]);
  picture.attribute = static_cast<uint8_t>(slotTable.attribute[k]);
  int x0 = slotOriginX(), y0 = slotOriginY();
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.pixels[y * picture.width + x] = static_cast<uint8_t>(getPixel(x0 + x, y0 + y));
  return picture;
}

// Slots 1..count, as the loads left them in the strip.
PictureSet takeSlots(int count, bool sequence) {
  PictureSet set;
  set.sequence = sequence;
  for (int k = 1; k <= count; ++k) set.pictures.push_back(pictureOfSlot(k));
  return set;
}

bool startsWith(std::span<const uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// Count 0 is a single picture, read by the picture load; a sequence is
// read by the sequence load into slots 1..10.
PictureSet readOwnFormat(std::span<const uint8_t> bytes) {
  int count = bytes.size() > 8 ? bytes[8] : 0;
  if (count == 0 ? !loadPictureFile(dosName) : !loadSequenceFile(dosName))
    throw ConvertError("damaged: a picture's width or height lies outside 1 to 48");
  return count == 0 ? takeSlots(1, false) : takeSlots(std::min(count, slotCount), true);
}

// The older format has no count: as many pictures as the file holds, at
// least one and at most the eight that the sequence load reads.
PictureSet readOldFormat(std::span<const uint8_t> bytes) {
  size_t data = bytes.size() > oldPictureFileHeaderSize ? bytes.size() - oldPictureFileHeaderSize : 1;
  int held = static_cast<int>(std::min<size_t>((data + oldPictureBytes - 1) / oldPictureBytes, oldSequenceLength));
  if (!loadSequenceFile(dosName)) throw ConvertError("the editor does not load this file");
  return takeSlots(held, held > 1);
}

PictureSet readBmp() {
  if (!loadPictureFile(dosName))
    throw ConvertError("a BMP the editor does not load: it must be 1 to 48 x 1 to 48 pixels, 8 bits a "
                       "pixel, uncompressed or RLE8, with a 256-colour palette (its pixels at byte 1078)");
  return takeSlots(1, false);
}

PictureSet readByFormat(std::span<const uint8_t> bytes) {
  if (startsWith(bytes, pictureMagic)) return readOwnFormat(bytes);
  if (startsWith(bytes, oldPictureMagic)) return readOldFormat(bytes);
  if (startsWith(bytes, "BM")) return readBmp();
  throw ConvertError("not a picture file: neither the own format, the older format, a BMP nor a PNG");
}
}  // namespace

PictureSet readEditorFile(std::span<const uint8_t> bytes) {
  PrivateDrive drive(bytes);
  resetState();
  reportedError = 0;
  setErrorTrap(recordError);
  PictureSet set;
  try {
    set = readByFormat(bytes);
  } catch (const InternalError& error) {
    throw ConvertError("internal error " + std::to_string(error.number) + " while reading");
  }
  if (reportedError != 0) throw ConvertError("cannot read it (DOS error " + std::to_string(reportedError) + ")");
  return set;
}
