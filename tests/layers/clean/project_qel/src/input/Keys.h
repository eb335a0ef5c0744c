#pragma once
#include "object/Node.h"
