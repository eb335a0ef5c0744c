#include "engine/Root.h"

#include "language/Language.h"
