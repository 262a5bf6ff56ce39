#pragma once
#include <string>
// After a fatal error with a changed picture: all ten pictures as one
// sequence file in C:'s folder, never replacing a file. Returns its DOS
// name ("C:\RESCUE.KEL"), or an empty text when nothing was written.
std::string writeRescueFile();
