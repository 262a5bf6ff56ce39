// spritewerk-replay: the system on the headless backend, driven by a script.
#include <string>
#include <vector>

#include "platform/fatal_test_key.h"
#include "replay/runner.h"
#include "replay/window_view.h"

// The window tests' fatal key works here too, so that the script a fatal
// error left reaches the same error when replayed.
int main(int argc, char** argv) {
  watchForFatalTestKey();
  return runReplay(std::vector<std::string>(argv + 1, argv + argc), &replayWindow);
}
