#include "input/Keys.h"

#include "engine/Root.h"
