#pragma once
#include <string_view>
// The whole program from start-up to its end; returns the exit status.
// Every global is reset first, so it can run again in one process.
int runProgram();
// The product's title line (name and version), CP437.
std::string_view titleLine();
