/*
 * Feeds script text to parseScript and checks the fields of the commands that come back, or the
 * error for a refused line. The commands are parsed but not run, so a test here sees what a line
 * means and not whether an expectation would hold. Tests of a single line go through one helper
 * that expects exactly one command. The tests that loop over many lines or rows add the line or
 * word to the failure message, since the source position alone would not tell which one failed.
 */
#include "replay/script.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "store/state.h"

namespace {
// Uses EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value. A
// failed parse therefore still returns: the first command if there is one, else a default Command
// whose row is null.
Command only(std::string_view text) {
  ParsedScript s = parseScript(text);
  EXPECT_EQ(s.errorLine, 0) << s.error;
  EXPECT_EQ(s.commands.size(), 1u);
  return s.commands.empty() ? Command{} : s.commands[0];
}

TEST(ReplayScript, CommentsBlankLinesAndLineEndingsAreSkipped) {
  // Seven lines, of which only the fifth and seventh are commands. The text mixes \n with \r\n and
  // ends without a newline, so the last command also shows that an unfinished line is parsed.
  ParsedScript s = parseScript("# a comment\n\n   \t\n  # indented comment\r\nkey ESC\r\n\nexpect ended 0");
  ASSERT_EQ(s.errorLine, 0) << s.error;
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 5);
  // The \r is cut off before the source is kept.
  EXPECT_EQ(s.commands[0].source, "key ESC");
  EXPECT_EQ(s.commands[0].values, std::vector<int>{keyEsc});
  EXPECT_EQ(s.commands[1].line, 7);
  EXPECT_EQ(s.commands[1].amount, 0);
}

TEST(ReplayScript, KeyNamesAndCharacters) {
  // The keys stand in the same order as the codes in want, so a new one has to be added at the
  // same place in both. A # after the first word is a key and starts no comment.
  Command c = only("key ENTER ESC SPACE TAB SHIFT+TAB BACKSPACE F1 F10 F11 F12 SHIFT+F1 SHIFT+F10 SHIFT+F11 "
                   "SHIFT+F12 UP DOWN LEFT RIGHT HOME END INSERT DELETE PGUP PGDN CTRL+A CTRL+Y CTRL+Z b B 5 ä Ü ß # \"");
  // SHIFT+F10 is nine codes after SHIFT+F1, and CTRL+A is code 1. The letters beyond ASCII become
  // their CP437 codes: ä is 0x84, Ü 0x9A and ß 0xE1.
  std::vector<int> want = {keyEnter, keyEsc, keySpace, keyTab, keyShiftTab, keyBackspace, keyF1, keyF10,
                           keyF11, keyF12, keyShiftF1, keyShiftF1 + 9, keyShiftF11, keyShiftF12, keyUp, keyDown, keyLeft, keyRight, keyHome, keyEnd, keyInsert,
                           keyDelete, keyPgUp, keyPgDn, 1, keyCtrlY, keyCtrlZ, 'b', 'B', '5', 0x84, 0x9A, 0xE1, '#', '"'};
  EXPECT_EQ(c.row->word, "key");
  EXPECT_EQ(c.values, want);
}

TEST(ReplayScript, TypeTakesTheRestOfTheLineVerbatim) {
  // One blank ends the word type and all after it is text: of the two blanks before a#b the second
  // is typed, and so are both at the end. Quotes and # have no meaning here, and ü becomes the
  // single code 0x81.
  Command c = only("type  a#b ü \"x\"  ");
  EXPECT_EQ(c.row->word, "type");
  std::vector<int> want = {' ', 'a', '#', 'b', ' ', 0x81, ' ', '"', 'x', '"', ' ', ' '};
  EXPECT_EQ(c.values, want);
}

TEST(ReplayScript, TextRunsFromTheFirstToTheLastQuote) {
  // expect text takes row then column, in cells 8 wide and 14 high: "6 2" gives x = 2 * 8 = 16 and
  // y = 6 * 14 = 84. expect textpx takes x and y in pixels as they are. A backslash escapes
  // nothing, so "C:\" is a complete text, and inner quotes belong to the text because only the
  // last quote closes it.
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
    // "expect " is 7 characters long, so the search from there finds the blank after the second
    // word and leaves "expect text" or "expect textpx".
    EXPECT_EQ(c.row->word, k.line.substr(0, k.line.find(' ', 7))) << k.line;
    EXPECT_EQ(c.x1, k.x) << k.line;
    EXPECT_EQ(c.y1, k.y) << k.line;
    EXPECT_EQ(c.text, k.text) << k.line;
  }
}

// The names stay in the command and are read when judged (runner_test).
TEST(ReplayScript, StateNamesAndTheirValues) {
  // index is the number in brackets, or 0 for a name without one. Flags become 0 or 1, none
  // becomes pauseNone, and a colour #rrggbb becomes the number 0xRRGGBB whatever the case of its
  // digits.
  struct Case {
    std::string_view line;
    int64_t index;
    std::vector<int> values;
  } cases[] = {
      {"expect state currentSlot 3", 0, {3}},
      {"expect state gridOn false", 0, {0}},
      {"expect state copyRect 1 2 -3 4", 0, {1, 2, -3, 4}},
      {"expect state lastPicture 7", 0, {7}},
      {"expect state width[1] 48", 1, {48}},
      {"expect state changed[10] true", 10, {1}},
      {"expect state offsetY[11] -2", 11, {-2}},
      {"expect state picturePause[3] none", 3, {pauseNone}},
      {"expect state picturePause[11] 15", 11, {15}},
      {"expect state palette[0] #00ff7f", 0, {0x00FF7F}},
      {"expect state palette[255] #A0b0C0", 255, {0xA0B0C0}},
  };
  for (const Case& k : cases) {
    Command c = only(k.line);
    // "expect state " is 13 characters long, so this cuts out the name up to the next blank. The
    // brackets stay in the text: "width[1]" is kept whole although amount holds the 1 as well.
    EXPECT_EQ(c.text, k.line.substr(13, k.line.find(' ', 13) - 13)) << k.line;
    EXPECT_EQ(c.amount, k.index) << k.line;
    EXPECT_EQ(c.values, k.values) << k.line;
  }
}

