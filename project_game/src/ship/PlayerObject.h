#pragma once
// A player's spaceship: a game object in the game controller's ship layer
// that belongs to its player record. It does not steer itself: it takes its
// position from its player (the server from the received input, the owner's
// machine from the replayed one, the others between the server's syncs),
// keeps it in the ship area, adds the heading kick along the direction of
// flight and turns the sideways movement into the model's bank and exhaust.
// It owns its weapon, its missile launcher and the holders of its shield
// rings and docks (replicated objects that it ticks and draws), its drawn
// model, the marker of the owner's predicted position and a speech bubble.

#include <cstdint>
#include <memory>

#include "base/UString.h"
#include "object/InterpolatedValue.h"
#include "object/InterpolatedVector.h"
#include "object/TargetLink.h"
#include "world/PlayerShip.h"

class HitSphere;
class PlayerInfo;
class Dock;
class SpaceshipModel;
class PointerPacket;
class ShipWeapon;
class TextBubble;

class PlayerObject : public PlayerShip {
  QEL_DECLARE_CLASS(PlayerObject)

 public:
  // Paint-job indices run 0 (none) to this.
  static constexpr int32_t kPaintJobs = 4;
  // The primary sphere's radius.
  static constexpr float kPrimaryRadius = 18.0f;
  // The kind of satellite that the ship's docks take.
  static constexpr int32_t kDockKind = 1;
  // The docking aid looks at satellites closer than 150 to a free dock.
  static constexpr float kDockingRange = 150.0f;
  // The longest text a ship says.
  static constexpr size_t kMaxSayLength = 256;
  static constexpr uint32_t kPredictionMarkerColour = 0x8080FF00u;
  // The heat fields travel in millionths: a full gauge is a million.
  static constexpr int32_t kHeatFull = 1000000;
  static constexpr int32_t kHeatRecoveryRate = 350000;
  static constexpr uint32_t kOverheatColour = 0xFFFF8000u;
  static constexpr double kOverheatLabelSeconds = 1.5;

  PlayerObject();
  // Releases the attachments, the docks, the weapon and the missile launcher.
  ~PlayerObject() override;

  // Server: position from the input, syncs, the rejoin; client: position
  // from the replay or the syncs, bank, exhaust, model and bubble; every
  // side: the kick, then the owned objects (see the source).
  void tick(double time, double delta) override;
  // Only entering or in play: the docks (client), the children, the marker
  // (owner's machine in an Internet game), the rings that draw behind, the
  // weapon, the launcher, the model, the other rings, the bubble (client).
  void render() override;
  // GameObject's; state and stateGoto as signed varints, timeInState as a
  // 16-bit float; attachments, docks, weapon and missileLauncher as
  // references; netPosition x and y as 16-bit floats; heat, heatRecoveryRate
  // and bOverheated as signed varints; the model's state. A reference to an
  // object of the wrong class puts the packet into its error state.
  void netSerializeState(Packet& packet) override;
  // The hit spheres into the controller's player list, the model's sheets
  // again, the sync interpolator at netPosition, the model's hook.
  void netPostReplicate() override;

  // The ship's record in a saved game, one routine for both directions: the
  // ship bound to the packet's next index, the weapon's type and level (the
  // level read is capped by the profile's stored one unless bKeepLevel; the
  // stored level is the solo player's only; a type or, with a weapon, a level
  // out of range makes the packet malformed), then each dock's record.
  void serializeWeaponState(bool bKeepLevel, PointerPacket& packet) override;
  // Shows the text (or the text of a language key >= 1) for the duration.
  virtual void local_say(int32_t languageKey, const UString& text, double duration);
  // On every side: the ship belongs to the player; its missile launcher,
  // the holders of its shield rings and docks, its one hit sphere (primary,
  // radius kPrimaryRadius, at the ship's centre) and its six docks are made
  // and registered; every sphere is disabled, the docks that the session's
  // extra-dock switches do not open are locked, and the ship goes to state 1.
  virtual void local_createAttachments(QelBase* player);
  // The server's position of the ship: the owner's machine takes it only
  // when forced or in a playback; the others glide to it by the next sync.
  virtual void local_syncPosition(V3 point, bool bForce);

