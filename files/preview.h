#pragma once
// The file dialog's previews at slot 11, inside the cleared PreviewSquare
// (96, 248) to (145, 297). Each returns whether the file was of its format
// and was drawn; currentSlot is restored.
#include <string_view>

bool previewPictureFile(std::string_view dosName);
bool previewOldPictureFile(std::string_view dosName);
bool previewBmpFile(std::string_view dosName);
bool previewPngFile(std::string_view dosName);
// The PreviewSquare in colour 0.
void clearPreviewSquare();
