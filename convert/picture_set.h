#pragma once
// Pictures as the converter holds them between reading and writing
// (PictureSet, the codecs' own), and its errors.
#include <stdexcept>

#include "formats/picture.h"

// What went wrong with one file; main prints it after the file's name.
struct ConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A command line that cannot work, found once the inputs are known: the
// run ends with status 2 before anything is written.
struct UsageError : ConvertError {
  using ConvertError::ConvertError;
};
