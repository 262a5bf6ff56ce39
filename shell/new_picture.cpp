/*
 * Defines a command with an empty body: calling it changes nothing.
 */
#include "shell/new_picture.h"

void newPicture() {}
