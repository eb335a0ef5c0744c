#include "overlays/ContextOverlay.h"

QEL_REGISTER_CLASS(ContextOverlay, Context, QEL_FACTORY(ContextOverlay));
