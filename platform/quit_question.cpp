// The close button's question, drawn by the platform inside the window over
// whatever screen shows, so that no backend needs a desktop message box.
#include <array>
#include <cstring>
#include <deque>
#include <string>

#include "platform/graphics_core.h"
#include "platform/keyboard.h"
#include "platform/text.h"

namespace {
// Framed like the file dialog's MessageBox: colour 15 on 4, centred.
constexpr std::string_view question = "Wirklich beenden J/N ?";
constexpr int glyphWidth = 8, glyphHeight = 14;
constexpr int columns = static_cast<int>(question.size()) + 4, rows = 5;
constexpr int boxWidth = columns * glyphWidth, boxHeight = rows * glyphHeight;
constexpr int left = (screenWidth - boxWidth) / 2, top = (screenHeight - boxHeight) / 2;
constexpr int foreground = 15, background = 4;

bool asking = false;

// Open while it asks, whatever way the answer comes back.
struct Asking {
  Asking() { asking = true; }
  ~Asking() { asking = false; }
};

using Saved = std::array<uint8_t, boxWidth * boxHeight>;

void save(Saved& saved) {
  for (int y = 0; y < boxHeight; ++y) std::memcpy(&saved[y * boxWidth], gfx::row(top + y) + left, boxWidth);
}

void restore(const Saved& saved) {
  for (int y = 0; y < boxHeight; ++y) std::memcpy(gfx::row(top + y) + left, &saved[y * boxWidth], boxWidth);
  displayMarkChanged(left, top, left + boxWidth - 1, top + boxHeight - 1);
}

std::string boxRow(std::string_view leftPiece, std::string_view middle, std::string_view rightPiece) {
  std::string row(leftPiece);
  for (int i = 0; i < columns - 2; ++i) row += middle;
  return row += rightPiece;
}

void drawQuestion() {
  auto line = [](int r, const std::string& text) { drawText(modeReplace, foreground, background, text, left, top + r * glyphHeight); };
  line(0, boxRow("┌"_cp, "─"_cp, "┐"_cp));
  for (int r = 1; r < rows - 1; ++r) line(r, boxRow("│"_cp, " ", "│"_cp));
  line(rows - 1, boxRow("└"_cp, "─"_cp, "┘"_cp));
  drawText(modeReplace, foreground, background, question, left + 2 * glyphWidth, top + 2 * glyphHeight);
}

// J, or N, ESC and ENTER; other keys are not answers.
bool readAnswer() {
  for (;;) {
    int key = upperKey(pollKey());
    if (key == 'J') return true;
    if (key == 'N' || key == keyEsc || key == keyEnter) return false;
  }
}
}  // namespace

bool askQuitQuestion() {
  if (asking) return false;  // the close button again while it asks
  Asking open;
  std::deque<int> earlier = setKeysAside();
  Saved saved;
  save(saved);
  drawQuestion();
  if (readAnswer()) return true;
  restore(saved);
  putBackKeys(std::move(earlier));
  return false;
}
