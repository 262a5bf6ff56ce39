#pragma once
// The file dialog's preview at slot 11, inside the cleared PreviewSquare
// (96, 248) to (145, 297).
#include <string_view>

// The file's picture as the picture load takes it (a sequence's or a
// sheet's first), the file read once; false, with the square left as it
// was, when it cannot be read or is of no format the load takes.
bool previewFile(std::string_view dosName);
// The PreviewSquare in colour 0.
void clearPreviewSquare();
