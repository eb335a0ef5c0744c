/*
 * Registers NavGoto with its factory as a class derived from NavCommand.
 */
#include "world/NavGoto.h"

QEL_REGISTER_CLASS(NavGoto, NavCommand, QEL_FACTORY(NavGoto));
