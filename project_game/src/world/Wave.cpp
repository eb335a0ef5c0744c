#include "world/Wave.h"

QEL_REGISTER_CLASS(Wave, QelBase, QEL_FACTORY(Wave));
