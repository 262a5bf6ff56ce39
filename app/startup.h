#pragma once
#include <string>
#include <string_view>
#include <vector>
// The whole program from start-up to its end; returns the exit status.
// Every global is reset first, so it can run again in one process.
int runProgram();
// The same with host files loaded into the slots at start-up
// (app/startup_files.h).
int runProgramWithFiles(const std::vector<std::string>& files);
// The product's title line (name and version), CP437.
std::string_view titleLine();
