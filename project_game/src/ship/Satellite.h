#pragma once
// A gun drone that a ship's dock can carry. Free, it drifts in the game
// controller's satellite layer under its glow, turns back at the edges of the
// visible field and fades away after 15 seconds; docked, it has no parent,
// glides from where it was caught onto its dock (which ticks and draws it)
// and kicks back along the ship's heading when it fires. The kinds that fire
// derive from SatelliteGun; createByType makes them.

#include <cstdint>

#include "object/InterpolatedValue.h"
#include "object/InterpolatedVector.h"
#include "object/TargetLink.h"
#include "world/GameObject.h"
#include "world/PictureItem.h"

class Dock;

class Satellite : public GameObject {
  QEL_DECLARE_CLASS(Satellite)

 public:
  static constexpr int32_t kTypes = 4;
  // The kind of dock that the ships carry and the gun satellites fit.
  static constexpr int32_t kGunDockKind = 1;
  // Seconds a released satellite has left.
  static constexpr double kLifeWhenFree = 15.0;
  // The easing curve and rate of the glide onto the dock and of the recoil.
  static constexpr int32_t kEaseCurve = 3;
  static constexpr float kEaseRate = 1.0f;
  static constexpr UColor kGlowColour = 0xFFFF4000u;

  // Free, of no kind of dock (type 4), with the glow "godcorona1:0".
  Satellite();

  // The children; the heading of the starfields; docked, the glide onto the
  // dock plus the recoil; free, the drift, and off the pure clients the
  // bounce at the visible field's edges and the end of the free time.
  void tick(double time, double delta) override;
  // A free satellite draws its glow first; then GameObject's drawing.
  void render() override;
  // GameObject's; state and stateGoto as signed varints, timeInState as a
  // 16-bit float; the dock as a reference (one of another class puts the
  // packet into its error state); dockFollow's state; the drift's x and y as
  // 16-bit floats (z 0).
  void netSerializeState(Packet& packet) override;

  // At the point with a drift drawn from the synchronised generator, the
  // same on every machine: 11.25 to 33.75 degrees into one of the four
  // quadrants at 100 to 200 units per second.
  virtual void local_spawn(V3 point);
  // With a dock: the dock's player owns the satellite, the glide onto the
  // dock starts here and it plays "satelliteInstall". With none (released):
  // it is thrown away from the ship (the drift decided off the pure clients
  // and sent), gets its free time again and has no owner.
  virtual void local_install(QelBase* newDock);
  // Position and drift velocity (z 0): where the satellite is at the end of
  // this frame, so that a free one does not drift on in it.
  virtual void local_setMotion(V3 point, V3 velocity);
  // The recoil: jumps to the offset (along the ship's heading) and eases
  // back to 0 at the rate.
  virtual void local_setAim(float offset, float rate);
  // Off the server: a ring (detail 1 or more), an orange flash and
  // "negativeBeep" where the satellite is.
  virtual void local_expire();

  // The senders: each runs its call on every side.
  void spawn(V3 point);
  void install(Dock* newDock);
  void setMotion(V3 point, V3 velocity);
  void setAim(float offset, float rate);
  void expire();

  // A new satellite of the type 0 to 3; another type is fatal ("Unknown
  // Satellite type."). No peer sends a type: the clients make their copies
  // by class.
  static Satellite* createByType(int32_t type);
  // One of the type, registered with the current role and spawned at the point.
  static Satellite* createSpawned(int32_t type, V3 point);

  Dock* getDock() const;
  // The type's display name key is SATELLITENAME0 + type for these.
  bool hasKnownType() const { return satelliteType >= 0 && satelliteType < kTypes; }

  int32_t dockKind = 0;
  int32_t satelliteType = kTypes;
  TargetLink dock{this};
  InterpolatedVector dockFollow{kEaseCurve, kEaseRate};
  InterpolatedValue recoil{kEaseRate, kEaseCurve};
  V3 drift;
  double lifeLeft = kLifeWhenFree;
  PictureItem corona;
  // The frames of the last motion call and of the last free step: a free
  // satellite moves once a frame, and a motion call is where it is at the
  // end of its frame.
  int32_t motionFrame = -1;
  int32_t driftFrame = -1;

 private:
  bool hasMovedThisFrame() const;
  void driftFor(double delta);
  void tickDocked(double time, double delta);
  void tickFree(double time, double delta);
};
