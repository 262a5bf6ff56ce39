#pragma once
// The recovery copy of the session (platform/recovery_store.h): all ten
// slots with their changed flags, pauses and offsets and the current slot,
// kept while any picture is unsaved, so that a killed program loses
// nothing. It is
// written in the idle wait only, at most 2 s after the first change since
// the last write; nothing runs while nothing changes.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/picture.h"

// Slots 1..10 (index 0 unused) that hold a restored picture.
using RestoredSlots = std::array<bool, slotCount + 1>;

constexpr int64_t recoveryDelayMicros = 2000000;

// At start-up: asks about each copy whose program no longer runs, newest
// first, until one is taken (J); N removes a copy, the ones not asked about
// stay for a later start, and so does a taken one until the session's own
// copy is written.
RestoredSlots offerRecoveryCopies();
// From now on the copy follows the session.
void followSession();
// The session as it is now becomes the copy at once.
void writeSessionCopy();
// The session written at once if it differs from the copy (a browser tab
// that is hidden or left), while it is followed.
void flushSessionCopy();
// The end of the program: a normal one removes the copy; after a fatal
// error it stays (followSession stops either way).
void endSessionCopy(bool normalEnd);
// For the reliability run: called with the session as a copy holds it at
// the first idle wait after keys were read. Start-up keeps it.
void setSessionTrace(void (*trace)(std::span<const uint8_t> session));
// Start-up: nothing followed, every lock released.
void resetSessionCopy();
