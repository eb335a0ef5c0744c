#pragma once
// One step of an enemy's movement, run by a navigator: the pose it produces
// (in the frame of an optional target enemy, or in world coordinates), a
// duration, and an influence that ramps up to blend it in over the command
// before it. Subclasses compute the pose in update and set themselves up in
// start, which every side runs when the command becomes current.

#include <cstdint>

#include "base/Matrix4.h"
#include "base/V3.h"
#include "object/QelBase.h"
#include "object/TargetLink.h"

class Navigable;
class InterpolatedValue;
class Navigator;

class NavCommand : public QelBase {
  QEL_DECLARE_CLASS(NavCommand)

 public:
  NavCommand();
  ~NavCommand() override;

  // The base's tick, update, the copy of a live target's frame, the
  // influence ramp, then the elapsed time against the duration.
  void tick(double time, double delta) override;
  // The child list; position x, y and heading as 16-bit floats (z cleared);
  // target and navigator; the influence's curve, rate and value; duration and
  // elapsed through single precision as 16-bit floats. A curve outside the
  // easing curves, or a target or navigator of the wrong class, puts the
  // packet into its error state and keeps the old value.
  void netSerializeState(Packet& packet) override;

  // The subclass's step of a frame; nothing here.
  virtual void update(double time, double delta);
  // The subclass's set-up with the pose it takes over; nothing here.
  virtual void start(V3 startPosition, float startHeading, Navigable* startTarget);

  // The command's point in the world: through the live target's transform,
  // else through the target's last copied transform, else as it is.
  V3 getPosition();
  // heading plus the target's navigator rotation (live, or the last copy).
  float getWorldHeading() const;
  Navigable* getTarget() const;

  // The bodies take the target as the calls carry it: an enemy or none.
  void local_start(V3 startPosition, float startHeading, QelBase* startTarget);
  void local_setNavigator(Navigator* newNavigator);
  // Points the target at the object and copies its frame, or clears it (the
  // command is back in world coordinates).
  void local_setTarget(QelBase* newTarget);
  void local_setDuration(double seconds);
  // Not done, to be started, no time elapsed; the influence from 0 when it
  // ramps, else full.
  void local_restart();
  // Both values, and the influence from 0. A curve outside the easing curves
  // is refused: a peer's call makes its payload corrupt.
  void local_setInfluence(int32_t interpolation, float rate);

  // The senders: each runs its call on every side.
  void setTarget(Navigable* newTarget);
  void setDuration(double seconds);
  void setInfluence(int32_t interpolation, float rate);
  void sendStart(V3 startPosition, float startHeading, Navigable* startTarget);

  // The enemy that the command's navigator moves, or none.
  Navigable* getOwner() const;

  // Helpers of the commands' calls and states. A curve number outside the
  // easing curves is dropped with a warning naming what it was for (false).
  static bool acceptCurve(int32_t type, const char16_t* what);
  // A number that a peer sent: NaN and the infinities become 0, so that no
  // progress, offset or distance built from it leaves its path.
  static float finiteOrZero(float v);
  // The level camera's position now; the origin without a level.
  static V3 levelCameraPosition();
  // A member of a command's state: a 16-bit float, or a point whose x and y
  // travel as 16-bit floats (z cleared); a peer's NaN or infinity reads as 0.
  static void ioFloat16(Packet& packet, float& member);
  static void ioPointXY(Packet& packet, V3& member);
  // An embedded value's own state, its numbers read as above.
  static void ioInterpolatedValue(Packet& packet, InterpolatedValue& member);
  // A link of a command's state to an object that accepts takes: an object
  // it refuses puts the packet into its error state and keeps the link.
  static void ioLink(Packet& packet, TargetLink& link, bool (*accepts)(QelBase*), const char16_t* wrongClass);

  V3 position;
  float heading = 0.0f;
  TargetLink target;
  bool bDone = false;
  bool bNeedsStart = false;
  int32_t influenceInterpolation = 0;
  float influenceRate = 0.0f;
  float influence = 1.0f;
  Navigator* navigator = nullptr;
  double duration = -1.0;
  double elapsed = 0.0;
  bool bHasTargetTransform = false;
  Matrix4 targetTransform;
  float targetRotation = 0.0f;

 private:
  void copyTargetFrame();
};
