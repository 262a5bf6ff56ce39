#pragma once
// The transfers of the two load commands, without their dialogs.
#include <string>
#include <string_view>

#include "formats/picture.h"

// One picture into slot k, from any of the four formats; false for a file
// of no accepted format or of sizes outside 1..48, which leaves the slot as
// it was.
bool loadPictureFile(int k, std::string_view dosName);
// The pictures of a sequence file or an old-format file from slot `first`
// on, up to lastSlot. False, with no slot changed, for any other file or
// when a record to be read has a bad size.
bool loadSequenceFile(int first, std::string_view dosName, int lastSlot = slotCount);
// Slot k takes the picture's size and attribute and shows it, its old area
// cleared first; it counts as unchanged.
void putSlotPicture(int k, const Picture& picture);
// Why the picture load refuses the file, in English for stderr: "no such
// file", or what its content is ("not a picture file: unknown content").
std::string loadRefusal(std::string_view dosName);
// The same before a load, empty when the picture load takes the file.
std::string pictureLoadRefusal(std::string_view dosName);
// The same for the sequence load, which also refuses a BMP.
std::string sequenceLoadRefusal(std::string_view dosName);
