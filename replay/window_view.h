#pragma once
// spritewerk-replay --window: the headless run shown in a real window, its
// virtual clock held to the real one (speed times faster). The run itself is
// the same as without it, and so are its expectations.
#include "replay/runner.h"

// What runReplay opens for --window.
extern const ReplayWindow replayWindow;
