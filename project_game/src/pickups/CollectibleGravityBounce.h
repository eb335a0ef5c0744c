#pragma once
// The base of the pick-ups that fall: gravity bends the velocity toward the
// fall direction, the opposite of the flight heading. In bouncing mode the
// pick-up bounces off the level's terrain and the edges of the visible play
// field (the floor edge damps it and a slow floor bounce removes it); in
// leaving mode it falls out of the picture and is removed there. Every side
// moves its own copy; the server alone bounces and removes, and sends each
// bounce to the clients.

#include <cstdint>

#include "base/V3.h"
#include "pickups/Collectible.h"

class CollectibleGravityBounce : public Collectible {
  QEL_DECLARE_CLASS(CollectibleGravityBounce)

 public:
  // The fall angle of a heading: heading + pi brought into [0, 2 pi).
  static float fallAngle(float heading);
  // The floor edge of a fall angle (EDGE_LEFT .. EDGE_BOTTOM); the edge
  // opposite it is open and never tested.
  static int32_t floorOf(float angle);

  // Collectible's tick, gravity (half of it over the water scenery) and the
  // motion; then, away from the clients, the mode's decisions.
  void tick(double time, double delta) override;
  // Gravity (half of it over the water scenery), then the velocity.
  void stepMotion(double delta) override;
  // Collectible's, then the velocity's x and y as 16-bit floats (z 0).
  void netSerializeState(Packet& packet) override;

  virtual void local_setVelocity(V3 newVelocity);
  // Places the pick-up and gives it the velocity: a bounce as the server saw
  // it at the end of its frame, so a copy that gets it before its own tick
  // of that frame does not move on in that tick.
  virtual void local_setMotion(V3 newPosition, V3 newVelocity);
  // The bounce call on every side.
  void setMotion(V3 newPosition, V3 newVelocity);

  // On the server: reflects the velocity off the first terrain strip of the
  // level document, in list order, that the point (play-field coordinates)
  // is inside and moving into; whether it did.
  bool checkTerrainBounces(V3 point);

  // A launch in a random direction at 100 to 300 units a second: the angle,
  // then the speed, from the session's generator (every side alike).
  static V3 randomLaunch();

  bool bBounce = true;
  float gravity = 256.0f;  // units per second squared
  V3 velocity;             // units per second

 private:
  // The engine frame of the last bounce received.
  int32_t motionFrame = -1;
  // The bouncing mode's decisions at the new position; whether it bounced.
  bool bounceOffEdges(int32_t floor);
};
