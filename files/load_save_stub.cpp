/*
 * Empty bodies for the four menu commands; calling one does nothing.
 */
#include "files/load_save.h"

void loadPicture() {}
void loadSequence() {}
void savePicture() {}
void saveSequence() {}
