#include "convert/editor_files.h"

#include <stdlib.h>

#include "files/picture_bytes_test_support.h"

namespace {
struct ReadCase {
  const char* what;
  Bytes file;
  bool sequence;
  int pictures;
  int width, height, attribute;  // of the last picture
  Pixel pixel;                   // one pixel of the last picture
};

Bytes withoutLast(Bytes bytes, size_t n) {
  bytes.resize(bytes.size() - n);
  return bytes;
}

std::vector<ReadCase> readCases() {
  auto diagonal = [](int x, int y) { return x == y ? 200 : x + 10 * y; };
  return {
      {"single picture", pictureFile(0, pictureRecord(3, 4, 0x5A, diagonal)), false, 1, 3, 4, 0x5A, {2, 2, 200}},
      {"sequence", sequenceFile(3, 5, 4), true, 3, 5, 4, 2, {4, 3, sequenceColour(2, 4, 3)}},
      {"sequence of twelve: the ten the strip holds", sequenceFile(12, 2, 2), true, 10, 2, 2, 9,
       {1, 1, sequenceColour(9, 1, 1)}},
      {"older format, one picture", oldPictureFile(1), false, 1, 16, 24, 0, {15, 0, 15}},
      {"older format, three pictures", oldPictureFile(3), true, 3, 16, 24, 0, {0, 1, 3}},
      {"older format, a picture and a half", withoutLast(oldPictureFile(2), 192), true, 2, 16, 24, 0, {0, 0, 1}},
      {"older format, nine pictures: the eight a sequence load reads", oldPictureFile(9), true, 8, 16, 24, 0,
       {0, 0, 7}},
      {"older format, no pictures: missing characters", bytesOf("BRQ V2.0xx"), false, 1, 16, 24, 0, {0, 0, 208}},
      {"BMP", bmpFile({3, 2}, Bytes{4, 5, 6, 0, 1, 2, 3, 0}), false, 1, 3, 2, 0, {2, 1, 6}},
  };
}

// The reader maps its own drive and installs its own error trap; the
// other tests of this binary get the start-up drives and no trap back.
class EditorFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    resetDrives();
    setErrorTrap(nullptr);
  }
};

class ReadEditorFile : public EditorFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadEditorFile, GivesWhatTheEditorLoads) {
  const ReadCase& c = GetParam();
  PictureSet set = readEditorFile(c.file);
  EXPECT_EQ(set.sequence, c.sequence);
  ASSERT_EQ(static_cast<int>(set.pictures.size()), c.pictures);
  const Picture& last = set.pictures.back();
  EXPECT_EQ(last.width, c.width);
  EXPECT_EQ(last.height, c.height);
  EXPECT_EQ(last.attribute, c.attribute);
  EXPECT_EQ(last.at(c.pixel.x, c.pixel.y), c.pixel.colour);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadEditorFile, ::testing::ValuesIn(readCases()),
                         [](const auto& test) { return testName(test.param.what); });

TEST_F(EditorFileTest, WhatTheEditorRefusesIsRefused) {
  auto any = [](int, int) { return 1; };
  const std::vector<Bytes> refused = {
      pictureFile(0, pictureRecord(0, 5, 0, any)),
      pictureFile(0, pictureRecord(49, 2, 0, any)),
      pictureFile(2, pictureRecord(2, 2, 0, any) + pictureRecord(2, 49, 0, any)),
      pictureFile(3, pictureRecord(2, 2, 0, any) + pictureRecord(2, 2, 0, any)),  // the third record is missing
      bytesOf("K&ELv3.0"),
      bmpFile({49, 2}, Bytes(52 * 2, 1)),
      bmpFile({.width = 3, .height = 2, .bitsPerPixel = 24}, Bytes(24, 1)),
      bytesOf("Hallo Welt"),
      Bytes{},
  };
  for (size_t k = 0; k < refused.size(); ++k) EXPECT_THROW(readEditorFile(refused[k]), ConvertError) << k;
}

TEST_F(EditorFileTest, LeavesNoTemporaryFolder) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sw-convert-XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  const char* old = getenv("TMPDIR");
  std::string saved = old ? old : "";
  setenv("TMPDIR", folder.c_str(), 1);
  EXPECT_NO_THROW(readEditorFile(sequenceFile(2, 3, 3)));
  EXPECT_THROW(readEditorFile(bytesOf("no picture")), ConvertError);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  std::filesystem::remove_all(folder);
}
}  // namespace
