#include "editor/editor.h"

void runEditor() {}
