#pragma once
// Key 4: a new size for the current picture.
void newPicture();
