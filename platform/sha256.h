#pragma once
// SHA-256, for the hashes of screens and files in replay scripts.
#include <array>
#include <cstdint>
#include <span>
#include <string>

class Sha256 {
 public:
  Sha256();
  void add(std::span<const uint8_t> bytes);
  // The digest as 64 lower-case hex digits; the object is spent after it.
  std::string hex();

 private:
  void block(const uint8_t* p);
  std::array<uint32_t, 8> h_;
  std::array<uint8_t, 64> pending_{};
  size_t pendingSize_ = 0;
  uint64_t length_ = 0;
};

std::string sha256Hex(std::span<const uint8_t> bytes);

// The SHA-256 of the 800 x 600 screen's colour indices, row by row.
std::string screenHash();
