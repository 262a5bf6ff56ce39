#include "animation/animation_menu.h"

void runAnimationMenu() {}
