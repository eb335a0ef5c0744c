#pragma once
#include "nav/Route.h"
