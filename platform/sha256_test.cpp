/*
 * Checks SHA-256 against fixed digests, for whole messages, for one message added in two pieces,
 * and for the screen. The first two tests only hash bytes in memory; the last draws first and then
 * hashes what the drawing left.
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"

namespace {
// The span only borrows the string's bytes; the temporaries from substr() below live until their
// statement ends, after add() has returned.
std::span<const uint8_t> bytesOf(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Lengths around the padding's edges (55, 56 and 64 bytes) and several blocks.
TEST(Sha256, KnownDigests) {
  struct Case {
    std::string message, digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const Case& c : cases) EXPECT_EQ(sha256Hex(bytesOf(c.message)), c.digest) << c.message.size();
}

TEST(Sha256, PiecesHashAsTheWhole) {
  std::string message(1000, 'a');
  // Cut 0 adds an empty piece first; 63, 64 and 65 end one byte before, on and after a block's
  // edge; 999 leaves one byte for the second call.
  for (size_t cut : {0, 1, 63, 64, 65, 999}) {
    // A new object for each cut, since hex() spends it.
    Sha256 hash;
    hash.add(bytesOf(message.substr(0, cut)));
    hash.add(bytesOf(message.substr(cut)));
    EXPECT_EQ(hash.hex(), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3") << cut;
  }
}

TEST(Sha256, ScreenHashIsOfTheIndices) {
  resetGraphics();
  fillRect(modeReplace, 0, 0, 0, 799, 599);
  EXPECT_EQ(screenHash(), "baf1862a3e57a773bc10ba4920cffaa69d698720cf8c6ae105ae307533ba5a29");  // 480000 zeros
  // Only the last index, in the bottom right corner, changes, so a hash that stopped short of it
  // would fail here.
  setPixel(modeReplace, 1, 799, 599);
  EXPECT_NE(screenHash(), "baf1862a3e57a773bc10ba4920cffaa69d698720cf8c6ae105ae307533ba5a29");
}
}  // namespace
