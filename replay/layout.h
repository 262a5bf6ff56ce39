#pragma once
// expect layout: the screen against the other language's screen at the same
// line of the script. Text cells may show other characters, in the same
// colours; every other pixel must be the same.
#include <cstdint>
#include <map>
#include <vector>

#include "replay/script.h"

// The other language's screens by script line (Player::layouts).
using LayoutScreens = std::map<int, std::vector<uint8_t>>;

void parseLayout(const ScriptLine& line, Command& c);
// Keeps the screen while the other language's run records, else compares.
Step runLayout(const Command& c, Player& player);
