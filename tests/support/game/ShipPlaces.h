#pragma once
// Where a player's ship is shown is each machine's own: the owner's machine
// shows its replay of the player's input, the others glide between the
// server's syncs, and a machine that joined late holds the 16-bit place of
// its state copy. While a ShipPlaces lives, the client's ships stand where
// the server's do (their spheres follow), and so do the docks that follow
// each machine's ship (turned as the server's: a target dock spins from the
// frame in which its machine's docking aid picks it) and the satellites
// installed on them, so that a world comparison sees the replicated rest;
// its end puts the client's places back.

#include <memory>
#include <vector>

#include "base/V3.h"

class NetRole;
class PlayerObject;
class Renderable;

class ShipPlaces {
 public:
  ShipPlaces(NetRole& server, NetRole& client);
  ~ShipPlaces();
  ShipPlaces(const ShipPlaces&) = delete;
  ShipPlaces& operator=(const ShipPlaces&) = delete;

  // A ShipPlaces for the comparison hook of the lockstep harness.
  static std::shared_ptr<void> aside(NetRole& server, NetRole& client);

 private:
  struct Place {
    PlayerObject* ship;
    V3 position, rotation, netPosition;
    float heading;
  };
  struct Follower {
    Renderable* object;
    V3 position, rotation;
  };
  NetRole& client;
  std::vector<Place> kept;
  std::vector<Follower> followers;
};
