#pragma once
// One of the places around a player's ship where a satellite can be
// installed. It keeps its placement in the ship's frame, follows the ship's
// base position, spins while it is the docking aid's target, carries, ticks
// and draws its satellite, hands a replaced satellite back to the world and
// frees one that is used up. A drawable, networked object, not a game object.
// Each dock's part of the ship's saved-game record goes with the ship's.

#include <cstdint>

#include "gfx/Renderable.h"
#include "object/TargetLink.h"
#include "world/ShipDockRecord.h"

class GameObject;
class PlayerInfo;
class PointerPacket;
class Satellite;

class Dock : public Renderable, public ShipDockRecord {
  QEL_DECLARE_CLASS(Dock)

 public:
  static constexpr int32_t HIGHLIGHT_NORMAL = 1;
  static constexpr int32_t HIGHLIGHT_CANDIDATE = 2;
  static constexpr int32_t HIGHLIGHT_TARGET = 3;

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
  bool acceptsKindOf(const QelBase* candidate) const;
  // Not locked, holding no satellite, accepting the satellite's kind, and
  // with its inner dock (if any) holding one.
  bool isFreeFor(const QelBase* satellite) const;
  virtual void local_setParameters(int32_t kind, QelBase* newOwner, QelBase* newInnerDock, V3 newOffset);

  // The old satellite, if any, is released into the satellite layer; the new
  // one, if any, leaves that layer and is installed and, when it is of one
  // of the four kinds, its owner told with the bonus and, on a solo server,
  // the satellite counted.
  void local_setSatellite(QelBase* newSatellite);
  void local_setFlag(bool bFlag);

  // The senders: each runs its call on every side.
  void setParameters(int32_t kind, PlayerInfo* newOwner, Dock* newInnerDock, V3 newOffset);
  void setSatellite(GameObject* newSatellite);
  void setFlag(bool bFlag);

  Satellite* getSatellite() const;
  PlayerInfo* getOwner() const;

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
  TargetLink owner{this};
  V3 offset;
};
