#pragma once
// The transfers of the two load commands, without their dialogs.
#include <string>
#include <string_view>

#include "formats/picture.h"

// One picture into slot k, from any of the four formats. "" when loaded;
// else why it is refused, in English for stderr ("no such file", "not a
// picture file: unknown content"), for a file of no accepted format or of
// sizes outside 1..48, which leaves the slot as it was.
std::string loadPictureFile(int k, std::string_view dosName);
// The pictures of a sequence file or an old-format file from slot `first`
// on, up to lastSlot. "" when loaded; else why, with no slot changed, for
// any other file (a BMP too) or when a record to be read has a bad size.
std::string loadSequenceFile(int first, std::string_view dosName, int lastSlot = slotCount);
// Slot k takes the picture's size and attribute and shows it, its old area
// cleared first; it counts as unchanged.
void putSlotPicture(int k, const Picture& picture);
// Why the picture load would refuse the file, read before a load; empty
// when its content is of an accepted format.
std::string pictureLoadRefusal(std::string_view dosName);
