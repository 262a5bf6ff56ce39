#pragma once
#include <string>
#include <string_view>
// After a fatal error with a changed picture: all ten pictures as one
// sequence file in C:'s folder, never replacing a file. Returns its DOS
// name ("C:\RESCUE.KEL"), or an empty text when nothing was written.
std::string writeRescueFile();
// After a fatal error: the session's input as a replay script beside it
// (RESCUE.SWR, the same naming rule); its DOS name, or an empty text.
std::string writeRescueScript(std::string_view script);
