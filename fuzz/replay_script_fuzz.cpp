// The replay script parser: any text is parsed or refused at one line, and
// each parsed command parses alone to the same command.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "replay/script.h"

// Scripts have no limit of their own; this is many times the longest one here.
SW_FUZZ_INPUTS_UP_TO(64 * 1024)

namespace {
int lineCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

bool sameCommand(const Command& a, const Command& b) {
  return a.row == b.row && a.values == b.values && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.colour == b.colour && a.background == b.background && a.amount == b.amount && a.on == b.on &&
         a.text == b.text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxFuzzInput) return -1;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ParsedScript script = parseScript(text);
  require(script.errorLine >= 0 && script.errorLine <= lineCount(text), "the malformed line is not in the text");
  require((script.errorLine == 0) == script.error.empty(), "a malformed line without a message");
  int previous = 0;
  for (const Command& c : script.commands) {
    require(c.line > previous && (script.errorLine == 0 || c.line < script.errorLine), "commands out of order");
    previous = c.line;
    // A line loses one CR before its end; the CR appended stands for it.
    ParsedScript alone = parseScript(c.source + "\r");
    require(alone.errorLine == 0 && alone.commands.size() == 1, "a command does not parse alone");
    require(sameCommand(alone.commands[0], c), "a command parses alone to another");
    if (c.row->word == "key" || c.row->word == "type")
      require(!c.values.empty(), "a key command without keys");
  }
  return 0;
}
