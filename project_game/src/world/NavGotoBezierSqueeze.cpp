/*
 * Registers NavGotoBezierSqueeze with its factory as a class derived from NavGotoBezier.
 */
#include "world/NavGotoBezierSqueeze.h"

QEL_REGISTER_CLASS(NavGotoBezierSqueeze, NavGotoBezier, QEL_FACTORY(NavGotoBezierSqueeze));
