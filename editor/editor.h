#pragma once
// Key B: the pixel editor of the current picture, until ESC.
void runEditor();
