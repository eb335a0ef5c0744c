#pragma once
// A big egg that drifts along its navigator's path, spins when it is shot
// off-centre, cracks a stage further with each frame of "eggShell" as its
// health falls and breaks when it is killed. It may hold another enemy
// (its contents), which stays out of the world, harmless, until the shell
// breaks; the server then hands it to the world at the shell's place and
// heading. A shell may also leave a floating coin behind.
//
// The spin kick is the server's (it reads the shot's heading) and reaches the
// clients as a rotation and spin pair; the first rotation comes from the
// session's generator, so every copy starts at one angle.

#include <cstdint>

#include "base/UString.h"
#include "enemies/EnemyDamageStage.h"
#include "object/TargetLink.h"

class Texture;

class EggShell : public EnemyDamageStage {
  QEL_DECLARE_CLASS(EggShell)

 public:
  static constexpr uint32_t kWeakDamageTypes = 0x82u;
  static constexpr float kMaxSpin = 6.2831855f;
  static constexpr float kSphereRadius = 40.0f;
  static constexpr float kCoinSpeed = 50.0f;

  // One stage per frame of "eggShell" (fatal when the family is missing),
  // weak to type bits 1 and 7, a weapon power-up in fifty deaths; no skin
  // until the first stage is shown.
  EggShell();
  // A shell that still holds its contents takes them along, on every side.
  ~EggShell() override;

  // The navigator's position, the rotation grown by the spin; Enemy's rules.
  void tick(double time, double delta) override;
  // EnemyDamageStage's state, the contents (an object reference: one that
  // may not be held puts the packet into its error state), spin as a 16-bit
  // float and coinType as a signed varint.
  void netSerializeState(Packet& packet) override;
  // The stage and its frame, then the points: (planet + 30) x 100.
  void netPostReplicate() override;
  // The stage's reaction; on the server the spin kick, sent to the clients;
  // off the server, unless the hit killed, a sound of "yolkCracks".
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill; on the server the contents into the world and the coin;
  // off the server at detail 1 or more shell debris and "eggShellBreak".
  void local_onKilled(GameObject* killer) override;
  void updateDamageStageSkin() override;
  // Off the server: "eggShellCrack" at crackPitch.
  void onDamageStageChanged() override;

  // Enemy's construct step, health 200 x planet + 500, the scale, the coin,
  // a rotation from the session's generator and one hit sphere.
  virtual void local_construct(float newScale, int32_t newCoinType);
  // The held enemy (made harmless), or none; from a peer, an object of no
  // enemy class, this shell or a shell that holds it drops the call.
  void local_setContents(QelBase* object);
  // The server's kick as the clients take it.
  void local_setRotation(float angle, float newSpin);

  // The senders: construct and contents run on every side, the rotation on
  // the clients.
  void construct(float newScale, int32_t newCoinType);
  void setContents(Enemy* object);
  void setRotation(float angle, float newSpin);

  Enemy* getContents() const;
  // Whether the object may be held: none, or an enemy that is neither this
  // shell nor a shell holding it, however deep.
  bool mayHold(const QelBase* object) const;

  // The pitch offset of the crack into a stage: 0.15 - 0.4 s, s = (stage - 1)
  // / (stages - 2) in [0, 1]; with fewer than three stages s is 0.
  static float crackPitch(int32_t stage, int32_t stages);
  // The spin after a shot along heading a hits at n (a unit vector from the
  // centre, or 0): spin + n x (cos a, sin a) about z, within +-kMaxSpin.
  static float kickSpin(float spin, V3 n, float a);
  // Frame stage of the family as the enemy's skin, the transform rebuilt
  // when it changes; a family without that frame is fatal, by its name.
  static void showStageFrame(Enemy& enemy, Texture* family, const UString& familyName, int32_t stage);

  Texture* shellSkins = nullptr;
  TargetLink contents{this};
  float spin = 0.0f;
  int32_t coinType = 0;

 private:
  // One step of the turn.
  void turnStep(double delta);
  // The server's hand-over of the contents and the coin at the break.
  void releaseContents();
  void dropCoin();

  // The engine frame and the step of the last tick (-1 none).
  int32_t lastStepFrame = -1;
  double lastStepDelta = 0.0;
};
