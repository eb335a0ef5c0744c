#pragma once
// The flying saucers: a pilot under a glass dome in a body whose lights run
// round, rocking gently in flight and humming while it is harmful. At half
// health the dome breaks (glass, a damaged hum, a stronger rock); shots
// glance off with a ricochet; when it is destroyed the server throws a
// falling wreck out of it. The kinds (beam, zapper, egg layer) differ in the
// numbers of the kinds' table and in their attacks and passengers.
//
// No state of its own is replicated: the lights, the rock and the hum are
// computed on each side.

#include <cstdint>

#include "audio/SoundSlot.h"
#include "base/V3.h"
#include "enemies/EnemyDamageStage.h"
#include "gfx/Renderable.h"

class Skin;
class Texture;

class UfoSaucer : public EnemyDamageStage {
  QEL_DECLARE_CLASS(UfoSaucer)

 public:
  // A kind's numbers: health base + perPlanet x planet, points, damage masks,
  // attack timer and drops.
  struct Drop {
    int32_t kind;
    float chance;
  };
  struct Kind {
    const char16_t* stageSkins[2];
    int32_t healthBase, healthPerPlanet, points;
    uint32_t weakDamageTypes, resistedDamageTypes;
    double minFireSeparation, maxFireSeparation;
    Drop drops[6];
    int32_t dropRows;
  };
  enum KindIndex : int32_t { KIND_BEAM, KIND_ZAPPER, KIND_EGG_LAYER };
  static const Kind kinds[3];

  static constexpr float kSphereRadius = 25.0f;
  static constexpr float kRock = 0.02f;
  static constexpr float kBrokenRock = 0.08f;
  static constexpr double kRockRate = 32.0;
  static constexpr float kLightRate = 8.0f;
  static constexpr float kWreckSpeed = 100.0f;
  static constexpr float kPassengerRise = 10.0f;
  static constexpr float kDomeHeight = 30.0f;
  static constexpr float kCurveSpeed = 100.0f;

  // A key carrier (corona 250) of two damage stages; the body's sheet and a
  // light phase from the game random generator.
  UfoSaucer();
  // The hum fades out over 0.25 s.
  ~UfoSaucer() override;

  // The navigator's step, the rock and the pose; off the server the lights
  // and, while harmful, the hum; then the enemy's rules.
  void tick(double time, double delta) override;
  // The pilot (the saucer's own skin), then the body over it.
  void render() override;
  // Enemy's construct step, then one hit sphere of radius 25.
  void local_construct() override;
  // The stage's reaction, then unless killed the ricochet.
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill; on the server the wreck, thrown along the saucer's own up
  // direction; off the server the death sounds.
  void local_onKilled(GameObject* killer) override;
  // The pilot of the stage.
  void updateDamageStageSkin() override;
  // Off the server: glass debris from the dome, its sound and the damaged hum.
  void onDamageStageChanged() override;

  // The kind's numbers on the fields (constructors of the kinds).
  void applyKind(const Kind& kind);
  // The kind's health for the current planet, set as maxHealth and health
  // (the kinds' construct step after this class's).
  void setKindHealth(const Kind& kind);
  // The rock of the stage: rotation a + cos(32 t) w.
  static float rockedRotation(float a, double time, int32_t stage);

  Skin* stageSkins[2] = {nullptr, nullptr};
  Texture* bodyFrames = nullptr;
  SoundSlot engineSound;
  Renderable body;
  float lightPhase = 0.0f;
  // The unrocked heading and the time of the last tick's rock.
  float rockBase = 0.0f;
  double rockTime = 0.0;

 protected:
  // The rock of the new stage at once, from the last tick's heading and time:
  // a server's hit lands after the saucer's tick in its frame, a client's
  // copy of it before the client's, and both show the new stage's rock in
  // that frame.
  void onChangingHit(GameObject* attacker) override;
  // The hum's sound (replacing the channel), at a random pitch.
  void playHum(const char16_t* soundName);
  // On the server, for a made object: its post-replication calls, then the
  // game controller's queue of added objects (harmless until its next frame).
  static void handOver(QelBase& object);
  // On the server: the passenger's flight, after its construction and hand
  // over: from 10 above the saucer's centre (in the saucer's frame) on curves
  // at 100 to random points of the play field, the first point then dropped.
  void sendOff(Enemy& passenger);
};

