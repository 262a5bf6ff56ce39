#pragma once
// The help tables by their numbers; each ends with the item "*".
#include <span>
#include <string_view>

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

std::span<const std::string_view> helpTable(HelpTable table);
// "  ^Z-^Y...rückgängig/wieder", the last line of the editor's table; the
// main menu shows it below the prompt band's rows.
std::string_view undoHelpLine();
// The palette commands' lines, rows 22 to 24 of the main menu's panel.
std::span<const std::string_view> paletteHelpLines();
// The editor's lines below the position readout: the onion skin's on row
// 25, followed by the word of its state (0..3), and the tile preview's on row 26.
std::string_view onionSkinHelpLine();
std::string_view onionSkinWord(int onionSkin);
std::string_view tilePreviewHelpLine();
