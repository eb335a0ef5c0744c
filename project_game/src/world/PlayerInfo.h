#pragma once
// One player of a session: the machine the player plays on (its host UID),
// the player number the session root gave, the name, the player's ship and
// the counters that the rules keep for the player: score, lives, food,
// missiles and the extra-life thresholds. It applies the scoring rules that
// concern a player (the handicaps' bonus percentage, extra lives, bonuses
// with their notices, food turning into missiles, multi-kills), forwards chat
// messages, sends the ship's paint of the local profile and measures the
// player's latency.
//
// The calls that a client may send (input, chat, paint) run on the server
// only for the client that plays this record; a call that another client
// sent is dropped and logged.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"
#include "object/TargetLink.h"
#include "world/GameServices.h"

class FontQuad;
class PlayerShip;
class PointerPacket;
class GameWorld;
class QelInput;

class PlayerInfo : public QelBase {
  QEL_DECLARE_CLASS(PlayerInfo)

 public:
  // The kinds of bonus, in the order of their language texts.
  enum BonusKind : int32_t {
    BONUS_PECKING_ORDER,
    BONUS_EXTRA_LIFE,
    BONUS_EXTRA_MISSILE,
    BONUS_MAX_POWER,
    BONUS_WEAPON_SWITCH,
    BONUS_FIREPOWER,
    BONUS_MULTI_KILL,
    BONUS_CHARITY,
    BONUS_SUPER_SIZE,
    BONUS_CLEAN_SWEEP,
    BONUS_EARLY_BIRD,
    BONUS_MEDALS,
    BONUS_KEY,
    BONUS_SATELLITE,
    BONUS_COUNT
  };
  // The host UID of the player record that stands in for the player of a
  // resumed game until that player connects.
  static constexpr uint32_t PLACEHOLDER_HOST_UID = 0xFEFDFCFBu;
  static constexpr int32_t MAX_CHAT_LENGTH = 40;
  static constexpr int32_t MAX_NAME_LENGTH = 256;

  // The configuration's input settings, as the players' input reads them.
  using InputSettings = GameServices::InputSettings;

  PlayerInfo();
  // Releases the ship, then lets go of the link.
  ~PlayerInfo() override;

  // The QelBase part; hostUID raw 32 bits; the ship; name (at most 256
  // characters; a longer one read puts the packet into its error state);
  // playerID; shipPaintColour raw 32 bits; bOutOfLives one bit; then score,
  // lives, food, missiles, nextExtraLifeScore and extraLifeStep, each a
  // signed varint. A ship of another class read is an error too.
  void netSerializeState(Packet& packet) override;
  // On the server: the multi-kill run closes a second after the last kill;
  // the input edges, key and character are forgotten after the frame of
  // their input (or when bClearInput is set); the pointer goes out on every
  // 10th net tick and the latency on every 20th. On this machine's own client
  // copy: the profile's paint is sent until the server has it, then the
  // input is gathered.
  void tick(double time, double delta) override;

