#pragma once
// The base of the thirteen weapon types a player's ship carries one at a
// time. It owns the trigger: each tick on the server it decides from the
// player's fire button, the ship's state and heat and two intervals whether a
// shot goes now, charges the ship's heat for it and has the type build the
// shots (local_fire, through the fire call, on every machine). It carries the
// power level, keeps the solo player's usage statistics and creates weapons
// by type number.

#include <cstdint>
#include <vector>

#include "world/ShipWeapon.h"

class PlayerShip;
namespace GameClass {
struct Id;
}
class PlayerShot;

// One shot of a volley: the shot's maker (a new, unregistered object that is
// a PlayerShot; the shots are built beside the weapons, so a table's makers
// make them by their class, makeOfClass), its start as an offset in the
// ship's frame (forward along the heading, across it to the left), the angle
// added to the heading, the sweep swing added as well (1 to 3 the swing of
// that number, negative its mirror, 0 none) and the launch speed (0 for shots
// that set their own). The terms of the shot counter (VolleySweep) add the
// spread step k times spreadUnit and the wobble w times wobbleUnit to the
// heading, the alternation s times acrossStep and the wobble times
// wobbleAcross to across. layCourse, when
// set, gives a shot that follows a course its vertices after the post-spawn
// calls and before it joins the shot layer.
struct VolleyShot {
  QelBase* (*make)() = nullptr;
  float forward = 0.0f;
  float across = 0.0f;
  float headingOffset = 0.0f;
  int32_t swing = 0;
  float speed = 0.0f;
  float spreadUnit = 0.0f;
  float wobbleUnit = 0.0f;
  float acrossStep = 0.0f;
  float wobbleAcross = 0.0f;
  void (*layCourse)(PlayerShot& shot) = nullptr;

  // The other member of a pair: across, heading offset, swing and the
  // counter terms mirrored.
  VolleyShot mirrored() const {
    VolleyShot other = *this;
    other.across = -across;
    other.headingOffset = -headingOffset;
    other.swing = -swing;
    other.spreadUnit = -spreadUnit;
    other.wobbleUnit = -wobbleUnit;
    other.acrossStep = -acrossStep;
    other.wobbleAcross = -wobbleAcross;
    return other;
  }
  // Appends the shot and, off the axis, its mirrored pair member: the
  // mirrored one first when bMirrorFirst.
  static void addPair(std::vector<VolleyShot>& shots, const VolleyShot& shot, bool bMirrorFirst);
};
// The terms of a shot counter n, taken once per fire. The three sweep swings:
// 0.05 sin(8 pi s), 0.05 sin(4 pi s) and 0.05 sin(2 pi s) with s = (n mod 32)
// / 32 (the remainder keeps n's sign), the factors floats and each sine taken
// in double of the float product; index 0 is no swing. The wobble -1, 0, +1,
// 0 and the spread step 1 + wobble over n mod 4 = 0 .. 3; the alternation -1
// for an even n, +1 for an odd one.
struct VolleySweep {
  float w[4] = {};
  int32_t wobble = -1;
  int32_t spread = 0;
  int32_t alternation = -1;
  static VolleySweep of(int32_t counter);
  float swingOf(int32_t swing) const { return swing < 0 ? -w[-swing] : w[swing]; }
};
// The shots of the levels from fromLevel up to the next row's.
struct VolleyRow {
  int32_t fromLevel = 0;
  std::vector<VolleyShot> shots;
};
// A type's volleys by power level, rows in ascending fromLevel.
using VolleyTable = std::vector<VolleyRow>;

class Weapon : public ShipWeapon {
  QEL_DECLARE_CLASS(Weapon)

 public:
  // The trigger on the server (below); a pure client only ticks its children.
  void tick(double time, double delta) override;
  // GameObject's, then powerLevel as a signed varint and heatPerShot as a
  // 16-bit float; a level read out of its range makes the packet malformed.
  void netSerializeState(Packet& packet) override;
  // A peer's power level out of its range (ShipWeapon) is refused, by the
  // call of any weapon class.
  bool acceptsCall(const RPC& call, UString& why) const override;

