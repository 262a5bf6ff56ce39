#pragma once
// Key A: choose the sequence, then play it with its settings, until ESC.
void runAnimationMenu();
// The ten slot labels, those of pictures 1..lastPicture in colour 14.
void drawSequenceLabels();
