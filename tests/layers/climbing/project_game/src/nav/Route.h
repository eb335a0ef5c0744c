#pragma once
// Movement may not use the actors.
#include "ship/Ship.h"
