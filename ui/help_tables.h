#pragma once
// The help tables by their numbers, their lines in the table of texts.
#include <string_view>
#include <vector>

enum class HelpTable {
  mainMenu = 1929,
  editor = 1945,
  colourChoice = 1962,
  savePicture = 1970,
  saveSequence = 1976,
  loadPicture = 1984,
  loadSequence = 1991,
  animationChoice = 79,
  animationSettings = 81,
};

// The table's lines in the chosen language. The editor's ends with the
// undo line (Text::undoLine), which the main menu shows below the prompt band.
std::vector<std::string_view> helpTable(HelpTable table);