TEST(ReplayScript, RectCornersInAnyOrder) {
  // The corners given are (20, 30) and (10, 5). The parser sorts x and y so that x1 <= x2 and y1
  // <= y2.
  Command c = only("expect rect 20 30 10 5 8");
  EXPECT_EQ(c.x1, 10);
  EXPECT_EQ(c.y1, 5);
  EXPECT_EQ(c.x2, 20);
  EXPECT_EQ(c.y2, 30);
  EXPECT_EQ(c.colour, 8);
}

TEST(ReplayScript, TimeAndFiles) {
  // Seconds are kept as whole microseconds: 2 becomes 2000000 and 0.0015 becomes 1500.
  EXPECT_EQ(only("seconds 2").amount, 2000000);
  EXPECT_EQ(only("seconds 0.0015").amount, 1500);
  EXPECT_EQ(only("retrace 3").amount, 3);
  EXPECT_EQ(only("at 1500").amount, 1500);
  Command bytes = only("expect file out/A.KEL hex 4B 26 ff");
  // on tells the two forms of expect file apart: true when values holds the bytes to find, false
  // when amount holds the size.
  EXPECT_TRUE(bytes.on);
  EXPECT_EQ(bytes.text, "out/A.KEL");
  EXPECT_EQ(bytes.values, (std::vector<int>{0x4B, 0x26, 0xFF}));
  Command size = only("expect file A.KEL 2316");
  EXPECT_FALSE(size.on);
  EXPECT_EQ(size.amount, 2316);
}

// Each of these lines is refused with its line number, after a good line.
TEST(ReplayScript, MalformedLinesAreRefused) {
  // Many entries sit just past a limit. Pixel x 800 is one beyond the last column, text row 43
  // would start at y = 43 * 14 = 602 on a screen 600 high, and 40000 exceeds the 32767 of a signed
  // 16-bit value.
  const std::string lines[] = {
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
      "expect state palette[256] #000000",  // entry out of range
      "expect state palette[0] 000000",     // a colour is #rrggbb
      "expect state palette[0] #00000",     //
      "expect state palette[0] #0000000",   //
      "expect state palette[0] #00000g",    //
      "expect state palette[0] #-00000",    //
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
      "at",                                 //
      "at -1",                              //
      "at 1.5",                             //
      "at 1 2",                             //
      "expect screen",                      //
      "expect screen 0123",                 // too short
      "expect screen " + std::string(64, 'A'),  // lower case
      "expect screen " + std::string(63, 'a') + "g",  //
      "expect screen " + std::string(64, 'a') + " x",  //
  };
  for (const std::string& line : lines) {
    // The comment and the good key take the first two lines, so the refused line is number 3. The
    // good line after it must not clear or replace the error.
    std::string text = "# start\nkey ESC\n" + line + "\nkey ESC\n";
    ParsedScript s = parseScript(text);
    EXPECT_EQ(s.errorLine, 3) << line;
    // The source has to match exactly, down to the trailing blank of "type ".
    EXPECT_EQ(s.errorSource, line);
    EXPECT_FALSE(s.error.empty()) << line;
  }
}

TEST(ReplayScript, OnlyExpectAndSnapOnlyLook) {
  // The order of the commands carries the expected flags: the first four give input, the next
  // three only let time pass, and the last five only look. A command added here shifts the bounds
  // 7 and 4 below.
  ParsedScript s = parseScript("key a\ntype b\nshift down\nclose no\nretrace 1\nseconds 1\nat 5\n"
                               "expect pixel 0 0 0\nexpect ended 0\nexpect nofile x\nsnap x.png\n"
                               "expect screen " + std::string(64, '0') + "\n");
  // ASSERT, because the loop would prove little on a script that stopped early.
  ASSERT_EQ(s.commands.size(), 12u) << s.error;
  for (size_t i = 0; i < s.commands.size(); ++i) {
    EXPECT_EQ(s.commands[i].row->onlyLooks, i >= 7) << i;
    EXPECT_EQ(s.commands[i].row->givesInput, i < 4) << i;
  }
}

// Every row parses a line of its own words alone or refuses it with a
// message, and no row's words hide another's.
TEST(ReplayScript, EveryRowIsReachable) {
  for (const CommandRow& row : commandRows()) {
    // The x suits some rows, such as key, and is refused by others, such as retrace, which wants a
    // number. Both outcomes are accepted.
    ParsedScript s = parseScript(std::string(row.word) + " x");
    if (s.errorLine == 0) {
      // Compares addresses, so a line caught by another row fails even if that row parses it. This
      // relies on commandRows() giving the same table on each call.
      EXPECT_EQ(s.commands.at(0).row, &row) << row.word;
    } else {
      EXPECT_EQ(s.error.find("unknown command"), std::string::npos) << row.word << ": " << s.error;
    }
  }
}
}  // namespace
