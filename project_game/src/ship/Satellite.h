#pragma once
// A gun drone that a ship's dock can carry. Free, it drifts in the game
// controller's satellite layer; docked, it has no parent and follows its
// dock, which ticks and draws it. This base carries what the docks rely on:
// the kind of dock it fits, its type, the install call and the drift it is
// given when it is released. A used-up satellite marks itself dead.

#include <cstdint>

#include "object/TargetLink.h"
#include "world/GameObject.h"

class Dock;

class Satellite : public GameObject {
  QEL_DECLARE_CLASS(Satellite)

 public:
  static constexpr int32_t kTypes = 4;
  // The kind of dock that the ships carry and the gun satellites fit.
  static constexpr int32_t kGunDockKind = 1;
  // Seconds a released satellite has left.
  static constexpr double kLifeWhenFree = 15.0;

  // Docked: on the dock's position; free: the drift.
  void tick(double time, double delta) override;
  // GameObject's; state and stateGoto as signed varints, timeInState as a
  // 16-bit float; the dock as a reference (one of another class puts the
  // packet into its error state); the drift's x and y as 16-bit floats.
  void netSerializeState(Packet& packet) override;

  // With a dock: the dock's player owns the satellite and it plays
  // "satelliteInstall". With none (released): it is thrown away from the ship
  // (the drift decided off the pure clients and sent), gets its free
  // lifetime again and has no owner.
  virtual void local_install(QelBase* newDock);
  // Position and drift velocity (z 0).
  virtual void local_setMotion(V3 point, V3 velocity);
  // Released into the world at the point (z 0), at rest, fitting the
  // ships' docks.
  virtual void local_spawn(V3 point);

  // The senders: each runs its call on every side.
  void install(Dock* newDock);
  void setMotion(V3 point, V3 velocity);
  void spawn(V3 point);

  // A new satellite of the type 0 to 3, fitting the ships' docks (dock kind
  // 1); another type is fatal ("Unknown Satellite type.").
  static Satellite* createByType(int32_t type);
  // One of the type, registered with the current role and spawned at the point.
  static Satellite* createSpawned(int32_t type, V3 point);

  Dock* getDock() const;

  int32_t dockKind = 0;
  int32_t satelliteType = kTypes;
  TargetLink dock{this};
  V3 drift;
  double lifeLeft = kLifeWhenFree;
};
