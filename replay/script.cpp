#include "replay/script.h"

#include <charconv>
#include <cmath>

#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "store/state.h"

namespace {
// What is wrong with the line being parsed.
struct Malformed {
  std::string message;
};

[[noreturn]] void malformed(std::string message) { throw Malformed{std::move(message)}; }

bool blank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> splitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && blank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !blank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

int64_t number(std::string_view word, int64_t low, int64_t high, std::string_view what) {
  int64_t n = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size() || n < low || n > high)
    malformed(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
              std::to_string(high) + ", not '" + std::string(word) + "'");
  return n;
}

void wantWords(const std::vector<std::string_view>& words, size_t count, std::string_view form) {
  if (words.size() != count) malformed("expected: " + std::string(form));
}

// UTF-8 as CP437 codes; a character CP437 lacks cannot be typed or drawn.
std::string cp437Text(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    char32_t u = cp437detail::decodeUtf8(utf8, i);
    unsigned char c = cp437detail::fromUnicode(u);
    if (c == '?' && u != '?') malformed(joined({"'", utf8.substr(start, i - start), "' is not in code page 437"}));
    out += static_cast<char>(c);
  }
  return out;
}

// --- input ------------------------------------------------------------------
struct KeyName {
  std::string_view name;
  int key;
};
constexpr KeyName keyNames[] = {
    {"ENTER", keyEnter},   {"ESC", keyEsc},       {"SPACE", keySpace},   {"TAB", keyTab},
    {"SHIFT+TAB", keyShiftTab}, {"BACKSPACE", keyBackspace}, {"F11", keyF11}, {"F12", keyF12},
    {"UP", keyUp},         {"DOWN", keyDown},     {"LEFT", keyLeft},     {"RIGHT", keyRight},
    {"HOME", keyHome},     {"END", keyEnd},       {"INSERT", keyInsert}, {"DELETE", keyDelete},
    {"PGUP", keyPgUp},     {"PGDN", keyPgDn},
};

int keyOf(std::string_view word) {
  for (const KeyName& k : keyNames)
    if (word == k.name) return k.key;
  if (word.size() >= 2 && word.size() <= 3 && word[0] == 'F') {
    int n = 0;
    auto [end, ec] = std::from_chars(word.data() + 1, word.data() + word.size(), n);
    if (ec == std::errc() && end == word.data() + word.size() && n >= 1 && n <= 10 && word[1] != '0')
      return keyF1 + n - 1;
  }
  // CTRL+A .. CTRL+Z are the characters 1 to 26, as a PC keyboard gives them.
  if (word.size() == 6 && word.starts_with("CTRL+") && word[5] >= 'A' && word[5] <= 'Z') return word[5] - 'A' + 1;
  size_t i = 0;
  cp437detail::decodeUtf8(word, i);
  if (i != word.size()) malformed("unknown key '" + std::string(word) + "'");
  return static_cast<unsigned char>(cp437Text(word)[0]);
}

void parseKeys(const std::vector<std::string_view>& words, Command& c) {
  if (words.size() < 2) malformed("expected: key K...");
  c.kind = CommandKind::keys;
  for (size_t i = 1; i < words.size(); ++i) c.values.push_back(keyOf(words[i]));
}

// Everything after "type " is typed, blanks included.
void parseTyped(std::string_view line, Command& c) {
  size_t at = line.find("type") + 4;
  if (at >= line.size() || !blank(line[at]) || at + 1 >= line.size()) malformed("expected: type TEXT");
  c.kind = CommandKind::typed;
  for (char ch : cp437Text(line.substr(at + 1))) c.values.push_back(static_cast<unsigned char>(ch));
}

bool choice(std::string_view word, std::string_view yes, std::string_view no, std::string_view form) {
  if (word == yes) return true;
  if (word == no) return false;
  malformed("expected: " + std::string(form));
}

// Non-negative seconds with up to six decimals, as microseconds.
int64_t secondsAsMicros(std::string_view word) {
  double s = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), s, std::chars_format::fixed);
  if (ec != std::errc() || end != word.data() + word.size() || !(s >= 0) || s > 1e6)
    malformed("seconds must be a number from 0 to 1000000, not '" + std::string(word) + "'");
  return std::llround(s * 1e6);
}

// --- expectations -------------------------------------------------------------
int64_t colourNumber(std::string_view word) { return number(word, 0, 255, "a colour"); }
int64_t xNumber(std::string_view word) { return number(word, 0, screenWidth - 1, "x"); }
int64_t yNumber(std::string_view word) { return number(word, 0, screenHeight - 1, "y"); }

