/*
 * Gives the frame's tick and draw calls empty defaults, so a screen without overrides does
 * nothing.
 */
#include "core/Context.h"

void Context::doTick(double, double) {}
void Context::doRender() {}
