#pragma once
// The base of every enemy, boss part and hazard that the player can shoot: its
// navigator, the group that owns it, hit points, the rules by which it counts
// for the wave's end and the statistics, an automatic attack timer, the key
// corona it may carry and the drop tables with their container.
//
// Enemies are created on the server only and replicated. What must look the
// same everywhere runs in local_ operations that the server starts through
// the calls of this class, so that every copy runs the same code; decisions
// (attacks, vanishing, keys, drops) are the server's.
//
// The enemy ticks its navigator and takes over its position (and its
// rotation, unless the navigator's orientation mode leaves the enemy's own
// alone); a subclass that overrides tick leaves the navigator to this one,
// or steps the navigator and places itself, then runs tickRules.

#include <cstdint>

#include "nav/Navigable.h"

class Corona;
class Navigator;

class Enemy : public Navigable {
  QEL_DECLARE_CLASS(Enemy)

 public:
  static constexpr int32_t DROP_KINDS = 17;
  // The drop kinds, the index into both drop tables. The first four are
  // alternatives: at most one of them drops per death, so DROP_NOTHING is the
  // chance that none of the other three does. DROP_FOOD_n is food of type n.
  enum DropKind : int32_t {
    DROP_POWERUP,
    DROP_GIFT,
    DROP_FOOD_1,
    DROP_NOTHING,
    DROP_KEY,
    DROP_FOOD_2,
    DROP_COIN_2,
    DROP_RANDOM_COIN,
    DROP_FOOD_9,
    DROP_FOOD_8,
    DROP_FOOD_7,
    DROP_FOOD_3,
    DROP_FOOD_4,
    DROP_FOOD_5,
    DROP_FOOD_6,
    DROP_RANDOM_FOOD,
    DROP_FOOD_0,
  };
  // The gift kind that stands for no weapon.
  static constexpr int32_t NO_GIFT = 13;
  // The debug level's bit that shows the navigator and the health.
  static constexpr int32_t DEBUG_BIT = 0x100;

  // At (0, -4096, 0); the debug skin under the debug bit.
  Enemy();
  // The corona, the drop container and the navigator go with the enemy (on
  // every side), then the group link.
  ~Enemy() override;

  // The navigator's pose; the wave counters on every side; on the server the
  // optional vanish, the attack timer and the key corona; then the corona
  // follows the enemy and the object's own tick runs.
  void tick(double time, double delta) override;
  // The object with its children; under the debug bit its navigator and its
  // health.
  void render() override;
  // The object's state; ownerGroup, bCountsForWave, bOptional, dropContainer,
  // navigator, health (signed varint) and corona. A reference to an object of
  // the wrong class puts the packet into its error state.
  void netSerializeState(Packet& packet) override;
  // Lists the hit spheres among the game controller's crash targets.
  void netPostReplicate() override;
  bool onEvent(const Event& event) override;

  // The hit: the damage done after the sphere's factor, the type masks, the
  // difficulty and player divisors, the paint-job bonus and the cap, taken
  // from the health. A negative amount does nothing; a hit on a dead enemy
  // returns 0 and reports nothing.
  int32_t damage(GameObject* attacker, int32_t amount, uint32_t damageFlags, bool capped, V3 hitPosition,
                 HitSphere* sphere) override;

