// spritewerk-monkey SEED KEYS: the long random run (not part of the tests).
#include <stdlib.h>

#include <iostream>
#include <string>

#include "tests/reliability/monkey_test_support.h"

// Runs one seeded random stream in a fresh temporary folder, deletes the folder, then prints the
// counts and any broken invariant. Exit status 1 means a failure, 2 wrong usage.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: spritewerk-monkey SEED KEYS\n";
    return 2;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "sw-monkey-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs the writable buffer.
  std::filesystem::path folder = mkdtemp(pattern.data());
  MonkeyReport r = runMonkey(std::stoull(argv[1]), std::stol(argv[2]), folder);
  std::filesystem::remove_all(folder);
  std::cout << "keys " << r.keys << ", Shift changes " << r.shiftChanges << ", wait points checked " << r.waits
            << ", keys in the main menu " << r.menuKeys
            << ", undo steps at the end " << r.historySteps << "\ncommands started:";
  // Same order as monkey::commandKeys, which indexes the counts: i = 6 is A.
  for (int i = 0; i < 9; ++i) std::cout << " " << "123456ABC"[i] << " " << r.commands[i];
  std::cout << "\n";
  if (!r.failure.empty()) std::cout << "FAILED: " << r.failure << "\n";
  return r.failure.empty() ? 0 : 1;
}