void parsePixel(const std::vector<std::string_view>& w, Command& c) {
  wantWords(w, 5, "expect pixel X Y C");
  c.kind = CommandKind::expectPixel;
  c.x1 = c.x2 = static_cast<int>(xNumber(w[2]));
  c.y1 = c.y2 = static_cast<int>(yNumber(w[3]));
  c.colour = static_cast<int>(colourNumber(w[4]));
}

void parseRect(const std::vector<std::string_view>& w, Command& c) {
  wantWords(w, 7, "expect rect X1 Y1 X2 Y2 C");
  c.kind = CommandKind::expectRect;
  int xa = static_cast<int>(xNumber(w[2])), ya = static_cast<int>(yNumber(w[3]));
  int xb = static_cast<int>(xNumber(w[4])), yb = static_cast<int>(yNumber(w[5]));
  c.x1 = std::min(xa, xb);
  c.x2 = std::max(xa, xb);
  c.y1 = std::min(ya, yb);
  c.y2 = std::max(ya, yb);
  c.colour = static_cast<int>(colourNumber(w[6]));
}

// expect text ROW COL FG BG "TEXT" and expect textpx X Y FG BG "TEXT": the
// text runs from the first to the last double quote of the line.
void parseText(std::string_view line, bool cells, Command& c) {
  size_t first = line.find('"'), last = line.rfind('"');
  std::string_view form = cells ? "expect text ROW COL FG BG \"TEXT\"" : "expect textpx X Y FG BG \"TEXT\"";
  if (first == std::string_view::npos || first == last) malformed("expected: " + std::string(form));
  std::vector<std::string_view> w = splitWords(line.substr(0, first));
  wantWords(w, 6, form);
  if (!splitWords(line.substr(last + 1)).empty()) malformed("nothing may follow the closing quote");
  c.kind = CommandKind::expectText;
  if (cells) {
    c.x1 = 8 * static_cast<int>(number(w[3], 0, (screenWidth - 1) / 8, "a column"));
    c.y1 = 14 * static_cast<int>(number(w[2], 0, (screenHeight - 1) / 14, "a row"));
  } else {
    c.x1 = static_cast<int>(xNumber(w[2]));
    c.y1 = static_cast<int>(yNumber(w[3]));
  }
  c.colour = static_cast<int>(colourNumber(w[4]));
  c.background = static_cast<int>(colourNumber(w[5]));
  c.text = cp437Text(line.substr(first + 1, last - first - 1));
  if (c.text.empty()) malformed("an empty text checks nothing");
}

struct NamedField {
  std::string_view name;
  StateField field;
};

StateField numberField(const int16_t* p, int count = 1) { return {p, nullptr, count}; }

StateField findScalar(std::string_view name) {
  const AnimationSettings& a = state.animation;
  const NamedField fields[] = {
      {"currentSlot", numberField(&state.currentSlot)},
      {"cursorX", numberField(&state.cursorX)},
      {"cursorY", numberField(&state.cursorY)},
      {"prevCursorX", numberField(&state.prevCursorX)},
      {"prevCursorY", numberField(&state.prevCursorY)},
      {"setColour", numberField(&state.setColour)},
      {"clearColour", numberField(&state.clearColour)},
      {"gridOn", {nullptr, &state.gridOn, 1}},
      {"copyRect", numberField(state.copyRect, 4)},
      {"lastError", numberField(&state.lastError)},
      {"onionSkin", numberField(&state.onionSkin)},
      {"framePause", numberField(&a.framePause)},
      {"pingPong", numberField(&a.pingPong)},
      {"repeatSeconds", numberField(&a.repeatSeconds)},
      {"animationGrid", numberField(&a.animationGrid)},
      {"slowMotion", numberField(&a.slowMotion)},
      {"playOnce", numberField(&a.playOnce)},
      {"lastPicture", numberField(&a.lastPicture)},
  };
  for (const NamedField& f : fields)
    if (f.name == name) return f.field;
  malformed("unknown state name '" + std::string(name) + "'");
}

// width[k], height[k], attribute[k], changed[k], offsetX[k], offsetY[k], picturePause[k].
StateField findSlotField(std::string_view name, std::string_view index) {
  int k = static_cast<int>(number(index, 0, 11, "a slot index"));
  if (name == "width") return numberField(&slotTable.width.items[k]);
  if (name == "height") return numberField(&slotTable.height.items[k]);
  if (name == "attribute") return numberField(&slotTable.attribute.items[k]);
  if (name == "offsetX") return numberField(&slotTable.offsetX.items[k]);
  if (name == "offsetY") return numberField(&slotTable.offsetY.items[k]);
  if (name == "changed") return {nullptr, &slotTable.changed.items[k], 1};
  if (name == "picturePause") return {&slotTable.picturePause.items[k], nullptr, 1, true};
  malformed("unknown state name '" + std::string(name) + "[" + std::string(index) + "]'");
}

