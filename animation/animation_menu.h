#pragma once
// Key A: choose the sequence, then play it with its settings, until ESC.
void runAnimationMenu();
