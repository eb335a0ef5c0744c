/*
 * Starts every hook as null, so callers must test before calling.
 */
#include "menus/MenuHooks.h"

void (*MenuHooks::applySoundSettings)(int width, int height) = nullptr;
QelBase* (*MenuHooks::menuBackground)() = nullptr;
Context* (*MenuHooks::createSoloSession)() = nullptr;
