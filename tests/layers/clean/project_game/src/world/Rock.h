#pragma once
#include "engine/Root.h"
