/*
 * Checks the text table row by row for completeness, room on the screen and matching yes keys,
 * then compares chosen texts through the lookup functions. The row tests read textTable()
 * directly, so they cover both languages whichever one is set. The last two tests depend on the
 * language setting, which outlives a test, so both put German back at their end.
 */
#include "platform/screen_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/language.h"
#include "platform/text.h"

namespace {
// Cells a text takes on the screen; "#" stands for a slot number of up to two digits.
int cells(std::string_view text) {
  int n = static_cast<int>(text.size());
  // The "#" already counts as one cell, so a second digit adds one more: "Einzelbild # laden" has
  // 18 characters and counts as 19, the length of "Einzelbild 10 laden".
  return text.find('#') == std::string_view::npos ? n : n + 1;
}

std::string shown(const TextRow& row) { return "\"" + utf8FromCp437(row.german) + "\""; }

TEST(ScreenTexts, EveryTextHasBothLanguagesOnce) {
  std::set<Text> ids;
  for (const TextRow& row : textTable()) {
    EXPECT_FALSE(row.german.empty()) << shown(row);
    EXPECT_FALSE(row.english.empty()) << shown(row);
    // Text::more marks the later lines of many tables, so it is the one id that may repeat.
    if (row.id != Text::more) {
      EXPECT_TRUE(ids.insert(row.id).second) << "twice: " << shown(row);
    }
  }
  EXPECT_EQ(textTable().front().id, Text::mainMenuHelp) << "a table's lines follow its first";
  // Walks the enum by number, so mainMenuHelp must stay the first id after more, and rescueLine
  // the last, for the walk to reach every text.
  for (int id = static_cast<int>(Text::mainMenuHelp); id <= static_cast<int>(Text::rescueLine); ++id)
    EXPECT_TRUE(ids.count(static_cast<Text>(id))) << "no row for text " << id;
}

// Each text stays inside its field; a text that overwrites another covers
// every cell its German text covers. The German ones fit too, or the field is wrong.
TEST(ScreenTexts, EnglishFitsTheFieldOfItsGermanText) {
  for (const TextRow& row : textTable()) {
    // Both columns belong to the field, hence the + 1: columns 30 to 69 give 40 cells.
    int room = row.field.lastColumn - row.field.column + 1;
    EXPECT_LE(cells(row.german), room) << shown(row);
    EXPECT_LE(cells(row.english), room) << shown(row) << " overruns its field: \"" << row.english << "\"";
    if (row.field.overwrites) {
      // A shorter text would leave the tail of the previous one standing, which is why "off" is
      // padded to the seven cells of "both   ".
      EXPECT_GE(cells(row.english), cells(row.german)) << shown(row) << " wipes less: \"" << row.english << "\"";
    }
    EXPECT_EQ(cells(cp437FromUtf8(utf8FromCp437(row.english))), cells(row.english)) << "English in CP437";
  }
}

// The questions ask for the yes key of their language.
TEST(ScreenTexts, QuestionsNameTheirYesKey) {
  for (const TextRow& row : textTable()) {
    bool asks = row.german.find("(J)") != std::string_view::npos || row.german.find("J/N") != std::string_view::npos;
    bool asksEnglish =
        row.english.find("(Y)") != std::string_view::npos || row.english.find("Y/N") != std::string_view::npos;
    // Fails when only one language names a key; rows that ask nothing in either language pass.
    EXPECT_EQ(asks, asksEnglish) << shown(row);
  }
}

struct FixedText {
  Text id;
  std::string_view english;
};

TEST(ScreenTexts, FixedEnglishTexts) {
  const FixedText cases[] = {
      {Text::undoLine, "  ^Z-^Y...undo/redo"},
      {Text::missingFile, "     File does not exist !"},
      {Text::unknownFormat, "      Unknown file format !"},
      {Text::fileExists, "     File already exists !"},
      {Text::saveFailed, "  Saving failed !"},
      {Text::overwriteFile, "      Overwrite (Y) ?"},
      {Text::quitQuestion, "Really quit Y/N ?"},
      {Text::recoveryQuestion, "Restore unsaved pictures Y/N ?"},
      {Text::adaptQuestion, "Adapt pictures to the new palette Y/N ?"},
      {Text::editorHelp, "Edit:"},
      {Text::onionSkinLine, "      N...Onion skin: "},
      {Text::onionSkinOff, "off    "},
      {Text::onionSkinPrevious, "prev   "},
      {Text::onionSkinNext, "next   "},
      {Text::onionSkinBoth, "both   "},
      {Text::tilePreviewLine, "      W...Tile preview"},
  };
  setLanguage(Language::english);
  for (const FixedText& c : cases) EXPECT_EQ(screenText(c.id), c.english);
  std::vector<std::string_view> menu = {"Main menu:",        " ",
                                        "  1...New sequence", "  2...Load sequence",
                                        "  3...Save sequence", "  4...New picture",
                                        "  5...Load picture", "  6...Save picture",
                                        " ",                  "  A...Animation menu",
                                        "  B...Edit",         " ",
                                        "ESC...Quit",         " ",
                                        "  C...Credits"};
  // Blank lines are a single space, since EveryTextHasBothLanguagesOnce rejects empty texts.
  EXPECT_EQ(screenTextLines(Text::mainMenuHelp), menu);
  std::vector<std::string_view> palette = {"  7...Load palette", "  8...Save palette", "  9...Standard palette"};
  EXPECT_EQ(screenTextLines(Text::paletteLines), palette);
  // EXPECT checks carry on after a failure, so this line is reached even when a text above
  // differs.
  setLanguage(Language::german);
}

TEST(ScreenTexts, GermanByDefaultAndNumbers) {
  EXPECT_EQ(language(), Language::german);
  EXPECT_EQ(screenText(Text::editorHelp), "Bearbeiten:");
  // The table holds CP437, so the umlaut has to be converted before the comparison.
  EXPECT_EQ(screenTextLines(Text::mainMenuHelp).front(), "Hauptmenü:"_cp);
  EXPECT_EQ(screenTextLines(Text::mainMenuHelp).back(), "  C...Credits");
  // A text with no "more" row after it comes back as a list of one.
  EXPECT_EQ(screenTextLines(Text::undoLine).size(), 1u);
  EXPECT_EQ(screenTextWithNumber(Text::loadPictureTitle, 10), "Einzelbild 10 laden");
  setLanguage(Language::english);
  EXPECT_EQ(screenTextWithNumber(Text::savePictureTitle, 3), "Save picture 3");
  setLanguage(Language::german);
}
}  // namespace
