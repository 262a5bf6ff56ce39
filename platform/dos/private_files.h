#pragma once
// Files that only this process is meant to touch, in a folder of its own
// (the file dialog's list files). Host paths; failures are not reported.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The host's temporary folder: $TMPDIR as environmentValue() gives it, else /tmp.
std::string hostTempFolder();
// Makes "<parent>/.spritewerk-XXXXXX" with mode 0700; "" when it cannot.
std::string makePrivateFolder(const std::string& parent);
// Creates the file anew (O_EXCL, never through a symlink) with these bytes.
bool writeNewFile(const std::string& path, std::string_view bytes);
// Up to n bytes from the position on; fewer at the end, none when it fails.
std::string readFileAt(const std::string& path, int64_t position, size_t n);
// The file's length; 0 when it does not exist.
int64_t privateFileSize(const std::string& path);
// Removing what is not there is no error.
void removePrivateFile(const std::string& path);
void removePrivateFolder(const std::string& path);
