/*
 * Matches each line that is not ignored to a table row by its leading words and lets that row's
 * parser fill in the command. The first Malformed thrown ends the parse, and the result then holds
 * the commands before that line as well as the error.
 */
#include "replay/script.h"

#include "replay/words.h"

namespace {
// Whether the line starts with the row's words.
bool startsWith(const std::vector<std::string_view>& words, std::string_view rowWord) {
  std::vector<std::string_view> wanted = splitWords(rowWord);
  if (wanted.size() > words.size()) return false;
  for (size_t i = 0; i < wanted.size(); ++i)
    if (words[i] != wanted[i]) return false;
  return true;
}

// The first row that matches wins, so an earlier row whose words begin a later row's would hide
// it. words must not be empty, which ignored() sees to.
const CommandRow& rowOf(const std::vector<std::string_view>& words) {
  for (const CommandRow& row : commandRows())
    if (startsWith(words, row.word)) return row;
  bool known = false;
  // "press ESC" is reported as 'press', but "expect colour 1" as 'expect colour', because a row
  // starts with expect.
  for (const CommandRow& row : commandRows()) known = known || splitWords(row.word)[0] == words[0];
  if (known && words.size() > 1) malformed("unknown command '" + std::string(words[0]) + " " + std::string(words[1]) + "'");
  malformed("unknown command '" + std::string(words[0]) + "'");
}

void parseCommand(std::string_view text, Command& c) {
  ScriptLine line{text, splitWords(text)};
  c.row = &rowOf(line.words);
  c.row->parse(line, c);
}

bool ignored(std::string_view line) {
  std::vector<std::string_view> w = splitWords(line);
  return w.empty() || w[0][0] == '#';
}
}  // namespace

ParsedScript parseScript(std::string_view text) {
  ParsedScript script;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before the skip, so that numbers match the script as written.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (ignored(line)) continue;
    Command c;
    c.line = number;
    c.source = line;
    try {
      parseCommand(line, c);
    } catch (const Malformed& m) {
      script.errorLine = number;
      script.errorSource = line;
      script.error = m.message;
      return script;
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}
