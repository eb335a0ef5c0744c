#pragma once
// What the player's ship needs of its satellite docks, which the ship area
// builds: a new dock (installed by the ship area), the three senders that
// set a dock up, lock it and install a satellite, the fields that the ship's
// docking aid reads and writes, and each dock's part of the ship's
// saved-game record.

#include <cstdint>

#include "gfx/Renderable.h"
#include "object/TargetLink.h"

class GameObject;
class PlayerInfo;
class PointerPacket;
class Satellite;

class ShipDock : public Renderable {
 public:
  static constexpr int32_t HIGHLIGHT_NORMAL = 1;
  static constexpr int32_t HIGHLIGHT_CANDIDATE = 2;
  static constexpr int32_t HIGHLIGHT_TARGET = 3;

  // The dock bound to the packet's next index, then its satellite (the flag
  // is the ship's bKeepLevel and not used by the dock).
  virtual void netSerializeExtra(bool bFlag, PointerPacket& packet) = 0;
  // Whether the object is a satellite of the kind the dock accepts.
  virtual bool acceptsKindOf(const QelBase* satellite) const = 0;

  // The senders: each runs its call on every side.
  virtual void setParameters(int32_t kind, PlayerInfo* newOwner, ShipDock* newInnerDock, V3 newOffset) = 0;
  virtual void setSatellite(GameObject* newSatellite) = 0;
  virtual void setFlag(bool bFlag) = 0;

  // Not locked, holding no satellite, accepting the satellite's kind, and
  // with its inner dock (if any) holding one.
  bool isFreeFor(const QelBase* satellite) const;

  // A new dock; none while the ship area has installed nothing.
  static ShipDock* (*create)();

  // The sheet whose frame 0 a candidate dock shows and frame 1 the target.
  QelBase* skinFamily = nullptr;
  int32_t acceptedKind = 0;
  // A dock that must hold a satellite before this one takes one, or none.
  TargetLink innerDock{this};
  // The installed satellite; empty while the dock is free.
  TargetLink satellite{this};
  int32_t highlight = HIGHLIGHT_NORMAL;
  // A locked dock is never offered and never takes a satellite.
  bool bLocked = false;
};
