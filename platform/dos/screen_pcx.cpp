#include "platform/dos/screen_pcx.h"

#include "platform/dos/dosfs.h"
#include "platform/graphics.h"

int writeScreenPcx(int x1, int y1, int x2, int y2, std::string_view dosName) {
  std::vector<uint8_t> bytes = encodeScreenPcx(x1, y1, x2, y2);
  if (bytes.empty()) return -1;
  DosFile* file = dosCreate(dosName);
  if (!file) return 0;
  // A failed write is not committed, so an old file stays whole.
  bool written = dosWrite(file, bytes.data(), bytes.size()) && dosCommit(file);
  dosClose(file);
  return written ? 1 : 0;
}
