#pragma once
// Key 1: a new size for all ten pictures; ends on slot 1.
void newSequence();
