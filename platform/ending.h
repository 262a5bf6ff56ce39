#pragma once
// How the program ends: never by exit(). Quitting, a failed start-up and a
// fatal error unwind to main as ProgramEnd; internal failures are thrown
// as InternalError and turned into a ProgramEnd by the system's trap.

struct ProgramEnd {
  int status;
};

struct InternalError {
  int number;  // 1..51
};

// Exit statuses.
constexpr int statusQuit = 0;
constexpr int statusNoDisplay = 1;
constexpr int statusBadOption = 2;
constexpr int statusFatal = 3;

// Error numbers the platform reports.
constexpr int errorOutOfMemory = 7;
constexpr int errorIndexRange = 9;
constexpr int errorInternal = 51;
constexpr int errorDeviceIO = 57;
constexpr int errorFileExists = 58;
constexpr int errorBadFileName = 52;
constexpr int errorFileNotFound = 53;
constexpr int errorDiskFull = 61;
constexpr int errorBadName = 64;
constexpr int errorDeviceUnavailable = 68;
constexpr int errorPermission = 70;
constexpr int errorPathAccess = 75;
constexpr int errorPathNotFound = 76;

// The platform reports a failed file, directory or device operation here;
// the system installs the trap that records it in lastError.
void setErrorTrap(void (*trap)(int number));
void reportError(int number);
