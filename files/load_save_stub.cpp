#include "files/load_save.h"
#include "files/rescue.h"

void loadPicture() {}
void loadSequence() {}
void savePicture() {}
void saveSequence() {}
std::string writeRescueFile() { return {}; }
