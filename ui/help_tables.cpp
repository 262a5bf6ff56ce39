// The nine help tables; their lines stand in the table of texts.
#include "ui/help_tables.h"

#include "platform/screen_texts.h"

namespace {
// Each table is matched by name, so the uneven enumerator numbers never serve as an index into the
// texts.
Text firstLine(HelpTable table) {
  switch (table) {
    case HelpTable::mainMenu: return Text::mainMenuHelp;
    case HelpTable::editor: return Text::editorHelp;
    case HelpTable::colourChoice: return Text::colourChoiceHelp;
    case HelpTable::savePicture: return Text::savePictureHelp;
    case HelpTable::saveSequence: return Text::saveSequenceHelp;
    case HelpTable::loadPicture: return Text::loadPictureHelp;
    case HelpTable::loadSequence: return Text::loadSequenceHelp;
    case HelpTable::animationChoice: return Text::animationChoiceHelp;
    case HelpTable::animationSettings: return Text::animationSettingsHelp;
  }
  // Reached only by a value outside the named enumerators, such as a cast integer; it then gets
  // the main menu's help.
  return Text::mainMenuHelp;
}
}  // namespace

std::vector<std::string_view> helpTable(HelpTable table) {
  std::vector<std::string_view> lines = screenTextLines(firstLine(table));
  // The undo line is a text of its own, so it is appended here for the editor alone.
  if (table == HelpTable::editor) lines.push_back(screenText(Text::undoLine));
  return lines;
}
