/*
 * Holds the table of picture formats and answers questions about a picture file by finding the row
 * that recognises its content and calling that row's functions. The adapters above the table bring
 * the codecs to the common signatures: they wrap a lone picture as a set, or cut a sequence to the
 * number asked for. When no row fits, each caller of formatOf gives its own fallback answer.
 * Saving chooses a row by the name's ending instead of the content.
 */
#include "formats/picture_format.h"

#include <algorithm>

#include "formats/png_sheet.h"

namespace {
// Count 0 is a single picture, read by the picture load; a sequence is
// read whole, as the sequence load reads it into slots 1..10.
std::optional<PictureSet> ownSet(FileBytes file) {
  if (pictureCount(file) == 0) {
    std::optional<Picture> picture = decodePicture(file);
    if (!picture) return std::nullopt;
    // The timing stays empty, which is how sequenceTiming reports a file that keeps none.
    return PictureSet{{std::move(*picture)}, false};
  }
  // At most slotCount pictures are taken: a count of 12 gives the first ten.
  std::optional<std::vector<Picture>> pictures = decodePictureSequence(file, slotCount);
  if (!pictures) return std::nullopt;
  return PictureSet{std::move(*pictures), true};
}

std::vector<uint8_t> encodeOwn(const PictureSet& set, const ColourTable&) { return encodePictureSet(set); }

std::optional<Picture> oldPicture(FileBytes file) { return decodeOldPicture(file, 0); }

// The sequence load reads eight pictures whatever the file holds.
std::optional<std::vector<Picture>> oldSequence(FileBytes file, int most) {
  std::vector<Picture> pictures;
  // A `most` of 0 or less gives an empty sequence, not a refusal.
  for (int n = 0; n < std::min(most, oldSequenceLength); ++n) pictures.push_back(decodeOldPicture(file, n));
  return pictures;
}

// The file has no count: as many pictures as it holds, at least one and
// at most the eight that the sequence load reads.
std::optional<PictureSet> oldSet(FileBytes file) {
  int held = std::min(oldPicturesHeld(file), oldSequenceLength);
  // oldSequence never returns an empty optional, so it can be dereferenced unchecked. One picture
  // held gives a single picture, two or more a sequence.
  return PictureSet{*oldSequence(file, held), held > 1};
}

std::string noRefusal(FileBytes) { return ""; }

std::optional<PictureSet> bmpSet(FileBytes file) {
  std::optional<Picture> picture = decodeBmp(file);
  if (!picture) return std::nullopt;
  return PictureSet{{std::move(*picture)}, false};
}

// A sheet: its first picture.
std::optional<Picture> pngPicture(FileBytes file) {
  std::optional<PictureSet> set = decodePngPictures(file);
  if (!set) return std::nullopt;
  // Relies on a decoded set having at least one picture.
  return std::move(set->pictures.front());
}

std::optional<std::vector<Picture>> pngSequence(FileBytes file, int most) {
  std::optional<std::vector<Picture>> pictures = decodePngSequence(file);
  // A negative `most` has to become 0 first, as it would turn into a huge size_t and cut nothing.
  // The resize can shorten the sequence but never pads it.
  if (pictures) pictures->resize(std::min<size_t>(pictures->size(), std::max(most, 0)));
  return pictures;
}

// The order matters: formatOf takes the first row that recognises a file, and formatToSave falls
// back on row 0, which therefore needs an encoder. A null decodeSequence or encode marks something
// the format does not offer, so test these two before calling them.
constexpr PictureFormat formats[] = {
    {"file of the own format", isPictureFile, pictureFileLargest, decodePicture, decodePictureSequence, ownSet,
     pictureFileRefusal, encodeOwn, "", "the own format"},
    {"file of the older format", isOldPictureFile, oldPictureFileLargest, oldPicture, oldSequence, oldSet, noRefusal,
     nullptr, "", "the older format"},
    {"BMP the editor loads", isBmpFile, bmpFileLargest, decodeBmp, nullptr, bmpSet, bmpRefusal, nullptr, "", "a BMP"},
    {"PNG the editor loads", isPngFile, pngFileReadLimit, pngPicture, pngSequence, decodePngPictures, pngRefusal,
     encodePngPictures, ".PNG", "a PNG"},
};
}  // namespace

std::span<const PictureFormat> pictureFormats() { return formats; }

const PictureFormat* formatOf(FileBytes file) {
  for (const PictureFormat& format : formats)
    if (format.recognises(file)) return &format;
  return nullptr;
}

std::string neitherFormat() {
  std::string text = "neither";
  // The four rows give "neither the own format, the older format, a BMP nor a PNG".
  for (size_t k = 0; k < std::size(formats); ++k)
    text += std::string(k == 0 ? " " : k + 1 == std::size(formats) ? " nor " : ", ") + std::string(formats[k].name);
  return text;
}

bool nameEndsWith(std::string_view name, std::string_view ending) {
  // Formats without an ending have an empty one. If that matched, formatToSave would stop at the
  // first row for every name and "A.PNG" would not be written as a PNG.
  if (ending.empty() || name.size() < ending.size()) return false;
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  // Both views now have the same length, which the three-iterator std::equal needs.
  name.remove_prefix(name.size() - ending.size());
  return std::equal(name.begin(), name.end(), ending.begin(), [&](char a, char b) { return upper(a) == upper(b); });
}

const PictureFormat& formatToSave(std::string_view name) {
  for (const PictureFormat& format : formats)
    if (nameEndsWith(name, format.nameEnding)) return format;
  return formats[0];
}

size_t largestFileOf(FileBytes file) {
  const PictureFormat* format = formatOf(file);
  // For unknown content this is the largest limit of all the formats.
  return format ? format->largestFile : pictureFileReadLimit;
}

std::optional<Picture> decodeSinglePicture(FileBytes file) {
  const PictureFormat* format = formatOf(file);
  return format ? format->decodePicture(file) : std::nullopt;
}

std::optional<std::vector<Picture>> decodeSequence(FileBytes file, int most) {
  const PictureFormat* format = formatOf(file);
  // A BMP is recognised but has no sequence decoder, so it ends here like an unknown file.
  if (!format || !format->decodeSequence) return std::nullopt;
  return format->decodeSequence(file, most);
}

std::vector<FrameTiming> sequenceTiming(FileBytes file) {
  const PictureFormat* format = formatOf(file);
  // Decodes the whole set just for its timing; a refused file gives an empty list too.
  std::optional<PictureSet> set = format ? format->decodeSet(file) : std::nullopt;
  return set ? set->timing : std::vector<FrameTiming>{};
}

std::string refusalOf(FileBytes file) {
  const PictureFormat* format = formatOf(file);
  return format ? format->refusal(file) : "unknown content";
}
