#include "object/Node.h"
// Sideways: audio/ may not use input/.
#include "input/Keys.h"
