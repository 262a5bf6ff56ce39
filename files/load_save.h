#pragma once
// Main-menu keys 5, 2, 6 and 3.
void loadPicture();
void loadSequence();
void savePicture();
void saveSequence();
