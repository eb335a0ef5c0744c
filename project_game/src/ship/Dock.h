#pragma once
// One of the places around a player's ship where a satellite can be
// installed. It keeps its placement in the ship's frame, follows the ship's
// base position, spins while it is the docking aid's target, carries, ticks
// and draws its satellite, hands a replaced satellite back to the world and
// frees one that is used up. A drawable, networked object, not a game object.

#include <cstdint>

#include "object/TargetLink.h"
#include "ship/ShipDock.h"

class PlayerInfo;

class Satellite;

class Dock : public ShipDock {
  QEL_DECLARE_CLASS(Dock)

 public:
  // The target dock's spin in radians per second.
  static constexpr float kTargetSpin = 2.0f;
  // The installed satellites' bonus kind.
  static constexpr int32_t kSatelliteBonus = 13;

  // Hidden, with the "dock" sheet.
  Dock();
  // An installed satellite is released on every machine.
  ~Dock() override;

  // The children; the place at the owner's ship turned by the controller's
  // heading; the target's spin; the satellite ticked, and released when it
  // is dead after its tick.
  void tick(double time, double delta) override;
  // The dock (nothing while hidden or without a skin), then its satellite.
  void render() override;
  // The child list; acceptedKind; owner and innerDock as references; the
  // offset's x and y as 16-bit floats (z 0); the satellite as a reference;
  // highlight; bLocked as one bit. A reference of the wrong class puts the
  // packet into its error state.
  void netSerializeState(Packet& packet) override;
  void netSerializeExtra(bool bFlag, PointerPacket& packet) override;
  // A satellite whose dock kind is acceptedKind.
  bool acceptsKindOf(const QelBase* candidate) const override;
  virtual void local_setParameters(int32_t kind, QelBase* newOwner, QelBase* newInnerDock, V3 newOffset);

  // The old satellite, if any, is released into the satellite layer; the new
  // one, if any, leaves that layer and is installed, its owner told with the
  // bonus and, on a solo server, the satellite counted.
  void local_setSatellite(QelBase* newSatellite);
  void local_setFlag(bool bFlag);

  // The senders: each runs its call on every side.
  void setParameters(int32_t kind, PlayerInfo* newOwner, ShipDock* newInnerDock, V3 newOffset) override;
  void setSatellite(GameObject* newSatellite) override;
  void setFlag(bool bFlag) override;

  Satellite* getSatellite() const;
  PlayerInfo* getOwner() const;

  // skinFamily, acceptedKind, innerDock, satellite, highlight and bLocked
  // are the base's.
  TargetLink owner{this};
  V3 offset;
};
