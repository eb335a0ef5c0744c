#pragma once
// Where a player's ship is shown is each machine's own: the owner's machine
// shows its replay of the player's input, the others glide between the
// server's syncs, and a machine that joined late holds the 16-bit place of
// its state copy. While a ShipPlaces lives, the client's ships stand where
// the server's do (their spheres follow); the attachments that follow a
// ship take the server's places and colours, and a shield ring its clock (a
// client's copy starts when the call reaches it, and its clock only drives
// its pulse and fade: the server's copy ends it); and the docks that follow
// each machine's ship (turned as the server's: a target dock spins from the
// frame in which its machine's docking aid picks it) and the satellites
// installed on them stand as the server's do; and a morbling's flap pulse,
// which each machine draws from its own random phase, takes the server's
// scale; and a pick-up takes the server's place and turn, and a falling one
// its speed, and a corona its fade and size (a food's spin is each machine's
// own draw, and a copy that arrives before its machine's tick of the frame
// in which the server made it, in a layer that the server had ticked, runs
// one frame ahead of the server's); so that a world comparison sees the
// replicated rest; its end puts the client's back.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/V3.h"

class Collectible;
class Corona;
class GameObject;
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
  // The ship's attachments at their server copies' places.
  void keepAttachmentPlaces(NetRole& server, PlayerObject& ship);
  struct Look {
    V3 position;
    uint32_t color;
    double timeLeft;
  };
  std::vector<std::pair<GameObject*, Look>> keptAttachments;
  struct Follower {
    Renderable* object;
    V3 position, rotation;
  };
  NetRole& client;
  std::vector<std::pair<Renderable*, V3>> pulses;
  struct Pickup {
    Collectible* pickup;
    V3 position, rotation, velocity;
  };
  std::vector<Pickup> pickups;
  struct Glow {
    Corona* corona;
    float fade, progress, size;
  };
  std::vector<Glow> coronas;
  std::vector<Place> kept;
  std::vector<Follower> followers;
};
