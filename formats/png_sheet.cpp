/*
 * Packs a set of pictures into one indexed sheet with a text that describes it, and takes them
 * apart again. On the way out layoutSheet places the pixels and layoutText writes sizes,
 * attributes and timing, both from the same column count. On the way in the text is parsed
 * strictly into blank pictures of the stated sizes; picturesOfSheet checks that they would make a
 * sheet of just this size and then fills them. An indexed PNG without the text counts as one
 * picture if its size allows.
 */
#include "formats/png_sheet.h"

#include <algorithm>
#include <charconv>


namespace {
// Rounds up: 5 pictures in 2 columns take 3 rows. `columns` must be at least 1, which readLayout
// checks for a loaded text.
int rowsOf(int count, int columns) { return (count + columns - 1) / columns; }

// The parts of a text between single separators (the chunk's words by
// blanks, an entry's fields by colons).
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // The <= matters: a separator at the end yields a last empty part, and an empty text one empty
  // part. So stray blanks are not forgiven, and the first part always exists.
  for (size_t at = 0; at <= text.size();) {
    size_t end = std::min(text.find(separator, at), text.size());
    parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// Takes the whole text or nothing: "12a", "+2" and " 2" fail, as from_chars accepts no plus sign
// or leading blank. `number` may have changed even when the answer is false.
bool readNumber(std::string_view text, int low, int high, int& number) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && number >= low &&
         number <= high;
}

bool readPause(std::string_view text, int& pause) {
  if (text == "none") {
    pause = pauseNone;
    return true;
  }
  return readNumber(text, 0, 40, pause) && validFramePause(pause);
}

// "P:X:Y" of an entry.
bool readTiming(const std::vector<std::string_view>& fields, FrameTiming& timing) {
  return readPause(fields[2], timing.pause) && readNumber(fields[3], -offsetLimit, offsetLimit, timing.offsetX) &&
         readNumber(fields[4], -offsetLimit, offsetLimit, timing.offsetY);
}

struct Entry {
  Picture picture;  // blank, of its size and attribute
  std::optional<FrameTiming> timing;
};

// "WxH:A", or "WxH:A:P:X:Y" with the timing.
bool readEntry(std::string_view word, Entry& entry) {
  std::vector<std::string_view> fields = splitAt(word, ':');
  std::string_view size = fields[0];
  size_t x = size.find('x');
  int width = 0, height = 0, attribute = 0;
  // The tests run left to right: the field count guards fields[1], and a found x guards the substr
  // calls. With 2x3x4 the height reads "3x4" and is refused.
  if ((fields.size() != 2 && fields.size() != 5) || x == std::string_view::npos ||
      !readNumber(size.substr(0, x), 1, maxPictureSize, width) ||
      !readNumber(size.substr(x + 1), 1, maxPictureSize, height) || !readNumber(fields[1], 0, 255, attribute))
    return false;
  entry.picture = blankPicture(width, height);
  entry.picture.attribute = static_cast<uint8_t>(attribute);
  if (fields.size() == 2) return true;
  entry.timing.emplace();
  return readTiming(fields, *entry.timing);
}

struct Layout {
  int count = 0, columns = 0;
  std::vector<Picture> pictures;  // blank, of their sizes and attributes
  std::vector<FrameTiming> timing;
};

// Every entry with timing or none.
bool readEntries(const std::vector<std::string_view>& words, Layout& layout) {
  for (size_t k = 0; k < layout.pictures.size(); ++k) {
    Entry entry;
    if (!readEntry(words[4 + k], entry)) return false;
    layout.pictures[k] = std::move(entry.picture);
    if (entry.timing) layout.timing.push_back(*entry.timing);
  }
  // An entry without timing adds nothing to the list, so a mix gives a length between 0 and the
  // picture count: 1 for 2 pictures, refused.
  return layout.timing.empty() || layout.timing.size() == layout.pictures.size();
}

std::optional<Layout> readLayout(std::string_view text) {
  std::vector<std::string_view> words = splitAt(text, ' ');
  Layout layout;
  if (words.size() < 5 || words[0] != "count" || !readNumber(words[1], 0, slotCount, layout.count) ||
      words[2] != "columns")
    return std::nullopt;
  // A single picture is written as count 0 but still has one entry, so "count 0 columns 1 4x4:9"
  // is five words.
  int pictures = std::max(layout.count, 1);
  if (!readNumber(words[3], 1, pictures, layout.columns) || words.size() != 4 + static_cast<size_t>(pictures))
    return std::nullopt;
  layout.pictures.resize(pictures);
  if (!readEntries(words, layout)) return std::nullopt;
  return layout;
}

std::string pauseText(int pause) { return pause == pauseNone ? "none" : std::to_string(pause); }
}  // namespace

CellSize cellSizeOf(const std::vector<Picture>& pictures) {
  CellSize cell{0, 0};
  for (const Picture& picture : pictures) {
    cell.width = std::max(cell.width, picture.width);
    cell.height = std::max(cell.height, picture.height);
  }
  return cell;
}

