// spritewerk-replay: the system on the headless backend, driven by a script.
#include <string>
#include <vector>

#include "replay/runner.h"

int main(int argc, char** argv) { return runReplay(std::vector<std::string>(argv + 1, argv + argc)); }
