#pragma once
// Test help: what the code under test writes to stdout or stderr, caught in
// a file of the tests' temporary folder (GoogleTest's own capture uses /tmp
// whatever TMPDIR says).
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

class CapturedOutput {
 public:
  // stream: STDOUT_FILENO or STDERR_FILENO.
  explicit CapturedOutput(int stream) : fd(stream) {
    std::string pattern = (std::filesystem::temp_directory_path() / "captured-XXXXXX").string();
    int file = mkstemp(pattern.data());
    if (file < 0) throw std::runtime_error("no file to capture the output in");
    path = pattern;
    flushAll();
    saved = dup(fd);
    dup2(file, fd);
    close(file);
  }
  ~CapturedOutput() {
    stop();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Ends the capture; what was written until then.
  std::string text() {
    stop();
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  static void flushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
  }
  void stop() {
    if (saved < 0) return;
    flushAll();
    dup2(saved, fd);
    close(saved);
    saved = -1;
  }

  int fd;
  int saved = -1;
  std::filesystem::path path;
};
