/*
 * Hands word lists to parseConvertOptions and checks both the text it returns and the fields it
 * fills in. An empty text means the command line was accepted; any other text is the reason for
 * refusing it. Each parse gets a fresh ConvertOptions, so a field no option touched still shows
 * its default. The last test checks formatOfName by itself, the rule that turns a name's ending
 * into a format.
 */
#include "convert/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The vector parameter lets a test write its words as a braced list. The list starts with the
// first argument, with no program name before it.
std::string parse(std::vector<const char*> args, ConvertOptions& options) {
  return parseConvertOptions(args, options);
}

// Upper-case names keep their case in the fields, yet .GIF still selects the GIF format. A value
// may follow its option after "=" or as the next word.
TEST(ConvertOptions, InputAndOutputFile) {
  ConvertOptions options;
  EXPECT_EQ(parse({"HERO.KEL", "out/hero.GIF", "--delay=8", "--pingpong"}, options), "");
  EXPECT_EQ(options.inputs, std::vector<std::string>{"HERO.KEL"});
  EXPECT_EQ(options.output, "out/hero.GIF");
  EXPECT_EQ(options.format, Format::gif);
  EXPECT_EQ(options.delay, 8);
  EXPECT_TRUE(options.pingPong);
  EXPECT_TRUE(options.gifTiming);
  EXPECT_EQ(options.palette, "");
  ConvertOptions withPalette;
  EXPECT_EQ(parse({"HERO.KEL", "hero.png", "--palette", "GAME.GPL"}, withPalette), "");
  EXPECT_EQ(withPalette.palette, "GAME.GPL");
}

// With -o every plain word is an input, and the ending of no name sets the format, so it stays
// unknown. After "--" a word that starts with a dash is a file name too, hence "-b.kel".
TEST(ConvertOptions, SeveralInputsIntoAFolder) {
  ConvertOptions options;
  EXPECT_EQ(parse({"-o", "dir", "a.kel", "--cell", "16x24", "--split", "--", "-b.kel"}, options), "");
  EXPECT_EQ(options.outputDir, "dir");
  EXPECT_EQ(options.inputs, (std::vector<std::string>{"a.kel", "-b.kel"}));
  EXPECT_EQ(options.format, Format::unknown);
  EXPECT_EQ(options.cellWidth, 16);
  EXPECT_EQ(options.cellHeight, 24);
  EXPECT_TRUE(options.split);
  EXPECT_EQ(options.delay, 4);
  EXPECT_FALSE(options.gifTiming);

  ConvertOptions one;
  EXPECT_EQ(parse({"--output-dir=d", "--format", "kel", "x.png"}, one), "");
  EXPECT_EQ(one.format, Format::kel);
  EXPECT_EQ(one.inputs.size(), 1u);
}

// Without these two options an empty list of files is refused, as the first row of the bad command
// lines shows.
TEST(ConvertOptions, HelpAndVersionNeedNoFiles) {
  ConvertOptions options;
  EXPECT_EQ(parse({"--help", "--version"}, options), "");
  EXPECT_TRUE(options.help && options.version);
  EXPECT_NE(convertUsage("spritewerk-convert").find("--cell WxH"), std::string::npos);
}

TEST(ConvertOptions, BadCommandLinesAreRefused) {
  // Several rows sit just past a limit: 39322 retraces are 39322 * 100 / 60 = 65536.7 hundredths
  // of a second, more than a GIF's 16-bit delay can hold, and a loop count of 65536 is one too
  // many for 16 bits as well. A cell 49 wide is one past the largest picture side of 48.
  const std::vector<std::vector<const char*>> bad = {
      {},
      {"a.kel"},
      {"a.kel", "b.png", "c.png"},
      {"a.kel", "b.bmp"},
      {"a.kel", "b"},
      {"a.kel", "b.png", "--format", "gif"},
      {"a.kel", "b.png", "--format", "bmp"},
      {"-o", "dir"},
      {"-o"},
      {"a.kel", "b.png", "--palette"},
      {"a.kel", "b.png", "--palette="},
      {"a.kel", "b.gif", "--delay", "-1"},
      {"a.kel", "b.gif", "--delay", "39322"},
      {"a.kel", "b.gif", "--delay", "4x"},
      {"a.png", "b.kel", "--cell", "16"},
      {"a.png", "b.kel", "--cell", "0x8"},
      {"a.png", "b.kel", "--cell", "49x8"},
      {"a.png", "b.kel", "--cell", "8x"},
      {"a.kel", "b.png", "--unknown"},
      {"a.kel", "b.png", "--data", "b.txt"},
      {"a.kel", "b.png", "--data", ".json"},
      {"a.kel", "b.png", "--format", "json-hash"},
      {"a.kel", "b.gif", "--loop", "65536"},
      {"a.kel", "b.png", "--loop", "2"},
      {"a.kel", "b.gif", "--split"},
      {"a.kel", "b.png", "--pingpong"},
      {"-o", "d", "--format", "gif", "--data", "x.json", "a.kel"},
  };
  for (const auto& args : bad) {
    ConvertOptions options;
    // The words joined again name the failing row in the test's message.
    std::string line;
    for (const char* arg : args) line += std::string(arg) + " ";
    EXPECT_NE(parse(args, options), "") << line;
  }
}

// --format may come twice: json-hash sets the layout of the data and png the format of the
// pictures, and neither replaces the other.
TEST(ConvertOptions, DataLayoutBesideTheOutputFormat) {
  ConvertOptions options;
  EXPECT_EQ(parse({"--format", "json-hash", "--data", "W.JSON", "--format=png", "-o", "d", "a.kel"}, options), "");
  EXPECT_EQ(options.dataLayout, DataLayout::hash);
  EXPECT_EQ(options.format, Format::png);
  EXPECT_EQ(options.data, "W.JSON");
  ConvertOptions gif;
  EXPECT_EQ(parse({"--loop", "1", "a.kel", "b.gif"}, gif), "");
  EXPECT_EQ(gif.loop, 1);
  EXPECT_EQ(gif.dataLayout, DataLayout::array);
}

// The ending counts from the last dot of the file's own name, so a dot in a folder's name gives no
// format.
TEST(ConvertOptions, FormatFromTheExtension) {
  EXPECT_EQ(formatOfName("a.png"), Format::png);
  EXPECT_EQ(formatOfName("A.PNG"), Format::png);
  EXPECT_EQ(formatOfName("dir.x/hero.Kel"), Format::kel);
  EXPECT_EQ(formatOfName("dir.gif/hero"), Format::unknown);
  EXPECT_EQ(formatOfName("hero.bmp"), Format::unknown);
}
}  // namespace
