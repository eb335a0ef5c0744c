/*
 * Registers the background screen with its factory, so it can be made by class.
 */
#include "world/ContextBackground.h"

QEL_REGISTER_CLASS(ContextBackground, Context, QEL_FACTORY(ContextBackground));
