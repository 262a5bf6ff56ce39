#pragma once
// The expect commands, judged on the framebuffer, the shared state and the
// host's files as they are at this moment.
#include <string>

#include "replay/script.h"

struct Verdict {
  bool passed = true;
  std::string expected, found;
};

// A verdict as a step: a failure is status 1 with what was expected and found.
Step stepOf(const Verdict& v);

// Whether an expectation holds now, judged as in a run from the current
// folder with the program running (for tests that drive the program).
bool holdsNow(const Command& c);

// Each expectation's parser and judge; paths are relative to player.base.

void parsePixel(const ScriptLine& line, Command& c);
void parseRect(const ScriptLine& line, Command& c);
Verdict judgeRect(const Command& c, const Player& player);  // pixel and rect alike
// expect colour X Y #rrggbb: the colour shown, through the pixel's ink.
void parseColour(const ScriptLine& line, Command& c);
Verdict judgeColour(const Command& c, const Player& player);
void parseText(const ScriptLine& line, Command& c);
void parseTextPx(const ScriptLine& line, Command& c);
Verdict judgeText(const Command& c, const Player& player);
void parseState(const ScriptLine& line, Command& c);
Verdict judgeState(const Command& c, const Player& player);
void parseFileSize(const ScriptLine& line, Command& c);  // expect file PATH SIZE, or PATH hex BYTES
Verdict judgeFile(const Command& c, const Player& player);
void parseNoFile(const ScriptLine& line, Command& c);
Verdict judgeNoFile(const Command& c, const Player& player);
void parseEnded(const ScriptLine& line, Command& c);
Verdict judgeEnded(const Command& c, const Player& player);
void parseScreen(const ScriptLine& line, Command& c);
Verdict judgeScreen(const Command& c, const Player& player);
