#pragma once
// The session's input as a replay script: at, key, shift and close lines
// as spritewerk-replay reads them. Kept in memory (the last
// maxRecordedEvents events) for the script a fatal error leaves, and handed
// to a sink as it happens while recording. Off until started.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr size_t maxRecordedEvents = 100000;

// Starts keeping the input; a sink, when given, gets each piece of the
// script at once (the head lines first).
void startInputRecord(void (*sink)(std::string_view text));
bool inputRecorded();
// A comment line of the script's head ("spritewerk 1.0", a drive).
void recordHeadLine(std::string_view comment);

// The hooks of the key path: each key as the backend queues it (not as the
// program takes it: a key waiting in the queue ends a timed wait for one in
// the replay as it did in the window); the live Shift state as the program
// reads it; the close button, before the program answers it.
void recordKeyQueued(int key);
void recordShiftRead(bool down);
void recordCloseButton();
// The fatal test key, which never reaches the queue (platform/fatal_test_key.h).
void recordFatalKey(int key);
// Where the program waits: the end of a wait for input, or the retrace a
// wait for one sleeps to (before it sleeps: input noticed meanwhile belongs
// to it). A replay gives input only where the program waits, so input is
// written at the time of the last such point; keys queued with none between
// them are one key line, as the replay queues them together.
void recordWaitPoint(int64_t micros);
// A file the session read, as a comment: its DOS name, size and SHA-256.
void recordFileRead(std::string_view dosName, std::span<const uint8_t> bytes);
// A normal end: the last screen's hash and the status.
void recordEnd(int status);

// The script so far: the head and the events kept, each time in an at line.
std::string recordedScript();
// A fresh start: nothing kept, not recording.
void resetInputRecord();
