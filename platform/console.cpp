/*
 * Turns CP437 texts into UTF-8 and writes each as one flushed line. Colour codes and the bell are
 * left out when stdout is redirected.
 */
#include "platform/console.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/text.h"

void consoleTextMode(int) {}

void consoleErrorLine(std::string_view text) {
  std::string line = utf8FromCp437(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void consoleTitleLine(std::string_view text) {
  std::string line = utf8FromCp437(text);
  // Padding counts the CP437 codes, one per column, because the UTF-8 line can have more bytes
  // than columns.
  if (text.size() < 80) line.append(80 - text.size(), ' ');
  if (isatty(STDOUT_FILENO)) line = "\x1b[97;44m" + line + "\x1b[0m";
  line += "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void consoleBell() {
  if (!isatty(STDOUT_FILENO)) return;
  std::fputc('\a', stdout);
  std::fflush(stdout);
}
