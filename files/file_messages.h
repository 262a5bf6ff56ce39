#pragma once
// The messages and questions the load and save commands show in the
// MessageBox; each message waits for a key, each question for J.
#include <string_view>

void reportMissingFile();
void reportUnknownFormat();
void reportSaveFailed();
// The target slot (or the first of several) holds an edited picture.
bool mayReplacePicture();
bool mayReplacePictures();
// True when the file does not exist or the user answers J.
bool mayOverwriteFile(std::string_view dosName);
