// The questions inside the window (the close button's, the recovery copy's), drawn
// by the platform over whatever screen shows, so that no backend needs a
// desktop message box.
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/graphics_core.h"
#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/screen_texts.h"
#include "platform/text.h"

namespace {
// Framed like the file dialog's MessageBox: colour 15 on 4, centred.
constexpr int rows = 5;
constexpr int foreground = 15, background = 4;

bool asking = false;

// Open while it asks, whatever way the answer comes back.
struct Asking {
  Asking() { asking = true; }
  ~Asking() { asking = false; }
};

// As wide as the German question, in either language.
struct Box {
  int columns, width, height, left, top;
  explicit Box(Text question)
      : columns(static_cast<int>(textRow(question).german.size()) + 4),
        width(columns * glyphWidth),
        height(rows * glyphHeight),
        left((screenWidth - width) / 2),
        top((screenHeight - height) / 2) {}
};

std::vector<uint8_t> save(const Box& box) {
  std::vector<uint8_t> saved(static_cast<size_t>(box.width) * box.height);
  for (int y = 0; y < box.height; ++y) std::memcpy(&saved[y * box.width], gfx::row(box.top + y) + box.left, box.width);
  return saved;
}

void restore(const Box& box, const std::vector<uint8_t>& saved) {
  for (int y = 0; y < box.height; ++y) std::memcpy(gfx::row(box.top + y) + box.left, &saved[y * box.width], box.width);
  displayMarkChanged(box.left, box.top, box.left + box.width - 1, box.top + box.height - 1);
}

std::string boxRow(const Box& box, std::string_view leftPiece, std::string_view middle, std::string_view rightPiece) {
  std::string row(leftPiece);
  for (int i = 0; i < box.columns - 2; ++i) row += middle;
  return row += rightPiece;
}

void drawQuestion(const Box& box, std::string_view question) {
  auto line = [&box](int r, const std::string& text) {
    drawText(modeReplace, foreground, background, text, box.left, box.top + r * glyphHeight);
  };
  line(0, boxRow(box, "┌"_cp, "─"_cp, "┐"_cp));
  for (int r = 1; r < rows - 1; ++r) line(r, boxRow(box, "│"_cp, " ", "│"_cp));
  line(rows - 1, boxRow(box, "└"_cp, "─"_cp, "┘"_cp));
  drawText(modeReplace, foreground, background, question, box.left + 2 * glyphWidth, box.top + 2 * glyphHeight);
}

// The yes key (J, or Y in English), or N, ESC and ENTER; other keys are not answers.
bool readAnswer() {
  for (;;) {
    int key = upperKey(pollKey());
    if (key == yesKey()) return true;
    if (key == 'N' || key == keyEsc || key == keyEnter) return false;
  }
}
}  // namespace

bool askInWindow(Text question) {
  if (asking) return false;  // the close button again while it asks
  Asking open;
  std::deque<int> earlier = setKeysAside();
  Box box(question);
  std::vector<uint8_t> saved = save(box);
  drawQuestion(box, screenText(question));
  bool yes = readAnswer();
  restore(box, saved);
  putBackKeys(std::move(earlier));
  return yes;
}

bool askQuitQuestion() { return askInWindow(Text::quitQuestion); }