  // Fires from the ship's position along its heading.
  virtual void fire();
  // The hooks of a new press and of its end; empty here.
  virtual void startContinuousFire();
  virtual void stopContinuousFire();
  // Links the weapon to its owner and resets the power level to 0.
  virtual void local_attach(QelBase* owner);
  // Builds the shots; nothing here.
  virtual void local_fire(V3 at, float angle);
  // Stores the level; unless this is a pure client, in a solo game a level
  // above the floor (5 with the raised minimum, else 0) becomes the
  // profile's saved power level.
  virtual void local_setPowerLevel(int32_t level);

  int32_t getType() const override { return type; }
  int32_t getPowerLevel() const override { return powerLevel; }

  // The senders: each runs its call on every side. z is not sent: 0 everywhere.
  // The level sent is kept within its range.
  void attach(QelBase* owner) override;
  void fireAt(V3 at, float angle);
  void setPowerLevel(int32_t level) override;

  // A new weapon of the type's class; any other number is fatal.
  static Weapon* createByType(int32_t type);

  // The ship of the owning player, or none.
  PlayerShip* getShip() const;

  // The volley tables of the thirteen types (each type's own shots fill its
  // table); empty ones fire no shots.
  static VolleyTable volleyTables[kTypes];
  // The shots of the last row at or below the level; none below the first
  // row's level (0 for every type but the photon swarm, which fires below 0).
  static const std::vector<VolleyShot>* volleyOf(const VolleyTable& table, int32_t level);
  // The start of a shot at the offset (forward, across) from the fire point,
  // turned by the angle.
  static V3 shotStart(V3 at, float angle, float forward, float across);

  // The type number, set by the type's constructor (kTypes: none).
  int32_t type = kTypes;
  int32_t powerLevel = -1;
  // Increased after every fire call of the types that count their shots.
  int32_t shotCounter = 0;

  double autoFireInterval = 1.0;
  double minTapInterval = 0.15;
  double lastFireTime = 0.0;
  double holdTime = 0.0;
  float heatPerShot = 0.0f;
  bool bTriggerHeld = false;
  double usageTimer = 0.0;
  double usagePeriod = 1.0;

 private:
  // One second of use in the solo profile's record of this difficulty and wave.
  void countUsage(double delta);

 protected:
  // The fire call of the type's row (WeaponTypeInfo), on every side: the
  // level's volley launched into the player bullet layer, the ship's kick,
  // the shot counted, then, where the shot is shown, the sound at 1 + p(L)
  // and the type's local effects.
  void fireAsType(V3 at, float angle);
  // The type's power-level curve over the values of the level just stored.
  void applyPowerCurve();
  // The type's extra state: the shot counter or the two intervals.
  void serializeTypeState(Packet& packet);
  // The muzzle flashes and bursts of the types that make them; none so far.
  virtual void local_fireEffects(V3 at, float angle);
  // The type number and the row's intervals and heat, as a type's
  // constructor sets them.
  void setTypeValues(int32_t typeNumber);
  // One shot of the shot sequence: made, registered, launched from its
  // offset, post-replicated and added to the player bullet layer.
  void launchShot(const VolleyShot& shot, V3 at, float angle, const VolleySweep& sweep);

  // The outlets of the types that fire through them, the weapon's children:
  // a new one of the class, registered, set up for the owning player,
  // post-replicated and added to the weapon, each step sent to every side.
  void addOutlet(const GameClass::Id& cls, V3 mount, float angleOffset, float spread);
  // Each child outlet's shot, in child order.
  void fireOutlets();
  // The kick of the owner's ship, when it has one.
  void kickShip(float amplitude, float speed);
};
