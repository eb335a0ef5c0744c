/*
 * Runs a wall piece whose body picture stays the same while a separate LED overlay shows its
 * damage. The constructor takes the stage count from the LED sheet, a kind's constructor then
 * fills in its values through useKind, and local_construct turns baseHealth into full health. From
 * there tick poses body and LEDs, and updateDamageStageSkin picks the LED skin and colour from
 * damageStage. ServerScope separates the server's work from what is drawn or heard.
 */
#include "enemies/Barrier5.h"

#include "enemies/ObstacleRules.h"
#include "fx/EffectRules.h"
#include "fx/SmokeBurst.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/ServerScope.h"
#include "rpc/Barrier5RPCTable.h"
#include "world/GameWorld.h"

QEL_REGISTER_CLASS(Barrier5, EnemyDamageStage, QEL_FACTORY(Barrier5));

namespace Barrier5Local {

// Single bits, 1 << 4 and 1 << 7, since they go into type masks.
constexpr uint32_t kWeakTypes = 16;
constexpr uint32_t kResistedTypes = 128;

}  // namespace Barrier5Local

Barrier5::Barrier5() : linkedObject(this) {
  ledTexture = ObstacleRules::requireSheet(kLedSheet);
  // The colour rule needs a first and a last stage.
  ObstacleRules::requireSkin(ledTexture, kLedSheet, 1);
  classprop_numDamageStages = int32_t(ledTexture->skins.size());
  pointsPerStage = 0;
  bCountsAsEnemy = false;
  coronaSize = 150.0f;
  maxDamagePerHit = 500;
  leds.bDecoration = true;
  setSkin(nullptr);
}

Barrier5::~Barrier5() { linkedObject.set(nullptr); }

// Runs in a kind's constructor, so baseHealth is set before local_construct reads it.
void Barrier5::useKind(const Kind& kind) {
  bodySkin = ObstacleRules::requireSkin(UString(kind.bodySkinName));
  baseHealth = kind.baseHealth;
  points = kind.points;
  impactPitchOffset = kind.impactPitchOffset;
  ledScale = kind.ledScale;
  dropChance[DROP_POWERUP] = kind.powerUpChance;
  dropCount[DROP_POWERUP] = 1;
  bMayCarryKey = true;
  weaknessMask = Barrier5Local::kWeakTypes;
  resistanceMask = Barrier5Local::kResistedTypes;
  immunityMask = 0;
}

void Barrier5::addHitSpheres(const Sphere (&spheres)[3]) {
  for (const Sphere& s : spheres) ObstacleRules::addHitSphere(*this, V3(s.x, s.y, 0.0f), s.radius);
}

void Barrier5::tick(double time, double delta) {
  // The returned angle is kept because the LEDs are drawn apart from the body and have to be
  // turned separately below.
  const float centre = ObstacleRules::followNavigator(*this, arcAngle, angleOffset, time, delta);
  {
    ServerScope server;
    if (!server.bActive && bodySkin) {
      leds.position = local2world(bodySkin->origin);
      leds.rotation = V3(0.0f, 0.0f, centre);
      leds.scale = scale * ledScale;
      leds.updateXform();
    }
  }
  if (ObstacleRules::lostLink(*this, bLinked, linkedObject)) {
    vanish();
    // Set before tickRules, which therefore runs with the barrier already dead in this same tick.
    bDead = true;
  }
  tickRules(time, delta);
}

void Barrier5::render() {
  EnemyDamageStage::render();
  leds.render();
}

void Barrier5::netSerializeState(Packet& packet) {
  EnemyDamageStage::netSerializeState(packet);
  ObstacleRules::serializeLink(packet, linkedObject, bLinked, arcAngle, angleOffset);
}

void Barrier5::local_onDamaged(GameObject* attacker, V3 hitPosition, bool killed) {
  EnemyDamageStage::local_onDamaged(attacker, hitPosition, killed);
  ObstacleRules::playImpact(hitPosition, impactPitchOffset);
}

void Barrier5::local_onKilled(GameObject* killer) {
  EnemyDamageStage::local_onKilled(killer);
  ServerScope server;
  if (server.bActive) return;
  ObstacleRules::addKillSparks(*this);
  // At scale 0.5 the factors 10 and 50 give 5 and 25, so the smoke shrinks with the barrier.
  const float s = scale.x;
  if (GameWorld* GC = currentGameController(); GC && GC->effectLayer)
    GC->effectLayer->addChild(new SmokeBurst(8, position, 10.0f * s, 50.0f * s, 0.0f, EffectRules::kTwoPi, 0.75f * s,
                                             1.5f * s, 0u, 0xFFFF4000u, 0xFF400000u, nullptr, nullptr, nullptr,
                                             1.0 / 2.0, 1.0 / 1.5));
  ObstacleRules::playAt(u"explosionMedium", position, 0.0f, 0.0f);
}

void Barrier5::local_vanish() { ObstacleRules::showVanish(*this); }

UColor Barrier5::ledColour(int32_t stage, int32_t stages) {
  // With 5 stages, stage 1 gives t = 0.25, u = 0.5 and red 127 with full green; stage 2 gives t =
  // 0.5 and plain yellow; stage 3 gives full red with green 127. A count of 1 would divide by
  // zero, which the constructor's demand for skin 1 rules out for the barrier's own count.
  const float t = float(stage) / float(stages - 1);
  UColor red = 255, green = 255;
  if (t < 0.5f) {
    const float u = t / 0.5f;
    red = UColor(int32_t(255.0f * u));
  } else {
    const float u = (t - 0.5f) * 2.0f;
    green = UColor(int32_t(-255.0f * u + 255.0f));
  }
  return 0xFF000000u | red << 16 | green << 8;
}

void Barrier5::updateDamageStageSkin() {
  // A plain barrier has no body: it draws nothing.
  if (!bodySkin) return;
  ObstacleRules::showBody(*this, bentSkin, bodySkin, arcAngle);
  leds.setSkin(ObstacleRules::requireSkin(ledTexture, kLedSheet, damageStage));
  leds.color = ledColour(damageStage, classprop_numDamageStages);
}

void Barrier5::local_construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  bLinked = ObstacleRules::constructLinked(*this, linkedObject, linked, newScale);
  arcAngle = arc;
  angleOffset = offset;
  // maxHealth comes first because the next line fills the health up to it.
  maxHealth = ObstacleRules::maxHealthFor(baseHealth, healthFactor);
  local_setHealth(maxHealth, -1);
}

void Barrier5::construct(QelBase* linked, float healthFactor, float newScale, float arc, float offset) {
  RPC_Barrier5_construct::call(this, linked, healthFactor, newScale, arc, offset);
}

void Barrier5::vanish() { RPC_Barrier5_vanish::call(this); }
