// The question about copies left by programs that no longer run.
#include <algorithm>
#include <optional>

#include "app/recovery_copy.h"
#include "files/picture_loads.h"
#include "files/session_palette.h"
#include "formats/session_copy.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/palette.h"
#include "platform/recovery_store.h"
#include "platform/screen_texts.h"
#include "platform/text.h"
#include "store/history.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"

namespace {
// A slot holds a restored picture unless it is as start-up leaves it.
bool holdsPicture(const SessionCopy& copy, int k) {
  const Picture& p = copy.pictures[k - 1];
  return copy.changed[k - 1] || p != blankPicture(maxPictureSize, maxPictureSize);
}

// Each slot as the copy has it; a changed one matches no file, so that
// undoing back to it still counts as changed.
RestoredSlots restore(const SessionCopy& copy) {
  RestoredSlots restored{};
  for (int k = 1; k <= slotCount; ++k) {
    putSlotPicture(k, copy.pictures[k - 1]);
    slotTable.changed[k] = copy.changed[k - 1];
    putSlotTiming(k, copy.timing[k - 1]);
    if (copy.changed[k - 1]) markNoFilePoint(k);
    restored[k] = holdsPicture(copy, k);
  }
  state.currentSlot = static_cast<int16_t>(copy.currentSlot);
  std::array<uint32_t, 256> palette = paletteRgb();
  std::copy(copy.palette.begin(), copy.palette.end(), palette.begin());
  showSessionPalette(palette);
  refreshView();
  return restored;
}

std::optional<SessionCopy> decoded(const OrphanCopy& orphan) {
  std::optional<SessionCopy> copy = decodeSessionCopy(orphan.bytes);
  if (!copy)
    consoleErrorLine("spritewerk: recovery copy " + cp437FromUtf8(escapedControls(orphan.name)) +
                     ": damaged, left alone");
  return copy;
}
}  // namespace

// One copy at a time, so that many of them cost no more than the one asked
// about. After a J the others wait for a later start.
RestoredSlots offerRecoveryCopies() {
  RestoredSlots restored{};
  if (!recoveryKept()) return restored;
  OrphanCopy orphan;
  while (claimNextOrphan(sessionCopyLargest, orphan)) {
    std::optional<SessionCopy> copy = decoded(orphan);
    if (!copy) {
      releaseOrphanCopy(orphan.name);
    } else if (askInWindow(Text::recoveryQuestion)) {
      restored = restore(*copy);
      // The old copy goes once the new one is on disk: never a moment without one.
      replaceOrphanCopy(orphan.name);
      writeSessionCopy();
      break;
    } else {
      removeOrphanCopy(orphan.name);
    }
  }
  return restored;
}
