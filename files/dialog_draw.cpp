/*
 * Draws the fixed parts of the file dialog and prepares the directory and file names it shows or
 * opens. drawDialog fills the whole box with blanks between its sides before it puts in labels and
 * frames, so the directory, the lists and a highlighted element have to be drawn after it. The
 * colours and the box's place come from the shared dialog constants.
 */
#include <cmath>
#include <string>

#include "files/dialog_state.h"
#include "files/listing.h"
#include "ui/message_box.h"
#include "platform/text.h"
#include "store/view.h"
#include "platform/screen_texts.h"

namespace {
constexpr int left = dialogColumn;
constexpr int width = dialogWidth;

void dialogRow(int row, int column, std::string_view text) { drawTextAt(row, column, text, dialogText, dialogBack); }

// The two list frames side by side.
std::string listFrames(std::string_view leftPiece, std::string_view middle, std::string_view rightPiece) {
  // A frame is 16 columns wide and 4 blanks follow, so from column 32 the second starts at 52. The
  // list texts at columns 34 and 54 depend on this.
  std::string frame = boxLine(leftPiece, middle, 14, rightPiece);
  return frame + "    " + frame;
}
}  // namespace

// nearbyint takes halves to the even number in the default rounding mode: 5 spare columns put 2
// before the title, 7 put 4.
int titleColumn(int length) { return left + static_cast<int>(std::nearbyint((width - length) / 2.0)); }

void drawDialog(const FileDialog& dialog) {
  drawTextAt(11, left, std::string(width, ' '), 0, 3);
  drawTextAt(11, titleColumn(static_cast<int>(dialog.title.size())), dialog.title, 0, 3);
  dialogRow(12, left, boxLine("┌"_cp, "─"_cp, width - 2, "┐"_cp));
  std::string side = boxLine("│"_cp, " ", width - 2, "│"_cp);
  for (int row = 13; row <= 31; ++row) dialogRow(row, left, side);
  dialogRow(32, left, boxLine("└"_cp, "─"_cp, width - 2, "┘"_cp));
  dialogRow(13, 32, screenText(Text::fileNameField));
  dialogRow(13, 44, dialog.mask);
  dialogRow(17, 32, screenText(Text::listHeadings));
  dialogRow(18, 32, listFrames("┌"_cp, "─"_cp, "┐"_cp));
  for (int row = 19; row <= 28; ++row) dialogRow(row, 32, listFrames("│"_cp, " ", "│"_cp));
  dialogRow(29, 32, listFrames("└"_cp, "─"_cp, "┘"_cp));
  dialogRow(30, left, boxLine("├"_cp, "─"_cp, width - 2, "┤"_cp));
  dialogRow(31, 37, screenText(Text::buttonRow));
  drawTextAt(19, 2, screenText(Text::previewLabel), 15, 0);
}

void showCurrentDir(const Listing& listing) {
  std::string shown = listing.shownDir;
  // 3 + 3 + 30 characters make exactly 36: the drive and the end of the path stay, the middle
  // goes.
  if (shown.size() > 36) shown = shown.substr(0, 3) + "..." + shown.substr(shown.size() - 30);
  dialogRow(15, 32, shown);
}

void drawBusyBar() { drawTextAt(14, 32, std::string(30, ' '), 7, 7); }

std::string withoutTrailingBlanks(std::string text) {
  // For a text of blanks alone the search gives npos, and npos + 1 is 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string fullName(const Listing& listing, const std::string& name) {
  const std::string& dir = listing.realDir;
  return dir + (dir.size() > 3 ? "\\" : "") + withoutTrailingBlanks(name);
}
