#include "app/recovery_copy.h"
#include "platform/palette.h"

#include <optional>

#include "formats/session_copy.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/recovery_store.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
struct Follower {
  bool on = false;  // from start-up to the program's end
  long seenKeys = -1;
  bool due = false;  // a change waits to be written by dueAt
  int64_t dueAt = 0;
  std::optional<SessionCopy> written;  // what the copy holds
};

Follower follower;
void (*sessionTrace)(std::span<const uint8_t>) = nullptr;

// None while the current slot is none of the strip's (the file dialog's
// preview slot), when the session cannot be read consistently. Compared
// as pictures, it is encoded only to be written.
std::optional<SessionCopy> currentSession() {
  int16_t current = state.currentSlot;
  if (current < 1 || current > slotCount) return std::nullopt;
  SessionCopy copy;
  copy.currentSlot = current;
  for (int k = 1; k <= slotCount; ++k) {
    copy.pictures.push_back(slotPicture(k));
    copy.changed[k - 1] = slotTable.changed[k];
    copy.timing[k - 1] = slotTiming(k);
  }
  if (!sessionPaletteIsStandard()) copy.palette.assign(sessionPalette().begin(), sessionPalette().end());
  return copy;
}

void forgetCopy() {
  if (follower.written) removeOwnCopy();
  follower.written.reset();
  follower.due = false;
}

// A failed write is tried again after the same delay.
void writeDue(int64_t now) {
  follower.due = false;
  std::optional<SessionCopy> session = currentSession();
  if (!session || session == follower.written) return;
  if (writeOwnCopy(encodeSessionCopy(*session))) {
    follower.written = std::move(session);
  } else {
    follower.due = true;
    follower.dueAt = now + recoveryDelayMicros;
  }
}

// Only keys change the session: without one nothing is read. The first
// change since the last write sets the time of the next.
void noticeKeys(int64_t now) {
  follower.seenKeys = keysRead();
  bool mayBeDue = !follower.due && anyPictureChanged();
  if (!sessionTrace && !mayBeDue) return;
  std::optional<SessionCopy> session = currentSession();
  if (!session) return;
  if (sessionTrace) sessionTrace(encodeSessionCopy(*session));
  if (!mayBeDue || session == follower.written) return;
  follower.due = true;
  follower.dueAt = now + recoveryDelayMicros;
}

int64_t followTask() {
  int64_t now = timerMicros();
  if (keysRead() != follower.seenKeys) noticeKeys(now);
  if (!anyPictureChanged()) {
    forgetCopy();
    return noIdleTask;
  }
  if (follower.due && now >= follower.dueAt) writeDue(now);
  return follower.due ? follower.dueAt : noIdleTask;
}
}  // namespace

void followSession() {
  if (!recoveryKept()) return;
  follower.on = true;
  follower.seenKeys = -1;
  setIdleTask(followTask);
}

void writeSessionCopy() {
  if (!recoveryKept()) return;
  follower.written.reset();
  writeDue(timerMicros());
}

// Never after the end: a normal one has removed the copy, a fatal error
// keeps the one from before it.
void flushSessionCopy() {
  if (follower.on && anyPictureChanged()) writeDue(timerMicros());
}

void endSessionCopy(bool normalEnd) {
  setIdleTask(nullptr);
  if (normalEnd) endRecovery();
  follower = Follower{};
}

void setSessionTrace(void (*trace)(std::span<const uint8_t> session)) { sessionTrace = trace; }

void resetSessionCopy() {
  setIdleTask(nullptr);
  follower = Follower{};
  releaseRecovery();
}
