#pragma once
// A player's spaceship: a game object in the game controller's ship layer
// that belongs to its player record. So far it carries one primary hit
// sphere, the weapon type and power level it was given, the paint it was
// given, the last text it said and the shield rings spawned on it; movement,
// drawing and the weapon itself come later.

#include <cstdint>

#include "base/UString.h"
#include "world/GameObject.h"

class PlayerInfo;
class PointerPacket;

class PlayerObject : public GameObject {
  QEL_DECLARE_CLASS(PlayerObject)

 public:
  // Paint-job indices run 0 (none) to this.
  static constexpr int32_t kPaintJobs = 4;
  static constexpr int32_t kPaintColours = 9;
  // The ship's state while it is in play (its state machine's state).
  static constexpr int32_t STATE_IN_PLAY = 3;
  // The primary sphere's radius.
  static constexpr float kPrimaryRadius = 16.0f;

  // GameObject's, then the weapon type and power level as signed varints.
  void netSerializeState(Packet& packet) override;

  // The ship's weapon state in a saved game: nothing so far.
  virtual void serializeWeaponState(int32_t kind, PointerPacket& packet);
  // Shows the text (or the text of a language key >= 1) for the duration.
  virtual void local_say(int32_t languageKey, const UString& text, double duration);
  // The ship belongs to the player; its primary sphere is made, registered
  // and attached (first in hitSpheres).
  virtual void local_createAttachments(QelBase* player);
  void local_setWeapon(int32_t type, int32_t powerLevel);
  void local_spawnShieldRing(double duration);
  // The heat reserve as a fraction, brought into 0 .. 1.
  void local_setHeat(float fraction);

  // What the ship's model is given: nine colours, and the three paint-job
  // indices fuselage, pods and wing (each brought into 0 .. kPaintJobs).
  void setPaintColours(const uint32_t (&colours)[kPaintColours]);
  void applyPaintJobs(int32_t fuselage, int32_t pods, int32_t wing);

  // The senders: each runs its call on every side it is for.
  void createAttachments(PlayerInfo* player);
  void setWeapon(int32_t type, int32_t powerLevel);
  void say(int32_t languageKey, const UString& text, double duration);
  void spawnShieldRing(double duration);
  void setHeat(float fraction);

  int32_t weaponType = -1;
  int32_t weaponPowerLevel = 0;
  uint32_t paintColours[kPaintColours] = {};
  int32_t paintJobs[3] = {};
  UString speech;
  double speechDuration = 0.0;
  int32_t shieldRings = 0;
  double shieldRingDuration = 0.0;
  // The heat reserve: 1 cool, 0 spent. The weapon pays its shots from it.
  float heat = 1.0f;
  bool bOverheated = false;
};

#include "rpc/PlayerRPCTable.h"