  // A new weapon of the type and level in place of the old one, cool, and on
  // a solo server a use counted when type or level changed. A type outside
  // 0 .. 12 or a level out of its range (ShipWeapon) from a peer is dropped
  // with a warning.
  void local_setWeapon(int32_t type, int32_t powerLevel);
  // A new shield ring of the duration among the attachments, on every side.
  void local_spawnShieldRing(double duration);
  // While one of the attachments shields the ship (a shield ring).
  bool isShielded() const;
  // The first primary sphere of hitSpheres, or none.
  HitSphere* findPrimaryHitSphere() const;
  // The heat gauge as a fraction, brought into 0 .. 1 and cut to millionths.
  void local_setHeat(float fraction);
  // On clients a ship that overheats shows the OVERHEAT label and sound.
  void local_setOverheated(bool bValue);
  void local_teleport(V3 point);
  // A kick at least as large as the running one jumps the heading offset to
  // the amplitude; it eases back to 0 within 1 / speed seconds.
  void local_shake(float amplitude, float speed);

  // What the ship's model is given: nine colours, and the three paint-job
  // indices fuselage, pods and wing (each brought into 0 .. kPaintJobs).
  void setPaintColours(const uint32_t (&colours)[kPaintColours]) override;
  void applyPaintJobs(int32_t fuselage, int32_t pods, int32_t wing) override;

  // The senders: each runs its call on every side it is for; setWeapon keeps
  // the level within its range.
  void createAttachments(PlayerInfo* player) override;
  void setWeapon(int32_t type, int32_t powerLevel) override;
  // The text is cut to kMaxSayLength.
  void say(int32_t languageKey, const UString& text, double duration) override;
  void spawnShieldRing(double duration) override;
  void setHeat(float fraction) override;
  void setOverheated(bool bValue);
  void teleport(V3 point);
  void shake(float amplitude, float speed) override;
  void syncPosition(V3 point, bool bForce);

  // 1 for headings in [pi/4, 3pi/4), 2 in [3pi/4, 5pi/4), 3 in [5pi/4, 7pi/4),
  // else 0.
  int32_t getHeadingQuadrant() const;
  // The weapon's type (13 without one) and power level (-1 without one).
  int32_t getWeaponType() const override;
  int32_t getWeaponPowerLevel() const override;
  float getHeat() const override { return heat; }
  bool isOverheated() const override { return bOverheated; }
  ShipWeapon* getWeapon() const;
  // The owner, or none.
  PlayerInfo* getOwner() const;
  // The player's ship, or none.
  static PlayerObject* of(const PlayerInfo* player);
  // True on the machine of the player who flies the ship.
  bool isOwnersMachine() const;
  // The marker of the predicted position shows in Internet games on the
  // owner's machine only.
  bool showsPredictionMarker() const;

  // The server's overheat check: overheated once the gauge is empty, cool
  // again (the gauge set full first) only once it is full.
  void checkOverheat();
  // The gauge fills at heatRecoveryRate per second, up to full.
  void recoverHeat(double delta);
  // The gauge in millionths, as it travels.
  int32_t getHeatMillionths() const;

  // The docking aid, every frame on every side: every dock hidden at
  // highlight 1; in play, the free satellite nearest to a dock that takes it
  // (closer than kDockingRange) shows the docks free for it (highlight 2,
  // frame 0) and the one nearest to it as the target (highlight 3, frame 1),
  // and the server installs it once it is inside the target's collision
  // bounds.
  void updateDockTargets();
  // Of the docks free for the satellite, the nearest one and its squared
  // distance; none and 0 when no dock is free for it.
  Dock* findNearestFreeDock(const GameObject* satellite, float& squaredDistance) const;