  // The player's part of a saved game, written or read by the packet's
  // direction: the record bound to the packet's next object index; for a wave
  // save (kind 0) score, lives, food, nextExtraLifeScore and extraLifeStep;
  // for both kinds missiles; then the ship's weapon state. Writing a wave save
  // notes the lives in the current profile; reading one gives no more lives
  // than the profile noted. A value that no game can reach puts the packet
  // into its error state.
  virtual void serializeSavegame(int32_t kind, PointerPacket& packet);
  // The extra-life step of the difficulty, the one-life handicap, the
  // identity and the ship, armed with the first weapon; on every side.
  virtual void local_construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName);
  void local_setIdentity(uint32_t newHostUID, const UString& newName);
  void local_setInput(V3 newPointer, V3 newPosition, bool bFire, bool bSatelliteFire, bool bMissile, int32_t key,
                      int32_t character);
  void local_sendChatMessage(const UString& text);
  void local_setSpaceshipCustomization(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5,
                                       uint32_t c6, uint32_t c7, uint32_t c8);
  void local_setPaintJobs(int32_t fuselage, int32_t pods, int32_t wing);
  void local_syncPosition(V3 newPointer);
  void local_setLatency(float newLatency);
  void local_setLives(int32_t newLives);
  void local_setExtraLifeScore(int32_t next, int32_t last);
  void local_addPoints(int32_t points);
  void local_giveBonus(int32_t kind, int32_t value);
  void local_addFood(int32_t total);
  void local_setMissiles(int32_t newMissiles);

  // The senders: each runs its call on the sides it is for.
  void construct(uint32_t newHostUID, int32_t newPlayerID, const UString& newName);
  void setIdentity(uint32_t newHostUID, const UString& newName);
  void setInput(V3 newPointer, V3 newPosition, bool bFire, bool bSatelliteFire, bool bMissile, int32_t key,
                int32_t character);
  void sendChatMessage(const UString& text);
  void addPoints(int32_t points);
  void giveBonus(int32_t kind, int32_t value);
  void addFood(int32_t total);
  void setLives(int32_t newLives);
  void setMissiles(int32_t newMissiles);
  // Counts a kill of the player's, on every side; on the server the wave's
  // first kill in its first five seconds gives the early-bird bonus.
  void onEnemyKilled();

  PlayerShip* getShip() const;
  // A player of the session that has a ship, drawn from the game generator
  // (a choice of the side that makes it), or none.
  static PlayerInfo* randomWithShip();

  uint32_t hostUID = 0;
  TargetLink ship;
  UString name;
  int32_t playerID = 0;
  // The exhaust colour of the paint last applied; 0 until one has arrived.
  uint32_t shipPaintColour = 0;
  int32_t score = 0;
  int32_t lives = 5;
  int32_t food = 0;
  int32_t missiles = 0;
  int32_t nextExtraLifeScore = 0;
  int32_t extraLifeStep = 0;
  // Damage done by the player's shots since the HUD last took it.
  int32_t damageDealt = 0;
  // Round trip of the player's connection, seconds.
  float latency = 0.0f;
  // Set once, never cleared.
  bool bOutOfLives = false;

  // ---- Received input: kept on every machine, acted on by the server ----
  // Set on the server when an in-game overlay closes: the next tick forgets
  // the edges, so that the key that closed it is not taken as game input.
  bool bClearInput = false;
  // The pointer as last received, screen units from the centre, y up.
  V3 pointer;
  // The commanded ship position as last received, world units.
  V3 position;
  // The last input moved position by less than one unit.
  bool bStationary = false;
  // Held; went down in this frame; went up in this frame.
  bool bFireDown = false, bFirePressed = false, bFireReleased = false;
  bool bSatelliteFireDown = false, bSatelliteFirePressed = false, bSatelliteFireReleased = false;
  bool bMissileDown = false, bMissilePressed = false, bMissileReleased = false;
  // The key code newly pressed (1 Escape, 197 Pause) and the character typed
  // on the player's machine; 0 for none.
  int32_t lastKey = 0;
  int32_t lastChar = 0;
  // Where the player's own machine shows the ship, its change in the last
  // frame and the banking it gives (-1..1 against maxSpeed).
  V3 displayPosition;
  V3 displayVelocity;
  float bankX = 0.0f, bankY = 0.0f;
  // The pointer as last synchronised by the server.
  V3 syncedPointer;
  // The ship follows the pointer; off on the second local player's muted role.
  bool bPointerSteering = true;
  // Screen units between the pointer and the ship's target: 0 mouse, 50 touch.
  int32_t pointerOffset = 0;
  int32_t lastExtraLifeScore = 0;
  // The engine frame in which the last input arrived.
  int32_t lastInputFrame = 0;
  // Fire, satellite fire and missile as they were before this frame's input.
  bool previousButtons[3] = {};
  // The InputSample children sent lately, oldest first.
  QelBase inputHistory;

  // ---- Local input: only on the player's own machine ----
  V3 localPointer;
  V3 localPosition;
  // Keyboard steering velocity, screen units per second.
  V3 localVelocity;
  // Collected since the last input was sent.
  bool bLocalFire = false, bLocalSatelliteFire = false, bLocalMissile = false;
  int32_t localKey = 0;
  int32_t localChar = 0;
  // Keyboard steering speed limit, screen units per second.
  float maxSpeed = 512.0f;
  // Engine time of the player's last kill, and the kills of the running
  // multi-kill.
  double lastKillTime = 0.0;
  int32_t killCount = 0;

  // The input step of the player's own machine: keys, pointer and touches
  // into the local input, the clamp to the ship area, the shown position and,
  // on a net tick, the send to the server.
  void gatherInput(double delta);
  // Shows the ship where the server has it: the sent positions followed one
  // round trip late.
  void updateDisplayPosition(double delta);
  // The ship's target for a pointer (screen units): pointerOffset above it, in
  // world units.
  V3 getPointerTarget(const V3& screenPoint) const;

 private:
  // The touch part of gatherInput: each new touch gets its role from where
  // it went down, then every touch acts by its role.
  void gatherTouches(QelInput& input, const InputSettings& settings, const GameWorld* gc, float s);
  // Set while local_addPoints hands out extra lives.
  bool bGivingExtraLives = false;
  // True when the call that runs now may act for this player: on the server
  // only the player's own connection (or the server's own code); otherwise
  // the call is logged as dropped.
  bool acceptsClientCall(const char16_t* what) const;
};