Picture layoutSheet(const std::vector<Picture>& pictures, int columns) {
  auto [cellWidth, cellHeight] = cellSizeOf(pictures);
  int count = static_cast<int>(pictures.size());
  // Fewer pictures than columns make the sheet narrower: one picture 2 wide in 4 columns gives
  // width 2, not 8.
  Picture sheet = blankPicture(cellWidth * std::min(columns, count), cellHeight * rowsOf(count, columns));
  for (int k = 0; k < count; ++k) {
    const Picture& picture = pictures[k];
    int left = k % columns * cellWidth, top = k / columns * cellHeight;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) sheet.at(left + x, top + y) = picture.at(x, y);
  }
  return sheet;
}

std::string layoutText(const PictureSet& set, int columns) {
  // Piece by piece: GCC takes a chain of + for an overlapping copy (-Wrestrict).
  std::string text = "count ";
  text += std::to_string(set.sequence ? set.pictures.size() : 0);
  text += " columns ";
  // Cut as layoutSheet cuts it, since readLayout refuses more columns than pictures.
  text += std::to_string(std::min<size_t>(columns, set.pictures.size()));
  for (size_t k = 0; k < set.pictures.size(); ++k) {
    const Picture& picture = set.pictures[k];
    text += ' ';
    text += std::to_string(picture.width);
    text += 'x';
    text += std::to_string(picture.height);
    text += ':';
    text += std::to_string(picture.attribute);
    // Timing is written for all pictures or none; a list of another length leaves the entry at
    // WxH:A.
    if (set.timing.size() != set.pictures.size()) continue;
    const FrameTiming& timing = set.timing[k];
    text += ':';
    text += pauseText(timing.pause);
    text += ':';
    text += std::to_string(timing.offsetX);
    text += ':';
    text += std::to_string(timing.offsetY);
  }
  return text;
}

std::optional<PictureSet> picturesOfSheet(const Picture& sheet, std::string_view text) {
  std::optional<Layout> layout = readLayout(text);
  if (!layout) return std::nullopt;
  auto [cellWidth, cellHeight] = cellSizeOf(layout->pictures);
  int count = static_cast<int>(layout->pictures.size());
  // Keeps the sheet.at calls below inside the sheet, whatever sizes the text claims: 2x3 and 3x1
  // in 2 columns must be 6 x 3.
  if (sheet.width != cellWidth * std::min(layout->columns, count) ||
      sheet.height != cellHeight * rowsOf(count, layout->columns))
    return std::nullopt;
  // The cell size was taken before this move empties the layout's lists; columns is a plain int
  // and can still be read in the loop.
  PictureSet set{std::move(layout->pictures), layout->count > 0, std::move(layout->timing)};
  for (int k = 0; k < count; ++k) {
    Picture& picture = set.pictures[k];
    int left = k % layout->columns * cellWidth, top = k / layout->columns * cellHeight;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) picture.at(x, y) = sheet.at(left + x, top + y);
  }
  return set;
}

Picture pictureOfPng(const PngImage& image) {
  Picture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels = image.pixels;
  return picture;
}

namespace {
// What the loads take of a decoded PNG, and whether it has our chunk.
struct PngLoad {
  std::optional<PictureSet> set;
  bool plain = false;
};

PngLoad loadOfPng(const PngDecoded& decoded) {
  if (!decoded.image || !decoded.image->indexed) return {};
  Picture sheet = pictureOfPng(*decoded.image);
  // A chunk that does not fit the sheet gives no set; the image is not taken as a plain picture
  // instead.
  if (!decoded.image->layout.empty()) return {picturesOfSheet(sheet, decoded.image->layout), false};
  if (!validPictureSize(sheet.width, sheet.height)) return {std::nullopt, true};
  return {PictureSet{{std::move(sheet)}, false}, true};
}
}  // namespace

std::optional<PictureSet> decodePngPictures(FileBytes file) { return loadOfPng(decodePng(file)).set; }

std::optional<std::vector<Picture>> decodePngSequence(FileBytes file) {
  PngLoad load = loadOfPng(decodePng(file));
  if (!load.set) return std::nullopt;
  // Both kinds of single picture have `sequence` false; `plain` tells the one without our chunk,
  // which is taken, from ours.
  if (!load.set->sequence && !load.plain) return std::vector<Picture>{};  // as a single own-format file
  return std::move(load.set->pictures);
}

std::string pngRefusal(FileBytes file) {
  PngDecoded decoded = decodePng(file);
  // A PNG too large has no image either, so this must come before the test for damage.
  if (decoded.refusal == PngRefusal::tooLarge) return "a PNG of " + refusedSizeText(decoded.width, decoded.height);
  if (!decoded.image) return "a damaged PNG (" + decoded.why + ")";
  const PngImage& image = *decoded.image;
  if (!image.indexed) return image.grey ? "a PNG in grey, not indexed" : "a PNG in true colour, not indexed";
  if (!image.layout.empty() && !loadOfPng(decoded).set) return "a PNG whose Spritewerk chunk does not describe it";
  if (!validPictureSize(image.width, image.height)) return "a PNG of " + refusedSizeText(image.width, image.height);
  return "";
}

std::vector<uint8_t> encodePngPictures(const PictureSet& set, const ColourTable& palette) {
  int columns = static_cast<int>(set.pictures.size());
  return encodeIndexedPng(layoutSheet(set.pictures, columns), palette, layoutText(set, columns));
}
