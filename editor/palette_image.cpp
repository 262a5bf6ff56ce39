#include "editor/choose_colour.h"
#include "files/screen_pcx.h"

// A file that cannot be created is not reported; the selection stays open.
void savePaletteImage() { writeScreenPcx(0, 0, 799, 599, "C:\\PALETTE.PCX"); }
