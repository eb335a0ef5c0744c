#include "menus/MenuHooks.h"

void (*MenuHooks::applySoundSettings)(int width, int height) = nullptr;
