#include "platform/input_record.h"

#include <deque>

#include "platform/key_names.h"
#include "platform/keys.h"
#include "platform/language.h"
#include "platform/sha256.h"

namespace {
constexpr int64_t noTime = -1;

struct Event {
  int64_t ms;  // noTime: a comment, at no particular time
  std::string line;
};

bool on = false;
void (*sink)(std::string_view) = nullptr;
std::string head;
std::deque<Event> events;
int64_t sinkAt = noTime;  // the last at line the sink got
bool keyLineOpen = false; // the last event is a key line, no wait point since: keys join it
bool sinkLineOpen = false;  // the sink's last line waits for its end
bool shiftShown = false;  // as the script has it
bool closeOpen = false;   // the close button was pressed, its answer not read yet
int64_t closeAt = 0;
int64_t lastWaitPoint = 0;    // microseconds
bool waitedSinceInput = false;  // a wait point came after the last input (not within the close question)

// The script writes a time only when it differs from the last one.
std::string withTime(int64_t& last, const Event& e) {
  std::string text;
  if (e.ms != noTime && e.ms != last) text = "at " + std::to_string(e.ms) + "\n";
  if (e.ms != noTime) last = e.ms;
  return text + e.line + "\n";
}

// The sink gets a key line without its end, so that keys can join it.
void toSink(std::string text) {
  if (!sink) return;
  if (sinkLineOpen) text = "\n" + text;
  sinkLineOpen = keyLineOpen;
  if (sinkLineOpen) text.pop_back();
  sink(text);
}

void add(int64_t ms, std::string line, bool keys = false) {
  Event e{ms, std::move(line)};
  keyLineOpen = keys;
  if (ms != noTime) waitedSinceInput = false;
  toSink(withTime(sinkAt, e));
  events.push_back(std::move(e));
  if (events.size() > maxRecordedEvents) events.pop_front();
}

int64_t nowMs() { return lastWaitPoint / 1000; }

void addNow(std::string line) { add(nowMs(), std::move(line)); }

void showShift(bool down) {
  if (down == shiftShown) return;
  shiftShown = down;
  addNow(down ? "shift down" : "shift up");
}

// While the close question waits, keys are its answers: the yes key (J, Y
// in English), or N, ESC and ENTER; the others change nothing.
void answerClose(int key) {
  int k = upperKey(key);
  if (k != yesKey() && k != 'N' && k != keyEsc && k != keyEnter) return;
  closeOpen = false;
  add(closeAt, k == yesKey() ? "close yes" : "close no");
}

void addKey(int key) {
  KeyWord word = keyWord(key);
  if (word.word.empty()) return;
  if (word.shiftMatters) showShift(false);
  if (!keyLineOpen) return add(nowMs(), "key " + word.word, true);
  events.back().line += " " + word.word;
  if (sink) sink(" " + word.word);
}
}  // namespace

void startInputRecord(void (*to)(std::string_view)) {
  resetInputRecord();
  on = true;
  sink = to;
}

bool inputRecorded() { return on; }

void recordHeadLine(std::string_view comment) {
  if (!on) return;
  std::string line = "# " + std::string(comment) + "\n";
  head += line;
  if (sink) sink(line);
}

void recordKeyQueued(int key) {
  if (!on) return;
  if (closeOpen) return answerClose(key);
  addKey(key);
}

// The script's Shift state follows what the program reads of the live one,
// not each change: a change it never reads (during a playback, say) costs
// the replay no pass of its own.
void recordShiftRead(bool down) {
  if (on && !closeOpen) showShift(down);
}

void recordFatalKey(int key) {
  keyLineOpen = false;  // joined to keys queued before it, it would end the program before they were taken
  recordKeyQueued(key);
}

void recordCloseButton() {
  if (!on || closeOpen) return;
  closeOpen = true;
  closeAt = nowMs();
}

void recordWaitPoint(int64_t micros) {
  lastWaitPoint = micros;
  keyLineOpen = false;
  if (!closeOpen) waitedSinceInput = true;
}

void recordFileRead(std::string_view dosName, std::span<const uint8_t> bytes) {
  if (!on) return;
  add(noTime, "# read " + std::string(dosName) + ", " + std::to_string(bytes.size()) + " bytes, SHA-256 " +
                  sha256Hex(bytes));
}

// A close the program did not ask about (nothing was changed) ended it.
void recordEnd(int status) {
  if (!on) return;
  if (closeOpen) answerClose(yesKey());
  // Where the program waited after its last input, the replay must let it
  // run on through those waits to its end before the screen is judged.
  add(waitedSinceInput ? nowMs() + 1 : noTime, "expect screen " + screenHash());
  add(noTime, "expect ended " + std::to_string(status));
}

std::string recordedScript() {
  std::string text = head;
  int64_t last = noTime;
  for (const Event& e : events) text += withTime(last, e);
  return text;
}

void resetInputRecord() {
  on = false;
  sink = nullptr;
  head.clear();
  events.clear();
  sinkAt = noTime;
  shiftShown = false;
  closeOpen = false;
  lastWaitPoint = 0;
  waitedSinceInput = false;
  keyLineOpen = sinkLineOpen = false;
}
