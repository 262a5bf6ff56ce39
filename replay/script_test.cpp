#include "replay/script.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "store/state.h"

namespace {
Command only(std::string_view text) {
  ParsedScript s = parseScript(text);
  EXPECT_EQ(s.errorLine, 0) << s.error;
  EXPECT_EQ(s.commands.size(), 1u);
  return s.commands.empty() ? Command{} : s.commands[0];
}

TEST(ReplayScript, CommentsBlankLinesAndLineEndingsAreSkipped) {
  ParsedScript s = parseScript("# a comment\n\n   \t\n  # indented comment\r\nkey ESC\r\n\nexpect ended 0");
  ASSERT_EQ(s.errorLine, 0) << s.error;
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 5);
  EXPECT_EQ(s.commands[0].source, "key ESC");
  EXPECT_EQ(s.commands[0].values, std::vector<int>{keyEsc});
  EXPECT_EQ(s.commands[1].line, 7);
  EXPECT_EQ(s.commands[1].amount, 0);
}

TEST(ReplayScript, KeyNamesAndCharacters) {
  Command c = only("key ENTER ESC SPACE TAB SHIFT+TAB BACKSPACE F1 F10 F11 F12 UP DOWN LEFT RIGHT "
                   "HOME END INSERT DELETE PGUP PGDN CTRL+A CTRL+Y CTRL+Z b B 5 ä Ü ß # \"");
  std::vector<int> want = {keyEnter, keyEsc, keySpace, keyTab, keyShiftTab, keyBackspace, keyF1, keyF10,
                           keyF11, keyF12, keyUp, keyDown, keyLeft, keyRight, keyHome, keyEnd, keyInsert,
                           keyDelete, keyPgUp, keyPgDn, 1, keyCtrlY, keyCtrlZ, 'b', 'B', '5', 0x84, 0x9A, 0xE1, '#', '"'};
  EXPECT_EQ(c.kind, CommandKind::keys);
  EXPECT_EQ(c.values, want);
}

TEST(ReplayScript, TypeTakesTheRestOfTheLineVerbatim) {
  Command c = only("type  a#b ü \"x\"  ");
  EXPECT_EQ(c.kind, CommandKind::typed);
  std::vector<int> want = {' ', 'a', '#', 'b', ' ', 0x81, ' ', '"', 'x', '"', ' ', ' '};
  EXPECT_EQ(c.values, want);
}

TEST(ReplayScript, TextRunsFromTheFirstToTheLastQuote) {
  struct Case {
    std::string_view line;
    int x, y;
    std::string text;
  } cases[] = {
      {"expect text 6 2 7 0 \"Hauptmenü:\"", 16, 84, "Hauptmen\x81:"},
      {"expect text 0 0 15 1 \"C:\\\"", 0, 0, "C:\\"},
      {"expect textpx 95 60 14 0 \"say \"hi\" \"  ", 95, 60, "say \"hi\" "},
      {"expect text 42 99 1 2 \"x\"", 792, 588, "x"},
  };
  for (const Case& k : cases) {
    Command c = only(k.line);
    EXPECT_EQ(c.kind, CommandKind::expectText) << k.line;
    EXPECT_EQ(c.x1, k.x) << k.line;
    EXPECT_EQ(c.y1, k.y) << k.line;
    EXPECT_EQ(c.text, k.text) << k.line;
  }
}

TEST(ReplayScript, StateNamesFindTheSharedState) {
  struct Case {
    std::string_view line;
    const void* field;
    std::vector<int> values;
  } cases[] = {
      {"expect state currentSlot 3", &state.currentSlot, {3}},
      {"expect state gridOn false", &state.gridOn, {0}},
      {"expect state onionSkin 2", &state.onionSkin, {2}},
      {"expect state copyRect 1 2 -3 4", &state.copyRect[0], {1, 2, -3, 4}},
      {"expect state lastPicture 7", &state.animation.lastPicture, {7}},
      {"expect state repeatSeconds 9", &state.animation.repeatSeconds, {9}},
      {"expect state width[1] 48", &slotTable.width.items[1], {48}},
      {"expect state changed[10] true", &slotTable.changed.items[10], {1}},
      {"expect state offsetY[11] -2", &slotTable.offsetY.items[11], {-2}},
      {"expect state offsetX[0] 0", &slotTable.offsetX.items[0], {0}},
      {"expect state picturePause[3] none", &slotTable.picturePause.items[3], {pauseNone}},
      {"expect state picturePause[11] 15", &slotTable.picturePause.items[11], {15}},
  };
  for (const Case& k : cases) {
    Command c = only(k.line);
    const void* field = c.field.flags ? static_cast<const void*>(c.field.flags) : c.field.numbers;
    EXPECT_EQ(field, k.field) << k.line;
    EXPECT_EQ(c.values, k.values) << k.line;
  }
}

