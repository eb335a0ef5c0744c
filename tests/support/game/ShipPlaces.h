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
// frame in which its machine's docking aid picks it, and shows the aid's
// highlight that its machine's ship place gives) and the satellites
// installed on them stand as the server's do, gliding to the server's dock; and what each machine draws
// from its own random numbers takes the server's look: a morbling's flap
// pulse its scale, a pick-up's spin its rotation; so that a world comparison
// sees the replicated rest; its end puts the client's back.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/V3.h"

class Dock;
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
    // A docked satellite's follow target: its machine's dock.
    V3 followTarget;
  };
  NetRole& client;
  struct OwnLook {
    Renderable* object;
    V3 scale, rotation;
  };
  std::vector<OwnLook> ownLooks;
  // A dock's docking-aid highlight of its machine's own.
  std::vector<std::pair<Dock*, int32_t>> dockHighlights;
  std::vector<Place> kept;
  std::vector<Follower> followers;
};