StateField findField(std::string_view name) {
  size_t open = name.find('[');
  if (open == std::string_view::npos) return findScalar(name);
  if (name.back() != ']') malformed("unknown state name '" + std::string(name) + "'");
  return findSlotField(name.substr(0, open), name.substr(open + 1, name.size() - open - 2));
}

void parseState(const std::vector<std::string_view>& w, Command& c) {
  if (w.size() < 4) malformed("expected: expect state NAME VALUE");
  c.kind = CommandKind::expectState;
  c.text = w[2];
  c.field = findField(w[2]);
  if (w.size() - 3 != static_cast<size_t>(c.field.count))
    malformed(std::string(w[2]) + " takes " + std::to_string(c.field.count) + " value(s)");
  for (size_t i = 3; i < w.size(); ++i) {
    if (c.field.flags)
      c.values.push_back(choice(w[i], "true", "false", "true or false"));
    else if (c.field.orNone && w[i] == "none")
      c.values.push_back(pauseNone);
    else
      c.values.push_back(static_cast<int>(number(w[i], INT16_MIN, INT16_MAX, "a value")));
  }
}

int hexByte(std::string_view word) {
  int b = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), b, 16);
  if (word.size() != 2 || ec != std::errc() || end != word.data() + 2)
    malformed("'" + std::string(word) + "' is not a byte of two hex digits");
  return b;
}

void parseFile(const std::vector<std::string_view>& w, Command& c) {
  if (w.size() < 4) malformed("expected: expect file PATH SIZE or expect file PATH hex BYTES...");
  c.text = w[2];
  if (w[3] != "hex") {
    wantWords(w, 4, "expect file PATH SIZE");
    c.kind = CommandKind::expectFileSize;
    c.amount = number(w[3], 0, INT64_MAX, "a size");
    return;
  }
  if (w.size() < 5) malformed("expected: expect file PATH hex BYTES...");
  c.kind = CommandKind::expectFileBytes;
  for (size_t i = 4; i < w.size(); ++i) c.values.push_back(hexByte(w[i]));
}

void parseExpect(std::string_view line, const std::vector<std::string_view>& w, Command& c) {
  std::string_view what = w.size() > 1 ? w[1] : "";
  if (what == "pixel") return parsePixel(w, c);
  if (what == "rect") return parseRect(w, c);
  if (what == "text" || what == "textpx") return parseText(line, what == "text", c);
  if (what == "state") return parseState(w, c);
  if (what == "file") return parseFile(w, c);
  if (what == "nofile") {
    wantWords(w, 3, "expect nofile PATH");
    c.kind = CommandKind::expectNoFile;
    c.text = w[2];
    return;
  }
  if (what == "ended") {
    wantWords(w, 3, "expect ended STATUS");
    c.kind = CommandKind::expectEnded;
    c.amount = number(w[2], 0, 255, "a status");
    return;
  }
  malformed("unknown expectation '" + std::string(what) + "'");
}

void parseSnap(const std::vector<std::string_view>& w, Command& c) {
  wantWords(w, 2, "snap FILE.png");
  std::string_view file = w[1];
  if (file.size() < 5 || file.substr(file.size() - 4) != ".png") malformed("a snapshot is a .png file");
  c.kind = CommandKind::snap;
  c.text = file;
}

void parseCommand(std::string_view line, Command& c) {
  std::vector<std::string_view> w = splitWords(line);
  std::string_view name = w[0];
  if (name == "key") return parseKeys(w, c);
  if (name == "type") return parseTyped(line, c);
  if (name == "shift") {
    wantWords(w, 2, "shift down or shift up");
    c.kind = CommandKind::shift;
    c.on = choice(w[1], "down", "up", "shift down or shift up");
    return;
  }
  if (name == "close") {
    wantWords(w, 2, "close yes or close no");
    c.kind = CommandKind::close;
    c.on = choice(w[1], "yes", "no", "close yes or close no");
    return;
  }
  if (name == "retrace") {
    wantWords(w, 2, "retrace N");
    c.kind = CommandKind::retrace;
    c.amount = number(w[1], 0, 1000000000, "a retrace count");
    return;
  }
  if (name == "seconds") {
    wantWords(w, 2, "seconds N");
    c.kind = CommandKind::seconds;
    c.amount = secondsAsMicros(w[1]);
    return;
  }
  if (name == "expect") return parseExpect(line, w, c);
  if (name == "snap") return parseSnap(w, c);
  malformed("unknown command '" + std::string(name) + "'");
}

bool ignored(std::string_view line) {
  std::vector<std::string_view> w = splitWords(line);
  return w.empty() || w[0][0] == '#';
}
}  // namespace

bool onlyLooks(const Command& command) { return command.kind >= CommandKind::expectPixel; }

ParsedScript parseScript(std::string_view text) {
  ParsedScript script;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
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
