#pragma once
// The base of the five barrier kinds: shootable wall pieces that keep one
// body picture for their whole life (bent along an arc unless arcAngle is
// exactly 0) and show their damage on a row of LEDs drawn over the body,
// stepping through the LED sheet "barrier5damageLeds" (one skin per damage
// stage, so the sheet decides how many stages there are) and running from
// green through yellow to red. A barrier moves, sounds on hits and vanishes
// as a damage-stage obstacle does; it does not count as an enemy but may
// carry a key corona. Only the kinds set a body; a plain one draws nothing
// and places no LEDs.

#include <cstdint>

#include "base/UString.h"
#include "enemies/EnemyDamageStage.h"
#include "gfx/Renderable.h"
#include "object/TargetLink.h"

class Skin;
class StretchQuad;
class Texture;

class Barrier5 : public EnemyDamageStage {
  QEL_DECLARE_CLASS(Barrier5)

 public:
  // What sets a kind apart: its body, health, points, hit pitch, LED size
  // and the chance of a weapon power-up.
  struct Kind {
    const char16_t* bodySkinName;
    int32_t baseHealth;
    int32_t points;
    float impactPitchOffset;
    float ledScale;
    float powerUpChance;
  };
  // A hit sphere that a kind adds: local offset (x, y) and radius.
  struct Sphere {
    float x, y, radius;
  };
  static constexpr const char16_t* kLedSheet = u"barrier5damageLeds";

  // The LED sheet (fatal with fewer than two skins) and its skin count as
  // the stage count; no points per stage, no kill count, a corona of 150,
  // at most 500 per hit; no skin.
  Barrier5();
  ~Barrier5() override;

  // The pose as a damage-stage obstacle's; off the server the LEDs at the
  // body's origin, turned to the arc's centre and scaled by ledScale; on
  // the server the vanish once a linked object is gone; then Enemy's rules.
  void tick(double time, double delta) override;
  // The body and its children, then the LEDs over them.
  void render() override;
  // EnemyDamageStage's state, the linked object, bLinked (one bit), arcAngle
  // and angleOffset (16-bit floats).
  void netSerializeState(Packet& packet) override;
  // The stage's reaction, then off the server a sound of "impactIrons".
  void local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) override;
  // Enemy's kill, then off the server sparks, a smoke burst and its sound.
  void local_onKilled(GameObject* killer) override;
  // The wave's bEnemyEscaped; off the server smoke and "vanish".
  void local_vanish() override;
  // The body, flat or bent; the stage's LED skin and colour.
  void updateDamageStageSkin() override;

  // Enemy's construct step; the link, the scale, the arc and the offset;
  // maxHealth from baseHealth, the planet and the factor; full health.
  virtual void local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);

  // The sender of the base's own construct call (never sent: the kinds send theirs).
  void construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset);
  void vanish();

  // The LED colour (ARGB) of the stage among stages, in single precision:
  // green to yellow over the first half, yellow to red over the second.
  static UColor ledColour(int32_t stage, int32_t stages);

  int32_t baseHealth = 0;
  float impactPitchOffset = 0.0f;
  Skin* bodySkin = nullptr;
  float ledScale = 1.0f;
  TargetLink linkedObject;
  Texture* ledTexture = nullptr;
  Renderable leds;
  bool bLinked = false;
  float arcAngle = 0.0f;
  float angleOffset = 0.0f;

 protected:
  // A kind's values, with the shared ones of every kind: a key carrier,
  // weak to type 16, resisting type 128.
  void useKind(const Kind& kind);
  // The kind's three hit spheres, in order.
  void addHitSpheres(const Sphere (&spheres)[3]);

 private:
  // The bent body, owned as the skin once the first bent look is made.
  StretchQuad* bentSkin = nullptr;
};
