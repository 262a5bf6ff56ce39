#pragma once
// The replay script language: one command a line, parsed in full before
// the program starts so that a malformed line is found before any input.
// Each command is one row of the command table (replay/command_table.cpp).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Player;   // the run as the commands see it (replay/player.h)
struct Command;

// A line being parsed: as written, and its words.
struct ScriptLine {
  std::string_view text;
  std::vector<std::string_view> words;
};

// What carrying out a command came to: replayPassed, or another status
// with the lines that say why.
struct Step {
  int status = 0;
  std::string detail;
};

struct CommandRow {
  std::string_view word;  // the words that start the line: "key", "expect pixel"
  // Fills in the command; throws Malformed (replay/words.h) for a bad line.
  void (*parse)(const ScriptLine& line, Command& command);
  Step (*run)(const Command& command, Player& player);
  bool givesInput;  // the runner hands the program the turn after it
  bool onlyLooks;   // may still run after the program has ended
};

// The rows, one per command.
std::span<const CommandRow> commandRows();

struct Command {
  const CommandRow* row = nullptr;
  int line = 0;
  std::string source;       // the line as written
  std::vector<int> values;  // keys, expected state values, expected bytes
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour = 0;      // expected colour; the foreground of a text
  int background = 0;  // of a text
  int64_t amount = 0;  // retraces, microseconds, milliseconds, file size, exit status, state index
  bool on = false;     // shift down, close yes
  std::string text;    // CP437 text of expect text; host path; state name; hash
};

struct ParsedScript {
  std::vector<Command> commands;
  // The first malformed line: its number (0: none), the line and what is wrong.
  int errorLine = 0;
  std::string errorSource;
  std::string error;
};

ParsedScript parseScript(std::string_view text);
