#pragma once
// The commands that give input or let time pass: key, type, shift,
// retrace, seconds, at, close.
#include "replay/script.h"

void parseKeys(const ScriptLine& line, Command& c);
Step runKeys(const Command& c, Player& player);
void parseTyped(const ScriptLine& line, Command& c);
Step runTyped(const Command& c, Player& player);
void parseShift(const ScriptLine& line, Command& c);
Step runShift(const Command& c, Player& player);
void parseClose(const ScriptLine& line, Command& c);
Step runClose(const Command& c, Player& player);
void parseRetrace(const ScriptLine& line, Command& c);
Step runRetrace(const Command& c, Player& player);
void parseSeconds(const ScriptLine& line, Command& c);
Step runSeconds(const Command& c, Player& player);
void parseAt(const ScriptLine& line, Command& c);
Step runAt(const Command& c, Player& player);
