#pragma once
// The replay script language: one command a line, parsed in full before
// the program starts so that a malformed line is found before any input.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class CommandKind {
  keys,     // key K...
  typed,    // type TEXT
  shift,    // shift down|up
  retrace,  // retrace N
  seconds,  // seconds N
  close,    // close yes|no
  expectPixel,
  expectRect,
  expectText,  // expect text and expect textpx, both at a pixel position
  expectState,
  expectFileSize,
  expectFileBytes,
  expectNoFile,
  expectEnded,
  snap,
};

// A piece of shared state, found by name when the script is parsed.
struct StateField {
  const int16_t* numbers = nullptr;  // or
  const bool* flags = nullptr;
  int count = 1;
  bool orNone = false;  // a number that reads "none" for pauseNone
};

struct Command {
  CommandKind kind{};
  int line = 0;
  std::string source;       // the line as written
  std::vector<int> values;  // keys, expected state values, expected bytes
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 0;      // expected colour; the foreground of a text
  int background = 0;  // of a text
  int64_t amount = 0;  // retraces, microseconds, file size, exit status
  bool on = false;     // shift down, close yes
  std::string text;    // CP437 text of expect text; host path; state name
  StateField field;
};

// Whether a command only looks (expect, snap) rather than gives input.
bool onlyLooks(const Command& command);

struct ParsedScript {
  std::vector<Command> commands;
  // The first malformed line: its number (0: none), the line and what is wrong.
  int errorLine = 0;
  std::string errorSource;
  std::string error;
};

ParsedScript parseScript(std::string_view text);