TEST(ReplayScript, RectCornersInAnyOrder) {
  Command c = only("expect rect 20 30 10 5 8");
  EXPECT_EQ(c.x1, 10);
  EXPECT_EQ(c.y1, 5);
  EXPECT_EQ(c.x2, 20);
  EXPECT_EQ(c.y2, 30);
  EXPECT_EQ(c.colour, 8);
}

TEST(ReplayScript, TimeAndFiles) {
  EXPECT_EQ(only("seconds 2").amount, 2000000);
  EXPECT_EQ(only("seconds 0.0015").amount, 1500);
  EXPECT_EQ(only("retrace 3").amount, 3);
  Command bytes = only("expect file out/A.KEL hex 4B 26 ff");
  EXPECT_EQ(bytes.kind, CommandKind::expectFileBytes);
  EXPECT_EQ(bytes.text, "out/A.KEL");
  EXPECT_EQ(bytes.values, (std::vector<int>{0x4B, 0x26, 0xFF}));
  Command size = only("expect file A.KEL 2316");
  EXPECT_EQ(size.kind, CommandKind::expectFileSize);
  EXPECT_EQ(size.amount, 2316);
}

// Each of these lines is refused with its line number, after a good line.
TEST(ReplayScript, MalformedLinesAreRefused) {
  const char* lines[] = {
      "press ESC",                          // unknown command
      "key",                                // no key
      "key enter",                          // names are upper case
      "key F13",                            // no such key
      "key F0",                             //
      "key CTRL+z",                         // Ctrl names a capital letter
      "key CTRL+1",                         //
      "key €",                              // not in CP437
      "type",                               // no text
      "type ",                              //
      "shift left",                         //
      "close maybe",                        //
      "retrace",                            //
      "retrace -1",                         //
      "retrace 2x",                         //
      "seconds -1",                         //
      "seconds soon",                       //
      "expect",                             //
      "expect colour 1 2 3",                // unknown expectation
      "expect pixel 1 2",                   // too few
      "expect pixel 1 2 3 4",               // too many
      "expect pixel 800 0 0",               // off the screen
      "expect pixel 0 600 0",               //
      "expect pixel 0 0 256",               // no such colour
      "expect rect 0 0 10 10",              //
      "expect text 6 2 7 0 Hauptmenü",     // no quotes
      "expect text 6 2 7 0 \"Hauptmenü",   // one quote
      "expect text 6 2 7 \"x\"",            // too few numbers
      "expect text 6 2 7 0 \"x\" y",        // something after the text
      "expect text 6 2 7 0 \"\"",           // checks nothing
      "expect text 43 0 7 0 \"x\"",         // below the screen
      "expect text 0 0 7 0 \"€\"",          // not in CP437
      "expect state cursorZ 0",             // unknown state name
      "expect state currentslot 1",         // names are case sensitive
      "expect state width[12] 48",          // slot out of range
      "expect state width[-1] 48",          //
      "expect state width 48",              // needs a slot
      "expect state currentSlot[1] 1",      // has none
      "expect state depth[1] 1",            //
      "expect state gridOn 1",              // flags read true or false
      "expect state currentSlot true",      //
      "expect state currentSlot 40000",     // beyond 16 bits
      "expect state framePause none",       // only a picture's pause may be none
      "expect state picturePause[2] None",  //
      "expect state copyRect 1 2 3",        // four values
      "expect state currentSlot",           //
      "expect file A.KEL",                  //
      "expect file A.KEL hex",              //
      "expect file A.KEL hex 4",            //
      "expect file A.KEL hex 4G",           //
      "expect file A.KEL -1",               //
      "expect file A.KEL 12 13",            //
      "expect nofile",                      //
      "expect ended",                       //
      "expect ended zero",                  //
      "snap",                               //
      "snap screen.bmp",                    //
      "snap a.png b.png",                   //
  };
  for (const char* line : lines) {
    std::string text = "# start\nkey ESC\n" + std::string(line) + "\nkey ESC\n";
    ParsedScript s = parseScript(text);
    EXPECT_EQ(s.errorLine, 3) << line;
    EXPECT_EQ(s.errorSource, line);
    EXPECT_FALSE(s.error.empty()) << line;
  }
}

TEST(ReplayScript, OnlyExpectAndSnapOnlyLook) {
  ParsedScript s = parseScript("key a\ntype b\nshift down\nretrace 1\nseconds 1\nclose no\n"
                               "expect pixel 0 0 0\nexpect ended 0\nexpect nofile x\nsnap x.png\n");
  ASSERT_EQ(s.commands.size(), 10u);
  for (size_t i = 0; i < s.commands.size(); ++i) EXPECT_EQ(onlyLooks(s.commands[i]), i >= 6) << i;
}
}  // namespace
