#pragma once
// The common body of the Henterprise bosses: a huge ship drawn as a front
// picture over a back plate in the warning layer, with one large hit sphere
// and an engine sound whose pitch follows its movement. The variants are
// state machines that move it and decide its attacks; the body reacts to
// hits and damage stages and clears every enemy shot when it dies.

#include <cstdint>

#include "audio/SoundSlot.h"
#include "base/V3.h"
#include "enemies/EnemyGroupDamageStage.h"
#include "object/TargetLink.h"

class BossHenterpriseD;
class Texture;

class BossHenterprise : public EnemyGroupDamageStage {
  QEL_DECLARE_CLASS(BossHenterprise)

 public:
  static constexpr uint32_t kResistanceMask = 8;
  static constexpr float kSphereRadius = 700.0f;
  static constexpr float kSphereOffsetY = 600.0f;
  static constexpr float kEngineIdlePitch = 0.75f;
  static constexpr double kEngineSlide = 1.0;

  // Counts as a kill and for the wave, lives on without members, draws its
  // children first, resists damage type 8, one damage stage, the first skin
  // of "bossHenterpriseFront"; translucent under the enemies' debug bit.
  BossHenterprise();
  // On the server the back plate goes with the next tick of its layer; the
  // engine fades out over 0.25 s.
  ~BossHenterprise() override;

  // The group's tick; the plate takes the boss's position and rotation; on
  // display sides the engine glides to 0.75 when the navigator goes idle and
  // back to 1.0 when it moves again.
  void tick(double time, double delta) override;
  // The enemy's state, maxHealth, backPlate, the tilt as a raw word,
  // attackCounter, the face signs and aimOffsets 0 to 3 as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // The hit spheres among the crash targets, the stage, and the engine
  // "engineHenterprise" on display sides.
  void netPostReplicate() override;
  // The enemy's construct, the back plate in the warning layer, the zoom as
  // scale, orientation mode 0 and the one hit sphere.
  void local_construct() override;
  // The stage rule; on display sides an explosion piece at the hit (detail
  // 1 and up) and "explosionSmall" unless the hit killed.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // The enemy's kill, then every enemy shot in the world released.
  void local_onKilled(GameObject* killer) override;
  // One of the twelve attacks, on every side (see the kinds below). World
  // objects are made in the same order everywhere, their random values from
  // the synchronised generator; drawn effects only where they are shown;
  // the energy ball is the server's choice alone. Another kind does nothing.
  void local_attack(V3 at, int32_t kind) override;
  // On display sides: six bursts along the lower arc of the hit circle,
  // "explosionBoss", the suspense stream and a shake of this side's view.
  void onDamageStageChanged() override;

  // The server's attack: sent to every side, run here too.
  void attack(V3 at, int32_t kind) override;

  // The attack kinds.
  enum AttackKind : int32_t {
    ATTACK_CHARGE,         // the charge warning (drawn only)
    ATTACK_GREAT_BEAM,     // the electric beam from the muzzle, 4 s
    ATTACK_SWARM,          // twenty craft across the screen
    ATTACK_EGGS,           // an egg pair, the next cannon pair outward
    ATTACK_BOLT_FAN,       // eight bolts from the mouth
    ATTACK_MORBLINGS,      // four morblings thrown across the screen
    ATTACK_ZAPPERS,        // four zapping morblets to the border
    ATTACK_WARN_STAGGERED, // warning lines cannon by cannon (drawn only)
    ATTACK_TAPER_PAIR,     // the tapered beams of the counter's pair
    ATTACK_WARN_ALL,       // warning lines of all eight cannons (drawn only)
    ATTACK_TAPER_VOLLEY,   // the tapered beams of all eight cannons
    ATTACK_ENERGY_BALL,    // a ball aimed within pi/8 of forward
  };
  static constexpr int32_t kCannons = 8;

  // The cannon pair of the counter: its value less one taken modulo 4,
  // never negative (0 gives the outermost pair, 3).
  static int32_t cannonPairOf(int32_t counter);

  // The fights that change sides (B and C): one plan with the values of
  // each. The face signs and tilt of a damage stage come from the
  // variant's updateFaceSigns.
  struct SideFight {
    int32_t sweepCurves;
    float sweepSpeed;
    float sweepBox;
    int32_t launchAttack;
    // The damage stage whose change moves the boss to the other side; -1
    // for every one.
    int32_t movingStage;
    // From this damage stage the opening ends in the barrage (-1: never).
    int32_t barrageStage;
  };
  enum SideState : int32_t {
    SIDE_REENTER,
    SIDE_ENTER,
    SIDE_CHARGE,
    SIDE_BEAM,
    SIDE_WITHDRAW,
    SIDE_SWEEP,
    SIDE_PAUSE,
    SIDE_LAUNCH,
    SIDE_SWARM,
    SIDE_LEAVE,
    SIDE_CHANGE,
    SIDE_UNUSED,
    SIDE_AIM,
    SIDE_FIRE,
  };
  // The start point of the current side, 550 beyond its edge.
  V3 sideStart() const;
  // The variant's face signs and tilt for the current damage stage.
  virtual void updateFaceSigns() {}

  float aimOffsets[16] = {};
  int32_t attackCounter = 0;
  int32_t faceSignX = 0;
  int32_t faceSignY = 0;
  SoundSlot soundSlot;
  bool bEngineFast = false;
  Texture* frontSkins = nullptr;
  TargetLink backPlate;
  // The time of the boss's current (or last) tick.
  double lastTickTime = 0.0;

 protected:
  // The back plate takes the boss's position and rotation.
  void placePlate();
  // The variants' state machine after the body's state: state and stateGoto
  // as signed varints, timeInState as a 16-bit float.
  void serializeStateMachine(Packet& packet);
  // The play field's half-width and half-height (the zoom included).
  static float halfWidth();
  static float halfHeight();
  // The sweep of the fighting variants, on every side: curves to random
  // points of the waiting line 256 beyond the boss's edge (f of the edge's
  // half-length either way), one after the other, then a dive through the
  // screen centre and back out to the waiting point, all at the speed.
  void startSweep(float f, int32_t curves, float speed);
  // A gliding point command: to the point with the heading, the influence
  // blended by the interpolation at 0.25 a second, over 4 s.
  void startGlide(V3 point, float heading, int32_t interpolation);
  // A rocking of the amplitude from phase 0, queued behind the commands
  // before it.
  void startJolt(float amplitude, float cycleRate, float decayRate);
  // The kill of the first two fights, on every side: the body's kill, a
  // power-up and a gift from the synchronised generator, and on the server
  // the burning ship that takes the boss's place and flies off to where it
  // came from.
  void killIntoRetreat(GameObject* killer);
  // On the server: the burning ship at the boss's place, begun with the
  // boss's tilt and the flag, added to the world.
  BossHenterpriseD* spawnWreck(bool final);

  // The server's tick of the plan: in the sweep the timed shot of the kind
  // at its interval (the first at once) and the pause once the navigator
  // is idle; in the leave the change once it is idle.
  void tickSideFight(double time, int32_t shotKind, double shotInterval, double& nextShotTime);
  // Entering each state of the plan, on every side.
  void enterSideState(const SideFight& fight);
  // A damage stage's drops and satellite, the leave when the stage moves
  // the boss, the suspense and the shake, then the body's bursts.
  void changeSideStage(const SideFight& fight);
  // The face signs and tilt of the damage stage from the variant's table:
  // a zero x sign tilts by (1 - y) pi / 2, a zero y sign by -x pi / 2.
  void setFaceSigns(int32_t signX, int32_t signY);
};
