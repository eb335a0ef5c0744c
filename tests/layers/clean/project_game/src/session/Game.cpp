#include "language/Language.h"
#include "language/Words.h"
#include "world/Rock.h"
