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
// Every global that outlives a command back to its start: the screen and
// the detected chip, the presenting schedule, the key queue and handlers,
// the drives' current directories (their mappings stay), the picture store
// and work state, the undo history. What a command keeps (the dialog's,
// the editor's, the player's) it sets up when it starts. Start-up calls it
// first.
void resetForStartUp();
// The product's title line (name and version), CP437.
std::string_view titleLine();
