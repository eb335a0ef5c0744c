#include "world/ContextHud.h"

QEL_REGISTER_CLASS(ContextHud, Context, QEL_FACTORY(ContextHud));