  // The owned objects, as links that clear themselves when a role's end
  // deletes the object first.
  TargetLink weapon{this};
  V3 netPosition;
  // The heat gauge: 1 cool, 0 spent, always a whole number of millionths.
  // The weapon pays its shots from it.
  float heat = 1.0f;
  int32_t heatRecoveryRate = kHeatRecoveryRate;
  bool bOverheated = false;
  std::unique_ptr<SpaceshipModel> model;
  TargetLink missileLauncher{this};
  TargetLink attachments{this};
  TargetLink docks{this};
  Renderable predictionMarker;
  float bank = 0.0f;
  InterpolatedVector syncInterpolator;
  InterpolatedValue headingOffset;
  std::unique_ptr<TextBubble> speechBubble;

  uint32_t paintColours[kPaintColours] = {};
  int32_t paintJobs[3] = {};
  // The last text said and its duration.
  UString speech;
  double speechDuration = 0.0;

 private:
  // netPosition clamped to the controller's ship area, heading from the
  // background direction, position with the heading offset, rotation.
  void placeShip();
  void tickServer(PlayerInfo* owner);
  void tickClient(PlayerInfo* owner, double time, double delta);
  void updateBank(const PlayerInfo& owner, double delta);
  void updateExhaust(const PlayerInfo& owner);
  // Every dock, hidden ones too.
  void tickDocks(double time, double delta);
  // The attachments that draw behind the model (bBehind) or the others.
  void renderAttachments(bool bBehind);

  // The ship's life: 1 waits 1.0 s, 2 flies in for 1.0 s under a 3.0 s
  // shield, 3 is in play until a hit, 4 destroyed leads back to 1 while the
  // player has lives (to 5 in a game that is not solo, else it stays), 5
  // waits for the player's fire. The server counts the delays down; clients
  // follow its state changes, and every side runs the same entry actions.
 public:
  static constexpr double kWaitSeconds = 1.0;
  static constexpr double kEntrySeconds = 1.0;
  static constexpr double kEntryShieldSeconds = 3.0;
  static constexpr double kRejoinDelaySeconds = 1.0;
  // The entry starts this far beyond the view's edge.
  static constexpr float kEntryMargin = 50.0f;
  // Both sides of a crash take this much damage.
  static constexpr int32_t kCrashDamage = 5000;
  // The language key of the out-of-lives tip, shown on messenger 9.
  static constexpr int32_t kTipZombieKey = 1562;
  static constexpr int32_t kTipMessenger = 9;
  static constexpr float kTipZombieSeconds = 10.0f;
  static constexpr float kDestroyedShake = 0.05f;
  static constexpr float kDestroyedShakeSeconds = 1.5f;

  // What entering the state does, on every side (see above).
  void local_onStateChange() override;
  // Only in play and unshielded: destroyed at once (state 4), on clients the
  // explosion; the amount is returned. Otherwise nothing and 0.
  int32_t damage(GameObject* attacker, int32_t amount, uint32_t damageFlags, bool capped, V3 hitPosition,
                 HitSphere* sphere) override;
  // A crash is mutual: the ship takes kCrashDamage at the other sphere's
  // centre (its own without one, as against the terrain), and the other
  // sphere's owner takes kCrashDamage at the ship's position.
  void local_onCrash(HitSphere* ownSphere, HitSphere* otherSphere) override;
  // The server's crash tests in play, unless shielded: the enemies' spheres,
  // then the terrain.
  void checkCrashes();
  // Server only (fatal elsewhere): the ship's position in the planet level's
  // frame against every strip that is used for collisions; each enabled
  // sphere crashes into the first strip that holds that point. Nothing
  // without a planet level.
  void checkTerrainCollisions();
  // The power level that a destroyed ship keeps of level L: max(L - 4, L / 2)
  // up to 10, max(L - 5, L / 2) above (halving toward zero), and at least 2
  // in a boss wave.
  static int32_t powerLevelAfterLoss(int32_t level, bool bBossWave);
  // The sender of the ship's own crash call (used for the terrain).
  void crash(HitSphere* ownSphere, HitSphere* otherSphere);

 private:
  void enterWaiting();
  void enterEntering();
  void enterDestroyed();
  void enterOutOfPlay();
  // The client's explosion of the destroyed ship, in the effect layer.
  void spawnDestructionEffects();
};

#include "rpc/PlayerRPCTable.h"
