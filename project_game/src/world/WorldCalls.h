#pragma once
// The remote calls of the world's classes (the game objects, their hit
// spheres, the player records and the game controller), for the sources that
// send or run them; the call classes need their targets complete.

#include "world/GameController.h"
#include "world/GameObject.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "rpc/WorldRPCTable.h"
