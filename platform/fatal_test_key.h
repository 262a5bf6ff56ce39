#pragma once
// For the window and page tests only: SPRITEWERK_TEST_FATAL_KEY=F9 makes F9
// a fatal error (the internal error 9). Without it nothing watches the keys.

// Watches the pushed keys for the key named there (F1..F10), when one is.
void watchForFatalTestKey();
