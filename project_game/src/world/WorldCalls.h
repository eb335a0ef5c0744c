#pragma once
// The remote calls of the world's game objects, their hit spheres and the
// player records, for the sources that send or run them; the call classes
// need their targets complete. The game controller's calls are its own.

#include "world/GameObject.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "rpc/WorldRPCTable.h"
