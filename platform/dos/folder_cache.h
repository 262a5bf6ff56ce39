#pragma once
// One folder's visible entries with their short names, read at most once
// per lookup or listing, never per name. The last folder read is kept
// while its directory stays as it was: the file dialog looks a name up
// among thousands at every highlight move.
#include <string>
#include <vector>

struct Entry {
  std::string host;
  std::string shortName;
  unsigned char type;  // d_type of the folder read
};

// The entries of the folder open as fd, found at path below its drive's
// root (kept by that and the folder's identity), valid until the next
// call; 0 or the DOS error number.
int readFolder(int folder, const std::string& path, const std::vector<Entry>*& entries);
