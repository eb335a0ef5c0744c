/*
 * Registers NavGotoBezier with its factory as a class derived from NavGoto.
 */
#include "world/NavGotoBezier.h"

QEL_REGISTER_CLASS(NavGotoBezier, NavGoto, QEL_FACTORY(NavGotoBezier));
