#include "formats/picture_format.h"

#include <algorithm>

#include "formats/old_picture_file.h"
#include "formats/picture_file.h"
#include "formats/png_sheet.h"

PictureFormat pictureFormatOf(FileBytes file) {
  if (isPictureFile(file)) return PictureFormat::picture;
  if (isOldPictureFile(file)) return PictureFormat::oldPicture;
  if (isBmpFile(file)) return PictureFormat::bmp;
  if (isPngFile(file)) return PictureFormat::png;
  return PictureFormat::unknown;
}

size_t largestFileOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::picture: return pictureFileLargest;
    case PictureFormat::oldPicture: return oldPictureFileLargest;
    case PictureFormat::bmp: return bmpFileLargest;
    case PictureFormat::png: return pngFileReadLimit;
    case PictureFormat::unknown: break;
  }
  return pictureFileReadLimit;
}

std::optional<Picture> decodeSinglePicture(FileBytes file) {
  switch (pictureFormatOf(file)) {
    case PictureFormat::picture: return decodePicture(file);
    case PictureFormat::oldPicture: return decodeOldPicture(file, 0);
    case PictureFormat::bmp: return decodeBmp(file);
    case PictureFormat::png:
      if (auto png = decodePngPictures(file)) return png->pictures.front();  // a sheet: its first
      break;
    case PictureFormat::unknown: break;
  }
  return std::nullopt;
}

std::optional<std::vector<Picture>> decodeSequence(FileBytes file, int most) {
  switch (pictureFormatOf(file)) {
    case PictureFormat::picture: return decodePictureSequence(file, most);
    case PictureFormat::oldPicture: {
      std::vector<Picture> pictures;
      for (int n = 0; n < std::min(most, oldSequenceLength); ++n) pictures.push_back(decodeOldPicture(file, n));
      return pictures;
    }
    case PictureFormat::png: {
      std::optional<std::vector<Picture>> pictures = decodePngSequence(file);
      if (pictures) pictures->resize(std::min<size_t>(pictures->size(), std::max(most, 0)));
      return pictures;
    }
    case PictureFormat::bmp:
    case PictureFormat::unknown: break;
  }
  return std::nullopt;
}

std::string refusalOf(FileBytes file) {
  switch (pictureFormatOf(file)) {
    case PictureFormat::picture: return pictureFileRefusal(file);
    case PictureFormat::oldPicture: return "";
    case PictureFormat::bmp: return bmpRefusal(file);
    case PictureFormat::png: return pngRefusal(file);
    case PictureFormat::unknown: break;
  }
  return "unknown content";
}
