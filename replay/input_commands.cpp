/*
 * Turns the script's input and time commands into queued keys and waits on the virtual clock.
 * Parsers run first and store key codes, switches or times in the Command. The key, type, shift
 * and close runs pass these to the headless queue, while retrace, seconds and at set the time the
 * player waits for. The player's shift state links runShift to later key commands.
 */
#include "replay/input_commands.h"

#include <charconv>
#include <cmath>

#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/key_names.h"
#include "platform/keys.h"
#include "platform/language.h"
#include "platform/text.h"
#include "replay/player.h"
#include "replay/words.h"

namespace {
// key YES: the yes key of the run's language, J or Y.
constexpr int yesKeyName = -1;

int keyOf(std::string_view word) {
  if (word == "YES") return yesKeyName;
  // Names are tried before single characters. What is left must be exactly one UTF-8 character, so
  // decoding it has to end at the word's end.
  if (int key = namedKey(word); key != keyNone) return key;
  size_t i = 0;
  cp437detail::decodeUtf8(word, i);
  if (i != word.size()) malformed("unknown key '" + std::string(word) + "'");
  // Unsigned, so that codes above 127 stay positive and cannot collide with yesKeyName.
  return static_cast<unsigned char>(cp437Text(word)[0]);
}

// Non-negative seconds with up to six decimals, as microseconds.
int64_t secondsAsMicros(std::string_view word) {
  double s = 0;
  // The fixed format stops at an exponent, so 1e3 is refused.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), s, std::chars_format::fixed);
  // Written as !(s >= 0) to refuse NaN as well as negative numbers.
  if (ec != std::errc() || end != word.data() + word.size() || !(s >= 0) || s > 1e6)
    malformed("seconds must be a number from 0 to 1000000, not '" + std::string(word) + "'");
  return std::llround(s * 1e6);
}

Step waitUntil(Player& player, int64_t micros) {
  // Does not block: it just marks the player as waiting.
  player.waiting = true;
  player.until = micros;
  return {};
}
}  // namespace

void parseKeys(const ScriptLine& line, Command& c) {
  if (line.words.size() < 2) malformed("expected: key K...");
  for (size_t i = 1; i < line.words.size(); ++i) c.values.push_back(keyOf(line.words[i]));
}

Step runKeys(const Command& c, Player& player) {
  // The yes key is looked up now because it depends on the run's language, and it is never
  // shifted.
  for (int key : c.values) queueKey(key == yesKeyName ? yesKey() : player.shift ? shiftedKey(key) : key);
  return {};
}

// Everything after "type " is typed, blanks included.
void parseTyped(const ScriptLine& line, Command& c) {
  std::string_view text = line.text;
  // One blank separates the command from its text; a second one is already typed.
  size_t at = text.find("type") + 4;
  if (at >= text.size() || !blank(text[at]) || at + 1 >= text.size()) malformed("expected: type TEXT");
  for (char ch : cp437Text(text.substr(at + 1))) c.values.push_back(static_cast<unsigned char>(ch));
}

Step runTyped(const Command& c, Player&) {
  for (int key : c.values) queueKey(key);
  return {};
}

void parseShift(const ScriptLine& line, Command& c) {
  wantWords(line.words, 2, "shift down or shift up");
  c.on = choice(line.words[1], "down", "up", "shift down or shift up");
}

Step runShift(const Command& c, Player& player) {
  player.shift = c.on;
  queueShift(c.on);
  return {};
}

void parseClose(const ScriptLine& line, Command& c) {
  wantWords(line.words, 2, "close yes or close no");
  c.on = choice(line.words[1], "yes", "no", "close yes or close no");
}

Step runClose(const Command& c, Player&) {
  queueClose(c.on);
  return {};
}

void parseRetrace(const ScriptLine& line, Command& c) {
  wantWords(line.words, 2, "retrace N");
  c.amount = number(line.words[1], 0, 1000000000, "a retrace count");
}

Step runRetrace(const Command& c, Player& player) {
  int64_t now = virtualMicros();
  // The next retrace counts as the first: if that is number 100, retrace 3 waits for the start of
  // 102.
  return waitUntil(player, c.amount == 0 ? now : retraceStart(firstRetraceAfter(now) + c.amount - 1));
}

void parseSeconds(const ScriptLine& line, Command& c) {
  wantWords(line.words, 2, "seconds N");
  c.amount = secondsAsMicros(line.words[1]);
}

Step runSeconds(const Command& c, Player& player) { return waitUntil(player, virtualMicros() + c.amount); }

void parseAt(const ScriptLine& line, Command& c) {
  wantWords(line.words, 2, "at MS");
  // The limit keeps the conversion to microseconds in runAt from overflowing.
  c.amount = number(line.words[1], 0, INT64_MAX / 1000, "a time in milliseconds");
}

// The clock read in whole milliseconds, as a recording writes it.
Step runAt(const Command& c, Player& player) {
  // Whole milliseconds are compared, so at 5 is still accepted when the clock stands at 5400
  // microseconds.
  int64_t now = virtualMicros() / 1000;
  if (c.amount < now)
    return {replayMalformed, "  the clock reads " + std::to_string(now) + " ms already\n"};
  return waitUntil(player, c.amount * 1000);
}
