/*
 * Runs parseCommandLine on short argument lists and checks either the filled CommandLine or the
 * message that comes back. Valid lines are checked field by field, each in a test of its own kind.
 * Refused lines are rows of one parameterised test, each holding its arguments and a piece of the
 * message they must produce, so a new refused case needs only a new row.
 */
#include "platform/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Taking a vector lets the tests pass a braced list, which then converts to the span
// parseCommandLine wants.
std::string parse(std::vector<const char*> args, CommandLine& line) { return parseCommandLine(args, line); }

TEST(CommandLineOptions, ValidOptionsAreTaken) {
  CommandLine line;
  EXPECT_EQ(parse({"--scale", "3", "--fullscreen", "--drive", "a=/floppy", "--drive=E=/data/x=y",
                   "--scale=2", "--record", "s.swr"},
                  line),
            "");
  // The later --scale=2 replaces the 3 given before it.
  EXPECT_EQ(line.scale, 2);
  EXPECT_EQ(line.record, "s.swr");
  EXPECT_TRUE(line.fullscreen);
  EXPECT_FALSE(line.help);
  ASSERT_EQ(line.drives.size(), 2u);
  EXPECT_EQ(line.drives[0].letter, 'A');
  EXPECT_EQ(line.drives[0].folder, "/floppy");
  EXPECT_EQ(line.drives[1].letter, 'E');
  EXPECT_EQ(line.drives[1].folder, "/data/x=y");
}

// The last --lang counts; without one the locale decides.
TEST(CommandLineOptions, LanguageChoice) {
  CommandLine line;
  EXPECT_EQ(parse({"--lang", "en", "A.KEL"}, line), "");
  EXPECT_TRUE(line.languageChosen);
  EXPECT_EQ(line.language, Language::english);
  EXPECT_EQ(line.files, std::vector<std::string>{"A.KEL"});
  // Parsed into the same line on purpose: the new --lang replaces the language, while what this
  // call does not name, such as the file A.KEL, stays.
  EXPECT_EQ(parse({"--lang=de"}, line), "");
  EXPECT_EQ(line.language, Language::german);
  CommandLine none;
  EXPECT_EQ(parse({"B.KEL"}, none), "");
  EXPECT_FALSE(none.languageChosen);
}

TEST(CommandLineOptions, DefaultsWithoutOptions) {
  CommandLine line;
  EXPECT_EQ(parse({}, line), "");
  EXPECT_EQ(line.scale, 0);
  EXPECT_FALSE(line.fullscreen || line.help || line.version);
  EXPECT_TRUE(line.drives.empty());
}

// Everything that is not an option is a file, in order; after "--" even
// names that begin with a dash.
TEST(CommandLineOptions, OtherArgumentsAreFiles) {
  CommandLine line;
  EXPECT_EQ(parse({"A.KEL", "--scale", "2", "walk.kel", "-", "--", "--scale", "-x.kel"}, line), "");
  // The "--scale" after "--" went to the files, so the 2 given before it still holds.
  EXPECT_EQ(line.scale, 2);
  EXPECT_EQ(line.files, (std::vector<std::string>{"A.KEL", "walk.kel", "-", "--scale", "-x.kel"}));
}

TEST(CommandLineOptions, HelpAndVersion) {
  CommandLine line;
  // Neither option ends the parse, so both flags are set.
  EXPECT_EQ(parse({"--version", "-h"}, line), "");
  EXPECT_TRUE(line.version);
  EXPECT_TRUE(line.help);
  EXPECT_NE(usageText("spritewerk").find("--drive L=DIR"), std::string::npos);
}

// mentions is a part of the expected message, not the whole of it, so the rest of the wording can
// change without breaking the row.
struct BadCase {
  std::vector<const char*> args;
  const char* mentions;
};

// Readable test names: the arguments themselves.
void PrintTo(const BadCase& c, std::ostream* os) {
  // GoogleTest finds PrintTo through the namespace of its argument, so it has to stay in the one
  // BadCase is in.
  for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsRefusedWithAMessageNamingIt) {
  CommandLine line;
  std::string error = parse(GetParam().args, line);
  // An accepted line fails here as well: its empty text contains none of the expected pieces.
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// The rows cover both ends of the scale range (0 and 17), a missing value as against an empty one
// ("--scale" and "--scale="), and both cases of the letter B. In the last row "--bogus" and the
// scale "x" are both wrong, and the message has to name "--bogus", the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(BadCase{{"--frobnicate"}, "unknown option '--frobnicate'"},
                      BadCase{{"picture.kel", "-x"}, "unknown option '-x'"},
                      BadCase{{"--scale"}, "--scale needs a value"},
                      BadCase{{"--scale", "0"}, "not '0'"},
                      BadCase{{"--scale", "17"}, "not '17'"},
                      BadCase{{"--scale", "2x"}, "not '2x'"},
                      BadCase{{"--scale="}, "not ''"},
                      BadCase{{"--scalefoo"}, "unknown option '--scalefoo'"},
                      BadCase{{"--drive"}, "--drive needs a value"},
                      BadCase{{"--drive", "B=/tmp"}, "drive B:"},
                      BadCase{{"--drive", "b=/tmp"}, "drive B:"},
                      BadCase{{"--drive", "1=/tmp"}, "'1' is not a drive letter"},
                      BadCase{{"--drive", "C"}, "L=DIR"},
                      BadCase{{"--drive", "C="}, "L=DIR"},
                      BadCase{{"--drive", "C:/tmp"}, "L=DIR"},
                      BadCase{{"--lang"}, "--lang needs a value"},
                      BadCase{{"--lang", "fr"}, "--lang wants de or en, not 'fr'"},
                      BadCase{{"--lang=EN"}, "not 'EN'"},
                      BadCase{{"--lang="}, "not ''"},
                      BadCase{{"--record"}, "--record needs a value"},
                      BadCase{{"--record="}, "--record wants a file"},
                      BadCase{{"--fullscreen", "--bogus", "--scale", "x"}, "'--bogus'"}));
}  // namespace
