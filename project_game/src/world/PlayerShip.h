#pragma once
// What the game rules, the player records and the other actors need of a
// player's ship, which the ship area builds: its states, its weapon's type and
// level, its heat, what it says, its paint and its part of a saved game, and
// the senders that change them. A player record makes its ship by class.

#include <cstdint>

#include "base/UString.h"
#include "world/GameObject.h"

class PlayerInfo;
class PointerPacket;

class PlayerShip : public GameObject {
 public:
  // The ship's states (its state machine's): new, waiting, entering, in
  // play, destroyed, out of play.
  static constexpr int32_t STATE_NEW = 0;
  static constexpr int32_t STATE_WAITING = 1;
  static constexpr int32_t STATE_ENTERING = 2;
  static constexpr int32_t STATE_IN_PLAY = 3;
  static constexpr int32_t STATE_DESTROYED = 4;
  static constexpr int32_t STATE_OUT_OF_PLAY = 5;
  static constexpr int32_t kPaintColours = 9;
  // The docks a ship carries.
  static constexpr int32_t kDocks = 6;

  // The weapon's type (13 without one) and power level (-1 without one).
  virtual int32_t getWeaponType() const = 0;
  virtual int32_t getWeaponPowerLevel() const = 0;
  // The heat gauge: 1 cool, 0 spent; the weapon pays its shots from it.
  virtual float getHeat() const = 0;
  // While the ship is overheated it does not fire.
  virtual bool isOverheated() const = 0;

  // The ship's record in a saved game, one routine for both directions: the
  // ship bound to the packet's next index, the weapon's type and level, then
  // each dock's record (see the ship area's ship).
  virtual void serializeWeaponState(bool bKeepLevel, PointerPacket& packet) = 0;
  // What the ship's model is given: nine colours, and the three paint-job
  // indices fuselage, pods and wing.
  virtual void setPaintColours(const uint32_t (&colours)[kPaintColours]) = 0;
  virtual void applyPaintJobs(int32_t fuselage, int32_t pods, int32_t wing) = 0;

  // The senders: each runs its call on every side it is for.
  virtual void createAttachments(PlayerInfo* player) = 0;
  virtual void setWeapon(int32_t type, int32_t powerLevel) = 0;
  virtual void say(int32_t languageKey, const UString& text, double duration) = 0;
  virtual void spawnShieldRing(double duration) = 0;
  virtual void setHeat(float fraction) = 0;
  virtual void shake(float amplitude, float speed) = 0;
};