  // Makes and registers the navigator (owned by this enemy, post-replicated)
  // and the drop container, in that order on every side, and counts the
  // enemy as spawned.
  virtual void local_construct();
  // The hit reactions of subclasses: empty here.
  virtual void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed);
  virtual void local_onImmuneHit(GameObject* attacker, V3 hitPosition);
  // On the server the group, the key drop, the dead mark and the drops; on
  // every side the killer's points and kill, then the kill count.
  virtual void local_onKilled(GameObject* killer);
  virtual void local_vanish();
  virtual void local_attack(V3 at, int32_t attackType);
  // On the server, at death: an enemy on the screen rolls its tables when
  // nothing is queued, then hands every queued drop to the drop layer; one
  // off the screen drops nothing.
  virtual void releaseDrops();

  void local_setHealth(int32_t newHealth, int32_t countValue);
  void local_setOptional();
  // Queues the object in the drop container; one that is none or already
  // has a parent is refused (a peer's payload is corrupt, the program's own
  // call is fatal).
  void local_addDrop(QelBase* object);
  // Makes, starts and registers the key corona on every side, in the layer
  // behind the enemies. Given in the enemy's tick on the server (the key
  // gate), after that layer has ticked, the server's corona makes the
  // frame's tick at once, as the client copies make it in theirs.
  void local_attachCorona();
  // On the server: rolls the drop tables and queues what falls in the
  // container, at the enemy's position.
  void generateDrops();
  // A gift's weapon type among those the planet and the unlockables allow:
  // drawn from the session's generator (alike on every side; the game's
  // without a role) or from the game generator (where only the server draws).
  static int32_t randomGiftKind(bool useNetRandom);

  // The senders: each runs its call on every side.
  void construct();
  void setHealth(int32_t newHealth, int32_t countValue);
  void setOptional();
  void addDrop(QelBase* object);
  void attack(V3 at, int32_t attackType) override;
  void onImmuneHit(GameObject* attacker, V3 hitPosition);
  void onDamaged(GameObject* attacker, V3 hitPosition, bool killed);
  void onKilled(GameObject* killer);
  void vanish();
  void attachCorona();

  Corona* getCorona() const;
  Navigator* getNavigator() const override { return navigator; }

  Navigator* navigator = nullptr;
  TargetLink ownerGroup;
  bool bCountsAsEnemy = true;
  bool bMayCarryKey = false;
  float coronaSize = 0.0f;
  bool bCountsForWave = true;
  bool bOptional = false;
  int32_t health = 0;
  int32_t maxDamagePerHit = -1;
  double minFireSeparation = 0.0;
  double maxFireSeparation = 0.0;
  double firstFireSeparation = 0.0;
  int32_t burstCount = 1;
  double burstSeparation = 0.0;
  int32_t autoAttackType = 0;
  float dropChance[DROP_KINDS] = {};
  int32_t dropCount[DROP_KINDS] = {};
  double nextFireTime = 0.0;
  int32_t burstShotCount = 0;
  QelBase* dropContainer = nullptr;
  TargetLink corona;

 protected:
  // The tick's first step: the navigator ticks and the enemy takes its
  // position and, unless the orientation mode keeps the enemy's own, its
  // rotation.
  virtual void followNavigator(double time, double delta);
  // The tick after the navigator's step: for a subclass that places itself
  // from its navigator in its own way.
  void tickRules(double time, double delta);

 private:
  // The server's steps of the tick.
  void tickOptionalVanish();
  void tickAttackTimer(double time);
  void tickKeyCorona();
  // A random separation between the two bounds, in single precision.
  float drawFireSeparation() const;

  // Watch the navigator and the drop container, which go on their own when a
  // session ends.
  TargetLink navigatorLink;
  TargetLink dropContainerLink;
};

// The bodies of the calls whose attacker or killer must be a game object.
void local_Enemy_onImmuneHit(Enemy* target, QelBase* attacker, V3 hitPosition);
void local_Enemy_onDamaged(Enemy* target, QelBase* attacker, V3 hitPosition, bool killed);
void local_Enemy_onKilled(Enemy* target, QelBase* killer);
// The body of the kill call, which carries where the deciding side had the
// enemy when it found the kill: a client's copy stands there for the body
// (DecidedPlace), so that what the kill makes at the enemy's place starts
// where it started on the server. A place that is no finite number refuses
// a peer's call.
void local_Enemy_onKilledAt(Enemy* target, QelBase* killer, float x, float y, float rotationZ);
