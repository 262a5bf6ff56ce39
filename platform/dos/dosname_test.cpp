#include "platform/dos/dosname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace {
struct NameCase {
  std::string host;       // UTF-8
  std::string shortName;  // CP437
};

// One folder: the short names depend on the whole folder.
const std::vector<NameCase> folder = {
    {"hero.kel", "HERO.KEL"},
    {"README.TXT", "README.TXT"},
    {"noext", "NOEXT"},
    {"Long File Name.kel", "LONGFI~1.KEL"},  // spaces dropped
    {"longfilename.kel", "LONGFI~2.KEL"},    // after it in bytewise order
    {"a.b.c", "A_B~1.C"},                    // the last dot splits, earlier ones become _
    {"archive.tar.gz", "ARCHIV~1.GZ"},
    {"picture.jpeg", "PICTUR~1.JPE"},
    {"x y.bmp", "XY~1.BMP"},
    {"a+b.kel", "A_B~1.KEL"},
    {"foo.", "FOO~1"},
    {"Ärger.kel", std::string("ÄRGER.KEL"_cp)},                  // a CP437 letter, upper-cased
    {"übergrößedatei.kel", std::string("ÜBERGR~1.KEL"_cp)},
    {"日本.kel", "__~1.KEL"},                                    // no CP437 form
    {"CASE~1.TXT", "CASE~1.TXT"},                                // a real name the aliases must skip
    {"CASE.TXT", "CASE~2.TXT"},                                  // case duplicates: both aliased
    {"Case.txt", "CASE~3.TXT"},
    {"{a}@'(1)'.$$$", "{A}@'(~1.$$$"},
    {"{a}@'(.$$$", "{A}@'(.$$$"},
    {"bad\xff.kel", "BAD_~1.KEL"},                                // not UTF-8: the extension stays
    {"over\xc0\xae.kel", "OVER__~1.KEL"},                         // an overlong '.' is no dot
    {"pic.k\xe2\x82", "PIC~1.K"},
};

TEST(DosName, ShortNamesOfAFolder) {
  std::vector<std::string> hosts;
  for (const NameCase& c : folder) hosts.push_back(c.host);
  std::vector<std::string> shorts = shortNamesOf(hosts);
  ASSERT_EQ(shorts.size(), folder.size());
  for (size_t i = 0; i < folder.size(); ++i) EXPECT_EQ(shorts[i], folder[i].shortName) << folder[i].host;
}

TEST(DosName, AliasesFollowTheBytewiseOrderAndMakeRoomForLongNumbers) {
  std::vector<std::string> hosts;  // given as longname12 .. longname1
  for (int i = 12; i >= 1; --i) hosts.push_back("longname" + std::to_string(i) + ".kel");
  std::vector<std::string> shorts = shortNamesOf(hosts);
  auto shortOf = [&](int i) { return shorts[12 - i]; };
  // Bytewise: longname1, longname10, longname11, longname12, longname2, ... longname9.
  EXPECT_EQ(shortOf(1), "LONGNA~1.KEL");
  EXPECT_EQ(shortOf(10), "LONGNA~2.KEL");
  EXPECT_EQ(shortOf(12), "LONGNA~4.KEL");
  EXPECT_EQ(shortOf(2), "LONGNA~5.KEL");
  EXPECT_EQ(shortOf(7), "LONGN~10.KEL");
  EXPECT_EQ(shortOf(9), "LONGN~12.KEL");
}

TEST(DosName, TypedNamesAreParsedAsDosParsesThem) {
  struct Case {
    std::string typed;
    bool valid;
    std::string parsed;
  };
  const Case cases[] = {
      {"hero.kel", true, "hero.kel"},
      {"VeryLongName.kelvin", true, "VeryLong.kel"},
      {"NOEXT", true, "NOEXT"},
      {"foo.", true, "foo"},
      {"name.kel    ", true, "name.kel"},
      {std::string("ärger.kel"_cp), true, std::string("ärger.kel"_cp)},
      {"a.b.c", false, ""},
      {".kel", false, ""},
      {"a b.kel", false, ""},
      {"a*.kel", false, ""},
      {"a?.kel", false, ""},
      {"a/b", false, ""},
      {"a+b", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string parsed;
    EXPECT_EQ(parseDosName(c.typed, parsed), c.valid) << c.typed;
    if (c.valid) {
      EXPECT_EQ(parsed, c.parsed) << c.typed;
    }
  }
}

TEST(DosName, UpperCasingKeepsWhatHasNoCapital) {
  EXPECT_EQ(upperDosName("hero.kel"), "HERO.KEL");
  EXPECT_EQ(upperDosName("äöüéåçæñ"_cp), "ÄÖÜÉÅÇÆÑ"_cp);
  EXPECT_EQ(upperDosName("àß"_cp), "àß"_cp);
}

TEST(DosName, MasksMatchOnTheEightAndThreeFields) {
  const std::vector<std::string> names = {"ABC.KEL", "AC.KEL", "ABC", "HERO.BMP", "A.B", "ABCDEFGH.KEL"};
  struct Case {
    std::string mask;
    std::vector<std::string> matches;
  };
  const Case cases[] = {
      {"*.*", names},
      {"*", names},  // no dot: as if ".*" followed
      {"", names},
      {"*.", {"ABC"}},
      {"A?C.*", {"ABC.KEL", "ABC"}},
      {"*.KEL", {"ABC.KEL", "AC.KEL", "ABCDEFGH.KEL"}},
      {"*.kel", {"ABC.KEL", "AC.KEL", "ABCDEFGH.KEL"}},
      {"A*", {"ABC.KEL", "AC.KEL", "ABC", "A.B", "ABCDEFGH.KEL"}},
      {"?", {"A.B"}},  // ? matches the padding too
      {"A?.*", {"AC.KEL", "A.B"}},
      {"H*O.BMP", {"HERO.BMP"}},  // what follows * in its field is ignored
      {"*.K", {}},
      {"ABCDEFGHIJ.KEL", {"ABCDEFGH.KEL"}},  // cut to 8 like a typed name
  };
  for (const Case& c : cases) {
    std::string fields;
    ASSERT_TRUE(maskFields(c.mask, fields)) << c.mask;
    std::vector<std::string> found;
    for (const std::string& n : names)
      if (fieldsMatch(fields, n)) found.push_back(n);
    EXPECT_EQ(found, c.matches) << c.mask;
  }
  std::string fields;
  EXPECT_FALSE(maskFields("*.*.*", fields));
  EXPECT_FALSE(maskFields("a+b", fields));
}
}  // namespace
