#include "overlays/PauseOverlay.h"

QEL_REGISTER_CLASS(PauseOverlay, ContextOverlay, QEL_FACTORY(PauseOverlay));
